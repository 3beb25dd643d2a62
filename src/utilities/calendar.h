#pragma once
// The one-month calendar of the years 1899 to 2099, with today's day number
// highlighted in whatever month is shown.
#include <string>

#include "app/app.h"
#include "shell/base/calendar_days.h"

constexpr int FirstCalendarYear = 1899;
constexpr int LastCalendarYear = 2099;

// Weekday 0 is Sunday.
struct MonthStart {
    int weekday = 0;
    int days = 31;
};
// Counted from 1 January 1899, a Sunday; right for every month of 1899 to 2099.
MonthStart firstWeekdayOfMonth(int year, int month);

// Where the cell of `day` starts, for a month whose 1st falls on `firstWeekday`.
struct CalendarCell {
    int row = 11;
    int column = 23;
};
CalendarCell dayCell(int firstWeekday, int day);

// Asks at `row` until the typed answer rounds to a number from minimum to maximum.
int askNumber(App& app, const std::string& prompt, int row, int minimum, int maximum);

// `day` is today's day of the month as number text (" 5").
void showCalendar(App& app, int year, int month, const std::string& day);
