#pragma once
// What the typesetter needs to know of the monospaced face, per point of
// type size: the advance of every character and the height above and below
// the baseline. The PDF canvas measures it; tests give fixed numbers.
struct FontMetrics {
    double advance = 0.6;
    double ascent = 0.93;
    double descent = 0.24;
};
