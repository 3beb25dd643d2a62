#pragma once
// Date and time as the program reads them.
#include <string>

class Clock {
  public:
    virtual ~Clock() = default;
    // "mm-dd-yyyy"
    virtual std::string currentDate() const = 0;
    // "hh:mm:ss", 24-hour
    virtual std::string currentTime() const = 0;
    virtual double secondsSinceMidnight() const = 0;
    // Milliseconds until the minute shown by currentTime() changes.
    int millisecondsToNextMinute() const;
};

class SystemClock : public Clock {
  public:
    std::string currentDate() const override;
    std::string currentTime() const override;
    double secondsSinceMidnight() const override;
};

// A clock for tests that stands still until it is set or advanced.
class FixedClock : public Clock {
  public:
    FixedClock(int year = 2026, int month = 3, int day = 5, int hour = 9, int minute = 30,
               double second = 0);
    void set(int year, int month, int day, int hour, int minute, double second = 0);
    void advance(double seconds);
    std::string currentDate() const override;
    std::string currentTime() const override;
    double secondsSinceMidnight() const override { return seconds_; }

  private:
    int year_, month_, day_;
    double seconds_;
};
