#include "app/win32/dialogs/messages/SuppressibleMessageDialog.h"

#include "app/resources/SuppressibleMessageDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/settings/IniFile.h"
#include "base/handles/GdiHandles.h"
#include "win32/platform/Dpi.h"

namespace Korvelin::App {

namespace {

using Tessera::Win32::IconHandle;

constexpr UINT ButtonKindMask = 0x0F;
constexpr UINT IconMask = 0xF0;

// What the dialog shows, kept in its window data.
struct SuppressibleDialogState {
    const MessageRequest *request;
    HICON icon;
};

const SuppressibleDialogState &StateOf(HWND dialog) {
    return *reinterpret_cast<const SuppressibleDialogState *>(GetWindowLongPtrW(dialog, DWLP_USER));
}

UINT ButtonKind(const MessageRequest &request) {
    return request.flags & ButtonKindMask;
}

void DestroyItem(HWND dialog, int id) {
    if (HWND item = GetDlgItem(dialog, id))
        DestroyWindow(item);
}

// Keeps the pair of buttons the message asks for; returns the one that starts as the default.
int KeepButtons(HWND dialog, UINT kind) {
    if (kind == MB_YESNO) {
        DestroyItem(dialog, IDOK);
        DestroyItem(dialog, IDCANCEL);
        return IDYES;
    }
    DestroyItem(dialog, IDYES);
    DestroyItem(dialog, IDNO);
    if (kind == MB_OK) {
        // A lone OK takes the right-hand place.
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        RECT place{};
        GetWindowRect(cancel, &place);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&place), 2);
        SetWindowPos(GetDlgItem(dialog, IDOK), nullptr, place.left, place.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        DestroyWindow(cancel);
    }
    return IDOK;
}

void InitDialog(HWND dialog, const SuppressibleDialogState &state) {
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
    const MessageRequest &request = *state.request;
    SendDlgItemMessageW(dialog, IDC_MESSAGE_ICON, STM_SETICON, reinterpret_cast<WPARAM>(state.icon), 0);
    const int first = KeepButtons(dialog, ButtonKind(request));
    SetDlgItemTextW(dialog, IDC_MESSAGE_TEXT, request.text.c_str());
    if (request.alwaysShown)
        EnableWindow(GetDlgItem(dialog, IDC_MESSAGE_DONT_SHOW_AGAIN), FALSE);
    PrepareDialog(dialog, DialogKind::CentredSnapping);
    SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(first), 0);
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, first)), TRUE);
}

// Whether a command answers the message: its buttons, and IDCANCEL, which
// Escape and the caption's close box send whatever the buttons are. Every
// caller takes an answer other than Yes or OK as a refusal.
bool IsAnswer(int id) {
    return id == IDYES || id == IDNO || id == IDOK || id == IDCANCEL;
}

// A checked box turns the message off only with the answer a skipped ask
// gives back: a refusal (No, or Cancel, Escape or the close box) with the box
// checked shows the message again. A message with OK alone refuses nothing.
void Answer(HWND dialog, int answer) {
    const MessageRequest &request = *StateOf(dialog).request;
    const bool accepted = answer == SuppressedAnswer(request.flags) || ButtonKind(request) == MB_OK;
    if (IsDlgButtonChecked(dialog, IDC_MESSAGE_DONT_SHOW_AGAIN) == BST_CHECKED && !request.alwaysShown &&
        !request.suppressKey.empty() && accepted)
        IniFile(Process().iniPath)
            .WriteKey(SuppressedMessagesSection, request.suppressKey, std::to_wstring(SuppressedMessage));
    EndDialog(dialog, answer);
}

// The system's information or warning icon at the size of icons at the owner's DPI.
IconHandle LoadMessageIcon(HWND owner, const MessageRequest &request) {
    const LPCWSTR name = (request.flags & IconMask) == MB_ICONINFORMATION ? IDI_INFORMATION : IDI_WARNING;
    const int dpi = owner != nullptr ? Tessera::Win32::GetWindowDpi(owner) : Tessera::Win32::SystemDpi();
    const int size = Tessera::Win32::GetSystemMetricForDpi(SM_CXICON, dpi);
    // Looked up: the common controls of a program without their version 6 lack it.
    using LoadScaledIcon = HRESULT(WINAPI *)(HINSTANCE, PCWSTR, int, int, HICON *);
    HMODULE controls = GetModuleHandleW(L"comctl32.dll");
    const auto load = controls != nullptr ? reinterpret_cast<LoadScaledIcon>(reinterpret_cast<void *>(
                                                GetProcAddress(controls, "LoadIconWithScaleDown")))
                                          : nullptr;
    HICON icon = nullptr;
    if (load != nullptr && SUCCEEDED(load(nullptr, name, size, size, &icon)))
        return IconHandle(icon);
    // The system's shared icon must not be destroyed: a private copy of it is.
    return IconHandle(CopyIcon(LoadIconW(nullptr, name)));
}

} // namespace

int RunSuppressibleMessageDialog(HWND owner, const MessageRequest &request) {
    const IconHandle icon = LoadMessageIcon(owner, request);
    const SuppressibleDialogState state{.request = &request, .icon = icon.Get()};
    return static_cast<int>(DialogBoxWithMessageFont(Process().resourceInstance, IDD_SUPPRESSIBLE_MESSAGE, owner,
                                                     SuppressibleMessageDialogProc, reinterpret_cast<LPARAM>(&state)));
}

INT_PTR CALLBACK SuppressibleMessageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        InitDialog(dialog, *reinterpret_cast<const SuppressibleDialogState *>(lParam));
        return FALSE; // the focus is on the first button
    case WM_CTLCOLORSTATIC: {
        // The icon and the text stand on the window colour, like a message box's.
        const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        if (id < IDC_MESSAGE_AREA || id > IDC_MESSAGE_TEXT)
            return FALSE;
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_COMMAND:
        if (IsAnswer(LOWORD(wParam)))
            Answer(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace Korvelin::App
