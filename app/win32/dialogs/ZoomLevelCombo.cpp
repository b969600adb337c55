/*
 * Fills a combo box with fixed zoom percentages and shows the current zoom, either as a selected
 * entry or as plain text.
 */
#include "app/win32/dialogs/ZoomLevelCombo.h"

#include <cwchar>

namespace Korvelin::App {

namespace {

constexpr int ZoomLevels[] = {500, 450, 400, 350, 300, 250, 200, 175, 150, 125, 100, 75, 50, 25};
constexpr int ZoomTextLimit = 8;

} // namespace

void FillZoomLevelCombo(HWND dialog, int control, int zoom) {
    HWND combo = GetDlgItem(dialog, control);
    SendMessageW(combo, CB_LIMITTEXT, ZoomTextLimit, 0);
    // Emptying the box first keeps a second fill from listing the levels twice.
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    int selected = CB_ERR;
    for (const int level : ZoomLevels) {
        wchar_t text[16];
        swprintf(text, 16, L"%d%%", level);
        // The index comes from the box itself, so the selection does not rely on the order of
        // ZoomLevels.
        const LRESULT index = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        if (level == zoom)
            selected = static_cast<int>(index);
    }
    SendMessageW(combo, CB_SETEXTENDEDUI, TRUE, 0);
    if (selected != CB_ERR) {
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    } else {
        // A zoom of 110 matches no level, so "110%" goes into the edit field with no entry
        // selected.
        wchar_t text[16];
        swprintf(text, 16, L"%d%%", zoom);
        SetWindowTextW(combo, text);
    }
}

} // namespace Korvelin::App
