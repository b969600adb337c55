#include "app/win32/main/MessageLoop.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/base/BackgroundWork.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/files/FileWatching.h"
#include "app/win32/ui/commands/CommandShellServices.h"
#include "commands/text/RefusedEdits.h"

namespace Korvelin::App {

namespace {

// What the user does: keys, characters from an input method, the mouse over
// a window or its frame, and menu choices.
bool IsUserInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK) ||
           (message >= WM_IME_STARTCOMPOSITION && message <= WM_IME_KEYLAST) || message == WM_IME_CHAR ||
           message == WM_COMMAND || message == WM_SYSCOMMAND;
}

// Whether the input starts an action of the user: a key pressed (not one
// held down repeating: its previous state, bit 30, was up), a mouse button
// pressed, a menu choice. The rest (the characters a key press makes, a
// button's release, the mouse's moves) goes on with the action before it.
bool StartsAction(const MSG &message) {
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return (message.lParam & 0x40000000) == 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
    case WM_NCXBUTTONDOWN:
    case WM_NCXBUTTONDBLCLK:
    case WM_IME_STARTCOMPOSITION:
    case WM_COMMAND:
    case WM_SYSCOMMAND:
        return true;
    default:
        return false;
    }
}

void DispatchInput(HWND mainWindow, MSG &message) {
    AppProcess &process = Process();
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN)
        NoteTypedKey();
    HWND find = process.findDialog;
    if (find != nullptr && (message.hwnd == find || IsChild(find, message.hwnd))) {
        if (process.findAccelerators != nullptr && TranslateAcceleratorW(find, process.findAccelerators, &message))
            return;
        if (IsDialogMessageW(find, &message))
            return;
    }
    if (process.mainAccelerators != nullptr && TranslateAcceleratorW(mainWindow, process.mainAccelerators, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// Whether the main window's edit view is there to ask: a message may have
// closed the window.
bool HasEditView(HWND mainWindow) {
    return IsWindow(mainWindow) && IsWindow(TheMainWindow().Edit().Window());
}

// An edit the user's input could not make because the text would grow too
// long is told once for the action, whichever way the input reached it.
void DispatchOne(HWND mainWindow, MSG &message) {
    if (!IsUserInput(message.message)) {
        DispatchInput(mainWindow, message);
        return;
    }
    static Commands::RefusedEdits refused;
    if (HasEditView(mainWindow))
        refused.BeforeInput(ViewCaller(), !StartsAction(message));
    DispatchInput(mainWindow, message);
    if (HasEditView(mainWindow))
        refused.AfterInput(MainCommandShell());
}

} // namespace

int RunMessageLoop(HWND mainWindow) {
    AppProcess &process = Process();
    MSG message{};
    for (;;) {
        // Without its main window the program has ended, also when the window's
        // WM_QUIT went to a modal loop that ran meanwhile (a dialog of the
        // start-up): what is queued is served, nothing is waited for.
        const bool windowGone = IsWindow(mainWindow) == FALSE;
        if (process.backgroundWorkPending || windowGone) {
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT)
                    return static_cast<int>(message.wParam);
                DispatchOne(mainWindow, message);
            }
            if (windowGone)
                return 0;
            if (!process.backgroundWorkPending || !RunBackgroundSlice())
                process.backgroundWorkPending = false;
            continue;
        }
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1)
            break;
        DispatchOne(mainWindow, message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace Korvelin::App
