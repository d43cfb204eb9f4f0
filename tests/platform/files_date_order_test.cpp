// Locale date order (from the C library's locale data) and local dates of file times.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/files/date_order.h"
#include "support/env_scope.h"
#include "support/fixtures.h"

using namespace platform;
using test::EnvScope;

TEST(DateOrder, FollowsTheDayMonthAndYearFieldsOfAFormat) {
    struct Case {
        const char* format;
        DateOrder order;
    } cases[] = {
        {"%m/%d/%y", DateOrder::kMonthDayYear},   {"%d/%m/%Y", DateOrder::kDayMonthYear},
        {"%d.%m.%Y", DateOrder::kDayMonthYear},   {"%Y-%m-%d", DateOrder::kYearMonthDay},
        {"%D", DateOrder::kMonthDayYear},         {"%F", DateOrder::kYearMonthDay},
        {"%e %B %Y", DateOrder::kDayMonthYear},   {"%Od/%Om/%Ey", DateOrder::kDayMonthYear},
        {"%-d/%-m/%y", DateOrder::kDayMonthYear}, {"%Y年%m月%d日", DateOrder::kYearMonthDay},
        {"", DateOrder::kMonthDayYear},           {"%", DateOrder::kMonthDayYear},
        {"%d only", DateOrder::kMonthDayYear},    {"%%d/%m", DateOrder::kMonthDayYear},
    };
    for (const Case& c : cases) EXPECT_EQ(DateOrderFromFormat(c.format), c.order) << c.format;
}

TEST(DateOrder, ComesFromTheEnvironmentsLocale) {
    {
        EnvScope all("LC_ALL", "C");
        EXPECT_EQ(LocaleDateOrder(), DateOrder::kMonthDayYear);
        DateOrderScope forced(DateOrder::kDayMonthYear);
        EXPECT_EQ(LocaleDateOrder(), DateOrder::kDayMonthYear);
    }
    // A locale that is not installed reads as the C locale.
    EnvScope all("LC_ALL", "xx_NOWHERE.UTF-8");
    EXPECT_EQ(LocaleDateOrder(), DateOrder::kMonthDayYear);
}

// The order a child process reads with the locale folder and name set; -1 when it failed. The
// C library keeps a little memory for every LOCPATH search, so the search runs in a child that
// ends without exit handlers.
int ChildDateOrder(const std::string& localePath, const char* name) {
    pid_t child = fork();
    if (child == 0) {
        setenv("LOCPATH", localePath.c_str(), 1);
        setenv("LC_ALL", name, 1);
        _exit(static_cast<int>(LocaleDateOrder()));
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(DateOrder, ReadsInstalledLocaleData) {
    // Compile two locales into a private folder; skipped where the locale sources are missing.
    test::TempDir dir;
    for (const char* name : {"en_GB", "sv_SE"}) {
        std::string command = "localedef -i " + std::string(name) + " -f UTF-8 " + dir.path() +
                              "/" + name + ".UTF-8 >/dev/null 2>&1";
        if (system(command.c_str()) != 0) GTEST_SKIP() << "cannot compile locale " << name;
    }
    EXPECT_EQ(ChildDateOrder(dir.path(), "en_GB.UTF-8"), int(DateOrder::kDayMonthYear));
    EXPECT_EQ(ChildDateOrder(dir.path(), "sv_SE.UTF-8"), int(DateOrder::kYearMonthDay));
    EXPECT_EQ(ChildDateOrder(dir.path(), "C"), int(DateOrder::kMonthDayYear));
}

TEST(LocalDate, ConvertsFileTimesInTheLocalTimeZone) {
    EnvScope zone("TZ", "UTC");
    tzset();
    LocalDate date;
    ASSERT_TRUE(LocalDateOf(0, &date));
    EXPECT_EQ(date.year, 1970);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.day, 1);
    {
        EnvScope east("TZ", "UTC-10");  // ten hours ahead of UTC
        tzset();
        ASSERT_TRUE(LocalDateOf(1700000000, &date));  // 14 Nov 2023 22:13 UTC
        EXPECT_EQ(date.day, 15);
        EXPECT_EQ(date.month, 11);
        EXPECT_EQ(date.year, 2023);
    }
    tzset();
}
