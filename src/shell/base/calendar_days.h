#pragma once
// The Gregorian rules in one place, so the calendar screen and the tests' fixed
// clock cannot disagree about a month's length.

constexpr bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A month outside 1 to 12 counts as 31 days, so a damaged date never divides
// by a zero-length month.
constexpr int daysInMonth(int year, int month) {
    constexpr int DaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    return month == 2 && isLeapYear(year) ? 29 : DaysInMonth[month - 1];
}

// A day that the calendar has: a month of 1 to 12 and a day within it.
constexpr bool isRealDate(int year, int month, int day) {
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}
