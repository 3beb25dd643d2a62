#pragma once
// The size of the sheets, in PostScript points, from the system's paper
// setting (libpaper: PAPERSIZE, PAPERCONF, /etc/papersize) unless a name is
// given.
#include <optional>
#include <string>

struct PaperSize {
    std::string name;
    double width = 0;
    double height = 0;
};

// `requested` empty: the system's paper. Nothing for a name libpaper does not
// know.
std::optional<PaperSize> findPaperSize(const std::string& requested);
