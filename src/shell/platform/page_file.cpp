/*
 * Sends pages to the PDF renderer or, as plain text, through an atomic write, chosen by the path's
 * last component; a page document skips that choice.
 */
#include "shell/platform/page_file.h"

#include <cctype>
#include <string>

#include "shell/base/error_numbers.h"
#include "shell/platform/atomic_output.h"
#include "shell/platform/pdf_renderer.h"

namespace {

int writeTextFile(const std::filesystem::path& path, std::string_view pages) {
    std::string text;
    for (char c : pages)
        if (c != '\f') text += c;
    return errorFromErrno(writeAtomically(path, [&](int fd) { return writeFully(fd, text); }));
}

}  // namespace

bool isPdfName(std::string_view name) {
    // A shorter name would make size() - 4 wrap around and substr throw; ".PDF" alone passes.
    if (name.size() < 4) return false;
    std::string_view end = name.substr(name.size() - 4);
    const std::string_view pdf = ".pdf";
    // The cast matters for bytes above 127: a negative char passed to tolower is undefined
    // behaviour.
    for (std::size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(end[i])) != pdf[i]) return false;
    return true;
}

int writePageFile(const std::filesystem::path& path, std::string_view pages,
                  std::string_view title) {
    if (isPdfName(path.filename().string())) return renderPdf(pages, title, path);
    // The title goes unused for a text file.
    return writeTextFile(path, pages);
}

int writePageDocument(const std::filesystem::path& path, std::string_view document) {
    return renderDocument(document, path);
}
