#include "app/win32/ui/notify/ClosingCharacterTyping.h"

#include "app/core/ui/NotificationHandler.h"
#include "app/win32/ui/bars/Chrome.h"

#include <commctrl.h>

namespace Korvelin::App {

namespace {

constexpr UINT_PTR TypedCharacterSubclassId = 1;

LRESULT CALLBACK TypedCharacterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    NotificationHandler *notifications = TheChrome().notifications.get();
    if (message == WM_CHAR && notifications != nullptr &&
        notifications->TypeOverClosingCharacter(static_cast<int>(wParam)))
        return 0;
    // Backspace, alone or with Shift (Ctrl with it deletes a word).
    if (message == WM_KEYDOWN && wParam == VK_BACK && GetKeyState(VK_CONTROL) >= 0 && notifications != nullptr &&
        notifications->DeleteInsertedPairBack())
        return 0;
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

void WatchTypedClosingCharacters(HWND editView) {
    SetWindowSubclass(editView, TypedCharacterProc, TypedCharacterSubclassId, 0);
}

} // namespace Korvelin::App
