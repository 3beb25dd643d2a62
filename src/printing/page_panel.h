#pragma once
// The panel that tells the teacher where the pages are going and which page
// is on its way ("Downloading to file", "Page 2"), on the half of the screen
// the print run was started from.
#include "shell/base/page_model.h"
#include "shell/ui/console.h"

enum class PanelSide { Left, Right };

// The whole panel, with line 25 cleared beneath it.
void drawPagePanel(Console& console, PanelSide side, bool toFile, int page);
// After the first line of a printed page: an error report may have covered
// line 25, and the page number moves on.
void redrawPagePanel(Console& console, PanelSide side, bool toFile, int page);
// Only the page number, as a file's pages go out.
void showPanelPage(Console& console, PanelSide side, int page);
