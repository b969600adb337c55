/*
 * Connects the user interface to the main window by storing callbacks in FileHooks and in the
 * window's MainWindowHooks. Little happens at installation; the work is done when the callbacks
 * run. CreateChrome sets up the edit view, the bars and the notification handler, and several
 * other callbacks test for these because they can run without them. Notify sends edit view
 * notifications to that handler and the rest to the status bar and toolbar, while the remaining
 * callbacks mark status parts stale, refresh the bars or reapply the scheme.
 */
#include "app/win32/ui/UserInterface.h"

#include "app/core/shell/StatusBarText.h"
#include "app/core/ui/EditViewSetup.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/DialogThemeHook.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/bars/StatusBar.h"
#include "app/win32/ui/bars/Toolbar.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/menu/MenuStates.h"
#include "app/win32/ui/notify/ClosingCharacterTyping.h"
#include "app/win32/ui/notify/EditNotifications.h"
#include "app/win32/ui/notify/OpenedFileNotices.h"
#include "app/win32/ui/notify/StatusBarNotify.h"
#include "app/win32/ui/schemes/SavedIniFiles.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "commands/insert/ControlCharacters.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"
#include "schemes/apply/ApplyScheme.h"
#include "schemes/filevars/FileVariables.h"

#include <commctrl.h>

namespace Korvelin::App {

namespace {

// The scheme engine's routines for the new edit view and the control-character representations.
class StartUpViewServices : public EditViewSetupServices {
public:
    // The widths come from the caller, but the kind of wrap indent is read from the settings at
    // the time of the call.
    void ApplyWrapIndent(int tabWidth, int indentWidth) override {
        Schemes::SchemeEngine &engine = TheSchemeEngine();
        Schemes::ApplyWrapIndent(engine.sink, Process().settings.Number(Setting::WordWrapIndent), tabWidth,
                                 indentWidth);
    }
    void ApplyLongLineMarkerColor() override { Schemes::ApplyLongLineMarkerColor(TheSchemeEngine()); }
    void SetControlCharacterRepresentations(bool show) override {
        Commands::SetControlCharacterRepresentations(ViewCaller(), show);
    }
};

void CreateChrome(MainWindow &main) {
    AppProcess &process = Process();
    Chrome &chrome = TheChrome();
    // Without an edit view the bars, title and handler are still made; only the view's own set-up
    // is left out.
    if (main.Edit().Exists()) {
        StartUpViewServices services;
        EditViewStart start;
        start.colours =
            FirstColoursOfEngine(TheSchemeEngine(), GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW));
        start.simpleIndentGuides = process.settings2.Flag(Setting2::SimpleIndentGuides);
        ConfigureEditView(ViewCaller(), process.settings, start, services);
        UpdateLineNumberMarginWidth(ViewCaller(), process.settings);
        UpdateSymbolMarginWidth(ViewCaller(), process.settings);
    }
    CreateBars(main.Handle(), process.resourceInstance);
    // Replaces the builder Chrome was constructed with, which knows only how to name a path, by
    // one that also has the title texts from the resources.
    chrome.title = WindowTitleBuilder(Chrome::ShellDisplayName, Chrome::ResourceTitleStrings());
    chrome.notificationServices = MakeEditNotificationServices();
    // The handler is given the services object by dereferencing it, so that must be made first.
    // Chrome declares the services before the handler, so the handler is destroyed first and does
    // not outlive them.
    chrome.notifications = std::make_unique<NotificationHandler>(ViewCaller(), *chrome.notificationServices,
                                                                 process.settings, chrome.status);
    if (main.Edit().Exists())
        WatchTypedClosingCharacters(main.Edit().Window());
    // The view took its zoom before anyone listened to its notifications.
    chrome.status.Seed(main.Edit().Exists() && Tessera::Ecm::GetOvertype(ViewCaller()) != 0,
                       process.settings.Number(Setting::ZoomLevel));
}

LRESULT Notify(MainWindow &main, const NMHDR &header, LPARAM lParam) {
    Chrome &chrome = TheChrome();
    // Both the id and the window must match: other controls and their tooltips choose ids of their
    // own, and the cast below is right only for a notification the edit view sent.
    if (header.idFrom == static_cast<UINT_PTR>(EditViewControlId) && header.hwndFrom == main.Edit().Window()) {
        // The view can notify while CreateChrome is still setting it up, before there is a
        // handler; such a notification is answered with 0.
        if (chrome.notifications == nullptr)
            return 0;
        return chrome.notifications->Handle(*reinterpret_cast<const Tessera::ComponentNotification *>(lParam));
    }
    LRESULT result = 0;
    // The status bar is asked first and the toolbar only when it declines. A notification neither
    // one answers returns the initial 0.
    if (HandleStatusBarNotify(main.Handle(), header, lParam, result))
        return result;
    HandleToolbarNotify(main.Handle(), header, lParam, result);
    return result;
}

void DocumentChanged(MainWindow &) {
    // Another document: every figure on the bar is of the one shown now.
    TheChrome().status.dirty |= StatusDirty::AllText;
    // The handler is made once and stays across documents, so what it remembered for the previous
    // one has to be dropped here.
    if (TheChrome().notifications != nullptr)
        TheChrome().notifications->ForgetInsertedPartners();
    UpdateLineNumberMarginWidth(ViewCaller(), Process().settings);
    RefreshToolbar();
    RefreshStatus();
}

// A text of its own in the status bar's simple part (without the parts' borders), drawn at once; none ends it.
void Progress(MainWindow &, const wchar_t *text) {
    HWND bar = TheChrome().statusBar;
    if (bar == nullptr)
        return;
    // A null pointer and an empty string both end the progress text.
    const bool active = text != nullptr && *text != 0;
    SendMessageW(bar, SB_SIMPLE, active ? TRUE : FALSE, 0);
    if (active) {
        SendMessageW(bar, SB_SETTEXTW, SB_SIMPLEID | SBT_NOBORDERS, reinterpret_cast<LPARAM>(text));
        // Paints now instead of waiting for the message loop, which may not run again until the
        // work being reported is over.
        UpdateWindow(bar);
    } else {
        // The parts come back into view here, so all their texts are marked stale. If the bar is
        // switched off or the interface is not ready, RefreshStatus leaves the mark standing.
        TheChrome().status.dirty |= StatusDirty::AllText;
        RefreshStatus();
    }
}

// Windows names the changed area in the lParam of WM_SETTINGCHANGE, or passes null.
// "ImmersiveColorSet" is the name sent when the user switches between light and dark; case is
// ignored.
bool IsColourSetChange(LPARAM lParam) {
    const auto *text = reinterpret_cast<const wchar_t *>(lParam);
    return text != nullptr && CompareStringOrdinal(text, -1, L"ImmersiveColorSet", -1, TRUE) == CSTR_EQUAL;
}

// System colours, settings and the monitor the window is on decide colours and sizes of the scheme.
void FollowSystemChange(MainWindow &main, UINT message, LPARAM lParam) {
    // The monitor of the last position change, kept between calls. From null to A it is only
    // recorded, from A to A nothing happens, and from A to B the scheme is reapplied once.
    static HMONITOR monitor = nullptr;
    switch (message) {
    case WM_SYSCOLORCHANGE:
        // The system sends this message to top-level windows only, so the edit view, a child,
        // learns of it only when it is passed on.
        if (main.Edit().Exists())
            SendMessageW(main.Edit().Window(), WM_SYSCOLORCHANGE, 0, 0);
        ReapplySchemeAfterSystemChange(false);
        break;
    case WM_SETTINGCHANGE:
        // WM_WININICHANGE is the older name of WM_SETTINGCHANGE, with the same number. The view is
        // told before the scheme is reapplied.
        if (main.Edit().Exists())
            SendMessageW(main.Edit().Window(), WM_WININICHANGE, 0, 0);
        ReapplySchemeAfterSystemChange(IsColourSetChange(lParam));
        break;
    case WM_WINDOWPOSCHANGED: {
        HMONITOR now = MonitorFromWindow(main.Handle(), MONITOR_DEFAULTTONEAREST);
        if (now != monitor) {
            const bool moved = monitor != nullptr;
            monitor = now;
            if (moved) {
                if (main.Edit().Exists())
                    SendMessageW(main.Edit().Window(), WM_WININICHANGE, 0, 0);
                ReapplySchemeAfterSystemChange(false);
            }
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

void InstallUserInterface(MainWindow &window) {
    FileHooks().chooseScheme = ApplySchemeForFile;
    FileHooks().tabSettingsRead = ApplyTabSettingsOfReadFile;
    FileHooks().opened = ReportOpenedFile;
    FileHooks().dialogFilters = FileDialogFilters;
    // The kind is converted by its number, so both enums must give the same dialog the same value;
    // a value inserted in only one of them would prepare the wrong dialog.
    SetHookedDialogPreparer(
        [](HWND dialog, HookedDialogKind kind) { PrepareDialog(dialog, static_cast<DialogKind>(kind)); });
    FileHooks().chooseSchemeById = ApplySchemeByStringId;
    FileHooks().settingsFileSaved = ApplySavedIniFile;
    MainWindowHooks &hooks = window.Hooks();
    hooks.createBars = CreateChrome;
    hooks.layoutBars = [](MainWindow &, int width, int height) { return LayoutBars(width, height); };
    hooks.command = [](MainWindow &main, WPARAM wParam, LPARAM lParam) {
        return DispatchCommand(main.Handle(), wParam, lParam);
    };
    hooks.notify = Notify;
    hooks.initMenu = [](MainWindow &main, HMENU menu) { UpdateMenuStates(main.Handle(), menu); };
    hooks.documentActivated = [](MainWindow &) { ApplySchemeOfActiveDocument(); };
    hooks.documentChanged = DocumentChanged;
    hooks.updateTitle = [](MainWindow &) { UpdateWindowTitle(); };
    hooks.progress = Progress;
    // Returning true means the message is dealt with and result holds its answer.
    hooks.other = [](MainWindow &main, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result) {
        if (message == APPM_RESTORE_SELECTION) {
            RestoreSelectionAfterLinkClick(static_cast<std::intptr_t>(wParam), static_cast<std::intptr_t>(lParam));
            result = 0;
            return true;
        }
        // Only reacts to the message and does not claim it: HandleChromeMessage still sees it and
        // decides whether it was handled.
        FollowSystemChange(main, message, lParam);
        return HandleChromeMessage(main.Handle(), message, wParam, lParam, result);
    };
    // The margin widths are in pixels, so they are worked out again for the new resolution along
    // with the bars.
    hooks.dpiChanged = [](MainWindow &main) {
        RefreshChrome(main.Handle());
        UpdateLineNumberMarginWidth(ViewCaller(), Process().settings);
        UpdateSymbolMarginWidth(ViewCaller(), Process().settings);
    };
    hooks.destroying = [](MainWindow &) {
        // The layout is read from the toolbar window itself, so it must be saved while that window
        // still exists; the handle is null if no toolbar was made.
        if (HWND toolbar = TheChrome().toolbar)
            SaveToolbarLayout(toolbar);
    };
}

} // namespace Korvelin::App
