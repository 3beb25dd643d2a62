#include "shell/platform/system_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

struct LocalNow {
    std::tm tm{};
    double fraction = 0;
};

// The local time of one second of the system clock, converted from the time
// zone only when the second has changed: the problem generator reseeds from
// it before every whole number it draws, many times a second, and the main
// menu asks for it before every wait for a key.
struct ConvertedSecond {
    time_t second = -1;
    std::tm tm{};
    std::string time;
};
thread_local ConvertedSecond lastConverted;

LocalNow localNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    if (ts.tv_sec != lastConverted.second) {
        localtime_r(&ts.tv_sec, &lastConverted.tm);
        lastConverted.second = ts.tv_sec;
        lastConverted.time.clear();
    }
    return {lastConverted.tm, static_cast<double>(ts.tv_nsec) / 1e9};
}

}  // namespace

CalendarDate SystemClock::today() const {
    std::tm tm = localNow().tm;
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::string SystemClock::currentTime() const {
    double seconds = secondsSinceMidnight();
    if (lastConverted.time.empty()) lastConverted.time = numericTime(seconds);
    return lastConverted.time;
}

double SystemClock::secondsSinceMidnight() const {
    LocalNow now = localNow();
    // A leap second still belongs to the same minute.
    int second = std::min(now.tm.tm_sec, 59);
    return now.tm.tm_hour * 3600.0 + now.tm.tm_min * 60.0 + second + now.fraction;
}
