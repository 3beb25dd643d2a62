#pragma once
// Sheets as the typesetter lays them out, in PostScript points from the
// sheet's top left: runs of characters, each character one advance of the
// monospaced face wide, and strokes (rules, division bars and brackets),
// ready to be drawn into any surface.
#include <optional>
#include <string>
#include <vector>

struct Point {
    double x = 0;
    double y = 0;
};

struct GlyphRun {
    std::u32string text;  // no blanks at its ends
    double x = 0;         // where the first character's cell begins
    double baseline = 0;
    double size = 0;  // type size in points
};

// A straight stroke, or a curve bent towards its two control points.
struct Stroke {
    Point from;
    Point to;
    std::optional<std::pair<Point, Point>> controls;
    double width = 0;
};

struct LaidSheet {
    double typeSize = 0;  // of the problems on it
    std::vector<GlyphRun> runs;
    std::vector<Stroke> strokes;
};
