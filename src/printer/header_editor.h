#pragma once
// The header editor: the heading lines of the header file typed, scrolled
// through, made active, test-printed, saved and erased, one slot at a time.
#include "shell/app.h"

// Runs until Esc or an abandoned file error; the box stays on the screen for
// the caller to clear.
void editHeaders(App& app);
