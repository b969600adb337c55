/*
 * Turns a resource string into combo box items and reads the choice back as an index. The items
 * are appended in the order of the string and the index is their place in it, so the combo box
 * must not have the sorting style.
 */
#include "app/win32/dialogs/ChoiceCombo.h"

#include "app/core/print/PrintChoices.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WideText.h"

#include <string>

namespace Korvelin::App {

void FillChoiceCombo(HWND dialog, int control, UINT listId, int selected) {
    HWND combo = GetDlgItem(dialog, control);
    const std::wstring list = LoadText(listId);
    for (const std::u16string &item : SplitChoiceList(ToU16(list))) {
        const std::wstring text = ToWide(item);
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

int ChoiceComboSelection(HWND dialog, int control) {
    const LRESULT index = SendDlgItemMessageW(dialog, control, CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? 0 : static_cast<int>(index);
}

} // namespace Korvelin::App
