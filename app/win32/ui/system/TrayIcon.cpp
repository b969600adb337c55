#include "app/win32/ui/system/TrayIcon.h"

#include "app/core/shell/TrayRectangle.h"
#include "app/core/shell/WindowTitle.h"
#include "app/resources/AppResourceIds.h"
#include "app/resources/CommandIds.h"
#include "app/resources/UiResourceIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/WideText.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/system/ScreenRects.h"
#include "base/handles/GdiHandles.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>

namespace Korvelin::App {

namespace {

constexpr UINT TrayIconId = 0;
constexpr int TrayMenuIndex = 2;
constexpr std::size_t MaxTipUnits = 127;
constexpr UINT MaxCompactedNameUnits = 124;

struct TrayIconImage {
    Tessera::Win32::IconHandle icon;
    int dpi = 0;
};

HICON TrayIconFor(HWND window) {
    static TrayIconImage image;
    const int dpi = TheMainWindow().Handle() == window ? TheMainWindow().Dpi() : USER_DEFAULT_SCREEN_DPI;
    if (!image.icon || image.dpi != dpi) {
        HICON icon = nullptr;
        if (SUCCEEDED(LoadIconMetric(Process().moduleInstance, MAKEINTRESOURCEW(IDI_KORVELIN), LIM_SMALL, &icon))) {
            image.icon.Reset(icon);
            image.dpi = dpi;
        }
    }
    return image.icon.Get();
}

NOTIFYICONDATAW IconData(HWND window) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = TrayIconId;
    return data;
}

RECT TrayTarget() {
    TaskbarFacts facts;
    RECT rect{};
    HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    if (taskbar != nullptr) {
        HWND area = FindWindowExW(taskbar, nullptr, L"TrayNotifyWnd", nullptr);
        if (area != nullptr && GetWindowRect(area, &rect))
            facts.notificationArea = ToScreenRect(rect);
        if (GetWindowRect(taskbar, &rect))
            facts.taskbar = ToScreenRect(rect);
    }
    APPBARDATA bar{};
    bar.cbSize = sizeof(bar);
    if (SHAppBarMessage(ABM_GETTASKBARPOS, &bar) != 0) {
        constexpr TaskbarEdge Edges[] = {TaskbarEdge::Left, TaskbarEdge::Top, TaskbarEdge::Right, TaskbarEdge::Bottom};
        if (bar.uEdge <= ABE_BOTTOM) {
            facts.edge = Edges[bar.uEdge];
            facts.edgeRect = ToScreenRect(bar.rc);
        }
    }
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0);
    facts.workArea = ToScreenRect(rect);
    const ScreenRect target = TrayRectangle(facts);
    return RECT{target.left, target.top, target.right, target.bottom};
}

bool AnimationOn() {
    ANIMATIONINFO animation{};
    animation.cbSize = sizeof(animation);
    return SystemParametersInfoW(SPI_GETANIMATION, sizeof(animation), &animation, 0) && animation.iMinAnimate != 0;
}

std::wstring TipText() {
    const DocumentState &document = CurrentDocument();
    std::wstring tip;
    if (!document.titleExcerpt.empty()) {
        tip = ToWide(FillFormat(ToU16(LoadText(IDS_TITLE_EXCERPT)), document.titleExcerpt));
    } else if (!document.path.empty()) {
        std::wstring name = ToWide(Chrome::ShellDisplayName(ToU16(document.path)));
        if (name.empty())
            name = document.path;
        std::wstring compacted(MaxCompactedNameUnits + 1, L'\0');
        if (PathCompactPathExW(compacted.data(), name.c_str(), MaxCompactedNameUnits + 1, 0)) {
            compacted.resize(wcslen(compacted.c_str()));
            name = compacted;
        }
        tip = name;
    } else {
        tip = LoadText(IDS_UNTITLED);
    }
    if (document.NeedsSave())
        tip = L"* " + tip;
    return tip.substr(0, MaxTipUnits);
}

} // namespace

bool SetTrayIcon(HWND window, bool add) {
    NOTIFYICONDATAW data = IconData(window);
    if (!add)
        return Shell_NotifyIconW(NIM_DELETE, &data) != FALSE;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = APPM_TRAY_ICON;
    data.hIcon = TrayIconFor(window);
    lstrcpynW(data.szTip, L"Korvelin", ARRAYSIZE(data.szTip));
    return Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
}

void SetTrayIconTip(HWND window) {
    NOTIFYICONDATAW data = IconData(window);
    data.uFlags = NIF_TIP;
    lstrcpynW(data.szTip, TipText().c_str(), ARRAYSIZE(data.szTip));
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void MinimizeToTray(HWND window) {
    // Without an icon a hidden window could not be brought back.
    if (!SetTrayIcon(window, true)) {
        ShowWindow(window, SW_MINIMIZE);
        return;
    }
    if (AnimationOn() && IsWindowVisible(window)) {
        RECT from{};
        GetWindowRect(window, &from);
        const RECT to = TrayTarget();
        DrawAnimatedRects(window, IDANI_CAPTION, &from, &to);
    }
    ShowWindow(window, SW_HIDE);
    SetTrayIconTip(window);
}

void RestoreFromTray(HWND window) {
    SetTrayIcon(window, false);
    if (AnimationOn()) {
        RECT to{};
        GetWindowRect(window, &to);
        const RECT from = TrayTarget();
        DrawAnimatedRects(window, IDANI_CAPTION, &from, &to);
    }
    ShowWindow(window, SW_SHOW);
    SetActiveWindow(window);
    SetForegroundWindow(window);
    ShowOwnedPopups(window, TRUE);
}

LRESULT OnTrayIconMessage(HWND window, LPARAM mouseMessage) {
    switch (static_cast<UINT>(mouseMessage)) {
    case WM_LBUTTONUP:
        RestoreFromTray(window);
        return 1;
    case WM_RBUTTONUP: {
        const Tessera::Win32::MenuHandle menu(LoadMenuW(Process().resourceInstance, MAKEINTRESOURCEW(IDR_POPUPMENU)));
        HMENU popup = menu ? GetSubMenu(menu.Get(), TrayMenuIndex) : nullptr;
        if (popup == nullptr)
            return 1;
        SetMenuDefaultItem(popup, CMD_TRAY_OPEN_KORVELIN, FALSE);
        POINT cursor{};
        GetCursorPos(&cursor);
        SetForegroundWindow(window);
        const UINT command = static_cast<UINT>(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                                              cursor.x, cursor.y, 0, window, nullptr));
        PostMessageW(window, WM_NULL, 0, 0);
        if (command == CMD_TRAY_OPEN_KORVELIN)
            RestoreFromTray(window);
        else if (command == CMD_TRAY_EXIT_KORVELIN)
            TheMainWindow().CloseAllDocuments();
        return 1;
    }
    default:
        return 0;
    }
}

void OnTaskbarCreated(HWND window) {
    if (!IsWindowVisible(window))
        SetTrayIcon(window, true);
    SetTrayIconTip(window);
}

} // namespace Korvelin::App
