/*
 * Measures a control's text, copies it into a heap block of fitting size and converts it to UTF-16
 * units on request.
 */
#include "app/win32/dialogs/DialogItemText.h"

#include "app/win32/base/WideText.h"

namespace Korvelin::App {

namespace {
// Must be a power of two for the rounding mask to work. Length 7 gives a capacity of 8 and length
// 8 gives 16, so the terminator has room.
constexpr int HeapTextGranule = 8;
} // namespace

HeapText GetDialogItemTextAlloc(HWND dialog, int controlId) {
    HWND control = GetDlgItem(dialog, controlId);
    const int length = control ? GetWindowTextLengthW(control) : 0;
    if (length <= 0)
        return HeapText();
    // Room for the terminator and a little more, in whole granules.
    const int capacity = (length + HeapTextGranule) & ~(HeapTextGranule - 1);
    HeapText text(static_cast<wchar_t *>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(wchar_t) * capacity)));
    if (!text || GetWindowTextW(control, text.Get(), capacity) <= 0)
        return HeapText();
    return text;
}

std::u16string GetDialogItemUnits(HWND dialog, int controlId) {
    const HeapText text = GetDialogItemTextAlloc(dialog, controlId);
    return text ? ToU16(text.Get()) : std::u16string();
}

} // namespace Korvelin::App
