/*
 * Gives dialogs dark colours through one subclass whose reference data is the dialog's kind. Its
 * procedure answers the colour messages of edit fields, lists, statics and the dialog itself with
 * palette brushes. Some kinds get more: a message box is painted whole, the font dialog's sample
 * is redrawn, and owner-drawn items of the font and toolbar dialogs are drawn light into a buffer
 * and then turned dark pixel by pixel. Where such a step declines or fails, the message goes on to
 * the system's own drawing, as it does while dark mode is off.
 */
#include "app/win32/base/dark/DarkDialogPainting.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WindowSubclasses.h"
#include "app/win32/base/dark/DarkChildThemes.h"
#include "app/win32/base/dark/DarkPalette.h"
#include "base/handles/BorrowedDc.h"
#include "base/handles/GdiHandles.h"
#include "win32/platform/Dpi.h"

#include <commctrl.h>
#include <commdlg.h>
#include <uxtheme.h>

#include <algorithm>

namespace Korvelin::App {

namespace {

constexpr UINT_PTR DarkDialogSubclassId = 0x4B44;
// The message box's button band, in dialog units.
constexpr int MessageBandUnits = 26;
// Controls of the system's font dialog: the sample and the colour combo box.
constexpr int FontSampleId = 1092;
constexpr int FontColourComboId = 1139;
constexpr int FontSampleCapacity = 64;
// The colour swatch of the font dialog's combo box, at 96 DPI.
constexpr int ColourSwatchWidth = 28;
// How much a translucent pixel of an owner-drawn item darkens.
constexpr int TranslucentDarkening = 188;
constexpr COLORREF White = 0xFFFFFF;

HBRUSH Brush(DarkBrush which) {
    return TheDarkPalette().Brush(which);
}

// The answer to a colour message is the background brush; text and background colours travel in
// the device context. The background colour has to match the brush, or the text would stand on
// visible boxes.
LRESULT ColouredBy(HDC dc, COLORREF text, COLORREF background, DarkBrush brush) {
    SetTextColor(dc, text);
    SetBkColor(dc, background);
    return reinterpret_cast<LRESULT>(Brush(brush));
}

LRESULT StaticColours(HWND dialog, DialogKind kind, WPARAM wParam, LPARAM lParam) {
    const auto dc = reinterpret_cast<HDC>(wParam);
    const auto control = reinterpret_cast<HWND>(lParam);
    if (IsWindowOfClass(control, L"SysLink")) {
        // Some link controls delete the brush they are given: the device context's own brush survives that.
        SetTextColor(dc, IsWindowEnabled(control) ? DarkColour::Link : DarkColour::DisabledText);
        SetBkColor(dc, DarkColour::Band);
        SetDCBrushColor(dc, DarkColour::Band);
        return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
    }
    // The dialog's own answer first: a dialog that colours a static keeps its colours.
    const auto procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC));
    // The dialog procedure is called directly because the default dialog handling would replace a
    // 0 with a system brush, and it could no longer be seen whether the dialog chose a colour.
    const LRESULT own =
        procedure != nullptr ? CallWindowProcW(procedure, dialog, WM_CTLCOLORSTATIC, wParam, lParam) : 0;
    if (own == 0)
        return ColouredBy(dc, DarkColour::Text, DarkColour::Band, DarkBrush::Band);
    // Reached when the dialog did choose a brush. In a message box that marks the text lying on
    // the message area, so it gets the colour PaintMessageBox fills there.
    if (kind == DialogKind::CentredSnapping) // the message text of a message box
        return ColouredBy(dc, DarkColour::Text, DarkColour::Background, DarkBrush::Background);
    return own;
}

// A message box: the message area and, below it, the darker button band.
void PaintMessageBox(HWND dialog) {
    const Tessera::Win32::PaintSession paint(dialog);
    if (!paint)
        return;
    RECT client{};
    GetClientRect(dialog, &client);
    RECT band{0, 0, 0, MessageBandUnits};
    // Turns dialog units into pixels by the dialog's font: a vertical unit is an eighth of the
    // base height, so with a base of 16 the band is 26 * 16 / 8 = 52 pixels high.
    MapDialogRect(dialog, &band);
    RECT message = client;
    // In a client area lower than the band, the message part becomes empty instead of negative and
    // the band fills the rest.
    message.bottom = std::max(client.top, client.bottom - band.bottom);
    FillRect(paint.Get(), &message, Brush(DarkBrush::Background));
    RECT bottom = client;
    bottom.top = message.bottom;
    FillRect(paint.Get(), &bottom, Brush(DarkBrush::Band));
}

// The font dialog's sample in the chosen font and colour on the control colour; false leaves it to the dialog.
bool PaintFontSample(HWND dialog) {
    wchar_t sample[FontSampleCapacity]{};
    const int length = GetDlgItemTextW(dialog, FontSampleId, sample, FontSampleCapacity);
    LOGFONTW chosen{};
    if (length <= 0 || !SendMessageW(dialog, WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(&chosen)))
        return false;
    const Tessera::Win32::FontHandle font(CreateFontIndirectW(&chosen));
    HWND sampleControl = GetDlgItem(dialog, FontSampleId);
    if (!font || sampleControl == nullptr)
        return false;
    RECT area{};
    GetWindowRect(sampleControl, &area);
    // Treats the rectangle as two points and moves both from screen to dialog coordinates, in
    // which the painting works.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&area), 2);
    const LRESULT selection = SendDlgItemMessageW(dialog, FontColourComboId, CB_GETCURSEL, 0, 0);
    // The colour combo box keeps the colour value of an entry as its item data.
    const auto colour =
        static_cast<COLORREF>(SendDlgItemMessageW(dialog, FontColourComboId, CB_GETITEMDATA, selection, 0));
    // Starts after the tests that return false. Beginning to paint validates the window, so a
    // dialog told to paint itself afterwards would find nothing left to do.
    const Tessera::Win32::PaintSession paint(dialog);
    if (!paint)
        return true;
    const Tessera::Win32::ScopedSelection selected(paint.Get(), font.Get());
    SetBkMode(paint.Get(), TRANSPARENT);
    SetTextColor(paint.Get(), colour);
    FillRect(paint.Get(), &area, Brush(DarkBrush::Control));
    DrawTextW(paint.Get(), sample, length, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    return true;
}

// Where the font dialog's colour swatch lies in an item of its colour combo box: kept as drawn.
struct KeptSwatch {
    bool any = false;
    int lastRow = 0;
    int lastColumn = 0;
};

// Returns an empty record for items other than those of the font dialog's colour combo box, and
// their pixels are then all remapped.
KeptSwatch SwatchOf(HWND dialog, const DRAWITEMSTRUCT &item, int height) {
    if (item.CtlType != ODT_COMBOBOX || item.CtlID != FontColourComboId)
        return {};
    const int margin = (item.itemState & ODS_COMBOBOXEDIT) != 0 ? 5 : 3;
    // The swatch starts at row and column 1. At 96 DPI an item 16 high keeps rows 1 to 14; its
    // last column is 28 + 3 - 1 = 30 in the list and 28 + 5 - 1 = 32 in the closed box.
    return {.any = true,
            .lastRow = height - 2,
            .lastColumn = MulDiv(ColourSwatchWidth, Tessera::Win32::GetWindowDpi(dialog), 96) + margin - 1};
}

// The system draws the item light into a buffer; its pixels are then turned dark.
bool DrawDarkItem(HWND dialog, WPARAM wParam, const DRAWITEMSTRUCT &item) {
    BP_PAINTPARAMS params{};
    params.cbSize = sizeof(params);
    params.dwFlags = BPPF_NOCLIP;
    HDC buffer = nullptr;
    // The top-down format puts the item's top row first in memory, which the row loop below counts
    // on.
    HPAINTBUFFER paint = BeginBufferedPaint(item.hDC, &item.rcItem, BPBF_TOPDOWNDIB, &params, &buffer);
    if (paint == nullptr)
        return false;
    RGBQUAD *bits = nullptr;
    int rowWidth = 0;
    if (FAILED(GetBufferedPaintBits(paint, &bits, &rowWidth)) || bits == nullptr) {
        // FALSE throws the buffer away without copying it, so the item is untouched when the
        // system draws it instead.
        EndBufferedPaint(paint, FALSE);
        return false;
    }
    DRAWITEMSTRUCT light = item;
    // The buffer holds nothing of the item yet, so a request to update just the selection or focus
    // has to become a full drawing.
    light.itemAction = ODA_DRAWENTIRE;
    light.hDC = buffer;
    {
        // The buffer's device context does not start with the item's font, so that is selected for
        // the drawing. The inner scope puts the old font back before the buffer is ended.
        const Tessera::Win32::ScopedSelection font(buffer, GetCurrentObject(item.hDC, OBJ_FONT));
        FillRect(buffer, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
        // Passes the copy on to the dialog's own drawing behind this subclass, so the request does
        // not come back here.
        DefSubclassProc(dialog, WM_DRAWITEM, wParam, reinterpret_cast<LPARAM>(&light));
    }
    // GDI may still hold drawing calls in its batch; they must reach the bitmap before its pixels
    // are read directly.
    GdiFlush();
    const DarkItemRemap remap = MakeDarkItemRemap((item.itemState & ODS_DISABLED) != 0);
    const int height = item.rcItem.bottom - item.rcItem.top;
    const KeptSwatch swatch = SwatchOf(dialog, item, height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < rowWidth; ++column) {
            // rowWidth counts pixels, not bytes, and can be larger than the item's width, so it
            // and not the width gives the start of a row.
            RGBQUAD &pixel = bits[static_cast<std::size_t>(row) * rowWidth + column];
            const bool inSwatch = swatch.any && row >= 1 && row <= swatch.lastRow && column >= 1 &&
                                  column <= swatch.lastColumn && pixel.rgbReserved == 0;
            if (!inSwatch)
                RemapDarkItemPixel(pixel, remap);
        }
    }
    // DrawsItemItself turns away selected combo box items and those in a focused list, so this
    // marks a selection in a list without the focus. Drawn after the remapping, the frame keeps
    // the system's highlight colour.
    if ((item.itemState & ODS_SELECTED) != 0)
        FrameRect(buffer, &item.rcItem, GetSysColorBrush(COLOR_HIGHLIGHT));
    // TRUE copies the finished buffer to the item. If that fails, the false answer lets the system
    // draw it.
    return SUCCEEDED(EndBufferedPaint(paint, TRUE));
}

bool DrawsItemItself(const DRAWITEMSTRUCT &item) {
    // A selected item keeps the system's highlight where the user looks at it.
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    if (selected && (item.CtlType == ODT_COMBOBOX || GetFocus() == item.hwndItem))
        return false;
    // The remapping assumes the system drew black on white.
    return GetSysColor(COLOR_WINDOW) == White;
}

} // namespace

// Builds a reversed brightness scale: white (255) becomes 67, and black (0) becomes 67 + ((128 +
// 255 * 155) >> 8) = 221, or 138 for a disabled item with step 71. Adding 128 before the shift
// rounds to the nearest level, and the results stay within a byte.
DarkItemRemap MakeDarkItemRemap(bool disabled) {
    DarkItemRemap remap{};
    const int step = disabled ? 71 : 155;
    for (int i = 0; i < 256; ++i)
        remap.levels[255 - i] = static_cast<BYTE>(67 + ((128 + i * step) >> 8));
    return remap;
}

// The reserved byte serves as alpha. Plain GDI drawing leaves it 0, and such pixels go through the
// table; opaque pixels of 255 stay as drawn, and those between are darkened.
void RemapDarkItemPixel(RGBQUAD &pixel, const DarkItemRemap &remap) {
    if (pixel.rgbReserved == 0) {
        pixel.rgbBlue = remap.levels[pixel.rgbBlue];
        pixel.rgbGreen = remap.levels[pixel.rgbGreen];
        pixel.rgbRed = remap.levels[pixel.rgbRed];
        return;
    }
    if (pixel.rgbReserved == 255)
        return;
    // The more transparent the pixel, the more it darkens. An alpha of 128 gives (127 * 188) >> 8
    // = 93, so a channel of 200 becomes 107, while one of 50 stops at 0.
    const int darken = ((255 - pixel.rgbReserved) * TranslucentDarkening) >> 8;
    const auto lower = [darken](BYTE &channel) { channel = static_cast<BYTE>(std::max(0, channel - darken)); };
    lower(pixel.rgbBlue);
    lower(pixel.rgbGreen);
    lower(pixel.rgbRed);
}

LRESULT CALLBACK DarkDialogSubclassProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR data) {
    // Comes before the dark mode test, so the subclass also leaves a dialog that is destroyed in
    // light mode.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(dialog, DarkDialogSubclassProc, id);
        return DefSubclassProc(dialog, message, wParam, lParam);
    }
    if (!Process().DarkModeActive())
        return DefSubclassProc(dialog, message, wParam, lParam);
    const auto kind = static_cast<DialogKind>(data);
    const auto dc = reinterpret_cast<HDC>(wParam);
    switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return ColouredBy(dc, DarkColour::Text, DarkColour::Control, DarkBrush::Control);
    case WM_CTLCOLORDLG:
        return ColouredBy(dc, DarkColour::Text, DarkColour::Band, DarkBrush::Band);
    case WM_CTLCOLORSTATIC:
        return StaticColours(dialog, kind, wParam, lParam);
    case WM_PRINTCLIENT:
        return 1;
    case WM_PAINT:
        if (kind == DialogKind::CentredSnapping) {
            PaintMessageBox(dialog);
            return 0;
        }
        if (kind == DialogKind::Font && PaintFontSample(dialog))
            return 0;
        break;
    case WM_DRAWITEM: {
        const auto *item = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        // The order matters: DrawDarkItem draws, so it runs after the kind and the item have
        // passed. If it fails, the break hands the item to the system.
        if ((kind == DialogKind::CustomizeToolbar || kind == DialogKind::Font) && item != nullptr &&
            DrawsItemItself(*item) && DrawDarkItem(dialog, wParam, *item))
            return TRUE;
        break;
    }
    default:
        break;
    }
    return DefSubclassProc(dialog, message, wParam, lParam);
}

void InstallDarkDialogPainting(HWND dialog, DialogKind kind) {
    // The kind given first stays. Installing again would overwrite it, and a message box or font
    // dialog met later by the theming pass would lose its special painting.
    if (!HasDarkDialogPainting(dialog))
        SetWindowSubclass(dialog, DarkDialogSubclassProc, DarkDialogSubclassId, static_cast<DWORD_PTR>(kind));
}

bool HasDarkDialogPainting(HWND dialog) {
    DWORD_PTR kind = 0;
    return FindWindowSubclass(dialog, DarkDialogSubclassProc, DarkDialogSubclassId, &kind);
}

} // namespace Korvelin::App
