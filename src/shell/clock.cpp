/*
 * Turns the system's local time, or a stored date that can be moved, into the same text forms and
 * a count of seconds since midnight. SystemClock reads the operating system afresh on each call,
 * so two calls can fall on either side of a second or of midnight. FixedClock keeps its own date
 * and seconds, which change only through set() and advance(). The wait for the next minute rests
 * on secondsSinceMidnight() alone, so it works for both.
 */
#include "shell/clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

constexpr double kSecondsPerDay = 24 * 60 * 60;

std::string dateText(int year, int month, int day) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", month, day, year);
    return buf;
}

std::string timeText(double seconds) {
    // The fraction is dropped, not rounded, so 34259.9 still reads 09:30:59 and no minute shows
    // early.
    int whole = static_cast<int>(std::floor(seconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
    return buf;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Keeps a month such as 0 or 13 from reading outside the table.
    if (month < 1 || month > 12) return 31;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

struct LocalNow {
    std::tm tm{};
    double fraction = 0;
};

LocalNow localNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    LocalNow now;
    localtime_r(&ts.tv_sec, &now.tm);
    now.fraction = ts.tv_nsec / 1e9;
    return now;
}

}  // namespace

int Clock::millisecondsToNextMinute() const {
    double intoMinute = std::fmod(secondsSinceMidnight(), 60.0);
    // Rounded up so that the wait does not end early: 59.9995 seconds into the minute leaves half
    // a millisecond, which becomes 1.
    int ms = static_cast<int>(std::ceil((60.0 - intoMinute) * 1000.0));
    return std::clamp(ms, 1, 60000);
}

std::string SystemClock::currentDate() const {
    std::tm tm = localNow().tm;
    return dateText(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

std::string SystemClock::currentTime() const {
    return timeText(secondsSinceMidnight());
}

double SystemClock::secondsSinceMidnight() const {
    LocalNow now = localNow();
    // A leap second still belongs to the same minute.
    int second = std::min(now.tm.tm_sec, 59);
    return now.tm.tm_hour * 3600.0 + now.tm.tm_min * 60.0 + second + now.fraction;
}

FixedClock::FixedClock(int year, int month, int day, int hour, int minute, double second) {
    set(year, month, day, hour, minute, second);
}

void FixedClock::set(int year, int month, int day, int hour, int minute, double second) {
    year_ = year;
    month_ = month;
    day_ = day;
    seconds_ = 0;
    // The time goes through advance(), so hour 25 on March 5 becomes 01:00 on March 6.
    advance(hour * 3600.0 + minute * 60.0 + second);
}

// Whole days carry into the date, forwards or backwards.
void FixedClock::advance(double seconds) {
    seconds_ += seconds;
    while (seconds_ >= kSecondsPerDay) {
        seconds_ -= kSecondsPerDay;
        if (++day_ > daysInMonth(year_, month_)) {
            day_ = 1;
            if (++month_ > 12) month_ = 1, ++year_;
        }
    }
    while (seconds_ < 0) {
        seconds_ += kSecondsPerDay;
        if (--day_ < 1) {
            if (--month_ < 1) month_ = 12, --year_;
            // The month has to step back first, because the length of the earlier month is needed:
            // a second before March 1 2026 is February 28.
            day_ = daysInMonth(year_, month_);
        }
    }
}

std::string FixedClock::currentDate() const {
    return dateText(year_, month_, day_);
}

std::string FixedClock::currentTime() const {
    return timeText(seconds_);
}
