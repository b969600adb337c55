// The program's entry: start-up, the main window, the first document and the
// message loop.

#include "app/core/commandline/FirstArgument.h"
#include "app/resources/AppResourceIds.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/WindowTransparency.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/files/AutoSave.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/files/ShellRecentHelper.h"
#include "app/win32/main/CommandLine.h"
#include "app/win32/main/HandOver.h"
#include "app/win32/main/MessageLoop.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/settings/SettingsStore.h"
#include "app/win32/ui/UserInterface.h"
#include "app/win32/ui/commands/CommandShellServices.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "app/win32/ui/system/NewInstances.h"
#include "app/win32/ui/system/PasteBoard.h"
#include "app/win32/ui/system/ProjectHelp.h"
#include "app/win32/ui/system/TrayIcon.h"
#include "commands/find/FindState.h"
#include "commands/find/FindTextCommands.h"
#include "commands/navigation/SelectRangeAndScroll.h"
#include "editor/messages/EditorMessages.h"
#include "platform/ScriptEvaluator.h"
#include "win32/Tessera.h"
#include "win32/platform/Dpi.h"

#include <algorithm>

#include <commctrl.h>
#include <objbase.h>
#include <ole2.h>
#include <shellapi.h>

#include <string>
#include <vector>

using namespace Korvelin::App;
using namespace Tessera;

namespace {

std::wstring ThisCommandLine() {
    const wchar_t *line = GetCommandLineW();
    return line != nullptr ? std::wstring(line) : std::wstring();
}

// The files the command line named: several in the multiple-file mode, else one.
std::vector<std::wstring> FilesToOpen(const CommandLineOptions &options, bool multipleFilesBySetting) {
    if (options.multipleFileMode == 1)
        return options.files;
    if (options.multipleFileMode == NotGiven && multipleFilesBySetting && !options.fileText.empty())
        return SplitFileList(options.fileText, Process().startDirectory);
    if (!options.file.empty())
        return {options.file};
    return {};
}

// What a crash leaves: a copy of the current document (the handler holds the crash lock).
void WriteCrashCopy() {
    AutoSaveDocument(AutoSaveMode::Crash);
}

// The request of this process's own command line for its first file.
HandOverRequest StartRequest(const CommandLineOptions &options, const std::wstring &file) {
    HandOverRequest request = HandOverRequestOf(options, file);
    if (!options.encodingName.empty())
        request.encodingRow = EncodingRowOfName(options.encodingName);
    return request;
}

// The first document and what the command line asks of it, before the message
// loop runs. A step may show a dialog or a question (create the missing file?,
// the file's line endings, a conversion), whose modal loop serves the main
// window too: a close that comes meanwhile (a log-off, an installer, taskkill)
// runs the window's close, and once the window is gone nothing more is started.
void StartFirstDocument(MainWindow &main, const CommandLineOptions &options) {
    AppProcess &process = Process();
    HWND window = main.Handle();
    const auto closed = [window] { return IsWindow(window) == FALSE; };
    bool opened = false;
    if (!options.file.empty()) {
        UpdateWindow(window);
        // A path beyond every path buffer is refused whole, never cut to another path.
        if (options.file.size() >= MaxPathUnits)
            ShowMessage(MB_OK | MB_ICONWARNING, IDS_MSG_ERROR_LOADING, {options.file.substr(0, MAX_PATH) + L"..."});
        else
            opened = OpenRequestedFile(window, StartRequest(options, options.file), options.createWithoutAsking);
        if (closed())
            return;
    }
    if (!opened && main.Edit().Length() == 0 && CurrentDocument().path.empty()) {
        OpenRequest empty{.flags = OpenFlag::InPlace | OpenFlag::NewDocument};
        // Without a file the encoding named by /e is the new document's.
        if (options.file.empty() && !options.encodingName.empty())
            empty.forcedEncoding = EncodingRowOfName(options.encodingName);
        OpenFile(empty);
        if (closed())
            return;
    }
    if (options.clipboard) {
        AppendClipboardToDocument(AppendedLineEnd::Always);
        if (options.gotoGiven)
            GoToRequestedPosition(options.gotoLine, options.gotoColumn, options.gotoFlags);
        else
            Korvelin::Commands::ScrollSelectionIntoView(ViewCaller());
    }
    if (!opened) {
        // An opened file took these with its request; without one they apply to the new document.
        const HandOverRequest request = StartRequest(options, L"");
        ApplyEncodingSwitches(window, request.encodingSwitch, request.lineEndingSwitch);
        if (closed())
            return;
        if (request.matchFlags != 0)
            Korvelin::Commands::FindTextFromCommandLine(Korvelin::Commands::GlobalFindState(), MainCommandShell(),
                                                        request.matchFlags, request.matchText, request.gotoFlags != 0);
        if (options.schemeGiven && options.schemeId == 0)
            ApplySchemeByName(options.schemeName);
        else if (options.schemeGiven)
            ApplySchemeByStringId(options.schemeId);
        if (options.titleGiven) {
            CurrentDocument().titleExcerpt = ToU16(options.title);
            main.UpdateTitle();
        }
        if (closed())
            return;
    }
    if (options.pasteBoard)
        StartPasteBoard(window);
    if (options.startInTray)
        SetTrayIconTip(window);
    else if ((process.settings.Number(Setting::FullScreenMode) & 0x1) != 0)
        main.ApplyFullScreen(true);
    process.uiReady = true;
    main.DocumentChanged();
    if (options.printMode >= PrintWithDialogAndEnd)
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(CMD_FILE_PRINT, 1), options.printMode);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    PrepareProcess(instance);
    // Started by the script evaluation as its child: evaluate and end.
    const std::u16string line = ToU16(ThisCommandLine());
    std::u16string_view arguments;
    SplitFirstArgument(std::u16string_view(line), arguments);
    if (const std::optional<int> served = Tessera::Platform::ServeScriptEvaluationChild(arguments))
        return *served;
    // Started as the helper that makes the shell's recent-documents entries: serve and end.
    if (const std::optional<int> served = ServeShellRecentHelper(arguments))
        return *served;
    // Every window, dialog and drawing surface asks these for its DPI, from
    // the first message box on; the classes' unregistering at exit frees them.
    Tessera::Win32::InitializeDpiFunctions();
    InstallCrashHandler(WriteCrashCopy);
    AppProcess &process = Process();
    CommandLineOptions options = ParseCommandLine(ThisCommandLine(), process.startDirectory);

    PrepareIniFile();
    ReadSettings2FromIni(CommandLineChoices{.multiFileArgGiven = options.multipleFileMode != NotGiven,
                                            .appIdGiven = options.identityGiven,
                                            .systemMruGiven = options.shellRecentList != NotGiven});
    WriteCarriedLibraries();
    process.appIdentity =
        options.identityGiven ? options.identity : ToWide(process.settings2.Text(Setting2::ShellAppUserModelID));
    process.shellRecentList = options.shellRecentList != NotGiven
                                  ? options.shellRecentList == 1
                                  : process.settings2.Number(Setting2::ShellUseSystemMRU) == 1;
    SetApplicationIdentity(process.appIdentity);
    if (options.help) {
        if (HMODULE library = LoadLanguageLibrary(process.settings2.Number(Setting2::UILanguage)))
            process.resourceInstance = reinterpret_cast<HINSTANCE>(library);
        ShowCommandLineHelp(nullptr);
        return 0;
    }
    if (options.pasteBoard) {
        process.mainClassName += L"B";
        process.pasteBoard = true;
    }
    if (RelaunchElevated(options.elevate, options.arguments))
        return 0;

    // Several files: each in a process of its own, and this one is done.
    const std::vector<std::wstring> files = FilesToOpen(options, process.settings2.Flag(Setting2::MultiFileArg));
    if (files.size() > 1) {
        StartFilesInOwnProcesses(options.arguments.substr(0, std::min(options.fileOffset, options.arguments.size())),
                                 files);
        return 0;
    }
    options.file = files.empty() ? std::wstring() : files.front();
    // A second start hands its request to a running instance when one should take it.
    const bool singleFileInstance =
        options.windowModeGiven ? options.singleFileInstance : process.settings2.Flag(Setting2::SingleFileInstance);
    const bool newWindow = options.windowModeGiven ? options.newWindow : !process.settings2.Flag(Setting2::ReuseWindow);
    if (HandOverToRunningInstance(options, singleFileInstance, newWindow))
        return 0;
    PrepareSystemRecentEntries();

    OleInitialize(nullptr);
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES | ICC_USEREX_CLASSES | ICC_COOL_CLASSES;
    InitCommonControlsEx(&controls);
    process.taskbarCreatedMessage = RegisterWindowMessageW(L"TaskbarCreated");
    process.languageLibrary.Reset(LoadLanguageLibrary(process.settings2.Number(Setting2::UILanguage)));
    if (process.languageLibrary)
        process.resourceInstance = reinterpret_cast<HINSTANCE>(process.languageLibrary.Get());
    Tessera::RegisterWindowClass(process.resourceInstance);
    DetectDarkModeCapability();

    ReadSettingsFromIni(false);

    if (!MainWindow::RegisterWindowClass(process.resourceInstance, process.mainClassName.c_str())) {
        OleUninitialize();
        return 0;
    }
    process.backgroundTimer.Reset(CreateWaitableTimerW(nullptr, TRUE, nullptr));
    QueryPerformanceFrequency(&process.performanceFrequency);

    bool maximized = false;
    const RECT placement = InitialWindowRect(options, maximized);
    MainWindow &main = TheMainWindow();
    InstallUserInterface(main);
    HWND window = main.Create(process.resourceInstance, process.mainClassName.c_str(), placement);
    if (window == nullptr) {
        OleUninitialize();
        return 0;
    }
    if (options.alwaysOnTop != NotGiven)
        process.alwaysOnTopOverride = options.alwaysOnTop;
    if (WindowOnTop({.override = process.alwaysOnTopOverride, .setting = process.settings.Flag(Setting::AlwaysOnTop)}))
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (process.settings.Number(Setting::TransparentMode) == TransparencyAlways)
        SetWindowTransparency(window, true, process.settings2.Number(Setting2::OpacityLevel));
    if (!process.settings.Flag(Setting::ShowMenu))
        SetMenu(window, nullptr);
    // The tray: the window stays hidden only when its icon is there to bring it back.
    if (!options.startInTray)
        ShowWindow(window, maximized ? SW_SHOWMAXIMIZED : showCommand);
    else if (!SetTrayIcon(window, true))
        ShowWindow(window, SW_SHOWMINNOACTIVE);

    StartFirstDocument(main, options);

    process.mainAccelerators = LoadAcceleratorsW(process.resourceInstance, MAKEINTRESOURCEW(IDA_MAIN));
    process.findAccelerators = LoadAcceleratorsW(process.resourceInstance, MAKEINTRESOURCEW(IDA_FIND));
    const int result = RunMessageLoop(window);

    process.backgroundTimer.Reset();
    Tessera::UnregisterWindowClasses();
    UnregisterClassW(process.mainClassName.c_str(), process.resourceInstance);
    process.languageLibrary.Reset();
    OleUninitialize();
    return result;
}
