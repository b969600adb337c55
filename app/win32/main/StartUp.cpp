/*
 * Sets up the state the process needs at its start, from library search and code pages to the
 * crash filter, and works out where the main window first appears. Results go mostly into the
 * object that Process() returns, and later steps read them there: PrepareProcess has to come first
 * because PrepareIniFile and LoadLanguageLibrary use its moduleFolder. WriteCarriedLibraries fills
 * the data folder that LoadLanguageLibrary searches second. The placement functions return a RECT
 * whose right and bottom hold a width and a height, not edges.
 */
#include "app/win32/main/StartUp.h"

#include "app/core/encoding/CodePageSuffix.h"
#include "app/core/settings/DataFolder.h"
#include "app/core/settings/Settings2Section.h"
#include "app/core/ui/DarkModeCapability.h"
#include "app/resources/AppResourceIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/base/WideText.h"
#include "app/win32/base/dark/DarkWindowMode.h"
#include "app/win32/dialogs/messages/SuppressibleMessageDialog.h"
#include "app/win32/files/CarriedFiles.h"
#include "app/win32/files/saving/BackupCopies.h"
#include "app/win32/settings/IniFile.h"
#include "app/win32/settings/SettingsStore.h"
#include "app/win32/ui/bars/DarkModeSwitch.h"
#include "app/win32/ui/commands/edit/CommandTextConverter.h"
#include "app/win32/ui/schemes/SystemTheme.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "base/handles/GdiHandles.h"
#include "document/text/TextEncoding.h"
#include "lexers/framework/catalogue/LexerInstanceById.h"
#include "platform/ModulePathWin32.h"
#include "win32/Tessera.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace Korvelin::App {

namespace {

constexpr int DefaultPlacementInset = 16;
// The locale's ANSI and OEM code pages as they were before the system ran on UTF-8.
constexpr LCTYPE LocaleAnsiCodePageNumber = 0x666;
constexpr LCTYPE LocaleOemCodePageNumber = 0x999;

// Lets one thread at a time do the crash work; another thread that faults meanwhile waits in the
// filter.
SRWLOCK crashLock = SRWLOCK_INIT;
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
void (*crashWorkFunction)() = nullptr;

// Does the crash work, then hands the exception to the filter that was installed before, or back
// to the system's usual handling if there was none.
LONG WINAPI CrashFilter(EXCEPTION_POINTERS *exception) {
    AcquireSRWLockExclusive(&crashLock);
    if (crashWorkFunction != nullptr)
        crashWorkFunction();
    ReleaseSRWLockExclusive(&crashLock);
    return previousFilter != nullptr ? previousFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

// A token that cannot be opened or queried counts as not elevated.
bool IsElevated() {
    Tessera::Win32::KernelHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Put()))
        return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    return GetTokenInformation(token.Get(), TokenElevation, &elevation, sizeof(elevation), &size) &&
           size == sizeof(elevation) && elevation.TokenIsElevated != 0;
}

// The code page the system's locale would use without UTF-8, as the suffix
// of a row whose code page is 65001 shows it; nothing when it cannot be read.
std::optional<unsigned> LocaleCodePage(LCTYPE kind) {
    DWORD number = 0;
    // With LOCALE_RETURN_NUMBER the value is written as a DWORD, yet the buffer size is counted in
    // wchar_t: 4 / 2 = 2.
    if (GetLocaleInfoEx(L"!x-sys-default-locale", LOCALE_RETURN_NUMBER | kind, reinterpret_cast<LPWSTR>(&number),
                        sizeof(number) / sizeof(wchar_t)) == 0)
        return std::nullopt;
    return number;
}

// The locale is asked only when the code page is UTF-8; for 1252, say, the suffix is made from
// that number alone.
std::wstring SystemCodePageSuffix(unsigned codePage, LCTYPE localeKind) {
    const bool utf8 = codePage == static_cast<unsigned>(Tessera::Internal::Utf8CodePage);
    return ToWide(CodePageSuffix(codePage, utf8 ? LocaleCodePage(localeKind) : std::nullopt));
}

} // namespace

void PrepareProcess(HINSTANCE instance) {
    AppProcess &process = Process();
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI *)(DWORD);
    // Looked up at run time because Windows versions without this function would refuse to start a
    // program that imports it.
    const auto setDefaultDllDirectories = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    // The search flag is recorded only when the function exists and the system accepted the call.
    if (setDefaultDllDirectories != nullptr && setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32))
        process.librarySearchFlags = LOAD_LIBRARY_SEARCH_SYSTEM32;
    else
        SetDllDirectoryW(L"");

    process.moduleInstance = instance;
    process.resourceInstance = instance;
    // The edit view's lexer hosts make their lexers through the catalogue;
    // without it every scheme would fall back to plain text.
    Tessera::InstallLexerMaker(&Tessera::Internal::CreateLexerInstanceById);
    // The edit windows hand the conversion commands' text to the application.
    InstallCommandTextConverter();
    ConnectSchemeSettingsSaver(&SaveWindowSchemeSettings);
    ConnectSuppressibleMessageDialog(&RunSuppressibleMessageDialog);
    OSVERSIONINFOW version{};
    // The size must be filled in before the call, or GetVersionExW fails.
    version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (GetVersionExW(&version)) {
#pragma GCC diagnostic pop
        // Major version in the high byte, minor in the low one, so versions compare as plain
        // numbers: 6.1 is 0x0601 and 10.0 is 0x0A00.
        process.windowsVersion = (version.dwMajorVersion << 8) | version.dwMinorVersion;
        process.windowsBuild = version.dwBuildNumber;
    }
    // A critical error, such as a drive without a disk, is then returned to the failing call
    // instead of stopping the program with a system message box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // The crash copy reads the text through this buffer: made now, the exception filter need not allocate it.
    PrepareCopyBuffer();

    // Read before SetCurrentDirectoryW below replaces it; afterwards the folder the program was
    // started in could no longer be found this way.
    std::wstring current(MaxPathUnits, L'\0');
    const DWORD currentLength = GetCurrentDirectoryW(MaxPathUnits, current.data());
    // Zero means failure, and a buffer that is too small yields the size needed instead of the
    // length; in both cases startDirectory stays as it was.
    if (currentLength > 0 && currentLength < MaxPathUnits) {
        current.resize(currentLength);
        process.startDirectory = current;
    }
    process.modulePath = Tessera::Platform::ModulePath(nullptr);
    process.moduleFolder = FolderPart(process.modulePath);
    if (!process.moduleFolder.empty())
        SetCurrentDirectoryW(process.moduleFolder.c_str());

    process.elevated = IsElevated();
    // Gives elevated windows a class name of their own. It must be in place before the name is
    // used, and PrepareProcess must run only once, since another run would append the letter
    // again.
    if (process.elevated)
        process.mainClassName += L"U";

    const unsigned ansi = GetACP();
    const unsigned oem = GetOEMCP();
    process.encodings.ansiCodePage = ansi;
    process.encodings.oemCodePage = oem;
    process.encodings.services = &process.codePages;
    process.ansiSuffix = SystemCodePageSuffix(ansi, LocaleAnsiCodePageNumber);
    process.oemSuffix = SystemCodePageSuffix(oem, LocaleOemCodePageNumber);
    process.ansiDocumentCodePage = AnsiDocumentCodePage(ansi);
    CHARSETINFO charset{};
    // With TCI_SRCCODEPAGE the pointer argument carries the code page number itself, hence the
    // casts. If there is no matching character set, 0 is used, which is ANSI_CHARSET.
    process.ansiCharset =
        TranslateCharsetInfo(reinterpret_cast<DWORD *>(static_cast<std::uintptr_t>(ansi)), &charset, TCI_SRCCODEPAGE)
            ? charset.ciCharset
            : 0;
    constexpr unsigned DosLatinUs = 437;
    // When the OEM code page is already 437, or the system lacks 437, the OEM row serves;
    // otherwise the first row with 437 is taken.
    if (oem == DosLatinUs || !IsValidCodePage(DosLatinUs))
        process.nfoRow = EncodingRows::Oem;
    else
        process.nfoRow = FirstRowWithCodePage(DosLatinUs);
}

// Leaves the flags untouched on builds that are too old or lack the functions; otherwise only adds
// bits to them.
void DetectDarkModeCapability() {
    const DWORD build = SystemBuildNumber();
    if (build <= LastBuildWithoutDarkMode || !DarkModeFunctionsPresent())
        return;
    // Passed as a function, so the registry is read only if the revision is asked for. A missing
    // value or one of another type gives nothing.
    const auto readUbr = []() -> std::optional<std::uint32_t> {
        DWORD revision = 0;
        DWORD size = sizeof(revision);
        if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", L"UBR",
                         RRF_RT_REG_DWORD, nullptr, &revision, &size) != ERROR_SUCCESS)
            return std::nullopt;
        return revision;
    };
    Process().darkModeFlags |= DarkModeCapabilityWord(build, readUbr);
}

// Needs moduleFolder from PrepareProcess, both to locate the settings file and to seed it.
void PrepareIniFile() {
    AppProcess &process = Process();
    process.iniPath = LocateIniFile(process.moduleFolder);
    SeedIniFile(process.iniPath, process.moduleFolder);
}

// Does nothing without a data folder. To be of use to LoadLanguageLibrary, it has to run before
// it.
void WriteCarriedLibraries() {
    const std::wstring data = GetVersionDataFolder();
    if (data.empty())
        return;
    const std::wstring folder = JoinPath(JoinPath(data, ToWide(LocaleFolderName)), L"zh-Hans");
    // Creates the missing parent folders too. The result is not looked at, as a folder that
    // already exists is also reported as an error code.
    SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    WriteResourceToFile(IDR_RCDATA_LANGUAGE_ZH_HANS, JoinPath(folder, ToWide(LanguageLibraryName)));
    WriteResourceToFile(IDR_RCDATA_BROWSER_LANGUAGE_ZH_HANS, JoinPath(folder, L"Brolvane.dll"));
}

// Returns the first library that loads, or null when the language has no folder or neither place
// has a loadable file.
HMODULE LoadLanguageLibrary(int languageId) {
    if (languageId == UserDefaultLanguage)
        languageId = GetUserDefaultUILanguage();
    const std::u16string_view folderName = LanguageFolderName(languageId);
    if (folderName.empty())
        return nullptr;
    const std::wstring relative = ToWide(JoinPath(JoinPath(LocaleFolderName, folderName), LanguageLibraryName));
    // The order matters: a library beside the program wins over the one in the data folder.
    const std::wstring places[] = {Process().moduleFolder, GetVersionDataFolder()};
    for (const std::wstring &place : places) {
        if (place.empty())
            continue;
        const std::wstring path = JoinPath(place, relative);
        // Mapped for its resources only: no code in it runs. The handle passes to the caller, and
        // while it is held other processes cannot write to the file.
        if (HMODULE library = LoadLibraryExW(ExtendedPath(path).c_str(), nullptr,
                                             LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
            return library;
    }
    return nullptr;
}

// To be called once, since a second call would make CrashFilter its own predecessor. The work is
// stored before the filter is installed, so a crash right after finds it; null leaves just the
// hand-over to the earlier filter.
void InstallCrashHandler(void (*crashWork)()) {
    crashWorkFunction = crashWork;
    previousFilter = SetUnhandledExceptionFilter(CrashFilter);
}

// An empty identity or "(default)", in any letter case, leaves the one the system assigns. The
// system expects this call before the process shows its first window.
void SetApplicationIdentity(const std::wstring &identity) {
    if (identity.empty() || CompareStringOrdinal(identity.c_str(), -1, L"(default)", -1, TRUE) == CSTR_EQUAL)
        return;
    using SetIdFunction = HRESULT(WINAPI *)(PCWSTR);
    HMODULE shell = GetModuleHandleW(L"shell32.dll");
    if (shell == nullptr)
        shell = LoadSystemLibrary(L"shell32.dll");
    const auto setId = reinterpret_cast<SetIdFunction>(
        reinterpret_cast<void *>(GetProcAddress(shell, "SetCurrentProcessExplicitAppUserModelID")));
    // Where the system lacks the function, the identity is simply not set.
    if (setId != nullptr)
        setId(identity.c_str());
}

// A window as tall as the work area less the insets, and at most as wide as it is tall. For a work
// area of 1920 by 1040 that is 1008 by 1008, at x 16 on the left or 896 on the right.
RECT SidePlacement(bool leftSide, const RECT &work) {
    const int workWidth = work.right - work.left;
    const int workHeight = work.bottom - work.top;
    const int height = workHeight - 2 * DefaultPlacementInset;
    const int width = std::min(height, workWidth - 2 * DefaultPlacementInset);
    // A work area of 32 pixels or less in either direction leaves no room, so the system chooses
    // the place.
    if (width <= 0 || height <= 0)
        return RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
    const int x = leftSide ? work.left + DefaultPlacementInset : work.right - width - DefaultPlacementInset;
    return RECT{x, work.top + DefaultPlacementInset, width, height};
}

// Builds halves and quarters by treating the two directions apart: Right with Top gives the upper
// right quarter. Right wins over Left and Bottom over Top, and a direction without a flag keeps
// its full extent.
RECT LetterPlacement(int flags, const RECT &work) {
    using namespace PlacementFlag;
    const int workWidth = work.right - work.left;
    const int workHeight = work.bottom - work.top;
    const bool left = (flags & Left) != 0;
    const bool right = (flags & Right) != 0;
    const bool top = (flags & Top) != 0;
    const bool bottom = (flags & Bottom) != 0;
    RECT r{work.left, work.top, workWidth, workHeight};
    // Full skips the halving, though the margin step below still looks at the side flags.
    if ((flags & Full) == 0) {
        if (right) {
            r.left = work.left + workWidth / 2;
            r.right = workWidth / 2;
        } else if (left) {
            r.right = workWidth / 2;
        }
        if (bottom) {
            r.top = work.top + workHeight / 2;
            r.bottom = workHeight / 2;
        } else if (top) {
            r.bottom = workHeight / 2;
        }
    }
    if ((flags & Margin) != 0) {
        // Halves keep half a margin on the side where they meet.
        constexpr int Margin = 8;
        // In a work area 1920 wide, the left half runs from 8 to 956 and the right half from 964
        // to 1912, so the gap between them is 8, the same as at the outer edges.
        r.left += right ? Margin / 2 : Margin;
        r.right -= left || right ? Margin * 3 / 2 : Margin * 2;
        r.top += bottom ? Margin / 2 : Margin;
        r.bottom -= top || bottom ? Margin * 3 / 2 : Margin * 2;
    }
    return r;
}

// Starts from the stored window values and lets a placement from the command line replace them
// all, including the maximized state returned through the reference.
RECT InitialWindowRect(const CommandLineOptions &options, bool &maximized) {
    const WindowValues &values = Process().window;
    int mode = 0;
    int x = values.Number(WindowKey::WindowPosX);
    int y = values.Number(WindowKey::WindowPosY);
    int width = values.Number(WindowKey::WindowSizeX);
    int height = values.Number(WindowKey::WindowSizeY);
    maximized = values.Flag(WindowKey::WindowMaximized);
    if (options.placementGiven) {
        mode = options.placementMode;
        x = options.x;
        y = options.y;
        // A size that is missing or not positive is marked as default; in mode 0 this makes the
        // stored check below fail, so the default side placement is used.
        width = options.width > 0 ? options.width : UseDefaultPosition;
        height = options.height > 0 ? options.height : UseDefaultPosition;
        maximized = options.maximized;
    }
    constexpr int SystemDefault = 1;
    constexpr int LeftSide = 2;
    constexpr int FirstLetterMode = 4;
    if (mode == SystemDefault) {
        maximized = false;
        return RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
    }
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // From 4 upwards the mode is a set of placement flags, so the position and size given with it
    // are not used.
    if (mode >= FirstLetterMode)
        return LetterPlacement(mode, work);
    // Mode 0 with all four values usable keeps them. Otherwise mode 2 goes to the left side and
    // the rest to the right.
    const bool stored = mode == 0 && x != UseDefaultPosition && y != UseDefaultPosition &&
                        width != UseDefaultPosition && height != UseDefaultPosition && width > 0 && height > 0;
    if (!stored)
        return SidePlacement(mode == LeftSide, work);
    // Stored values are in workspace coordinates of the monitor nearest to them.
    const RECT wanted{x, y, x + width, y + height};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &monitor))
        return SidePlacement(false, work);
    work = monitor.rcWork;
    // Workspace coordinates start at the work area's corner, so its offset in the monitor is
    // added: with a taskbar 48 wide on the left, a stored x of 0 becomes 48. The maximum stops the
    // window from starting left of the work area.
    x = std::max<int>(x + static_cast<int>(monitor.rcWork.left - monitor.rcMonitor.left), work.left);
    y = std::max<int>(y + static_cast<int>(monitor.rcWork.top - monitor.rcMonitor.top), work.top);
    // Moves first and shrinks only if that is not enough. In a work area from 0 to 1920, x 1500
    // with width 800 moves to 1120, while width 2400 moves to 0 and is then cut to 1920.
    if (x + width > work.right)
        x = std::max<int>(work.right - width, work.left);
    if (x + width > work.right)
        width = work.right - x;
    if (y + height > work.bottom)
        y = std::max<int>(work.bottom - height, work.top);
    if (y + height > work.bottom)
        height = work.bottom - y;
    // IntersectRect needs true edges, so they are built here, unlike in the returned rectangle
    // with its width and height.
    const RECT placed{x, y, x + width, y + height};
    RECT overlap{};
    if (!IntersectRect(&overlap, &placed, &work))
        return SidePlacement(false, work);
    return RECT{x, y, width, height};
}

} // namespace Korvelin::App
