/*
 * Shows one month at a time as a grid of days in a box and lets the user pick another year and
 * month. showCalendar clamps the year and month it is given, then loops: displayMonth paints the
 * screen, a key is awaited, and S leads to two askNumber questions whose answers feed the next
 * pass. The grid rests on two plain calculations, firstWeekdayOfMonth for where the month begins
 * and dayCell for the place of a day. The month must be 1 to 12 before displayMonth runs, since
 * the title is looked up by it without a check.
 */
#include "utilities/calendar.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/error_trap.h"
#include "shell/base/number_text.h"
#include "shell/ui/key_answer.h"
#include "shell/ui/screen_primitives.h"

namespace {

// An answer that does not fit a 16-bit integer.
constexpr int Overflow = 6;

constexpr std::array<const char*, 12> MonthNames{"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

// The box spans rows 7 to 17 and columns 20 to 58. The largest slot dayCell can meet, 6 + 31 - 1 =
// 36, lands on row 16, so six weeks fit inside.
constexpr int BoxRow = 7;
constexpr int BoxColumn = 20;
constexpr int BoxWidth = 39;
constexpr int BoxHeight = 10;
constexpr int FirstDayColumn = 23;
// Two digits and three blanks, so the Saturday cell at column 53 ends at 57, just inside the right
// border.
constexpr int CellWidth = 5;

void drawTitle(Console& console, int year, int month) {
    std::string title =
        std::string(MonthNames[static_cast<std::size_t>(month - 1)]) + numberText(year);
    console.setColor(0, 3);
    for (int row : {8, 9}) {
        console.locate(row, 22);
        console.printRepeated(' ', 35);
    }
    console.locate(8, BoxColumn + (BoxWidth - static_cast<int>(title.size())) / 2);
    console.printText(title);
}

void drawDays(Console& console, int year, int month, int today) {
    MonthStart start = firstWeekdayOfMonth(year, month);
    console.locate(10, FirstDayColumn);
    console.setColor(4, 3);
    console.printText("Su    M   Tu    W   Th    F   Sa");
    for (int day = 1; day <= start.days; ++day) {
        CalendarCell cell = dayCell(start.weekday, day);
        std::string digits = formatNumber("##", day);
        console.locate(cell.row, cell.column);
        console.setColor(day == today ? 3 : 1, day == today ? 1 : 3);
        console.printText(digits);
        // Back to the normal colours first, so that today's highlight covers its two digits and
        // not the gap after them.
        console.setColor(1, 3);
        console.printText("   ");
    }
}

void displayMonth(App& app, int year, int month, int today) {
    Console& console = app.console;
    clearArea(console, 3, 5, 70, 19, 0, 7);
    ShadowBox(console, BoxRow, BoxColumn, BoxWidth, BoxHeight, 1, 3);
    keyHelpLine(console,
                "   <Esc> - exit" + std::string(32, ' ') + "<S> - select new year or month   ");
    drawTitle(console, year, month);
    drawDays(console, year, month, today);
}

void leavingHelpLine(Console& console) {
    auto arrow = [](unsigned char c) { return std::string(1, static_cast<char>(c)); };
    keyHelpLine(console, "   Arrow keys (" + arrow(cp437::ArrowDown) + " " + arrow(cp437::ArrowUp) +
                             " " + arrow(cp437::ArrowRight) + ") to move   " + std::string(5, ' ') +
                             " <Enter> to select" + std::string(5, ' ') + "    <Esc> to exit   ");
}

}  // namespace

MonthStart firstWeekdayOfMonth(int year, int month) {
    month = std::clamp(month, 1, 12);
    int weekdayShift = 0;
    // A common year is 52 weeks and one day, a leap year one day more, so only these remainders
    // are added. March 1899 gives 31 + 28 = 59, and 59 % 7 = 3, a Wednesday.
    for (int y = FirstCalendarYear; y < year; ++y) weekdayShift += isLeapYear(y) ? 2 : 1;
    for (int m = 1; m < month; ++m) weekdayShift += daysInMonth(year, m);
    MonthStart start;
    start.days = daysInMonth(year, month);
    start.weekday = weekdayShift % 7;
    return start;
}

CalendarCell dayCell(int firstWeekday, int day) {
    // With the 1st on weekday 3, day 5 has slot 7 and starts the second week at row 12, column 23.
    int slot = firstWeekday + day - 1;
    return {11 + slot / 7, FirstDayColumn + CellWidth * (slot % 7)};
}

int askNumber(App& app, const std::string& prompt, int row, int minimum, int maximum) {
    Console& console = app.console;
    console.locate(row, 22, true);
    console.setColor(0, 3);
    console.printText(prompt);
    const int fieldColumn = console.cursorColumn();
    for (;;) {
        console.locate(row, fieldColumn, true);
        console.printRepeated(' ', 8);
        console.locate(row, fieldColumn, true);
        double typed = textToNumber(console.inputLine(""));
        // Too large for the program's integers: reported, then asked again.
        if (typed >= 32767.5 || typed < -32768.5) {
            ErrorTrap(app, Overflow);
            continue;
        }
        // Rounding waits for the test above because only then does the value fit 16 bits. A number
        // that fits but lies outside the limits, such as 2500 for the year, is asked again without
        // a message.
        int answer = roundToInt16(typed);
        if (answer >= minimum && answer <= maximum) return answer;
    }
}

void showCalendar(App& app, int year, int month, const std::string& day) {
    ErrorGroupScope scope(app, ErrorGroup::Calendar);
    Console& console = app.console;
    const int today = roundToInt16(textToNumber(day));
    year = std::clamp(year, FirstCalendarYear, LastCalendarYear);
    month = std::clamp(month, 1, 12);
    for (;;) {
        displayMonth(app, year, month, today);
        Key key = waitForChoice(console, {"S", keys::Esc, keys::Up, keys::Enter});
        // Up and Enter leave just as Esc does.
        if (key != "S") break;
        keyHelpLine(console, std::string(80, ' '));
        ShadowBox(console, BoxRow, BoxColumn, BoxWidth, BoxHeight, 1, 3);
        year = askNumber(app, "Year (1899 to 2099): ", 10, FirstCalendarYear, LastCalendarYear);
        month = askNumber(app, "Month (1 to 12): ", 11, 1, 12);
    }
    leavingHelpLine(console);
}
