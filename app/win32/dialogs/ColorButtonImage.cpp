/*
 * Recolours a small bitmap and puts it on a push button as an image list. The button does not free
 * its list, so both functions fetch the current one before they change it. They destroy it only
 * after the button has let go of it, and a failure on the way leaves the old swatch in place.
 */
#include "app/win32/dialogs/ColorButtonImage.h"

#include "app/resources/CustomizeSchemesDialogIds.h"
#include "app/win32/base/ChromeBitmaps.h"
#include "base/handles/GdiHandles.h"
#include "win32/platform/Dpi.h"

#include <commctrl.h>

#include <cstdlib>

namespace Korvelin::App {

namespace {

constexpr COLORREF SwatchFrame = RGB(0, 0, 0);
constexpr COLORREF SwatchField = RGB(255, 255, 255);
// White is the image list's transparent colour: a white swatch is drawn in a
// white that stays visible.
constexpr COLORREF VisibleWhite = 0xFEFFFF;
constexpr RECT SwatchMargins{0, 0, 2, 0};

// The image list the button shows now, still held by the button.
HIMAGELIST ButtonImageList(HWND button) {
    BUTTON_IMAGELIST current{};
    if (!SendMessageW(button, BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&current)))
        return nullptr;
    return current.himl;
}

} // namespace

void SetColorButtonImage(HWND dialog, int control, HINSTANCE module, COLORREF colour) {
    HWND button = GetDlgItem(dialog, control);
    if (!button)
        return;
    HIMAGELIST previous = ButtonImageList(button);
    const bool shown = IsWindowEnabled(button) && colour != NoButtonColour;
    // Black pixels become the frame and white ones the field. With nothing to show both become
    // white, which the mask below turns transparent. A white colour is mapped to red 255, green
    // 255, blue 254, so that it does not match the mask.
    COLORMAP maps[] = {
        {.from = SwatchFrame, .to = shown ? GetSysColor(COLOR_BTNSHADOW) : SwatchField},
        {.from = SwatchField, .to = shown ? (colour == SwatchField ? VisibleWhite : colour) : SwatchField},
    };
    const int dpi = Tessera::Win32::GetWindowDpi(dialog);
    Tessera::Win32::BitmapHandle swatch(CreateMappedBitmap(module, IDB_COLOR_SWATCH, 0, maps, 2));
    if (!swatch)
        return;
    swatch.Reset(ScaleBitmapForDpi(swatch.Release(), dpi));
    BITMAP info{};
    if (!swatch || !GetObjectW(swatch.Get(), sizeof(info), &info))
        return;
    Tessera::Win32::ImageListHandle images(
        ImageList_Create(info.bmWidth, std::abs(info.bmHeight), ILC_COLOR32 | ILC_MASK, 1, 0));
    if (!images)
        return;
    ImageList_AddMasked(images.Get(), swatch.Get(), SwatchField);
    BUTTON_IMAGELIST list{};
    list.himl = images.Get();
    list.margin = SwatchMargins;
    list.uAlign = BUTTON_IMAGELIST_ALIGN_RIGHT;
    if (!SendMessageW(button, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list)))
        return;
    images.Release(); // the button holds it until it is cleared or replaced
    // Destroyed at the end of the scope, when the button already shows the new list; null if there
    // was none before.
    const Tessera::Win32::ImageListHandle replaced(previous);
    InvalidateRect(button, nullptr, TRUE);
}

void ClearColorButtonImage(HWND dialog, int control) {
    HWND button = GetDlgItem(dialog, control);
    if (!button)
        return;
    HIMAGELIST previous = ButtonImageList(button);
    BUTTON_IMAGELIST none{};
    SendMessageW(button, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&none));
    // Destroyed only now that the button no longer refers to it.
    const Tessera::Win32::ImageListHandle cleared(previous);
}

} // namespace Korvelin::App
