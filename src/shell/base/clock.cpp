#include "shell/base/clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string numericDate(int year, int month, int day) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", month, day, year);
    return buf;
}

std::string numericTime(double seconds) {
    int whole = static_cast<int>(std::floor(seconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
    return buf;
}

int Clock::millisecondsToNextMinute() const {
    double seconds = secondsSinceMidnight();
    auto whole = static_cast<int>(seconds);
    double intoMinute = whole % 60 + (seconds - whole);
    int ms = static_cast<int>(std::ceil((60.0 - intoMinute) * 1000.0));
    return std::clamp(ms, 1, 60000);
}
