/*
 * Checks FormatTime's hours:minutes:seconds text and its single shared buffer, then CString's
 * formatting, its narrow and wide conversions, and its cutting of overlong text.
 */
#include "app/engine/format_time.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cstring.h"

namespace {

TEST(FormatTime, ShowsHoursMinutesSecondsWithHoursUnlimited) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00:00"},    {59, "00:00:59"},    {61, "00:01:01"},
        {3600, "01:00:00"}, {86399, "23:59:59"}, {360000 + 62, "100:01:02"},
    };
    // The hour field grows past two digits: 360062 s is 100 h, 1 min and 2 s.
    for (const auto& c : cases) EXPECT_STREQ(FormatTime(c.first), c.second);
}

TEST(FormatTime, EachCallReusesTheSharedBuffer) {
    const char* first = FormatTime(1);
    const char* second = FormatTime(2);
    // The second call overwrites the buffer, so the first pointer now reads the second call's
    // text.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "00:00:02");
}

TEST(CString, StartsEmptyFormatsAndConvertsToWide) {
    CString name;
    EXPECT_STREQ(name.c_str(), "");
    name.Format("recording%02d.rec", 7);
    EXPECT_STREQ(name.c_str(), "recording07.rec");
    EXPECT_EQ(std::wstring(name.Wide()), L"recording07.rec");
    name.AssignWide(L"caf\u00e9 \u4e2d");
    // The accented character is kept as one byte, and the character that has no narrow form
    // becomes '?'.
    EXPECT_STREQ(name.c_str(), "caf\xe9 ?");
    name.Assign(nullptr);
    EXPECT_TRUE(name.Empty());
}

TEST(CString, FormatCutsOverlongTextAtItsBuffer) {
    CString text;
    std::string huge(10000, 'x');
    text.Format("%s", huge.c_str());
    // 10000 characters are cut down to 8256.
    EXPECT_EQ(text.Length(), 8256u);
}

}  // namespace
