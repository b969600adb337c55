// Input-method composition: the committed result typed as text, the
// composition shown inline as tentative text or in the input method's own
// window placed at the caret, and the keyboard language that decides which.
#include <windows.h>

#include <imm.h>

#include <cwchar>

#include "document/TextDocument.h"
#include "win32/handles/InputContext.h"
#include "win32/window/EditorWindow.h"

namespace Tessera::Win32 {

using namespace Tessera::Internal;

namespace {

// The low ten bits of a language identifier are the primary language and the upper six the
// regional variant: 0x0412 & 0x3FF = 0x12.
constexpr WORD languageKorean = 0x12;
constexpr WORD primaryLanguageMask = 0x3FF;
// Character sources of typed text.
constexpr int sourceComposition = 1;
constexpr int sourceImeResult = 2;

} // namespace

void EditorWindow::ReadKeyboardLanguage() {
    wchar_t name[KL_NAMELENGTH] = {};
    // The layout name is a string of hexadecimal digits whose last four are the language:
    // "00000412" gives 0x0412. The length test keeps the pointer arithmetic inside the name.
    if (::GetKeyboardLayoutNameW(name) && std::wcslen(name) >= 4) {
        keyboardLanguage = static_cast<WORD>(std::wcstol(name + std::wcslen(name) - 4, nullptr, 16));
        return;
    }
    // Without a usable name, the low word of the layout handle supplies the language identifier.
    keyboardLanguage = LOWORD(reinterpret_cast<ULONG_PTR>(::GetKeyboardLayout(0)));
}

bool EditorWindow::InlineComposition() const {
    // Korean is composed inline whatever the setting; other languages only when imeInteraction is
    // 1.
    return (keyboardLanguage & primaryLanguageMask) == languageKorean || imeInteraction == 1;
}

void EditorWindow::PlaceCompositionWindow() {
    if (!caretActive)
        return;
    const InputContext context(Handle());
    if (!context)
        return;
    const PointD caret = MainCaretPoint();
    // CFS_POINT takes client coordinates, the same as the caret point.
    COMPOSITIONFORM form{CFS_POINT, POINT{static_cast<LONG>(caret.x), static_cast<LONG>(caret.y)}, RECT{}};
    ::ImmSetCompositionWindow(context.Get(), &form);
    StopCaretBlink();
}

void EditorWindow::CompleteComposition() {
    const InputContext context(Handle());
    // Called before a left click is handled and when the focus goes, so a composition in progress
    // does not outlive either.
    context.CompleteComposition();
}

MessageResult EditorWindow::HandleImeMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INPUTLANGCHANGE:
        ReadKeyboardLanguage();
        return CallDefault(message, wParam, lParam);
    case WM_IME_SETCONTEXT:
        if (wParam)
            ReadKeyboardLanguage();
        // Clearing this bit keeps the input method from showing its own composition window beside
        // the inline text. The other bits must still reach the default procedure.
        if (InlineComposition())
            lParam &= ~static_cast<LPARAM>(ISC_SHOWUICOMPOSITIONWINDOW);
        return CallDefault(message, wParam, lParam);
    case WM_IME_STARTCOMPOSITION:
        // Returning without default processing keeps the input method's window from opening; the
        // text appears in the document instead.
        if (InlineComposition())
            return 0;
        PlaceCompositionWindow();
        return CallDefault(message, wParam, lParam);
    case WM_IME_COMPOSITION:
        if (InlineComposition()) {
            HandleInlineComposition(lParam);
            return 0;
        }
        // Without a result there is nothing to type, and the default procedure goes on drawing the
        // composition in its own window.
        if (!(lParam & GCS_RESULTSTR))
            return CallDefault(message, wParam, lParam);
        {
            const std::wstring result = InputContext(Handle()).CompositionString(GCS_RESULTSTR);
            TypeUtf16Characters(result.data(), result.size(), sourceImeResult);
        }
        // The typed result moved the caret, so the window follows it. The default procedure is not
        // called, because it would turn the same result into character messages and the text would
        // arrive twice.
        PlaceCompositionWindow();
        return 0;
    case WM_IME_ENDCOMPOSITION:
        // A composition that ends without a result, such as a cancelled one, leaves tentative text
        // that is taken back here.
        if (document->HasTentative())
            document->RevertTentativeActions();
        RestartCaretBlink();
        return CallDefault(message, wParam, lParam);
    default:
        return CallDefault(message, wParam, lParam);
    }
}

void EditorWindow::HandleInlineComposition(LPARAM lParam) {
    const InputContext context(Handle());
    if (!context)
        return;
    // Text that may not change cannot take a composition, so it is cancelled in the input method
    // too.
    if (document->IsReadOnly() || SelectionTouchesProtected()) {
        ::ImmNotifyIME(context.Get(), NI_COMPOSITIONSTR, CPS_CANCEL, 0);
        return;
    }
    // Each message carries the whole composition so far, so the previous tentative text is removed
    // before the new one is typed. Whether there was any is remembered for the selection test
    // below.
    const bool wasComposing = document->HasTentative();
    if (wasComposing)
        document->RevertTentativeActions();
    // One message can carry both strings. The result is typed first and outside the tentative
    // group, so it stays when the composition after it is reverted.
    if (lParam & GCS_RESULTSTR) {
        const std::wstring result = context.CompositionString(GCS_RESULTSTR);
        TypeUtf16Characters(result.data(), result.size(), sourceImeResult);
    }
    if (lParam & GCS_COMPSTR) {
        const std::wstring composition = context.CompositionString(GCS_COMPSTR);
        if (!composition.empty()) {
            // Only the first step of a composition replaces the selection.
            if (!wasComposing)
                DeleteSelectedText(false);
            // Must precede the typing, so that the next message can revert exactly this text.
            document->OpenTentative();
            TypeUtf16Characters(composition.data(), composition.size(), sourceComposition);
        }
    }
    ScrollCaretIntoView(false, true, true);
    RestartCaretBlink();
}

} // namespace Tessera::Win32
