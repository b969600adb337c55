#include "app/win32/ui/notify/ClosingCharacterTyping.h"

#include "app/core/ui/NotificationHandler.h"
#include "app/win32/ui/bars/Chrome.h"

#include <commctrl.h>

#include <utility>

namespace Korvelin::App {

namespace {

constexpr UINT_PTR TypedCharacterSubclassId = 1;
constexpr WPARAM BackspaceCharacter = 0x08;

// Set when the handler took a Backspace key: the character the key brings
// after it is not the view's either.
bool backspaceTaken = false;

LRESULT CALLBACK TypedCharacterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    NotificationHandler *notifications = TheChrome().notifications.get();
    if (message == WM_KEYDOWN) {
        // Backspace, alone or with Shift (Ctrl with it deletes a word).
        backspaceTaken = wParam == VK_BACK && GetKeyState(VK_CONTROL) >= 0 && notifications != nullptr &&
                         notifications->DeleteInsertedPairBack();
        if (backspaceTaken)
            return 0;
    } else if (message == WM_CHAR) {
        if (wParam == BackspaceCharacter && std::exchange(backspaceTaken, false))
            return 0;
        if (notifications != nullptr && notifications->TypeOverClosingCharacter(static_cast<int>(wParam)))
            return 0;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

void WatchTypedClosingCharacters(HWND editView) {
    SetWindowSubclass(editView, TypedCharacterProc, TypedCharacterSubclassId, 0);
}

} // namespace Korvelin::App
