#pragma once
// `sumwell3 reprint CODE`: the pages of a logged run rebuilt byte for byte
// from the print log. A reprint is not a new run and is not logged.
#include <optional>
#include <string>
#include <vector>

#include "printing/print_log.h"
#include "verbs/verb_context.h"

struct PageCode {
    std::string code;  // three digits
    int page = 0;      // 0: any page
};

// "417" or "417-2" (page 1 to 5); nothing for any other text.
std::optional<PageCode> pageCodeOf(const std::string& text);

// "yyyy-mm-dd" from that form or from "mm-dd-yyyy"; nothing otherwise.
std::optional<std::string> isoDateOf(const std::string& text);

// The runs that carry the code (on the page it names), on `date` unless that
// is empty, newest first.
std::vector<const PrintRecord*> runsWithCode(const PrintLog& log, const PageCode& code,
                                             const std::string& date);

int reprintVerb(const VerbContext& context, const ReprintRequest& request);
