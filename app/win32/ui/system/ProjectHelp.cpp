#include "app/win32/ui/system/ProjectHelp.h"

#include "app/core/settings/DataFolder.h"
#include "app/resources/AboutDialogIds.h"
#include "app/resources/AppResourceIds.h"
#include "app/resources/CommandIds.h"
#include "app/resources/UiResourceIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/DialogThemeHook.h"

#include <shellapi.h>

#include <algorithm>
#include <array>
#include <optional>

// The project's addresses, given by the build; empty by default.
#ifndef KORVELIN_PROJECT_HOME_URL
#define KORVELIN_PROJECT_HOME_URL ""
#endif
#ifndef KORVELIN_RELEASES_URL
#define KORVELIN_RELEASES_URL ""
#endif
#ifndef KORVELIN_ISSUES_URL
#define KORVELIN_ISSUES_URL ""
#endif
#ifndef KORVELIN_WIKI_URL
#define KORVELIN_WIKI_URL ""
#endif
#ifndef KORVELIN_WIKI_CHINESE_URL
#define KORVELIN_WIKI_CHINESE_URL ""
#endif
#ifndef KORVELIN_LATEST_BUILD_URL
#define KORVELIN_LATEST_BUILD_URL ""
#endif
#ifndef KORVELIN_MAKER_URL
#define KORVELIN_MAKER_URL ""
#endif
#ifndef KORVELIN_MAKER_MAIL
#define KORVELIN_MAKER_MAIL ""
#endif
#ifndef KORVELIN_EARLIER_PROJECT_URL
#define KORVELIN_EARLIER_PROJECT_URL ""
#endif
#ifndef KORVELIN_COMPONENT_URL
#define KORVELIN_COMPONENT_URL ""
#endif
#ifndef KORVELIN_MIRROR_URL
#define KORVELIN_MIRROR_URL ""
#endif

#define KORVELIN_WIDE_TEXT(text) L"" text

namespace Korvelin::App {

namespace {

constexpr std::size_t MaxHelpUnits = 2048;
constexpr int UserDefaultLanguage = 0x400;
constexpr int ChineseLanguage = 0x04;
constexpr int PrimaryLanguageMask = 0x3FF;
constexpr int RightToLeftLayout = 1;

struct ProjectLink {
    int id;
    const wchar_t *address;
};

// Help commands and the About box's link controls share one table.
constexpr std::array<ProjectLink, 11> ProjectLinks = {{
    {.id = CMD_HELP_PROJECT_HOME, .address = KORVELIN_WIDE_TEXT(KORVELIN_PROJECT_HOME_URL)},
    {.id = CMD_HELP_LATEST_RELEASE, .address = KORVELIN_WIDE_TEXT(KORVELIN_RELEASES_URL)},
    {.id = CMD_HELP_REPORT_ISSUE, .address = KORVELIN_WIDE_TEXT(KORVELIN_ISSUES_URL)},
    {.id = CMD_HELP_FEATURE_REQUEST, .address = KORVELIN_WIDE_TEXT(KORVELIN_ISSUES_URL)},
    {.id = CMD_HELP_LATEST_BUILD, .address = KORVELIN_WIDE_TEXT(KORVELIN_LATEST_BUILD_URL)},
    {.id = IDC_ABOUT_MAKER_LINK, .address = KORVELIN_WIDE_TEXT(KORVELIN_MAKER_URL)},
    {.id = IDC_ABOUT_MAIL_LINK, .address = KORVELIN_WIDE_TEXT(KORVELIN_MAKER_MAIL)},
    {.id = IDC_ABOUT_EARLIER_LINK, .address = KORVELIN_WIDE_TEXT(KORVELIN_EARLIER_PROJECT_URL)},
    {.id = IDC_ABOUT_HOME_LINK, .address = KORVELIN_WIDE_TEXT(KORVELIN_PROJECT_HOME_URL)},
    {.id = IDC_ABOUT_COMPONENT_LINK, .address = KORVELIN_WIDE_TEXT(KORVELIN_COMPONENT_URL)},
    {.id = IDC_ABOUT_MIRROR_LINK, .address = KORVELIN_WIDE_TEXT(KORVELIN_MIRROR_URL)},
}};

int UiLanguage() {
    const int language = Process().settings2.Number(Setting2::UILanguage);
    return language == UserDefaultLanguage ? static_cast<int>(GetUserDefaultUILanguage()) : language;
}

const wchar_t *AddressOf(int id) {
    if (id == CMD_HELP_ONLINE_WIKI)
        return (UiLanguage() & PrimaryLanguageMask) == ChineseLanguage ? KORVELIN_WIDE_TEXT(KORVELIN_WIKI_CHINESE_URL)
                                                                       : KORVELIN_WIDE_TEXT(KORVELIN_WIKI_URL);
    for (const ProjectLink &link : ProjectLinks)
        if (link.id == id)
            return link.address;
    return nullptr;
}

} // namespace

void ShowCommandLineHelp(HWND owner) {
    const AppProcess &process = Process();
    std::wstring text = LoadText(IDS_CMDLINEHELP);
    text.resize(std::min(text.size(), MaxHelpUnits));
    const std::wstring caption = LoadText(IDS_APP_TITLE);
    MSGBOXPARAMSW box{};
    box.cbSize = sizeof(box);
    box.hwndOwner = owner;
    box.hInstance = process.resourceInstance;
    box.lpszText = text.c_str();
    box.lpszCaption = caption.c_str();
    box.dwStyle = MB_SETFOREGROUND | MB_USERICON;
    if (process.settings.Number(Setting::WindowLayoutRTL) == RightToLeftLayout)
        box.dwStyle |= MB_RTLREADING;
    box.lpszIcon = MAKEINTRESOURCEW(IDI_KORVELIN);
    box.dwLanguageId = static_cast<DWORD>(process.settings2.Number(Setting2::UILanguage));
    constexpr HookedDialogKind CentredOnOwner = 1;
    std::optional<DialogThemeHook> hook;
    if (owner != nullptr)
        hook.emplace(CentredOnOwner);
    MessageBoxIndirectW(&box);
}

void OpenProjectLink(HWND window, int id) {
    if (!ProjectLinkHasAddress(id))
        return;
    ShellExecuteW(window, L"open", AddressOf(id), nullptr, nullptr, SW_SHOWNORMAL);
}

bool ProjectLinkHasAddress(int id) {
    const wchar_t *address = AddressOf(id);
    return address != nullptr && *address != L'\0';
}

void CommandLineHelpCommand(HWND window, int, LPARAM) {
    ShowCommandLineHelp(window);
}

void ProjectLinkCommand(HWND window, int command, LPARAM) {
    OpenProjectLink(window, command);
}

} // namespace Korvelin::App
