/*
 * Works out the order in which the locale writes dates by scanning its strftime date format for
 * the first day, month and year conversions. LocaleDateOrder answers with an override when a
 * DateOrderScope has stored one in forcedOrder, and otherwise reads the D_FMT format of the
 * environment's time locale. LocalDateOf turns seconds since 1970 into a local calendar date.
 */
#include "platform/files/date_order.h"

#include <langinfo.h>
#include <locale.h>

#include <atomic>
#include <ctime>

namespace platform {
namespace {

// -1 means no override; otherwise it holds the int value of a DateOrder.
std::atomic<int> forcedOrder{-1};

}  // namespace

DateOrder DateOrderFromFormat(const char* format) {
    int day = -1, month = -1, year = -1;
    int position = 0;
    // Only the first occurrence of a field is kept, but every conversion advances the position, so
    // "%d/%m/%Y" gives day 0, month 1, year 2.
    auto note = [&position](int* field) {
        if (*field < 0) *field = position;
        ++position;
    };
    for (const char* p = format; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        while (*p == 'E' || *p == 'O' || *p == '-' || *p == '_' || *p == '0' || *p == '^' ||
               *p == '#')
            ++p;  // modifiers and flags
        switch (*p) {
            case 'd':
            case 'e':
                note(&day);
                break;
            case 'm':
            case 'b':
            case 'B':
            case 'h':
                note(&month);
                break;
            case 'y':
            case 'Y':
            case 'C':
            case 'G':
            case 'g':
                note(&year);
                break;
            case 'D':  // %m/%d/%y
                note(&month);
                note(&day);
                note(&year);
                break;
            case 'F':  // %Y-%m-%d
                note(&year);
                note(&month);
                note(&day);
                break;
            // Stepping back lets the loop's increment land on the terminator instead of reading
            // past it.
            case '\0':
                --p;  // a lone "%" at the end
                break;
            default:
                break;
        }
    }
    // Without both a day and a month there is nothing to order, so the "C" locale's order is used.
    if (day < 0 || month < 0) return DateOrder::kMonthDayYear;
    // Year-first needs the year before both others; "%F" gives year 0, month 1, day 2, so
    // year-month-day, while "%D" gives month 0, day 1, year 2, so month-day-year.
    if (year >= 0 && year < month && year < day) return DateOrder::kYearMonthDay;
    return day < month ? DateOrder::kDayMonthYear : DateOrder::kMonthDayYear;
}

DateOrder LocaleDateOrder() {
    int forced = forcedOrder.load();
    if (forced >= 0) return static_cast<DateOrder>(forced);
    // The empty name takes the locale from the environment, and only its time category is loaded.
    locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (!locale) return DateOrder::kMonthDayYear;
    DateOrder order = DateOrderFromFormat(nl_langinfo_l(D_FMT, locale));
    freelocale(locale);
    return order;
}

// Saving the previous value lets scopes nest, with each destructor restoring what was there before
// it.
DateOrderScope::DateOrderScope(DateOrder order) : saved_(forcedOrder.load()) {
    forcedOrder.store(static_cast<int>(order));
}

DateOrderScope::~DateOrderScope() {
    forcedOrder.store(saved_);
}

bool LocalDateOf(int64_t seconds, LocalDate* date) {
    time_t t = static_cast<time_t>(seconds);
    struct tm local;
    if (!localtime_r(&t, &local)) return false;
    // struct tm counts years from 1900 and months from 0.
    date->year = local.tm_year + 1900;
    date->month = local.tm_mon + 1;
    date->day = local.tm_mday;
    return true;
}

}  // namespace platform
