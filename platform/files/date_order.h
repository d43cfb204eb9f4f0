// The order in which the user's locale writes dates, and calendar dates of file times in local
// time. The file list writes "dd/MM/yy" for day-month-year locales and "MM/dd/yy" otherwise.
#pragma once

#include <cstdint>

namespace platform {

enum class DateOrder { kMonthDayYear = 0, kDayMonthYear = 1, kYearMonthDay = 2 };

// Order of day, month and year in a strftime-style date format ("%d/%m/%Y" is day-month-year,
// "%Y-%m-%d" year-month-day). A format without both a day and a month is month-day-year.
DateOrder DateOrderFromFormat(const char* format);

// The date order of the locale the environment selects for times (LC_ALL, LC_TIME, LANG), read
// from the C library's locale data; the "C" locale's order (month-day-year) when that locale is
// not installed.
DateOrder LocaleDateOrder();

// Makes LocaleDateOrder answer `order` for the scope's life, whatever the environment says.
class DateOrderScope {
  public:
    explicit DateOrderScope(DateOrder order);
    ~DateOrderScope();
    DateOrderScope(const DateOrderScope&) = delete;
    DateOrderScope& operator=(const DateOrderScope&) = delete;

  private:
    int saved_;
};

struct LocalDate {
    int year = 0;   // e.g. 2026
    int month = 0;  // 1-12
    int day = 0;    // 1-31
};

// The local calendar date of a time in seconds since 1970 (UTC); false when it cannot be
// converted.
bool LocalDateOf(int64_t seconds, LocalDate* date);

}  // namespace platform
