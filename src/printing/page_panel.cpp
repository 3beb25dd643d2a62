/*
 * Draws the page panel in rows 19 to 21 of the chosen half of the screen. The full drawing clears
 * the area first, the redraw writes the texts over what stands there, and the page update touches
 * row 21 alone.
 */
#include "printing/page_panel.h"

#include <string>
#include <string_view>

#include "shell/base/blanks.h"
#include "shell/ui/screen_primitives.h"

namespace {

int panelBase(PanelSide side) {
    return side == PanelSide::Right ? 50 : 4;
}

std::string_view destinationWord(bool toFile) {
    return toFile ? "file" : "printer";
}

void pageNumber(Console& console, int page) {
    console.printText("   Page ");
    // This colour stays in force after the number, so callers set their own before they write on.
    console.setColor(1, 3);
    console.printNumber(page);
}

void drawPanelTexts(Console& console, int base, std::string_view word, int wordPad, int page) {
    console.setColor(0, 3);
    console.locate(19, base + 5, false);
    console.printText("Downloading to");
    console.locate(20, base + 5, false);
    console.printText(blanks(wordPad));
    console.printText(word);
    console.printText("    ");
    console.locate(21, base + 5, false);
    pageNumber(console, page);
}

void panelStatusLine(Console& console) {
    console.locate(25, 1, false);
    console.setColor(3, 1);
    console.printText(std::string(80, ' '));
}

}  // namespace

void drawPagePanel(Console& console, PanelSide side, bool toFile, int page) {
    int base = panelBase(side);
    std::string_view word = destinationWord(toFile);
    panelStatusLine(console);
    clearArea(console, 19, base + 3, 18, 2, 0, 3);
    // Centres the word under the 14 characters of "Downloading to": "file" gets (14 - 4) / 2 = 5
    // blanks, "printer" gets 7 / 2 = 3.
    drawPanelTexts(console, base, word, (14 - static_cast<int>(word.size())) / 2, page);
}

void redrawPagePanel(Console& console, PanelSide side, bool toFile, int page) {
    panelStatusLine(console);
    drawPanelTexts(console, panelBase(side), destinationWord(toFile), 3, page);
}

void showPanelPage(Console& console, PanelSide side, int page) {
    // 55 and 9 are panelBase() plus 5, the column where drawPanelTexts() puts the page number;
    // they must change together.
    console.locate(21, side == PanelSide::Right ? 55 : 9, false);
    console.setColor(0, 3);
    pageNumber(console, page);
}
