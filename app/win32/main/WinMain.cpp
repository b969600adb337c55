// The program's entry: start-up, the main window, the first document and the
// message loop.

#include "app/resources/AppResourceIds.h"
#include "app/win32/dialogs/WindowTransparency.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/main/AppProcess.h"
#include "app/win32/main/MainWindow.h"
#include "app/win32/ui/UserInterface.h"
#include "app/win32/main/MessageLoop.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/main/WideText.h"
#include "app/win32/settings/SettingsStore.h"
#include "win32/Tessera.h"

#include <commctrl.h>
#include <objbase.h>
#include <ole2.h>
#include <shellapi.h>

#include <string>
#include <vector>

using namespace Korvelin::App;

namespace {

// The file named on the command line: the first argument that is not a switch.
std::wstring FileArgument() {
    int count = 0;
    LPWSTR *arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring file;
    for (int i = 1; arguments != nullptr && i < count; ++i) {
        const std::wstring_view argument = arguments[i];
        if (argument.empty() || argument[0] == L'/' || argument[0] == L'-')
            continue;
        file = argument;
        break;
    }
    LocalFree(arguments);
    return file;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    PrepareProcess(instance);
    // The autosave of a crash plugs in here once autosave copies exist.
    InstallCrashHandler(nullptr);
    AppProcess &process = Process();
    const std::wstring file = FileArgument();

    PrepareIniFile();
    ReadSettings2FromIni(CommandLineChoices{});
    WriteCarriedLibraries();
    {
        const std::u16string &identity = process.settings2.Text(Setting2::ShellAppUserModelID);
        SetApplicationIdentity(ToWide(identity));
    }

    OleInitialize(nullptr);
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES | ICC_USEREX_CLASSES | ICC_COOL_CLASSES;
    InitCommonControlsEx(&controls);
    process.taskbarCreatedMessage = RegisterWindowMessageW(L"TaskbarCreated");
    process.languageLibrary = LoadLanguageLibrary(process.settings2.Number(Setting2::UILanguage));
    if (process.languageLibrary != nullptr)
        process.resourceInstance = reinterpret_cast<HINSTANCE>(process.languageLibrary);
    Tessera::RegisterWindowClass(process.resourceInstance);

    ReadSettingsFromIni(false);

    if (!MainWindow::RegisterWindowClass(process.resourceInstance, process.mainClassName.c_str())) {
        OleUninitialize();
        return 0;
    }
    process.backgroundTimer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
    QueryPerformanceFrequency(&process.performanceFrequency);

    bool maximized = false;
    const RECT placement = InitialWindowRect(maximized);
    MainWindow &main = TheMainWindow();
    InstallUserInterface(main);
    HWND window = main.Create(process.resourceInstance, process.mainClassName.c_str(), placement);
    if (window == nullptr) {
        OleUninitialize();
        return 0;
    }
    if (process.settings.Flag(Setting::AlwaysOnTop))
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    constexpr int TransparentAlways = 1;
    if (process.settings.Number(Setting::TransparentMode) == TransparentAlways)
        SetWindowTransparency(window, true, process.settings2.Number(Setting2::OpacityLevel));
    if (!process.settings.Flag(Setting::ShowMenu))
        SetMenu(window, nullptr);
    ShowWindow(window, maximized ? SW_SHOWMAXIMIZED : showCommand);

    if (!file.empty()) {
        UpdateWindow(window);
        OpenFile(0, file.c_str());
    } else {
        OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr);
    }
    process.uiReady = true;
    main.DocumentChanged();

    process.mainAccelerators = LoadAcceleratorsW(process.resourceInstance, MAKEINTRESOURCEW(IDA_MAIN));
    process.findAccelerators = LoadAcceleratorsW(process.resourceInstance, MAKEINTRESOURCEW(IDA_FIND));
    const int result = RunMessageLoop(window);

    if (process.backgroundTimer != nullptr)
        CloseHandle(process.backgroundTimer);
    Tessera::UnregisterWindowClasses();
    UnregisterClassW(process.mainClassName.c_str(), process.resourceInstance);
    if (process.languageLibrary != nullptr)
        FreeLibrary(process.languageLibrary);
    OleUninitialize();
    return result;
}
