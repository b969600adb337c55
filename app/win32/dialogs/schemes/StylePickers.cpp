/*
 * Opens the system's font and colour dialogs for a style and turns the results into forms the
 * scheme code uses. PickStyleFont translates a style text to a LOGFONT and the chosen font back to
 * a style text; PickColor passes a colour through and shares the engine's custom colours. Both
 * keep a DialogThemeHook alive just around the system call.
 */
#include "app/win32/dialogs/schemes/StylePickers.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/base/DialogKind.h"
#include "app/win32/base/DialogThemeHook.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/WideText.h"
#include "schemes/customize/StyleFontChoice.h"

#include <commdlg.h>

#include <algorithm>
#include <array>

namespace Korvelin::App {

namespace {

// A size in hundredths of a point becomes pixels by size * dpi / 7200, as an inch has 72 points:
// 10 points at 96 dpi is 1000 * 96 / 7200, rounded to 13.
constexpr int PointsPerInchHundredths = 7200;

// The cast holds as long as both enumerations give the same kinds the same numbers.
HookedDialogKind HookKind(DialogKind kind) {
    return static_cast<HookedDialogKind>(kind);
}

} // namespace

// The text is replaced only when this returns true. The text colour is shown in the dialog but not
// read back.
bool PickStyleFont(HWND owner, std::wstring &text, std::size_t capacity, bool resolving,
                   const Schemes::SchemeEngine &engine) {
    const Schemes::StyleFontRequest request = Schemes::FontRequestFromStyle(ToU16(text), engine.fonts, resolving);
    LOGFONTW font{};
    // A longer face name is cut to 31 units; the zeroed structure supplies the end mark.
    const std::size_t faceUnits = std::min<std::size_t>(request.face.size(), LF_FACESIZE - 1);
    std::copy_n(request.face.begin(), faceUnits, font.lfFaceName);
    if (request.charset)
        font.lfCharSet = static_cast<BYTE>(*request.charset);
    // A negative height asks for the character height, without the internal leading.
    font.lfHeight = -MulDiv(request.sizeHundredths, TheMainWindow().Dpi(), PointsPerInchHundredths);
    font.lfWeight = request.weight;
    font.lfItalic = request.italic;
    font.lfUnderline = request.underline;
    font.lfStrikeOut = request.strike;

    CHOOSEFONTW choose{};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = owner;
    choose.lpLogFont = &font;
    choose.rgbColors = request.fore.value_or(0);
    choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_NOVERTFONTS;
    // The sign bit means Shift is held down, which limits the list to fixed-pitch fonts.
    if (GetKeyState(VK_SHIFT) < 0)
        choose.Flags |= CF_FIXEDPITCHONLY;
    {
        const DialogThemeHook hook(HookKind(DialogKind::Font));
        if (!ChooseFontW(&choose))
            return false;
    }
    // The dialog can end with OK and no face chosen; the text stays as it was.
    if (font.lfFaceName[0] == L'\0')
        return false;
    // The dialog reports tenths of a point, while the request used hundredths: 10 points goes in
    // as 1000 and comes out as 100.
    const Schemes::ChosenFont chosen{
        .face = ToU16(font.lfFaceName),
        .charset = font.lfCharSet,
        .sizeTenths = choose.iPointSize,
        .weight = static_cast<int>(font.lfWeight),
        .italic = (choose.nFontType & ITALIC_FONTTYPE) != 0,
        .underline = font.lfUnderline != 0,
        .strike = font.lfStrikeOut != 0,
    };
    text = ToWide(
        Schemes::StyleTextWithFont(ToU16(text), chosen, resolving, static_cast<int>(Process().ansiCharset), capacity));
    return true;
}

// Cancel returns the initial colour, so callers cannot tell it from choosing that colour again.
COLORREF PickColor(HWND owner, COLORREF initial, Schemes::SchemeEngine &engine) {
    std::array<COLORREF, Schemes::CustomColourCount> custom{};
    std::copy(engine.customColours.begin(), engine.customColours.end(), custom.begin());
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = owner;
    choose.rgbResult = initial;
    choose.lpCustColors = custom.data();
    choose.Flags = CC_RGBINIT | CC_FULLOPEN | CC_SOLIDCOLOR;
    bool chosen = false;
    {
        const DialogThemeHook hook(HookKind(DialogKind::Colour));
        chosen = ChooseColorW(&choose) != FALSE;
    }
    // The dialog edits the custom colours in place, kept even when it is cancelled.
    std::copy(custom.begin(), custom.end(), engine.customColours.begin());
    return chosen ? choose.rgbResult : initial;
}

} // namespace Korvelin::App
