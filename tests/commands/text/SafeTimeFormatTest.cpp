// The safe time formatter: only the C standard's conversions reach wcsftime.
#include <gtest/gtest.h>

#include "commands/text/SafeTimeFormat.h"

#include <vector>

namespace Korvelin::CommandsTest {
namespace {

using namespace Korvelin::Commands;

// The fields must agree with each other, since wcsftime prints them as given: 3 February 2026 is a
// Tuesday, day 2 counted from Sunday.
std::tm FixedTime() {
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 1; // February
    time.tm_mday = 3;
    time.tm_hour = 4;
    time.tm_min = 5;
    time.tm_sec = 6;
    time.tm_wday = 2;
    // Counts from zero: 31 days of January and two of February, so %j gives 034.
    time.tm_yday = 33;
    time.tm_isdst = -1;
    return time;
}

TEST(SafeTimeFormatTest, FormatsTable) {
    struct Case {
        std::u16string format;
        std::optional<std::u16string> wanted;
    };
    // The modifiers E and O are dropped before a conversion that takes them, so %Ey gives 26,
    // while %EQ stays as text. 256 units still pass, 257 do not.
    const Case cases[] = {
        {u"%Y/%m/%d %H:%M:%S", u"2026/02/03 04:05:06"},
        {u"day %j", u"day 034"},
        {u"%q and %", u"%q and %"},
        {u"%Ey %Od %EQ", u"26 03 %EQ"},
        {u"100%%", u"100%"},
        {u"%", u"%"},
        {u"", std::nullopt},
        {std::u16string(257, u'x'), std::nullopt},
        {std::u16string(256, u'x'), std::u16string(256, u'x')},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatTime(c.format, FixedTime()), c.wanted) << std::string(c.format.begin(), c.format.end());
}

// Kept in a static because the back end is a plain function pointer and can capture nothing; a
// test has to clear it first.
std::vector<std::wstring> &Seen() {
    static std::vector<std::wstring> seen;
    return seen;
}

std::size_t RecordingBackEnd(wchar_t *output, std::size_t capacity, const wchar_t *format, const std::tm *) {
    Seen().emplace_back(format);
    output[0] = L'x';
    output[1] = 0;
    return capacity > 1 ? 1 : 0;
}

TEST(SafeTimeFormatTest, UnknownConversionsNeverReachTheRuntime) {
    Seen().clear();
    FormatTime(u"%Y %k %E %O% %Oz %EY", FixedTime(), &RecordingBackEnd);
    ASSERT_EQ(Seen().size(), 1u);
    // A doubled percent sign prints as one, so what is no conversion would come out as typed.
    EXPECT_EQ(Seen()[0], L"%Y %%k %%E %%O%% %%Oz %Y");
}

} // namespace
} // namespace Korvelin::CommandsTest
