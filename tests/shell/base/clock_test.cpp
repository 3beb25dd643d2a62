/*
 * Checks the date and time texts of the clocks and the arithmetic behind them. The fixed clock is
 * set to chosen moments, so its results are compared exactly. The system clock changes from run to
 * run, so its texts are only matched against a pattern and its seconds against the range of a day.
 */
#include <gtest/gtest.h>

#include <regex>

#include "shell/platform/system_clock.h"
#include "support/fixed_clock.h"

namespace {

TEST(FixedClock, ShowsDateAndTimeAsSet) {
    FixedClock clock(2026, 3, 5, 9, 30, 7.75);
    EXPECT_EQ(clock.currentDate(), "03-05-2026");
    // The fraction is cut off, not rounded: 7.75 seconds show as 07.
    EXPECT_EQ(clock.currentTime(), "09:30:07");
    EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), 9 * 3600 + 30 * 60 + 7.75);
}

TEST(FixedClock, AdvanceCarriesIntoTheDate) {
    struct Case {
        int year, month, day;
        double advance;
        const char* date;
        const char* time;
    };
    // Each case starts at 09:30, so 15 hours on is 00:30 the next day and 10 hours back is 23:30
    // the day before. 2024 has a 29 February, 2100 has none.
    const Case cases[] = {
        {2026, 3, 5, 1800, "03-05-2026", "10:00:00"},
        {2026, 3, 31, 15 * 3600, "04-01-2026", "00:30:00"},
        {2025, 12, 31, 15 * 3600, "01-01-2026", "00:30:00"},
        {2024, 2, 28, 15 * 3600, "02-29-2024", "00:30:00"},
        {2100, 2, 28, 15 * 3600, "03-01-2100", "00:30:00"},
        {2026, 3, 1, -10 * 3600, "02-28-2026", "23:30:00"},
        {2026, 1, 1, -10 * 3600, "12-31-2025", "23:30:00"},
        {2026, 3, 5, 3 * 86400, "03-08-2026", "09:30:00"},
    };
    for (const Case& c : cases) {
        FixedClock clock(c.year, c.month, c.day, 9, 30);
        clock.advance(c.advance);
        EXPECT_EQ(clock.currentDate(), c.date) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(clock.currentTime(), c.time) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(Clock, MillisecondsToNextMinute) {
    FixedClock clock(2026, 3, 5, 9, 30, 45.5);
    EXPECT_EQ(clock.millisecondsToNextMinute(), 14500);
    clock.set(2026, 3, 5, 9, 30, 0);
    EXPECT_EQ(clock.millisecondsToNextMinute(), 60000);
    // Half a millisecond is left and the answer is 1, not 0.
    clock.set(2026, 3, 5, 23, 59, 59.9995);
    EXPECT_EQ(clock.millisecondsToNextMinute(), 1);
}

TEST(SystemClock, TextsHaveTheirFixedForms) {
    SystemClock clock;
    EXPECT_TRUE(std::regex_match(clock.currentDate(), std::regex(R"(\d\d-\d\d-\d{4})")));
    EXPECT_TRUE(std::regex_match(clock.currentTime(), std::regex(R"(\d\d:\d\d:\d\d)")));
    double s = clock.secondsSinceMidnight();
    EXPECT_GE(s, 0);
    EXPECT_LT(s, 86400);
}

}  // namespace
