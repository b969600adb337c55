/*
 * Shows the About dialog and builds the version report that its copy button puts on the clipboard.
 * The product and build lines are composed from compile-time values when the dialog opens. The
 * report reads the build line back from the dialog's control, so it has to be made while the
 * dialog exists. A bold font created at opening is kept in the dialog's user data until the dialog
 * is destroyed.
 */
#include "app/win32/ui/system/AboutBox.h"

#include "app/core/encoding/EncodingLookup.h"
#include "app/core/shell/VersionReport.h"
#include "app/resources/AboutDialogIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/files/EncodingNames.h"
#include "app/win32/ui/commands/edit/ClipboardText.h"
#include "app/win32/ui/system/ProjectHelp.h"
#include "base/handles/GdiHandles.h"
#include "base/text/DecimalText.h"

#include <commctrl.h>

#include <string>

#ifndef KORVELIN_MAKER_NAME
// The empty default keeps the joined literals below valid when the build defines no value; a link
// with an empty text is then hidden.
#define KORVELIN_MAKER_NAME ""
#endif
#ifndef KORVELIN_MAKER_MAIL
#define KORVELIN_MAKER_MAIL ""
#endif
#ifndef KORVELIN_REVISION
// Left empty, the product line ends after the version numbers.
#define KORVELIN_REVISION ""
#endif

namespace Korvelin::App {

namespace {

constexpr int BoldWeight = 700;
// Includes the terminator, so a build line of more than 127 units is cut in the report.
constexpr int BuildLineUnits = 128;

// Pairs a link control with its caption. The text points at a string literal, so the table owns
// nothing.
struct AboutLink {
    int id;
    const wchar_t *text;
};

// The links' visible texts; a link whose address the build left empty is hidden.
constexpr AboutLink AboutLinks[] = {
    {.id = IDC_ABOUT_MAKER_LINK, .text = L"" KORVELIN_MAKER_NAME},
    {.id = IDC_ABOUT_MAIL_LINK, .text = L"" KORVELIN_MAKER_MAIL},
    {.id = IDC_ABOUT_EARLIER_LINK, .text = L"Earlier project"},
    {.id = IDC_ABOUT_HOME_LINK, .text = L"Project home"},
    {.id = IDC_ABOUT_COMPONENT_LINK, .text = L"Tessera editing component"},
    {.id = IDC_ABOUT_MIRROR_LINK, .text = L"Mirror of the repository"},
};

std::wstring Number(int value) {
    return ToWide(Tessera::Internal::DecimalText(value));
}

// Gives "Korvelin 1.2.3" for version 1.2.3 in a 64-bit build, and "Korvelin (32-bit) 1.2.3 abc" in
// a 32-bit build with revision "abc".
std::wstring ProductLine() {
    std::wstring line = L"Korvelin";
    if constexpr (sizeof(void *) == 4)
        line += L" (32-bit)";
    line += L" " + Number(ProgramVersion::Major) + L"." + Number(ProgramVersion::Minor) + L"." +
            Number(ProgramVersion::Build);
    // Joining with L"" turns the narrow literal from the build into a wide one.
    constexpr std::wstring_view Revision = L"" KORVELIN_REVISION;
    if constexpr (!Revision.empty())
        line += L" " + std::wstring(Revision);
    return line;
}

std::wstring BuildLine() {
    const std::string date = __DATE__;
    // __DATE__ is a narrow literal of plain ASCII, so widening it unit by unit is correct.
    std::wstring line = L"Compiled on " + std::wstring(date.begin(), date.end()) + L" with ";
#if defined(__clang__)
    // Clang is tested first because it defines __GNUC__ as well.
    line += L"Clang " + Number(__clang_major__) + L"." + Number(__clang_minor__) + L"." + Number(__clang_patchlevel__);
#elif defined(__GNUC__)
    line += L"GCC " + Number(__GNUC__) + L"." + Number(__GNUC_MINOR__) + L"." + Number(__GNUC_PATCHLEVEL__);
#else
    line += L"an unknown compiler 0.0.0";
#endif
    line += L",\r\nTessera " + Number(ProgramVersion::Major) + L"." + Number(ProgramVersion::Minor) + L"." +
            Number(ProgramVersion::Build) + L".";
    return line;
}

void InitAboutDialog(HWND dialog) {
    SetDlgItemTextW(dialog, IDC_ABOUT_PRODUCT, ProductLine().c_str());
    SetDlgItemTextW(dialog, IDC_ABOUT_BUILD, BuildLine().c_str());
    LOGFONTW font{};
    // WM_GETFONT returns null when the dialog uses the system font; GetObjectW then gives 0, the
    // product line keeps its normal weight and no font is stored.
    if (GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof(font), &font) != 0) {
        font.lfWeight = BoldWeight;
        HFONT bold = CreateFontIndirectW(&font);
        // The control does not take ownership of the font, so its handle is kept here for
        // WM_DESTROY.
        SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(bold));
        SendDlgItemMessageW(dialog, IDC_ABOUT_PRODUCT, WM_SETFONT, reinterpret_cast<WPARAM>(bold), FALSE);
    }
    for (const AboutLink &link : AboutLinks) {
        // The link control makes the part between the A tags clickable, as in "<A>Project
        // home</A>".
        const std::wstring text = L"<A>" + std::wstring(link.text) + L"</A>";
        SetDlgItemTextW(dialog, link.id, text.c_str());
        if (!ProjectLinkHasAddress(link.id) || *link.text == L'\0')
            ShowWindow(GetDlgItem(dialog, link.id), SW_HIDE);
    }
    PrepareDialog(dialog, DialogKind::Centred);
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        InitAboutDialog(dialog);
        // TRUE lets Windows give the focus to the dialog's first control.
        return TRUE;
    case WM_NOTIFY: {
        const auto &header = *reinterpret_cast<const NMHDR *>(lParam);
        // A link reports both a mouse click and the Enter key. The sender's id is the one listed
        // in AboutLinks.
        if (header.code == NM_CLICK || header.code == NM_RETURN)
            OpenProjectLink(dialog, static_cast<int>(header.idFrom));
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_ABOUT_COPY_VERSION: {
            const std::wstring report = CurrentVersionReport(dialog);
            SetClipboardText(ToU16(report));
            return TRUE;
        }
        case IDOK:
        case IDCANCEL:
            // Closing by Cancel or Escape ends with IDOK too; AboutCommand does not look at the
            // result.
            EndDialog(dialog, IDOK);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_DESTROY: {
        // Looks unused, but the handle takes over the font and releases it at the end of this
        // block. The slot holds null if no bold font was made.
        const Tessera::Win32::FontHandle bold(reinterpret_cast<HFONT>(GetWindowLongPtrW(dialog, DWLP_USER)));
        return FALSE;
    }
    default:
        return FALSE;
    }
}

} // namespace

// Collects the facts from the process, the active document, the dialog and the system;
// VersionReport turns them into text. Without a scheme, that field keeps its initial value.
std::wstring CurrentVersionReport(HWND dialog) {
    const AppProcess &process = Process();
    const DocumentState &document = CurrentDocument();
    VersionReportFacts facts;
    facts.productLine = ToU16(ProductLine());
    wchar_t build[BuildLineUnits]{};
    GetDlgItemTextW(dialog, IDC_ABOUT_BUILD, build, BuildLineUnits);
    facts.buildLine = ToU16(build);
    facts.systemEncoding = ToU16(EncodingShortNameText(FirstRowWithCodePage(process.encodings.ansiCodePage)));
    facts.documentEncoding = ToU16(EncodingShortNameText(document.encoding));
    facts.extension = std::u16string(FileExtension(ToU16(document.path)));
    if (document.scheme != nullptr)
        facts.scheme = std::u16string(document.scheme->name);
    OSVERSIONINFOW version{};
    // Windows checks this size, so it must be set before the call. If the call fails, the zeroed
    // fields are reported.
    version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExW(&version);
#pragma GCC diagnostic pop
    facts.major = version.dwMajorVersion;
    facts.minor = version.dwMinorVersion;
    facts.build = version.dwBuildNumber;
    facts.servicePack = ToU16(version.szCSDVersion);
    SYSTEM_INFO system{};
    // The native query names the machine's processor even for a 32-bit build on x64 Windows, where
    // GetSystemInfo would report x86.
    GetNativeSystemInfo(&system);
    facts.architecture = system.wProcessorArchitecture;
    return ToWide(VersionReport(facts));
}

void AboutCommand(HWND window, int, LPARAM) {
    DialogBoxWithMessageFont(Process().resourceInstance, IDD_ABOUT, window, AboutProc, 0);
}

} // namespace Korvelin::App
