// Checks a resizable dialog end to end: grown, its controls follow their
// rules and its size is stored in dialog units; opened again it comes back at
// that size; closed at its template size it stores 0.
#pragma once

#include "win32app/support/RecentDialogDriving.h"

#include "app/core/settings/WindowPosition.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/dialogs/DialogSetup.h"

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

namespace Korvelin::App::Testing {

// How one control should follow a dialog that grows.
struct ControlGrowth {
    int id = 0;
    bool movesRight = false;
    bool movesDown = false;
    bool widens = false;
    bool heightens = false;
};

// The dialog whose size is checked: how to open it and where it keeps its size.
struct ResizableDialogCase {
    std::function<void()> open; // runs the dialog modally until a step closes it
    WindowKey widthKey = FixedDialogSize;
    WindowKey heightKey = FixedDialogSize;
    std::span<const ControlGrowth> controls;
    int autoSizedList = 0; // a list view whose only column follows its width, or 0
};

inline RECT ClientRectOf(HWND dialog, int id) {
    RECT rect{};
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

inline SIZE WindowSize(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

inline void CloseWithCancel(HWND dialog) {
    SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

inline void CheckResizableDialog(const ResizableDialogCase &dialogCase) {
    constexpr int Dx = 64;
    constexpr int Dy = 48;
    const bool growsDown = dialogCase.heightKey != FixedDialogSize;
    WindowValues &sizes = Process().window;
    sizes.SetNumber(dialogCase.widthKey, 0);
    if (growsDown)
        sizes.SetNumber(dialogCase.heightKey, 0);

    bool grown = false;
    SIZE templateSize{};
    SIZE grownSize{};
    int expectedWidthUnits = 0;
    int expectedHeightUnits = 0;
    {
        DialogDriver driver([&](HWND dialog) {
            grown = true;
            templateSize = WindowSize(dialog);
            std::vector<RECT> before;
            for (const ControlGrowth &control : dialogCase.controls)
                before.push_back(ClientRectOf(dialog, control.id));
            const int columnBefore =
                dialogCase.autoSizedList
                    ? static_cast<int>(SendDlgItemMessageW(dialog, dialogCase.autoSizedList, LVM_GETCOLUMNWIDTH, 0, 0))
                    : 0;
            SetWindowPos(dialog, nullptr, 0, 0, templateSize.cx + Dx, templateSize.cy + Dy, SWP_NOMOVE | SWP_NOZORDER);
            grownSize = WindowSize(dialog);
            const int dy = growsDown ? Dy : 0;
            for (std::size_t i = 0; i < dialogCase.controls.size(); ++i) {
                const ControlGrowth &control = dialogCase.controls[i];
                const RECT after = ClientRectOf(dialog, control.id);
                SCOPED_TRACE(testing::Message() << "control " << control.id);
                EXPECT_EQ(after.left - before[i].left, control.movesRight ? Dx : 0);
                EXPECT_EQ(after.top - before[i].top, control.movesDown ? dy : 0);
                EXPECT_EQ((after.right - after.left) - (before[i].right - before[i].left), control.widens ? Dx : 0);
                EXPECT_EQ((after.bottom - after.top) - (before[i].bottom - before[i].top), control.heightens ? dy : 0);
            }
            if (dialogCase.autoSizedList) {
                const int columnAfter =
                    static_cast<int>(SendDlgItemMessageW(dialog, dialogCase.autoSizedList, LVM_GETCOLUMNWIDTH, 0, 0));
                EXPECT_NEAR(columnAfter - columnBefore, Dx, 2) << "the column follows the list's width";
            }
            RECT client{};
            GetClientRect(dialog, &client);
            RECT base{4, 8, 0, 0};
            MapDialogRect(dialog, &base);
            expectedWidthUnits = MulDiv(client.right, 4, base.left);
            expectedHeightUnits = MulDiv(client.bottom, 8, base.top);
            CloseWithCancel(dialog);
        });
        dialogCase.open();
    }
    ASSERT_TRUE(grown) << "the dialog did not show";
    EXPECT_EQ(grownSize.cx, templateSize.cx + Dx);
    EXPECT_EQ(grownSize.cy, templateSize.cy + (growsDown ? Dy : 0)) << "a width-only dialog keeps its height";
    EXPECT_EQ(sizes.Number(dialogCase.widthKey), expectedWidthUnits);
    if (growsDown) {
        EXPECT_EQ(sizes.Number(dialogCase.heightKey), expectedHeightUnits);
    }

    // Opened again it has the remembered size; put back to the template's size, it stores 0.
    bool shownAgain = false;
    SIZE reopened{};
    {
        DialogDriver driver([&](HWND dialog) {
            shownAgain = true;
            reopened = WindowSize(dialog);
            SetWindowPos(dialog, nullptr, 0, 0, templateSize.cx, templateSize.cy, SWP_NOMOVE | SWP_NOZORDER);
            CloseWithCancel(dialog);
        });
        dialogCase.open();
    }
    ASSERT_TRUE(shownAgain);
    EXPECT_NEAR(reopened.cx, grownSize.cx, 2);
    EXPECT_NEAR(reopened.cy, grownSize.cy, 2);
    EXPECT_EQ(sizes.Number(dialogCase.widthKey), 0);
    if (growsDown) {
        EXPECT_EQ(sizes.Number(dialogCase.heightKey), 0);
    }
}

} // namespace Korvelin::App::Testing
