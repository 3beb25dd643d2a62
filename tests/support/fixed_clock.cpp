/*
 * Keeps a date and the seconds since midnight, and moves them only through set and advance, which
 * hold the seconds from 0 up to, but not including, 86400.
 */
#include "support/fixed_clock.h"

#include "shell/base/calendar_days.h"

namespace {

constexpr double SecondsPerDay = 24 * 60 * 60;

}  // namespace

FixedClock::FixedClock(int year, int month, int day, int hour, int minute, double second) {
    set(year, month, day, hour, minute, second);
}

void FixedClock::set(int year, int month, int day, int hour, int minute, double second) {
    year_ = year;
    month_ = month;
    day_ = day;
    // Cleared first because advance adds to it.
    seconds_ = 0;
    advance(hour * 3600.0 + minute * 60.0 + second);
}

// Whole days carry into the date, forwards or backwards.
void FixedClock::advance(double seconds) {
    seconds_ += seconds;
    while (seconds_ >= SecondsPerDay) {
        seconds_ -= SecondsPerDay;
        if (++day_ > daysInMonth(year_, month_)) {
            day_ = 1;
            if (++month_ > 12) month_ = 1, ++year_;
        }
    }
    // One second back from midnight on 1 March 2026 gives 86399 seconds on 28 February; the month
    // steps back before its length is looked up.
    while (seconds_ < 0) {
        seconds_ += SecondsPerDay;
        if (--day_ < 1) {
            if (--month_ < 1) month_ = 12, --year_;
            day_ = daysInMonth(year_, month_);
        }
    }
}

CalendarDate FixedClock::today() const {
    return {year_, month_, day_};
}

std::string FixedClock::currentTime() const {
    return numericTime(seconds_);
}
