/*
 * Reads the system's local time and formats it for the program. currentTime formats what
 * secondsSinceMidnight returns, and millisecondsToNextMinute counts from that same method, so the
 * minute shown and the wait for its change agree.
 */
#include "shell/platform/clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

struct LocalNow {
    std::tm tm{};
    double fraction = 0;
};

LocalNow localNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    LocalNow now;
    localtime_r(&ts.tv_sec, &now.tm);
    now.fraction = static_cast<double>(ts.tv_nsec) / 1e9;
    return now;
}

}  // namespace

std::string numericDate(int year, int month, int day) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", month, day, year);
    return buf;
}

std::string numericTime(double seconds) {
    // The fraction is dropped, not rounded: 45296.7 gives 12:34:56.
    int whole = static_cast<int>(std::floor(seconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
    return buf;
}

int Clock::millisecondsToNextMinute() const {
    double intoMinute = std::fmod(secondsSinceMidnight(), 60.0);
    // Rounded up so that a wait does not end before the minute changes: 59.9995 seconds into it,
    // 0.5 ms are left and 1 is returned.
    int ms = static_cast<int>(std::ceil((60.0 - intoMinute) * 1000.0));
    return std::clamp(ms, 1, 60000);
}

std::string SystemClock::currentDate() const {
    std::tm tm = localNow().tm;
    // tm counts years from 1900 and months from 0.
    return numericDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

std::string SystemClock::currentTime() const {
    return numericTime(secondsSinceMidnight());
}

double SystemClock::secondsSinceMidnight() const {
    LocalNow now = localNow();
    // A leap second still belongs to the same minute.
    int second = std::min(now.tm.tm_sec, 59);
    return now.tm.tm_hour * 3600.0 + now.tm.tm_min * 60.0 + second + now.fraction;
}
