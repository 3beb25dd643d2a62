/*
 * Writes dates and times as zero-padded text and works out how long the current minute still
 * lasts.
 */
#include "shell/base/clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string numericDate(const CalendarDate& date) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", date.month, date.day, date.year);
    return buf;
}

std::string isoDateText(const CalendarDate& date) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buf;
}

std::string numericTime(double seconds) {
    // Fractions are dropped, not rounded: 3725.9 gives "01:02:05".
    int whole = static_cast<int>(std::floor(seconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
    return buf;
}

int Clock::millisecondsToNextMinute() const {
    double seconds = secondsSinceMidnight();
    auto whole = static_cast<int>(seconds);
    double intoMinute = whole % 60 + (seconds - whole);
    // Rounding up keeps a wait from ending before the minute turns: at 59.9996 seconds the
    // remaining 0.4 ms counts as 1.
    int ms = static_cast<int>(std::ceil((60.0 - intoMinute) * 1000.0));
    return std::clamp(ms, 1, 60000);
}
