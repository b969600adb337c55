#include "app/win32/main/MessageLoop.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/base/BackgroundWork.h"
#include "app/win32/files/FileWatching.h"

namespace Korvelin::App {

namespace {

void DispatchOne(HWND mainWindow, MSG &message) {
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
