#pragma once
// The pieces of a page put on a laid-out sheet at a type size: a line of
// text, and a line of problems with each problem's numbers and signs as
// characters and its rule, division bar and bracket as strokes, the bracket
// meeting the bar and reaching below the dividend's baseline.
#include <string>
#include <vector>

#include "render/laid_sheet.h"
#include "render/sheet_geometry.h"

// One line of text whose line box begins at `top`.
void placeText(LaidSheet& sheet, const std::u32string& text, double x, double top,
               const Typeface& face);

// The problems of `part`, each right-aligned in its column, the band's first
// line beginning at `top`.
void placeBandPart(LaidSheet& sheet, const BandPart& part, const Columns& columns,
                   const std::vector<double>& columnLefts, double top, const Typeface& face);
