#include "app/win32/dialogs/DialogSetup.h"

#include <algorithm>
#include <cstring>

namespace Korvelin::App {

namespace {

// Room kept after the copied template for a longer face name and realignment.
constexpr DWORD TemplateSlack = 68;
constexpr int SmallOffset = 20;
constexpr int FallbackOffsetX = 70;
constexpr int FallbackOffsetY = 60;

} // namespace

void DialogTemplateFree::operator()(void *block) const noexcept {
    HeapFree(GetProcessHeap(), 0, block);
}

DialogTemplate LoadDialogTemplate(UINT id, HINSTANCE module) {
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5) /* RT_DIALOG */);
    if (!resource)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, resource);
    const void *data = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = SizeofResource(module, resource);
    if (!data || size == 0)
        return nullptr;
    void *copy = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size + TemplateSlack);
    if (!copy)
        return nullptr;
    std::memcpy(copy, data, size);
    return DialogTemplate(copy);
}

INT_PTR DialogBoxWithMessageFont(HINSTANCE module, UINT id, HWND owner, DLGPROC procedure, LPARAM parameter) {
    DialogTemplate dialogTemplate = LoadDialogTemplate(id, module);
    if (!dialogTemplate)
        return -1;
    return DialogBoxIndirectParamW(module, static_cast<LPCDLGTEMPLATEW>(dialogTemplate.get()), owner, procedure,
                                   parameter);
}

void CenterWindowOnOwner(HWND window, HWND owner) {
    RECT ownerRect{};
    RECT windowRect{};
    if (!owner || !GetWindowRect(owner, &ownerRect) || !GetWindowRect(window, &windowRect))
        return;
    const int width = windowRect.right - windowRect.left;
    const int height = windowRect.bottom - windowRect.top;
    const int spareX = (ownerRect.right - ownerRect.left) - width;
    const int spareY = (ownerRect.bottom - ownerRect.top) - height;
    int x = ownerRect.left + (spareX > SmallOffset ? spareX / 2 : FallbackOffsetX);
    int y = ownerRect.top + (spareY > SmallOffset ? spareY / 2 : FallbackOffsetY);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromRect(&ownerRect, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT &work = monitor.rcWork;
        x = x < work.left ? work.left : std::min<int>(x, work.right - width);
        y = y < work.top ? work.top : std::min<int>(y, work.bottom - height);
    }
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PrepareDialog(HWND dialog, DialogKind kind) {
    HWND parent = GetParent(dialog);
    switch (kind) {
    case DialogKind::Centred:
    case DialogKind::CentredSnapping:
        CenterWindowOnOwner(dialog, parent);
        break;
    case DialogKind::OwnerBottomRight: {
        RECT parentWindow{};
        RECT parentClient{};
        RECT self{};
        if (!parent || !GetWindowRect(parent, &parentWindow) || !GetClientRect(parent, &parentClient) ||
            !GetWindowRect(dialog, &self))
            break;
        const int insetX = ((parentWindow.right - parentWindow.left) - parentClient.right) / 2;
        const int insetY = ((parentWindow.bottom - parentWindow.top) - parentClient.bottom) / 2;
        SetWindowPos(dialog, nullptr, parentWindow.right - insetX - (self.right - self.left),
                     parentWindow.bottom - insetY - (self.bottom - self.top), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    }
    case DialogKind::Unplaced:
        return;
    }
    if (kind == DialogKind::CentredSnapping) {
        BOOL snap = FALSE;
        HWND first = GetWindow(dialog, GW_CHILD);
        wchar_t className[8] = {};
        if (SystemParametersInfoW(SPI_GETSNAPTODEFBUTTON, 0, &snap, 0) && snap && first &&
            GetClassNameW(first, className, 8) && lstrcmpiW(className, L"Button") == 0) {
            RECT button{};
            GetWindowRect(first, &button);
            SetCursorPos((button.left + button.right) / 2, (button.top + button.bottom) / 2);
        }
    }
}

} // namespace Korvelin::App
