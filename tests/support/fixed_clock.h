#pragma once
// A clock for tests that stands still until it is set or advanced.
#include "shell/base/clock.h"

class FixedClock : public Clock {
  public:
    FixedClock(int year = 2026, int month = 3, int day = 5, int hour = 9, int minute = 30,
               double second = 0);
    void set(int year, int month, int day, int hour, int minute, double second = 0);
    void advance(double seconds);
    CalendarDate today() const override;
    std::string currentTime() const override;
    double secondsSinceMidnight() const override { return seconds_; }

  private:
    int year_, month_, day_;
    double seconds_;
};
