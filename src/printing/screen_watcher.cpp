/*
 * Turns delivery events into screen work: a failed write becomes a question whose answer decides
 * the retry, and the panel follows the page number.
 */
#include "printing/screen_watcher.h"

#include "app/error_trap.h"

bool ScreenWatcher::retry(int error) {
    ErrorGroupScope scope(app_, ErrorGroup::Printing);
    return ErrorTrap(app_, error);
}

void ScreenWatcher::startPage(const PrintedPage& page) {
    if (toFile_)
        showPanelPage(app_.console, side_, page.number);
    else
        drawPagePanel(app_.console, side_, false, page.number);
}

void ScreenWatcher::firstLineWritten(const PrintedPage& page) {
    redrawPagePanel(app_.console, side_, false, page.number);
}
