#pragma once
// A job's pages as the typesetter takes them: the page model of each part
// of the job (the worksheet pages, the answer pages), the paper, the least
// type size and the title, as one JSON text. The program writes it and
// sumwell3-pdf reads it. The texts travel as UTF-8 (PC characters as their
// glyphs), so a decoded document holds UTF-8 where the program's model holds
// PC bytes. Reading refuses anything the program could not have written,
// within generous bounds, so a damaged document is refused, never typeset.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/paper_size.h"
#include "shell/base/page_model.h"

struct PageDocument {
    PaperSize paper;
    double minimumTypeSize = 0;  // points; 0 for none
    std::string title;
    std::vector<PageModel> parts;
};

std::string encodePageDocument(const PageDocument& document);

// The document, or nothing with the reason in `why`.
std::optional<PageDocument> decodePageDocument(std::string_view text, std::string& why);
