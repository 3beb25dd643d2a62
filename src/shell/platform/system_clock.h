#pragma once
// The machine's clock in local time.
#include "shell/base/clock.h"

class SystemClock : public Clock {
  public:
    CalendarDate today() const override;
    std::string currentTime() const override;
    double secondsSinceMidnight() const override;
};
