#pragma once
// The header editor: the heading lines of the header file typed, scrolled
// through, made active, test-printed, saved and erased, one slot at a time.
#include "app/app.h"
#include "shell/ui/line_editor.h"

// Runs until Esc or an abandoned file error; the box stays on the screen for
// the caller to clear. F3 hands the line being edited to `printSample`.
void editHeaders(App& app, const SampleHeadingPrinter& printSample);
