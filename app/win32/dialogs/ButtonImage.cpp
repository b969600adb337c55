/*
 * Loads a bitmap, lightens it for dark mode, scales it and wraps it in a one-image list for a push
 * button. Until the button accepts the list, each step's object belongs to a handle that frees it
 * on an early return. DestroyButtonImage later asks the button for the list and destroys it.
 */
#include "app/win32/dialogs/ButtonImage.h"

#include "app/core/shell/BitmapPixels.h"
#include "app/win32/base/ChromeBitmaps.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/dark/DarkPalette.h"
#include "base/handles/GdiHandles.h"

#include <commctrl.h>

#include <cstdlib>

namespace Korvelin::App {

void SetButtonBitmapImage(HWND dialog, int control, HINSTANCE module, int firstId) {
    const int dpi = TheMainWindow().Dpi();
    Tessera::Win32::BitmapHandle bitmap(static_cast<HBITMAP>(
        LoadImageW(module, MAKEINTRESOURCEW(BitmapIdForDpi(firstId, dpi)), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!bitmap)
        return;
    if (DarkChrome())
        InvertGreyPixelsForDark(bitmap.Get());
    // The scaling takes over the bitmap it is given, hence Release and not Get.
    bitmap.Reset(ScaleBitmapForDpi(bitmap.Release(), dpi));
    BITMAP info{};
    if (GetObjectW(bitmap.Get(), sizeof(info), &info) == 0)
        return;
    // A bitmap's height may be negative, an image list's may not.
    Tessera::Win32::ImageListHandle images(
        ImageList_Create(info.bmWidth, std::abs(info.bmHeight), ILC_COLOR32 | ILC_MASK, 1, 0));
    if (!images || ImageList_AddMasked(images.Get(), bitmap.Get(), CLR_DEFAULT) < 0)
        return;
    BUTTON_IMAGELIST image{};
    image.himl = images.Get();
    image.uAlign = BUTTON_IMAGELIST_ALIGN_CENTER;
    // The button holds the list from here on; the dialog's WM_DESTROY frees it.
    if (SendDlgItemMessageW(dialog, control, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&image)))
        images.Release();
}

void DestroyButtonImage(HWND dialog, int control) {
    BUTTON_IMAGELIST image{};
    if (SendDlgItemMessageW(dialog, control, BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&image)) &&
        image.himl != nullptr)
        ImageList_Destroy(image.himl);
}

} // namespace Korvelin::App
