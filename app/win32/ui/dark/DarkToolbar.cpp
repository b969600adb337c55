// The toolbar's and the rebar's dark custom draw.
#include "app/win32/base/dark/DarkPalette.h"
#include "app/win32/ui/dark/DarkBars.h"

#include "app/win32/base/AppProcess.h"
#include "win32/platform/Dpi.h"

namespace Korvelin::App {

namespace {

inline constexpr int Windows11Corner = 5;
inline constexpr wchar_t DropDownArrow[] = L"\u23F7";

// What the drawing needs to know of one button. index is its position in the toolbar and stays
// negative for a command the toolbar does not have.
struct ButtonLook {
    int index = -1;
    BYTE style = 0;
    bool image = false;
};

// Custom draw names a button by its command, while the drop-down rectangle is asked for by index;
// this one message gives the index along with style and image.
ButtonLook LookOf(HWND toolbar, UINT_PTR command) {
    ButtonLook look;
    TBBUTTONINFOW info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_IMAGE | TBIF_STYLE;
    look.index = static_cast<int>(
        SendMessageW(toolbar, TB_GETBUTTONINFOW, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&info)));
    look.style = info.fsStyle;
    look.image = info.iImage != I_IMAGENONE;
    return look;
}

// Leaves arrow untouched when the button is unknown or has no image, so callers must look at the
// answer before using it.
bool ArrowRect(HWND toolbar, const ButtonLook &look, RECT &arrow) {
    if (look.index < 0 || !look.image)
        return false;
    return SendMessageW(toolbar, TB_GETITEMDROPDOWNRECT, static_cast<WPARAM>(look.index),
                        reinterpret_cast<LPARAM>(&arrow)) != FALSE;
}

LRESULT ItemPrePaint(NMTBCUSTOMDRAW &draw) {
    const DarkPalette &palette = TheDarkPalette();
    HWND toolbar = draw.nmcd.hdr.hwndFrom;
    draw.hbrMonoDither = palette.Brush(DarkBrush::Background);
    draw.hbrLines = palette.lineBrush.Get();
    draw.hpenLines = palette.linePen.Get();
    draw.clrText = DarkColour::ButtonText;
    draw.clrTextHighlight = DarkColour::Text;
    draw.clrBtnFace = DarkColour::Background;
    draw.clrBtnHighlight = DarkColour::Control;
    draw.clrHighlightHotTrack = DarkColour::Hot;
    draw.nStringBkMode = TRANSPARENT;
    draw.nHLStringBkMode = TRANSPARENT;

    const ButtonLook look = LookOf(toolbar, draw.nmcd.dwItemSpec);
    RECT arrow{};
    // The button's rectangle is cut at the arrow's left edge, so that the two halves are drawn as
    // separate shapes. The post-paint stage is asked for only here, as it draws nothing but the
    // arrow.
    const bool dropDown = (look.style & BTNS_DROPDOWN) != 0 && ArrowRect(toolbar, look, arrow);
    if (dropDown)
        draw.nmcd.rc.right = arrow.left;
    LRESULT result = TBCDRF_USECDCOLORS;
    if (draw.nmcd.uItemState & CDIS_SELECTED)
        result |= TBCDRF_NOBACKGROUND;
    if (dropDown)
        result |= CDRF_NOTIFYPOSTPAINT;

    const bool hot = (draw.nmcd.uItemState & CDIS_HOT) != 0;
    const bool checked = (draw.nmcd.uItemState & CDIS_CHECKED) != 0;
    if (!hot && !checked)
        return result;
    // Clearing the bits in the caller's structure keeps the toolbar from drawing its own light
    // highlight over this one. Hot wins over checked: a button that is both gets the hot pen and
    // brush and loses both bits, while one only checked gets the line pen and the Control brush.
    draw.nmcd.uItemState &= ~(hot ? (CDIS_HOT | CDIS_CHECKED) : CDIS_CHECKED);
    HPEN pen = hot ? palette.hotPen.Get() : palette.linePen.Get();
    HBRUSH brush = palette.Brush(hot ? DarkBrush::Hot : DarkBrush::Control);
    if (!look.image) {
        FillRect(draw.nmcd.hdc, &draw.nmcd.rc, brush);
        return result;
    }
    // A corner of 0 gives square edges, used where the Windows 11 flag is not set.
    const int corner = (Process().darkModeFlags & DarkModeBit::Windows11) != 0 ? Windows11Corner : 0;
    DrawRoundRect(draw.nmcd.hdc, draw.nmcd.rc, pen, brush, corner, corner);
    if (dropDown)
        DrawRoundRect(draw.nmcd.hdc, arrow, pen, brush, corner, corner);
    return result;
}

// The drop-down arrow drawn light over the button's arrow part.
void ItemPostPaint(const NMTBCUSTOMDRAW &draw) {
    HWND toolbar = draw.nmcd.hdr.hwndFrom;
    const ButtonLook look = LookOf(toolbar, draw.nmcd.dwItemSpec);
    RECT arrow{};
    if (!ArrowRect(toolbar, look, arrow))
        return;
    arrow.left += 1;
    // The distance is 3 pixels at 96 DPI and scales with the window: at 192 DPI it is 6.
    arrow.bottom -= MulDiv(3, Tessera::Win32::GetWindowDpi(toolbar), 96);
    HDC dc = draw.nmcd.hdc;
    auto font = reinterpret_cast<HFONT>(SendMessageW(toolbar, WM_GETFONT, 0, 0));
    const Tessera::Win32::ScopedSelection fontSelected(dc, font);
    // The device context belongs to the toolbar's own painting, so the mode and colour are put
    // back for the buttons drawn after this one.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, DarkColour::Text);
    DrawTextW(dc, DropDownArrow, -1, &arrow, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

} // namespace

LRESULT DrawDarkToolbarItem(NMTBCUSTOMDRAW &draw) {
    if (!DarkChrome())
        return 0;
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        FillRect(draw.nmcd.hdc, &draw.nmcd.rc, TheDarkPalette().Brush(DarkBrush::Background));
        // Without CDRF_NOTIFYITEMDRAW the toolbar would not send the item stages handled below.
        return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPREPAINT:
        return ItemPrePaint(draw);
    case CDDS_ITEMPOSTPAINT:
        ItemPostPaint(draw);
        return 0;
    default:
        return 0;
    }
}

LRESULT DrawDarkRebar(const NMCUSTOMDRAW &draw) {
    if (!DarkChrome() || draw.dwDrawStage != CDDS_PREPAINT)
        return 0;
    FillRect(draw.hdc, &draw.rc, TheDarkPalette().Brush(DarkBrush::Background));
    return CDRF_SKIPDEFAULT;
}

} // namespace Korvelin::App
