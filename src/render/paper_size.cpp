/*
 * Looks up a paper by name in libpaper, between paperinit and paperdone.
 */
#include "render/paper_size.h"

#include <paper.h>

#include <cstdlib>
#include <memory>

std::optional<PaperSize> findPaperSize(const std::string& requested) {
    paperinit();
    // systempapername allocates its result, which the caller must free.
    std::unique_ptr<char, decltype(&std::free)> system(
        requested.empty() ? systempapername() : nullptr, &std::free);
    const char* name = requested.empty() ? system.get() : requested.c_str();
    const struct paper* found = name ? paperinfo(name) : nullptr;
    std::optional<PaperSize> size;
    // The name is copied into a std::string before paperdone ends the use of libpaper.
    if (found) size = PaperSize{papername(found), paperpswidth(found), paperpsheight(found)};
    paperdone();
    return size;
}
