#pragma once
// Date and time as the program reads them.
#include <string>

// A day of the calendar; its text forms are made where it is shown or stored.
struct CalendarDate {
    int year = 1980;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// "mm-dd-yyyy", as the screens and the printed headings show a date.
std::string numericDate(const CalendarDate& date);
// "yyyy-mm-dd", as the print log keeps it (it sorts as text).
std::string isoDateText(const CalendarDate& date);
// "hh:mm:ss", 24-hour.
std::string numericTime(double secondsSinceMidnight);

class Clock {
  public:
    virtual ~Clock() = default;
    virtual CalendarDate today() const = 0;
    // "hh:mm:ss", 24-hour
    virtual std::string currentTime() const = 0;
    virtual double secondsSinceMidnight() const = 0;
    // The day as the screens show it, "mm-dd-yyyy".
    std::string currentDate() const { return numericDate(today()); }
    // Milliseconds until the minute shown by currentTime() changes.
    int millisecondsToNextMinute() const;
};
