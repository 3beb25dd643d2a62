/*
 * Checks the date arithmetic of the calendar against std::chrono and fixed tables, then drives the
 * calendar screen with scripted keys. A screen test queues its keys first, calls showCalendar,
 * which runs until a key leaves it, and then reads the screen left behind. Where a test wants to
 * see a question still waiting, it lets the script run out, and the exception from the face stops
 * the screen at that point.
 */
#include "utilities/calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "shell/base/key.h"
#include "support/test_app.h"

namespace {

namespace chr = std::chrono;

TEST(Calendar, FirstWeekdayAndLengthOfEveryMonthMatchTheGregorianCalendar) {
    for (int year = FirstCalendarYear; year <= LastCalendarYear; ++year)
        for (unsigned month = 1; month <= 12; ++month) {
            chr::year_month_day first{chr::year{year}, chr::month{month}, chr::day{1}};
            chr::year_month_day_last last{chr::year{year}, chr::month_day_last{chr::month{month}}};
            MonthStart start = firstWeekdayOfMonth(year, static_cast<int>(month));
            // c_encoding counts from Sunday as 0, so the weekday of MonthStart must do so too.
            ASSERT_EQ(start.weekday, static_cast<int>(chr::weekday{first}.c_encoding()))
                << year << "-" << month;
            ASSERT_EQ(start.days, static_cast<int>(static_cast<unsigned>(last.day())))
                << year << "-" << month;
        }
}

TEST(Calendar, LeapYearsFollowTheGregorianRule) {
    // 1900 and 2000 tell the century rule apart: both divide by 100, but 2000 alone divides by
    // 400. 1899 and 2099 are the ends of the range used in the year question.
    struct Case {
        int year;
        bool leap;
    } cases[] = {{1900, false}, {2000, true}, {1996, true}, {1899, false}, {2099, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(isLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(firstWeekdayOfMonth(c.year, 2).days, c.leap ? 29 : 28) << c.year;
    }
}

TEST(Calendar, DayCellsStandInTheirWeekdayColumns) {
    // The cells fit row 11 + n / 7 and column 23 + 5 * (n % 7), with n = firstWeekday + day - 1.
    // For {5, 31}, n is 35, which gives row 16 and column 23.
    struct Case {
        int firstWeekday, day, row, column;
    } cases[] = {
        {0, 1, 11, 23},   // a month starting on Sunday
        {6, 1, 11, 53},   // on Saturday
        {6, 2, 12, 23},   // the day after a Saturday starts the next row
        {5, 31, 16, 23},  // 31 days from a Friday need six rows
        {6, 31, 16, 28},  // and from a Saturday
        {3, 5, 12, 23},   // from a Wednesday the 5th is the first Sunday
    };
    for (const Case& c : cases) {
        CalendarCell cell = dayCell(c.firstWeekday, c.day);
        EXPECT_EQ(cell.row, c.row) << c.firstWeekday << "/" << c.day;
        EXPECT_EQ(cell.column, c.column) << c.firstWeekday << "/" << c.day;
    }
}

TEST(CalendarScreen, ShowsTheMonthWithTodayHighlighted) {
    TestApp t;
    // The "x" must be swallowed without leaving; keysLeft() being 0 at the end shows that Esc was
    // read after it.
    t.face.press({"x", keys::Esc});
    showCalendar(t.app, 1899, 1, " 5");
    EXPECT_TRUE(textWithColours(t.screen(), 8, 33, "January 1899", 0, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 10, 23, "Su    M   Tu    W   Th    F   Sa", 4, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 11, 23, " 1   ", 1, 3));  // 1 January 1899, Sunday
    // The 5th is a Thursday, four columns of five cells after Sunday: 23 + 20 = 43. The highlight
    // covers the two digits and stops before the padding checked next.
    EXPECT_TRUE(textWithColours(t.screen(), 11, 43, " 5", 3, 1));
    EXPECT_TRUE(textWithColours(t.screen(), 11, 45, "   ", 1, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 15, 33, "31", 1, 3));
    EXPECT_EQ(t.cell(7, 20).ch, 218);
    EXPECT_EQ(t.text(25, 1, 15), "   Arrow keys (");
    EXPECT_EQ(t.face.keysLeft(), 0u);
    EXPECT_EQ(t.app.errorGroup, ErrorGroup::Menu);
}

TEST(CalendarScreen, UpOrEnterAlsoLeave) {
    for (const Key& key : {keys::Up, keys::Enter}) {
        TestApp t;
        t.face.press(key);
        // Returning at all is part of the check: a key that did not leave would exhaust the script
        // and throw.
        showCalendar(t.app, 2026, 3, " 5");
        EXPECT_EQ(t.text(25, 1, 15), "   Arrow keys (");
    }
}

TEST(CalendarScreen, SelectAsksAgainUntilYearAndMonthAreInRange) {
    TestApp t;
    t.face.press("s");
    // 1898 and 2100 miss the year range on either side and 2000 is taken; 13, 0 and the
    // non-numeric x are then refused as months before 2 is taken.
    t.face.type("1898\r2100\r2000\r13\r0\rx\r2\r");
    t.face.press(keys::Esc);
    showCalendar(t.app, 2026, 3, " 5");
    EXPECT_TRUE(textWithColours(t.screen(), 8, 33, "February 2000", 0, 3));
    // 1 February 2000 was a Tuesday, and so was the 29th.
    EXPECT_EQ(t.text(11, 33, 2), " 1");
    EXPECT_EQ(t.text(15, 33, 2), "29");
    EXPECT_EQ(t.text(15, 38, 2), "  ");
    // The day passed in stays highlighted in the chosen month: 5 February 2000 is a Saturday, in
    // the last column.
    EXPECT_TRUE(textWithColours(t.screen(), 11, 53, " 5", 3, 1));
    EXPECT_EQ(t.face.keysLeft(), 0u);
}

TEST(CalendarScreen, QuestionsStandInTheBoxWithTheAnswerField) {
    TestApp t;
    t.face.press("S");
    t.face.type("1898\r");
    // The script ends after the refused year, so the second asking is what remains on the screen.
    EXPECT_THROW(showCalendar(t.app, 2026, 3, " 5"), KeyScriptExhausted);
    EXPECT_TRUE(textWithColours(t.screen(), 10, 22, "Year (1899 to 2099): ", 0, 3));
    // The rejected answer was blanked for the next try.
    EXPECT_EQ(t.text(10, 43, 8), std::string(8, ' '));
    EXPECT_EQ(t.screen().cursorRow, 10);
    // The field starts right after the question: 22 plus its 21 characters is 43.
    EXPECT_EQ(t.screen().cursorColumn, 43);
    EXPECT_EQ(t.row(25), std::string(80, ' '));
}

TEST(CalendarScreen, AnswerTooLargeForAnIntegerIsReportedThenAskedAgain) {
    TestApp t;
    t.face.press("s");
    // 99999 takes the error report on row 25, unlike 1898, which is merely out of range and asked
    // again in the box.
    t.face.type("99999\r");
    EXPECT_THROW(showCalendar(t.app, 2026, 3, " 5"), KeyScriptExhausted);
    EXPECT_NE(t.row(25).find(" AN UNANTICIPATED ERROR HAS OCCURRED: # 6 "), std::string::npos)
        << t.row(25);

    TestApp u;
    u.face.press("s");
    u.face.type("99999\r");
    // This Esc leaves the error report, after which the year is asked afresh; the last Esc leaves
    // the calendar itself.
    u.face.press(keys::Esc);
    u.face.type("1999\r12\r");
    u.face.press(keys::Esc);
    showCalendar(u.app, 2026, 3, " 5");
    EXPECT_EQ(u.text(8, 33, 13), "December 1999");
}

}  // namespace
