/*
 * Registers a window class whose procedure paints the window text as a link and reports activation
 * to the parent through WM_NOTIFY. The text is read again and stripped of its tags at each paint,
 * so no copy is kept. The one piece of state per window is the font handle in GWLP_USERDATA, which
 * WM_SETFONT writes and painting reads. The class has to be registered before a dialog containing
 * such a control is created.
 */
#include "app/win32/dialogs/RecentLinkControl.h"

#include <commctrl.h>

#include <string>

namespace Korvelin::App {

namespace {

std::wstring ShownText(HWND window) {
    // The extra character is room for the terminating null; the resize below drops it.
    // "<a>Clear</a>" has 12 characters, gets a buffer of 13 and ends as "Clear".
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    for (const wchar_t *tag : {L"<a>", L"</a>"}) {
        for (std::size_t at = text.find(tag); at != std::wstring::npos; at = text.find(tag))
            text.erase(at, std::wcslen(tag));
    }
    return text;
}

void Notify(HWND window, UINT code) {
    NMLINK link{};
    link.hdr.hwndFrom = window;
    link.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
    link.hdr.code = code;
    // SendMessageW returns only after the parent has handled the notification, so the structure
    // can live on the stack.
    SendMessageW(GetParent(window), WM_NOTIFY, link.hdr.idFrom, reinterpret_cast<LPARAM>(&link));
}

void Paint(HWND window) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    RECT area{};
    GetClientRect(window, &area);
    // The parent may change the DC's colours while answering, so text colour and background mode
    // are set after this call.
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(window), WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
    FillRect(dc, &area, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
    const auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(window, GWLP_USERDATA));
    HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_HOTLIGHT));
    const std::wstring text = ShownText(window);
    RECT textArea = area;
    // DT_CALCRECT draws nothing; it fits textArea to the text, so the focus rectangle surrounds
    // the words and not the whole control.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textArea, DT_SINGLELINE | DT_VCENTER | DT_CALCRECT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textArea, DT_SINGLELINE);
    if (GetFocus() == window)
        DrawFocusRect(dc, &textArea);
    // The font belongs to whoever sent WM_SETFONT; it is deselected here and not deleted.
    if (previous != nullptr)
        SelectObject(dc, previous);
    EndPaint(window, &paint);
}

LRESULT CALLBACK LinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFONT:
        SetWindowLongPtrW(window, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
        if (LOWORD(lParam) != 0)
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return GetWindowLongPtrW(window, GWLP_USERDATA);
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_ERASEBKGND:
        // Paint fills the whole client area, so reporting the background as erased avoids flicker.
        return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_SETCURSOR:
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    case WM_LBUTTONDOWN:
        SetFocus(window);
        return 0;
    case WM_LBUTTONUP:
        Notify(window, NM_CLICK);
        return 0;
    case WM_GETDLGCODE: {
        const auto *pending = reinterpret_cast<const MSG *>(lParam);
        // Claims Enter alone, which the dialog would otherwise turn into its default button; Tab
        // and Escape keep their dialog meaning.
        const bool enter = pending != nullptr && pending->message == WM_KEYDOWN && pending->wParam == VK_RETURN;
        return enter ? DLGC_WANTMESSAGE : 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_SPACE) {
            Notify(window, NM_RETURN);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

bool EnsureLinkControlClass(const wchar_t *className) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    // Looks for a system class first, then for one this module can use, so a repeated call
    // registers nothing twice.
    if (GetClassInfoExW(nullptr, className, &existing) ||
        GetClassInfoExW(GetModuleHandleW(nullptr), className, &existing))
        return true;
    WNDCLASSEXW linkClass{};
    linkClass.cbSize = sizeof(linkClass);
    linkClass.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
    linkClass.lpfnWndProc = LinkProc;
    linkClass.hInstance = GetModuleHandleW(nullptr);
    linkClass.hCursor = LoadCursorW(nullptr, IDC_HAND);
    linkClass.lpszClassName = className;
    return RegisterClassExW(&linkClass) != 0;
}

} // namespace Korvelin::App
