#pragma once
// Date and time as the program reads them.
#include <string>

// The forms currentDate() and currentTime() give: "mm-dd-yyyy", "hh:mm:ss".
std::string numericDate(int year, int month, int day);
std::string numericTime(double secondsSinceMidnight);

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
