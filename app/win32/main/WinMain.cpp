// The program's entry: start-up, the main window, the first document and the
// message loop.

#include "app/resources/AppResourceIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/WindowTransparency.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/main/CommandLine.h"
#include "app/win32/main/HandOver.h"
#include "app/win32/main/MessageLoop.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/settings/SettingsStore.h"
#include "app/win32/ui/UserInterface.h"
#include "editor/messages/EditorMessages.h"
#include "win32/Tessera.h"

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

// The help text of the command line, shown alone when asked for.
void ShowCommandLineHelp() {
    const std::wstring text = LoadText(IDS_CMDLINEHELP);
    MessageBoxW(nullptr, text.c_str(), L"Korvelin", MB_OK | MB_ICONINFORMATION);
}

// The files the command line named: several in the multiple-file mode (each in a tab), else one.
std::vector<std::wstring> FilesToOpen(const CommandLineOptions &options, bool multipleFilesBySetting) {
    if (options.multipleFileMode == 1)
        return options.files;
    if (options.multipleFileMode == NotGiven && multipleFilesBySetting && !options.fileText.empty())
        return SplitFileList(options.fileText, Process().startDirectory);
    if (!options.file.empty())
        return {options.file};
    return {};
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    PrepareProcess(instance);
    // The autosave of a crash plugs in here once autosave copies exist.
    InstallCrashHandler(nullptr);
    AppProcess &process = Process();
    const CommandLineOptions options = ParseCommandLine(ThisCommandLine(), process.startDirectory);

    PrepareIniFile();
    ReadSettings2FromIni(CommandLineChoices{.multiFileArgGiven = options.multipleFileMode != NotGiven,
                                            .appIdGiven = options.identityGiven,
                                            .systemMruGiven = options.shellRecentList != NotGiven});
    WriteCarriedLibraries();
    SetApplicationIdentity(options.identityGiven ? options.identity
                                                 : ToWide(process.settings2.Text(Setting2::ShellAppUserModelID)));
    if (options.help) {
        if (HMODULE library = LoadLanguageLibrary(process.settings2.Number(Setting2::UILanguage)))
            process.resourceInstance = reinterpret_cast<HINSTANCE>(library);
        ShowCommandLineHelp();
        return 0;
    }

    // A second start hands its request to a running instance when one should take it.
    const bool singleFileInstance =
        options.windowModeGiven ? options.singleFileInstance : process.settings2.Flag(Setting2::SingleFileInstance);
    const bool newWindow = options.windowModeGiven ? options.newWindow : !process.settings2.Flag(Setting2::ReuseWindow);
    if (options.files.size() <= 1 && HandOverToRunningInstance(options, singleFileInstance, newWindow))
        return 0;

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
    const bool onTop =
        options.alwaysOnTop == NotGiven ? process.settings.Flag(Setting::AlwaysOnTop) : options.alwaysOnTop == 1;
    if (onTop)
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    constexpr int TransparentAlways = 1;
    if (process.settings.Number(Setting::TransparentMode) == TransparentAlways)
        SetWindowTransparency(window, true, process.settings2.Number(Setting2::OpacityLevel));
    if (!process.settings.Flag(Setting::ShowMenu))
        SetMenu(window, nullptr);
    ShowWindow(window, maximized ? SW_SHOWMAXIMIZED : showCommand);

    const std::vector<std::wstring> files = FilesToOpen(options, process.settings2.Flag(Setting2::MultiFileArg));
    bool opened = false;
    if (!files.empty()) {
        UpdateWindow(window);
        // The named encoding is the first opened file's; the others are detected.
        OpenRequest request{.forcedEncoding =
                                options.encodingName.empty() ? NoEncodingRow : EncodingRowOfName(options.encodingName),
                            .readOnly = options.readOnly,
                            .createWithoutAsking = options.createWithoutAsking};
        for (const std::wstring &file : files) {
            request.path = file;
            if (OpenFile(request)) {
                opened = true;
                request.forcedEncoding = NoEncodingRow;
                if (options.gotoGiven)
                    GoToLineColumn(main.Edit(), options.gotoLine, options.gotoColumn);
            }
        }
    }
    if (!opened && main.Edit().Length() == 0 && CurrentDocument().path.empty())
        OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr);
    ApplyEncodingSwitches(window, options.encodingSwitch, options.lineEndingSwitch);
    if (!options.startInTray && (process.settings.Number(Setting::FullScreenMode) & 0x1) != 0)
        main.ApplyFullScreen(true);
    process.uiReady = true;
    main.DocumentChanged();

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
