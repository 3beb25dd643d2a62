/*
 * Asks with a single key for the decimal places of an answer, from 0 to the limit the format
 * allows, and stores them in the format. Enter accepts the choice; Esc draws the box again and
 * asks anew.
 */
#include "worksheet/answer_decimals_screen.h"

#include <algorithm>
#include <string>

#include "shell/base/number_text.h"
#include "shell/ui/key_answer.h"
#include "shell/ui/screen_primitives.h"
#include "worksheet/decimal_places_screen.h"

void AnswerDecimalsScreen(App& app, WorksheetFormat& format, Origin origin) {
    // The formats browser calls in from another group; its table comes back on return.
    ErrorGroupScope scope(app, ErrorGroup::Worksheet);
    Console& console = app.console;
    int row = origin == Origin::Setup ? 19 : 18;
    int column = origin == Origin::Setup ? 6 : 33;
    int limit = answerDecimalsLimit(format);
    for (;;) {
        console.locate(25, 1, false);
        console.setColor(0, 1);
        console.skip(80);
        ShadowBox(console, row, column, 39, 2, 1, 3);
        console.setColor(0, 3);
        console.locate(row + 1, column + 2);
        console.printText("Decimal places in answer: 0 thru" + printedNumber(limit));
        // Stored before it is confirmed, so after Esc the format holds the rejected number until
        // the next key replaces it.
        format.answerDecimals = static_cast<std::int16_t>(askSingleKey(console, 0, limit));
        clearArea(console, row, column, 40, 3, 1, 7);
        decimalsContinueHelpLine(console);
        if (waitForChoice(console, {keys::Enter, keys::Esc}) == keys::Enter) return;
    }
}
