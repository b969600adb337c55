/*
 * Inserts the date and time, runs web searches and custom actions on the selection, and switches
 * the display of control characters. For dates, SystemClock supplies the local time, the locale's
 * texts and the C runtime's formatter to InsertDateTime. For searches and actions, a template from
 * the settings is filled with the URL-escaped selection, split into program and parameters, and
 * started through the shell.
 */
#include "app/win32/ui/commands/edit/InsertCommands.h"

#include "app/core/commandline/ActionTemplate.h"
#include "app/resources/AppResourceIds.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WideText.h"
#include "app/win32/files/FileBrowserLaunch.h"
#include "app/win32/ui/commands/CommandShellServices.h"
#include "base/paths/FilePaths.h"
#include "commands/insert/ControlCharacters.h"
#include "commands/insert/DateTimeInsert.h"
#include "commands/text/DocumentText.h"
#include "commands/text/encodings/UrlEscaping.h"

#include <shellapi.h>

#include <string>
#include <vector>

namespace Korvelin::App {

namespace {

using namespace Commands;

constexpr std::size_t LocaleTextCapacity = 256;

// Each of the time methods reads the clock afresh into the shared member, so two calls in a row
// may return different moments.
class SystemClock final : public DateTimeSource {
public:
    std::tm LocalTime() override {
        GetLocalTime(&now);
        // Only the return value of GetTimeZoneInformation is used, not this structure. A failed
        // call returns TIME_ZONE_ID_INVALID, which ends up as -2 below; being negative, it still
        // means unknown in a tm.
        TIME_ZONE_INFORMATION zone{};
        std::tm time{};
        time.tm_sec = now.wSecond;
        time.tm_min = now.wMinute;
        time.tm_hour = now.wHour;
        time.tm_mday = now.wDay;
        // A tm counts months from 0 and years from 1900: March 2024 becomes 2 and 124.
        time.tm_mon = now.wMonth - 1;
        time.tm_year = now.wYear - 1900;
        time.tm_wday = now.wDayOfWeek;
        time.tm_yday = DayOfYear(now);
        // Unknown -1, standard time 0, daylight time 1.
        time.tm_isdst = static_cast<int>(GetTimeZoneInformation(&zone)) - 1;
        return time;
    }
    std::u16string LocaleDate(bool longForm) override {
        GetLocalTime(&now);
        wchar_t text[LocaleTextCapacity]{};
        GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, longForm ? DATE_LONGDATE : DATE_SHORTDATE, &now, nullptr, text,
                        static_cast<int>(LocaleTextCapacity), nullptr);
        return ToU16(text);
    }
    std::u16string LocaleTime() override {
        GetLocalTime(&now);
        wchar_t text[LocaleTextCapacity]{};
        GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, TIME_NOSECONDS, &now, nullptr, text,
                        static_cast<int>(LocaleTextCapacity));
        return ToU16(text);
    }
    TimeFormatBackEnd TimeFormatter() override { return LoadWcsftime(); }

private:
    // Counts from 0, as tm_yday does. 1 March gives 59 + 1 - 1 = 59 in 2023, and 60 in 2024, where
    // the leap day is added for months after February.
    static int DayOfYear(const SYSTEMTIME &time) {
        static constexpr int DaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
        const int year = time.wYear;
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return DaysBefore[time.wMonth - 1] + time.wDay - 1 + (leap && time.wMonth > 2 ? 1 : 0);
    }
    SYSTEMTIME now{};
};

// The action's setting by command, and whether a web page stands in when it is empty.
struct ActionSetting {
    int command;
    const char16_t *key;
    bool searchPage;
};

constexpr ActionSetting ActionSettings[] = {
    {.command = CMD_TOOLS_SELECTION_SEARCH_WITH_GOOGLE, .key = u"GoogleSearchUrl", .searchPage = true},
    {.command = CMD_TOOLS_SELECTION_SEARCH_WITH_BING, .key = u"BingSearchUrl", .searchPage = true},
    {.command = CMD_TOOLS_SELECTION_SEARCH_ON_WIKIPEDIA, .key = u"WikiSearchUrl", .searchPage = true},
    {.command = CMD_TOOLS_SELECTION_CUSTOM_ACTION_1, .key = u"CustomAction1", .searchPage = false},
    {.command = CMD_TOOLS_SELECTION_CUSTOM_ACTION_2, .key = u"CustomAction2", .searchPage = false},
};

} // namespace

// The first call only measures, and its count includes the terminating NUL, so the buffer has room
// for it and the text can be read back up to that NUL.
std::u16string ExpandEnvironmentText(std::u16string_view text) {
    const std::wstring source = ToWide(text);
    const DWORD needed = ExpandEnvironmentStringsW(source.c_str(), nullptr, 0);
    if (needed == 0)
        return std::u16string(text);
    std::vector<wchar_t> expanded(needed);
    if (ExpandEnvironmentStringsW(source.c_str(), expanded.data(), needed) == 0)
        return std::u16string(text);
    return ToU16(expanded.data());
}

// The search runs once, at the first call, and a null result is kept as well, so callers must test
// for it each time.
TimeFormatBackEnd LoadWcsftime() {
    static const TimeFormatBackEnd formatter = []() -> TimeFormatBackEnd {
        for (const wchar_t *name : {L"ucrtbase.dll", L"msvcrt.dll"}) {
            if (HMODULE module = LoadSystemLibrary(name)) {
                // A module that has the function stays loaded, since the returned pointer leads
                // into its code; only one without it is freed before the next name is tried.
                if (FARPROC found = GetProcAddress(module, "wcsftime"))
                    return reinterpret_cast<TimeFormatBackEnd>(reinterpret_cast<void (*)()>(found));
                FreeLibrary(module);
            }
        }
        return nullptr;
    }();
    return formatter;
}

void InsertDateTimeCommand(HWND, int command, LPARAM) {
    SystemClock clock;
    // A missing formatter stops the command only when a DateTimeShort pattern is set, whichever
    // form was asked for. With that setting empty the command goes on.
    if (!clock.TimeFormatter() && !MainCommandShell().settings.Text(u"DateTimeShort").empty())
        return;
    InsertDateTime(MainCommandShell(), command == CMD_EDIT_INSERT_TIME_DATE_SHORT_FORM, clock);
}

void SearchOrActionCommand(HWND window, int command, LPARAM) {
    CommandShell &shell = MainCommandShell();
    for (const ActionSetting &action : ActionSettings) {
        if (action.command != command)
            continue;
        std::u16string pattern = shell.settings.Text(action.key);
        // The default page's string id is the command id plus a fixed offset, so the search
        // commands and their page strings must keep the same distance from each other.
        if (pattern.empty() && action.searchPage)
            pattern = ToU16(LoadText(static_cast<UINT>(command + IDS_SEARCH_PAGE_OFFSET)));
        // This is how a custom action left empty in the settings does nothing.
        if (pattern.empty())
            return;
        const std::u16string selection =
            DocumentTextToUtf16(CodePageOf(shell.view).codePage, SelectedBytes(shell.view));
        const std::u16string encoded = UrlEscape(TrimUrlBlanks(selection), UrlEscapeMode::Component);
        // Nothing is started when no text is left to search for or act on.
        if (encoded.empty())
            return;
        // The expander goes along as a function and the selection as a separate, already escaped
        // argument, so the two are not mixed before the template is parsed.
        const std::optional<ActionCommandLine> line = ExpandActionTemplate(pattern, encoded, ExpandEnvironmentText);
        if (!line)
            return;
        // These strings are named locals because the structure below holds bare pointers into
        // them, which must stay valid until the shell call returns.
        const std::wstring file = ToWide(line->program);
        const std::wstring parameters = ToWide(line->parameters);
        const std::wstring &path = CurrentDocument().path;
        const std::wstring folder(FolderPart(std::wstring_view(path)));
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = 0; // no zone checks skipped, no environment substitution of the selection
        info.hwnd = window;
        info.lpFile = file.c_str();
        info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
        // A null directory makes the shell use the process's current directory.
        info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
        info.nShow = SW_SHOWNORMAL;
        StartThroughShell(info);
        return;
    }
}

void ControlCharacterCommand(HWND, int, LPARAM) {
    SettingsValues &settings = Process().settings;
    // The new state is worked out once and given to both the setting and the view, so the two
    // agree.
    const bool show = !settings.Flag(Setting::ShowUnicodeControlCharacter);
    settings.SetFlag(Setting::ShowUnicodeControlCharacter, show);
    SetControlCharacterRepresentations(MainCommandShell().view, show);
}

} // namespace Korvelin::App
