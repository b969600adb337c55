/*
 * Runs two commands against a fixed clock and a recording caller, so that no result hangs on the
 * machine's time or a live view. The date test overwrites a selection and compares the whole
 * document; its format comes from the fixture's settings map or, with none stored, from the
 * clock's locale strings. The control character test shows and then hides the abbreviations
 * through one recorder, whose map carries over from the first call to the second.
 */
#include "commands/insert/ControlCharacters.h"
#include "commands/insert/DateTimeInsert.h"
#include "tests/commands/CommandFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Korvelin::CommandsTest {
namespace {

using namespace Korvelin::Commands;

// 1 January 2026, 09:05:07, a Thursday, standard time.
class FixedClock : public DateTimeSource {
public:
    std::tm LocalTime() override {
        std::tm time{};
        // tm_year counts from 1900, tm_mon and tm_yday from 0: 126, 0 and 0 mean 2026, January and
        // the year's first day, which %j writes as 001.
        time.tm_year = 126;
        time.tm_mon = 0;
        time.tm_mday = 1;
        time.tm_hour = 9;
        time.tm_min = 5;
        time.tm_sec = 7;
        time.tm_wday = 4;
        time.tm_yday = 0;
        time.tm_isdst = 0;
        return time;
    }
    std::u16string LocaleDate(bool longForm) override { return longForm ? u"Thursday, 1 January 2026" : u"01/01/2026"; }
    std::u16string LocaleTime() override { return u"09:05"; }
    TimeFormatBackEnd TimeFormatter() override { return &std::wcsftime; }
};

TEST(InsertDateTime, SettingFormatOrTheLocales) {
    struct DateCase {
        const char16_t *format; // of the short form; null: not set
        bool shortForm;
        const char *expected;
    };
    const DateCase cases[] = {
        {u"%Y-%m-%d", true, "2026-01-01"},     {u"%j", true, "001"},
        {u"%H:%M %q %d", true, "09:05 %q 01"}, // an unknown conversion is written as it stands
        {nullptr, true, "09:05 01/01/2026"},   {nullptr, false, "09:05 Thursday, 1 January 2026"},
    };
    for (const DateCase &c : cases) {
        CommandFixture fixture("a<sel>b");
        fixture.Select(1, 6);
        // With a null format no entry is stored at all, and the text is then LocaleTime, a space
        // and LocaleDate, as in 09:05 01/01/2026.
        if (c.format)
            fixture.standIns.settings.texts[u"DateTimeShort"] = c.format;
        FixedClock clock;
        InsertDateTime(fixture.shell, c.shortForm, clock);
        EXPECT_EQ(fixture.Text(), std::string("a") + c.expected + "b") << c.expected;
    }
}

// The representation messages belong to the view; this caller keeps what they set.
class RepresentationRecorder : public ComponentCaller {
public:
    std::intptr_t Call(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        const std::string key = reinterpret_cast<const char *>(wParam);
        if (message == Tessera::ECM_SET_REPRESENTATION)
            shown[key] = reinterpret_cast<const char *>(lParam);
        else if (message == Tessera::ECM_CLEAR_REPRESENTATION)
            shown.erase(key);
        return 0;
    }
    std::map<std::string, std::string> shown;
};

TEST(ControlCharacters, ShowAndHideTheAbbreviations) {
    RepresentationRecorder view;
    view.shown["\xE2\x80\xA8"] = "kept"; // rows without an abbreviation are left alone
    SetControlCharacterRepresentations(view, true);
    // 23 abbreviations and the row stored beforehand. The count comes before the lookups below,
    // because operator[] would add a key that is absent.
    EXPECT_EQ(view.shown.size(), 24u);
    EXPECT_EQ(view.shown["\xE2\x80\x8E"], "LRM");
    EXPECT_EQ(view.shown["\xE2\x81\xAD"], "AAFS");
    EXPECT_EQ(view.shown["\xD8\x9C"], "ALM");
    EXPECT_EQ(view.shown["\xC2\xAD"], "SHY");
    EXPECT_EQ(view.shown["\xE2\x81\xA8"], "FSI");
    SetControlCharacterRepresentations(view, false);
    EXPECT_EQ(view.shown, (std::map<std::string, std::string>{{"\xE2\x80\xA8", "kept"}}));
}

} // namespace
} // namespace Korvelin::CommandsTest
