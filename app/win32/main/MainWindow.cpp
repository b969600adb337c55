/*
 * Runs the main window: registers its class, creates it and answers its messages for the editor,
 * the tab strip and the bars. WindowProc ties the object to the window at WM_NCCREATE and passes
 * messages on to Procedure, which handles them, calls a hook or falls back to DefWindowProcW.
 * OnCreate builds the child windows, the editor first because the tabs work on it. Closing goes
 * from CloseAllDocuments through DestroyWindow to WM_DESTROY, where ShutdownCleanUp saves settings
 * and histories before the quit message is posted. Much of the code acts on the current document
 * and the process settings, which it shares with the rest of the program.
 */
#include "app/win32/base/MainWindow.h"

#include "app/win32/main/HandOver.h"

#include "app/core/files/FileWatchState.h"
#include "app/core/files/SaveDecisions.h"
#include "app/core/shell/WindowTitle.h"
#include "app/resources/AppResourceIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/WindowTransparency.h"
#include "app/win32/dialogs/find/FindReplaceDialog.h"
#include "app/win32/dialogs/recent/RecentFilesMenu.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/AutoSave.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/files/FileWatching.h"
#include "app/win32/files/RecentFiles.h"
#include "app/win32/files/saving/BackupCopies.h"
#include "app/win32/settings/SettingsStore.h"
#include "app/win32/tabs/DocumentTabs.h"
#include "app/win32/ui/system/PasteBoard.h"
#include "app/win32/ui/system/TrayIcon.h"
#include "base/handles/GdiHandles.h"
#include "commands/marking/MarkState.h"
#include "editor/messages/TypedMessages.h"
#include "win32/Tessera.h"
#include "win32/platform/Dpi.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

namespace Korvelin::App {

using namespace Tessera;

// The references are bound to the objects the owning pointers hold. Members are initialised in the
// order of their declaration, so the pointers must be declared before the references.
MainWindow::MainWindow()
    : ownedEditView(std::make_unique<EditView>()), ownedTabs(std::make_unique<DocumentTabs>()),
      editView(*ownedEditView), tabs(*ownedTabs) {}

// Deleting through the unique_ptr members needs the complete EditView and DocumentTabs types,
// which the includes here supply.
MainWindow::~MainWindow() = default;

// The one object is built at the first call and keeps its address until the program ends.
// WindowProc relies on that, since the window stores a raw pointer to it.
MainWindow &TheMainWindow() {
    static MainWindow mainWindow;
    return mainWindow;
}

bool MainWindow::RegisterWindowClass(HINSTANCE instance, const wchar_t *className) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_BYTEALIGNWINDOW | CS_DBLCLKS;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDR_MAINWND));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Windows expects a system colour given as a class brush to be its index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszMenuName = MAKEINTRESOURCEW(IDR_MAINWND);
    windowClass.lpszClassName = className;
    return RegisterClassExW(&windowClass) != 0;
}

// The right and bottom of placement are used as width and height, not as edges: {100, 50, 800,
// 600} makes a window 800 wide and 600 high at (100, 50).
HWND MainWindow::Create(HINSTANCE instance, const wchar_t *className, RECT placement) {
    return CreateWindowExW(WS_EX_ACCEPTFILES, className, L"Korvelin", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           placement.left, placement.top, placement.right, placement.bottom, nullptr, nullptr, instance,
                           this);
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MainWindow *self = reinterpret_cast<MainWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // CreateWindowExW passes the object in lpCreateParams. The window member is set here, before
    // CreateWindowExW returns, because WM_CREATE already uses it. Messages that come before
    // WM_NCCREATE find no object and get the default handling.
    if (self == nullptr && message == WM_NCCREATE) {
        self = static_cast<MainWindow *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window = window;
    }
    if (self == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->Procedure(message, wParam, lParam);
}

void MainWindow::OnFileChanged() {
    const AppProcess &process = Process();
    DocumentState &document = CurrentDocument();
    if (document.path.empty())
        return;
    const FileWatchMode mode = FileWatchModeFromSetting(process.settings.Number(Setting::FileWatchingMode));
    // Two sources are asked, since the editor can hold a change that the document state does not
    // report.
    const bool changed = document.NeedsSave() || editView.IsModified();
    if (mode == FileWatchMode::Ask || changed)
        SetForegroundWindow(window);
    // These questions come unbidden, perhaps while the user types: keys typed
    // up to them do not answer them, and while the document holds unsaved
    // changes No, which keeps them, is the default.
    const DWORD attributes = GetFileAttributesW(ExtendedPath(document.path).c_str());
    // A folder now standing at the path counts as a deleted file too.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        // Yes writes the file again, No leaves things as they are, and Cancel ends the watching.
        // After Yes or No the watching is started again if it is no longer active.
        const int answer = ShowMessage(MB_YESNOCANCEL | MB_ICONWARNING | MessageIgnoresTypeAhead, IDS_MSG_FILE_DELETED);
        if (answer == IDYES)
            SaveFile(SaveFlag::Always);
        else if (answer == IDCANCEL)
            SetFileWatching(true);
        if (answer != IDCANCEL && !FileWatchingActive())
            SetFileWatching(false);
        return;
    }
    bool reload = !ChangeReportAsks(mode, changed) ||
                  ShowMessage(MB_YESNO | MB_ICONWARNING | MessageIgnoresTypeAhead | (changed ? MB_DEFBUTTON2 : 0),
                              IDS_MSG_RELOAD_MODIFIED) == IDYES;
    // The unsaved text a reload replaces is first kept in a backup copy; without one nothing is replaced.
    if (reload && changed && editView.Length() != 0 && SaveBackupCopy(SystemFileSystem()).path.empty())
        reload = false;
    if (reload) {
        const std::intptr_t lines = Ecm::GetLineCount(editView);
        const std::intptr_t caretLine = Ecm::LineFromPosition(editView, Ecm::GetCurrentPos(editView));
        const bool wasAtEnd = caretLine + 1 >= lines;
        const OpenRequest request{.flags = OpenFlag::InPlace | OpenFlag::Existing,
                                  .path = document.path,
                                  .encodingHint = document.encoding,
                                  .keepAutoSaveCopies = changed};
        // In reload mode a reader at the end of a growing file stays at its end; the FollowEnd
        // option jumps there from anywhere.
        if (OpenFile(request) && mode == FileWatchMode::Reload &&
            ((process.settings.Number(Setting::FileWatchingOption) & FileWatchOption::FollowEnd) != 0 || wasAtEnd))
            Ecm::DocumentEnd(editView);
    }
    if (!FileWatchingActive())
        SetFileWatching(false);
}

void MainWindow::OnContextMenu(HWND from, LPARAM lParam) {
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Windows sends -1, -1 when the menu was asked for by key, so there is no mouse point and one
    // must be worked out.
    const bool fromKeyboard = point.x == -1 && point.y == -1;
    const int sender = GetDlgCtrlID(from);
    int popup = -1;
    if (from == editView.Window()) {
        popup = 0;
        // A right click without a selection first moves the caret to the clicked spot, so that the
        // menu's commands act there. With a selection the caret stays, as moving it would drop the
        // selection.
        if (!fromKeyboard && Ecm::GetSelectionEmpty(editView)) {
            POINT client = point;
            ScreenToClient(from, &client);
            const std::intptr_t position = Ecm::PositionFromPoint(editView, client.x, client.y);
            Ecm::GotoPos(editView, position);
        }
        if (fromKeyboard) {
            const std::intptr_t caret = Ecm::GetCurrentPos(editView);
            point.x = Ecm::PointXFromPosition(editView, caret);
            point.y = Ecm::PointYFromPosition(editView, caret);
            // The editor gives the caret in its own client coordinates, but TrackPopupMenuEx wants
            // screen coordinates.
            ClientToScreen(from, &point);
        }
    } else if (sender == StatusBarControlId || sender == ToolbarControlId || sender == RebarControlId) {
        popup = 1;
        if (fromKeyboard)
            GetCursorPos(&point);
    }
    if (popup < 0)
        return;
    // The submenu belongs to the loaded menu, so the handle must stay alive until TrackPopupMenuEx
    // returns.
    const Win32::MenuHandle menu(LoadMenuW(Process().resourceInstance, MAKEINTRESOURCEW(IDR_POPUPMENU)));
    if (!menu)
        return;
    if (HMENU items = GetSubMenu(menu.Get(), popup))
        TrackPopupMenuEx(items, TPM_RIGHTBUTTON, point.x + 1, point.y + 1, window, nullptr);
}

void MainWindow::OnSavePoint(bool left) {
    DocumentState &document = CurrentDocument();
    // Nothing is redrawn when the state is already known. The title shows the modified state, and
    // so may the tab labels, so a real change updates both.
    if (document.modified == left)
        return;
    document.modified = left;
    if (tabs.Count() > 1)
        tabs.UpdateLabels();
    UpdateTitle();
}

void MainWindow::OnCreate() {
    AppProcess &process = Process();
    // Arms ShutdownCleanUp again for the window now being created.
    shutdownDone = false;
    dpi = Win32::GetWindowDpi(window);
    HINSTANCE instance = process.resourceInstance;
    menuBar = GetMenu(window);

    HWND edit = editView.Create(window, EditViewControlId, instance);

    if (hooks.createBars)
        hooks.createBars(*this);

    tabs.Initialise(
        window, editView,
        DocumentTabs::Services{
            .saveFile = [](std::uint32_t flags) { return SaveFile(flags); },
            .newDocumentInActiveTab =
                [] { return OpenFile(OpenRequest{.flags = OpenFlag::NewDocument, .reuseActiveTab = true}); },
            .activated =
                [this] {
                    if (hooks.documentActivated)
                        hooks.documentActivated(*this);
                    WatchActivatedDocument();
                },
            .stateLoaded = [this] { DocumentChanged(); },
            .layout = [this] { LayoutNow(); },
        });
    if (edit != nullptr)
        tabs.CreateStrip(instance, dpi);

    // This child is never shown: it has no size and no visible style. Its text is the document's
    // path, and a second start reads it by PathHolderControlId in MatchInstance to find the window
    // that shows a file.
    CreateWindowExW(0, L"Static", CurrentDocument().path.c_str(), WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0,
                    0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(PathHolderControlId)), instance, nullptr);
}

void MainWindow::LayoutNow() {
    RECT client{};
    GetClientRect(window, &client);
    Layout(client.right - client.left, client.bottom - client.top);
}

// Hands out the client area from the top down: bars, tab strip, then the editor with what is left.
// With a height of 800, bars of 30 above and 20 below and a strip of 25, the editor starts at 55
// and is 725 high. In a very small window the height could go below 0, so it is held at 0.
void MainWindow::Layout(int width, int height) {
    int top = 0;
    if (hooks.layoutBars) {
        const BarSpace space = hooks.layoutBars(*this, width, height);
        top = space.top;
        height -= space.top + space.bottom;
    }
    if (tabs.StripVisible()) {
        SetWindowPos(tabs.Strip(), nullptr, 0, top, width, tabs.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        tabs.UpdateItemSize();
        top += tabs.Height();
        height -= tabs.Height();
    }
    if (editView.Exists())
        SetWindowPos(editView.Window(), nullptr, 0, top, width, height > 0 ? height : 0, SWP_NOZORDER | SWP_NOACTIVATE);
}

// SetMenu with null only detaches the menu and does not destroy it, so the handle kept in menuBar
// can be attached again.
void MainWindow::ShowMenuBar(bool shown) {
    if (menuBar != nullptr)
        SetMenu(window, shown ? menuBar : nullptr);
}

void MainWindow::UpdateTitle() {
    // During a load the document state may be half filled in; the title waits for a later call.
    if (Process().loadingFile)
        return;
    if (hooks.updateTitle) {
        hooks.updateTitle(*this);
        return;
    }
    static WindowTitleBuilder builder([](std::u16string_view) { return std::u16string(); });
    const DocumentState &document = CurrentDocument();
    TitleState state;
    state.path = ToU16(document.path);
    state.modified = document.NeedsSave();
    state.readOnlyAttribute = document.readOnlyAttribute;
    state.readOnlyMode = document.readOnlyMode;
    state.elevated = Process().elevated;
    const std::u16string title = builder.Build(state);
    SetWindowTextW(window, ToWide(title).c_str());
}

void MainWindow::DocumentChanged() {
    UpdateTitle();
    if (hooks.documentChanged)
        hooks.documentChanged(*this);
}

// Each tab is made active before its question, because SaveFile works on the current document. If
// one save is refused or fails, the tab that was active at the start comes back and the window
// stays open. The bounds checks on kept also cover a window without tabs.
bool MainWindow::CloseAllDocuments() {
    const int kept = tabs.Active();
    for (int i = 0; i < tabs.Count(); ++i) {
        if (i != tabs.Active())
            tabs.SwitchTo(i);
        if ((CurrentDocument().NeedsSave() || editView.IsModified()) && !SaveFile(SaveFlag::Prompt)) {
            if (kept >= 0 && kept < tabs.Count() && kept != tabs.Active())
                tabs.SwitchTo(kept);
            return false;
        }
    }
    if (kept >= 0 && kept < tabs.Count() && kept != tabs.Active())
        tabs.SwitchTo(kept);
    // Every tab has been asked once; only a window without tabs asks here.
    if (tabs.Count() == 0 && !SaveFile(SaveFlag::Prompt))
        return false;
    DestroyWindow(window);
    return true;
}

// Reached from both WM_ENDSESSION and WM_DESTROY; the flag makes the second call do nothing.
// Watching, dialogs and hooks are wound up first, and the settings are saved after them.
void MainWindow::ShutdownCleanUp() {
    if (shutdownDone)
        return;
    AppProcess &process = Process();
    process.backgroundWorkPending = false;
    if (process.backgroundTimer) {
        LARGE_INTEGER now{};
        // A due time of 0 has already passed, so the timer is signalled at once and wakes a
        // waiting worker. The pending flag is cleared before that, so the worker finds it already
        // false.
        SetWaitableTimer(process.backgroundTimer.Get(), &now, 0, nullptr, nullptr, FALSE);
    }
    // The copies stay on disk: they are what is left should the session end badly.
    DeleteAutoSaveCopies(true);
    SetFileWatching(true);
    StopPasteBoard(window);
    if (process.findDialog != nullptr && IsWindow(process.findDialog))
        DestroyWindow(process.findDialog);
    process.findDialog = nullptr;
    if (hooks.destroying)
        hooks.destroying(*this);
    SaveSettingsForExit(window);
    SaveRecentFilesOnExit();
    SaveFindHistoriesOnExit();
    SetTrayIcon(window, false);
    shutdownDone = true;
}

// Takes the item at index 0 of the drop. There is no early return, because DragFinish must be
// reached to free the memory of the drop.
void MainWindow::OnDropFiles(HDROP drop) {
    std::wstring name(MaxPathUnits, L'\0');
    if (DragQueryFileW(drop, 0, name.data(), MaxPathUnits) > 0) {
        std::wstring path = name.c_str();
        // Text up to the last bar is cut off, so "label|C:\a.txt" opens C:\a.txt. Windows file
        // names cannot contain a bar, so a plain path is never shortened.
        if (const std::size_t bar = path.rfind(L'|'); bar != std::wstring::npos)
            path.erase(0, bar + 1);
        if (IsIconic(window))
            ShowWindow(window, SW_RESTORE);
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            std::wstring chosen;
            if (ShowOpenFileDialog(chosen, path.c_str()))
                OpenFile(0, chosen.c_str());
        } else {
            OpenFile(0, path.c_str());
        }
    }
    DragFinish(drop);
}

LRESULT MainWindow::Procedure(UINT message, WPARAM wParam, LPARAM lParam) {
    // The recent-files drop-down draws its icons on the menu colour at the window's DPI.
    if (message == WM_SYSCOLORCHANGE || message == WM_SETTINGCHANGE || message == WM_THEMECHANGED ||
        message == WM_DPICHANGED)
        MarkRecentMenuIconsStale();
    // The shell restarted: the icon of a window in the tray must be added again.
    if (message == Process().taskbarCreatedMessage && message != 0) {
        // The message number is only known at run time, so it cannot be a case label below. While
        // it is still 0 it would equal WM_NULL, which the second test keeps out.
        OnTaskbarCreated(window);
        return 0;
    }
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_SIZE:
        // A minimised window reports no usable client size, and the layout of the restored window
        // is left as it was.
        if (wParam != SIZE_MINIMIZED)
            Layout(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_ACTIVATE:
        if (Process().settings.Number(Setting::TransparentMode) == TransparencyWhileInactive)
            SetWindowTransparency(window, LOWORD(wParam) == WA_INACTIVE,
                                  Process().settings2.Number(Setting2::OpacityLevel));
        return 0;
    case WM_CONTEXTMENU:
        OnContextMenu(reinterpret_cast<HWND>(wParam), lParam);
        return 0;
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
        // With the menu bar hidden, Alt and F10 still reach the menus.
        if (wParam == 0 && !Process().settings.Flag(Setting::ShowMenu) && menuBar != nullptr)
            SetMenu(window, message == WM_ENTERMENULOOP ? menuBar : nullptr);
        // For these messages wParam is not 0 when a shortcut menu is tracked; the menu bar is then
        // left alone.
        return static_cast<LRESULT>(wParam);
    case WM_CHAR: {
        // A character that reached the main window may still be a shortcut.
        MSG key{};
        key.hwnd = window;
        key.message = WM_KEYDOWN;
        // Bits 16 to 23 of lParam hold the scan code. TranslateAcceleratorW needs a key-down
        // message with a virtual key, so one is rebuilt from that code.
        key.wParam = MapVirtualKeyW((static_cast<UINT>(lParam) >> 16) & 0xFF, MAPVK_VSC_TO_VK);
        key.lParam = lParam;
        return Process().mainAccelerators != nullptr ? TranslateAcceleratorW(window, Process().mainAccelerators, &key)
                                                     : 0;
    }
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of wParam itself, so they are masked off before the
        // comparison.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && Process().settings.Flag(Setting::MinimizeToTray)) {
            MinimizeToTray(window);
            return 0;
        }
        if ((wParam & 0xFFF0) == SC_MINIMIZE)
            ShowOwnedPopups(window, FALSE);
        if ((wParam & 0xFFF0) == SC_RESTORE) {
            // The window is restored first and its owned popups shown after it; minimising hides
            // them before the default handling.
            const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
            ShowOwnedPopups(window, TRUE);
            return result;
        }
        break;
    case WM_SETFOCUS:
        if (editView.Exists())
            SetFocus(editView.Window());
        return 0;
    case WM_CLOSE:
        if (Process().settings.Flag(Setting::MinimizeToTray))
            MinimizeToTray(window);
        else
            CloseAllDocuments();
        return 0;
    case APPM_TRAY_ICON:
        return OnTrayIconMessage(window, lParam);
    case WM_CLIPBOARDUPDATE:
        OnPasteBoardClipboardUpdate();
        return 0;
    case WM_POWERBROADCAST:
        if (wParam == PBT_APMSUSPEND &&
            (Process().settings.Number(Setting::AutoSaveOption) & AutoSaveOption::OnSuspend) != 0)
            AutoSaveDocument(AutoSaveMode::SessionEnd);
        return TRUE;
    case WM_QUERYENDSESSION:
        if ((Process().settings.Number(Setting::AutoSaveOption) & AutoSaveOption::OnShutdown) != 0)
            AutoSaveDocument(AutoSaveMode::SessionEnd);
        // FALSE objects to the end of the session. The automatic copy above is made first, so it
        // exists whatever the answer to the save question is.
        return SaveFile(SaveFlag::Prompt | SaveFlag::Shutdown) ? TRUE : FALSE;
    case WM_TIMER:
        if (wParam == TIMER_AUTOSAVE) {
            AutoSaveDocument(AutoSaveMode::Periodic);
            return 0;
        }
        break;
    case WM_ENDSESSION:
        // A cancelled shutdown (wParam FALSE) leaves the program running as it was.
        if (wParam != FALSE)
            ShutdownCleanUp();
        return 0;
    case WM_DESTROY:
        ShutdownCleanUp();
        // A marking under way belongs to the window's document: it ends with it.
        Commands::GlobalMarkState() = Commands::MarkState{};
        PostQuitMessage(0);
        return 0;
    case WM_COMMAND:
        if (hooks.command)
            return hooks.command(*this, wParam, lParam);
        return 0;
    case WM_NOTIFY: {
        const NMHDR &header = *reinterpret_cast<const NMHDR *>(lParam);
        if (header.idFrom == static_cast<UINT_PTR>(TabStripControlId) && header.code == TCN_SELCHANGE) {
            const int index = static_cast<int>(SendMessageW(tabs.Strip(), TCM_GETCURSEL, 0, 0));
            // The strip has already moved its own selection when this notice arrives, so the
            // document has to follow it. The test against the active tab avoids a needless switch.
            if (index >= 0 && index < tabs.Count() && index != tabs.Active())
                tabs.SwitchTo(index);
            return 1;
        }
        // A save-point notice is not finished here: it goes on to the notify hook as well.
        if (header.idFrom == static_cast<UINT_PTR>(EditViewControlId) &&
            (header.code == ECN_SAVE_POINT_REACHED || header.code == ECN_SAVE_POINT_LEFT))
            OnSavePoint(header.code == ECN_SAVE_POINT_LEFT);
        if (hooks.notify)
            return hooks.notify(*this, header, lParam);
        return 0;
    }
    case APPM_FILE_CHANGED:
        OnFileChanged();
        return 0;
    case WM_DRAWITEM:
        if (wParam == static_cast<WPARAM>(TabStripControlId)) {
            tabs.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
            return 1;
        }
        return 0;
    case WM_GETMINMAXINFO:
        // Outside full screen the default size limits apply, so the message goes on to the code
        // after the switch.
        if (!fullScreen.active)
            break;
        FullScreenMinMaxInfo(*reinterpret_cast<MINMAXINFO *>(lParam));
        return 0;
    case WM_INITMENU:
        if (hooks.initMenu)
            hooks.initMenu(*this, reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_DROPFILES:
    case APPM_DROP_FILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_COPYDATA:
        if (lParam != 0)
            ReceiveHandOver(window, reinterpret_cast<HWND>(wParam), *reinterpret_cast<const COPYDATASTRUCT *>(lParam));
        // TRUE is returned whether or not ReceiveHandOver acted on the block, so the sender learns
        // nothing from it.
        return TRUE;
    case WM_DPICHANGED: {
        // The same document line stays at the top although line heights change.
        const std::intptr_t topDisplayLine = editView.Exists() ? Ecm::GetFirstVisibleLine(editView) : 0;
        const std::intptr_t topLine = editView.Exists() ? Ecm::DocLineFromDisplayLine(editView, topDisplayLine) : 0;
        // The top line is read before this point, as the new DPI and the resize change the
        // editor's layout.
        dpi = HIWORD(wParam);
        tabs.SetDpi(dpi);
        const RECT *suggested = reinterpret_cast<const RECT *>(lParam);
        // Windows suggests a rectangle that keeps the window's apparent size on the new monitor.
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        if (editView.Exists()) {
            SendMessageW(editView.Window(), WM_DPICHANGED, wParam, lParam);
            Ecm::SetFirstVisibleLine(editView, topDisplayLine);
            Ecm::EnsureVisible(editView, topLine);
        }
        if (hooks.dpiChanged)
            hooks.dpiChanged(*this);
        else
            LayoutNow();
        return 0;
    }
    default:
        break;
    }
    // The last hook sees only messages that left the switch by break or had no case. Its result
    // counts only if it returns true; otherwise the default handling follows.
    if (hooks.other) {
        LRESULT result = 0;
        if (hooks.other(*this, message, wParam, lParam, result))
            return result;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace Korvelin::App
