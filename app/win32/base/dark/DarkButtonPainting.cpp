/*
 * Paints check boxes, radio buttons and group boxes in dark colours through a window subclass
 * whose id is the button type. On a paint message the subclass procedure opens the button theme
 * and hands it to PaintButton, which draws a group box directly and takes a check box or radio
 * button through a look computed from type, enabled flag and button state. The state drawn last
 * lives in the subclass's reference data: the next paint compares it with the new state to choose
 * a fade, then stores the new one. While dark mode is off, messages go straight on to the next
 * procedure, so the subclass can stay on the button across mode switches.
 */
#include "app/win32/base/dark/DarkButtonPainting.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WindowSubclasses.h"
#include "app/win32/base/dark/DarkPalette.h"
#include "base/handles/BorrowedDc.h"
#include "base/handles/GdiHandles.h"

#include <vssym32.h>

#include <string>

namespace Korvelin::App {

namespace {

// The terminating null takes one place, so a longer text is cut to 259 characters.
constexpr int ButtonTextCapacity = 260;
// The gap between a glyph and its text, and the caption's inset in a group box frame.
constexpr int GlyphTextGap = 3;
constexpr int CaptionIndent = 7;
constexpr int CaptionPadding = 2;
constexpr LONG_PTR HorizontalAlignmentBits = 0x300; // BS_LEFT, BS_RIGHT, BS_CENTER
constexpr LONG_PTR VerticalAlignmentBits = 0xC00;   // BS_TOP, BS_BOTTOM, BS_VCENTER
constexpr LRESULT HotBit = 0x200;                   // BST_HOT

// A failed query counts as animation switched off, and the button is then drawn in one step.
bool ClientAnimation() {
    BOOL on = FALSE;
    return SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &on, 0) && on;
}

UINT UiState(HWND button) {
    return static_cast<UINT>(SendMessageW(button, WM_QUERYUISTATE, 0, 0));
}

// The theme's font for the part and state, else the button's own; deleted with the scope when made here.
class ButtonFont {
public:
    // When the theme names no font for the part, or creating it fails, made stays empty and the
    // button's own font is borrowed. That font belongs to others and must not be deleted here.
    ButtonFont(HWND button, HDC dc, HTHEME theme, int part, int state) {
        LOGFONTW logFont{};
        if (SUCCEEDED(GetThemeFont(theme, dc, part, state, TMT_FONT, &logFont)))
            made.Reset(CreateFontIndirectW(&logFont));
        font = made ? made.Get() : reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
    }
    HFONT Get() const { return font; }

private:
    Tessera::Win32::FontHandle made;
    HFONT font = nullptr;
};

std::wstring WindowText(HWND window) {
    wchar_t text[ButtonTextCapacity]{};
    const int length = GetWindowTextW(window, text, ButtonTextCapacity);
    return std::wstring(text, static_cast<std::size_t>(length > 0 ? length : 0));
}

DTTOPTS TextColourOptions(COLORREF colour) {
    DTTOPTS options{};
    options.dwSize = sizeof(options);
    options.dwFlags = DTT_TEXTCOLOR;
    options.crText = colour;
    return options;
}

bool IsGroupBox(UINT_PTR type) {
    return type == BS_GROUPBOX;
}

// Draws the control once for its present state, or one frame of a fade towards it. lastState is
// the theme state of the previous drawing, 0 before the first one.
void PaintButton(HWND button, HDC dc, HTHEME theme, UINT_PTR type, DWORD_PTR lastState) {
    if (IsGroupBox(type)) {
        DrawDarkGroupBox(button, dc, theme);
        return;
    }
    const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
    const LRESULT buttonState = SendMessageW(button, BM_GETSTATE, 0, 0);
    const bool enabled = IsWindowEnabled(button) != FALSE;
    const DarkButtonLook look = DarkCheckOrRadioLook(static_cast<UINT>(type), enabled, buttonState);
    const COLORREF text = enabled ? DarkColour::Text : DarkColour::DisabledText;
    const auto oldState = static_cast<int>(lastState);
    bool drawn = false;
    if (ClientAnimation()) {
        // A true answer means that a running fade has painted its next frame into dc. Drawing on
        // would cover that frame with the final look.
        if (BufferedPaintRenderAnimation(button, dc))
            return;
        BP_ANIMATIONPARAMS animation{};
        animation.cbSize = sizeof(animation);
        animation.style = BPAS_LINEAR;
        // On the first paint, or when the state is unchanged, the duration stays 0 and the new
        // look appears without a fade. A check box going from 1 (unchecked) to 5 (checked) asks
        // the theme how long that change takes.
        if (oldState != 0 && oldState != look.state) {
            DWORD duration = 0;
            GetThemeTransitionDuration(theme, look.part, oldState, look.state, TMT_TRANSITIONDURATIONS, &duration);
            animation.dwDuration = duration;
        }
        RECT client{};
        GetClientRect(button, &client);
        HDC from = nullptr;
        HDC to = nullptr;
        if (HANIMATIONBUFFER buffer =
                BeginBufferedAnimation(button, dc, &client, BPBF_COMPATIBLEBITMAP, nullptr, &animation, &from, &to)) {
            // The first buffer gets the old look and the second the new one; the system blends
            // between them. Before the first paint there is no old state, so both get the new one.
            if (from != nullptr)
                DrawDarkCheckOrRadio(button, from, theme, style, buttonState, look.part,
                                     oldState != 0 ? oldState : look.state, text);
            if (to != nullptr)
                DrawDarkCheckOrRadio(button, to, theme, style, buttonState, look.part, look.state, text);
            EndBufferedAnimation(buffer, TRUE);
            drawn = true;
        }
    }
    // Reached without a finished buffer when animation is off or the animation could not begin;
    // the control must still be painted, so it is drawn straight into dc.
    if (!drawn)
        DrawDarkCheckOrRadio(button, dc, theme, style, buttonState, look.part, look.state, text);
    // Setting a subclass again with the same procedure and id replaces its reference data and adds
    // no second entry. This is how the state reaches the next paint as lastState.
    if (look.state != oldState)
        SetWindowSubclass(button, DarkButtonSubclassProc, type, static_cast<DWORD_PTR>(look.state));
}

} // namespace

// Theme states come in groups of four, in the order normal, hot, pressed, disabled: 1 to 4
// unchecked, 5 to 8 checked, 9 to 12 mixed. Disabled wins over pressed, and pressed over hot. A
// checked box under the mouse gives 2 + 4 = 6, a disabled mixed one 4 + 8 = 12. Radio buttons have
// no mixed group, so that bit is ignored for them.
DarkButtonLook DarkCheckOrRadioLook(UINT type, bool enabled, LRESULT buttonState) {
    const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    int base = 1;
    if (!enabled)
        base = 4;
    else if ((buttonState & BST_PUSHED) != 0)
        base = 3;
    else if ((buttonState & HotBit) != 0)
        base = 2;
    int state = base;
    if ((buttonState & BST_CHECKED) != 0)
        state = base + 4;
    else if (!radio && (buttonState & BST_INDETERMINATE) != 0)
        state = base + 8;
    return {.part = radio ? BP_RADIOBUTTON : BP_CHECKBOX, .state = state};
}

void DrawDarkCheckOrRadio(HWND button, HDC dc, HTHEME theme, LONG_PTR style, LRESULT buttonState, int part, int state,
                          COLORREF textColour) {
    const ButtonFont font(button, dc, theme, part, state);
    const Tessera::Win32::ScopedSelection selected(dc, font.Get());
    const bool multiline = (style & BS_MULTILINE) != 0;
    DWORD flags = multiline ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
    if ((style & HorizontalAlignmentBits) != 0)
        flags |= DT_CENTER;
    if (multiline && (style & VerticalAlignmentBits) != 0)
        flags |= DT_VCENTER;
    const UINT uiState = UiState(button);
    if ((uiState & UISF_HIDEACCEL) != 0)
        flags |= DT_HIDEPREFIX;
    const std::wstring text = WindowText(button);
    RECT client{};
    GetClientRect(button, &client);
    SIZE glyph{};
    GetThemePartSize(theme, dc, part, state, nullptr, TS_DRAW, &glyph);
    RECT content = client;
    GetThemeBackgroundContentRect(theme, dc, part, state, &client, &content);
    RECT glyphRect{client.left, client.top, client.left + glyph.cx, client.top + glyph.cy};
    // Centres the glyph beside a single line of text: with a content height of 20 and a glyph of
    // 13 it moves down by 3. With wrapped text the glyph stays at the top.
    if (!multiline)
        OffsetRect(&glyphRect, 0, ((content.bottom - content.top) - glyph.cy) / 2);
    RECT textRect = content;
    textRect.left = glyphRect.right + GlyphTextGap;
    // The subclass procedure reports WM_ERASEBKGND as done without filling anything, so the
    // parent's background has to be drawn here, before glyph and text.
    DrawThemeParentBackground(button, dc, &client);
    DrawThemeBackground(theme, dc, part, state, &glyphRect, nullptr);
    DTTOPTS options = TextColourOptions(textColour);
    DrawThemeTextEx(theme, dc, part, state, text.c_str(), -1, flags, &textRect, &options);
    if ((buttonState & BST_FOCUS) != 0 && (uiState & UISF_HIDEFOCUS) == 0) {
        // The focus rectangle surrounds the text, not the whole control. A second call with the
        // calculate flags on copies of rectangle and options yields the text's extent without
        // drawing it again; the result is then widened by a pixel on both sides and at the bottom.
        RECT measured = textRect;
        DTTOPTS measuring = options;
        measuring.dwFlags |= DTT_CALCRECT;
        DrawThemeTextEx(theme, dc, part, state, text.c_str(), -1, flags | DT_CALCRECT, &measured, &measuring);
        InflateRect(&measured, 1, 0);
        measured.bottom += 1;
        DrawFocusRect(dc, &measured);
    }
}

// Draws the frame first and the caption last. The frame's top line runs through the middle of the
// caption, and clipping keeps the line out of the text.
void DrawDarkGroupBox(HWND button, HDC dc, HTHEME theme) {
    const bool enabled = IsWindowEnabled(button) != FALSE;
    const int state = enabled ? GBS_NORMAL : GBS_DISABLED;
    const ButtonFont font(button, dc, theme, BP_GROUPBOX, state);
    const Tessera::Win32::ScopedSelection selected(dc, font.Get());
    const std::wstring text = WindowText(button);
    RECT client{};
    GetClientRect(button, &client);
    RECT frame = client;
    frame.bottom -= 1;
    const DarkPalette &palette = TheDarkPalette();
    const auto drawFrame = [&](const RECT &content) {
        // With the content area clipped out, just the border strip can be painted, and the null
        // brush leaves the inside unfilled.
        ExcludeClipRect(dc, content.left, content.top, content.right, content.bottom);
        DrawRoundRect(dc, frame, palette.linePen.Get(), static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), 0, 0);
        // Removes the whole clip region, including the caption's exclusion made before the call.
        // Without this the caption text drawn afterwards would be clipped away.
        SelectClipRgn(dc, nullptr);
    };
    if (text.empty()) {
        SIZE letter{};
        // Without a caption, the height of a letter stands in for it, so the frame line lies about
        // where it would with a text.
        GetTextExtentPoint32W(dc, L"M", 1, &letter);
        frame.top += letter.cy / 2;
        RECT content = frame;
        GetThemeBackgroundContentRect(theme, dc, BP_GROUPBOX, state, &frame, &content);
        drawFrame(content);
        return;
    }
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    frame.top += extent.cy / 2;
    const bool centred = (GetWindowLongPtrW(button, GWL_STYLE) & HorizontalAlignmentBits) != 0;
    const int left = centred ? (client.right - client.left - extent.cx) / 2 : CaptionIndent;
    // The gap in the frame is wider than the text by the padding on both sides. A left-placed text
    // 60 wide gives a gap from 7 to 71; taking the padding off again below leaves 9 to 69, just
    // the text's width.
    RECT caption{left, client.top, left + extent.cx + 2 * CaptionPadding, client.top + extent.cy};
    RECT content = frame;
    GetThemeBackgroundContentRect(theme, dc, BP_GROUPBOX, state, &frame, &content);
    // Must come before drawFrame, which adds its own exclusion to this one and then clears both.
    ExcludeClipRect(dc, caption.left, caption.top, caption.right, caption.bottom);
    drawFrame(content);
    caption.left += CaptionPadding;
    caption.right -= CaptionPadding;
    DWORD flags = DT_SINGLELINE;
    if (centred)
        flags |= DT_CENTER;
    if (UiState(button) != 0)
        flags |= DT_HIDEPREFIX;
    DTTOPTS options = TextColourOptions(enabled ? DarkColour::Text : DarkColour::DisabledText);
    DrawThemeTextEx(theme, dc, BP_GROUPBOX, state, text.c_str(), -1, flags, &caption, &options);
}

LRESULT CALLBACK DarkButtonSubclassProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR type,
                                        DWORD_PTR lastState) {
    // Stands before the dark mode test so that the subclass is also removed from a window
    // destroyed in light mode.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(button, DarkButtonSubclassProc, type);
        return DefSubclassProc(button, message, wParam, lParam);
    }
    if (!Process().DarkModeActive())
        return DefSubclassProc(button, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
    case WM_SIZE:
        // A running fade holds buffers made for the old client size, so it is stopped when the
        // button is resized or destroyed.
        if (!IsGroupBox(type) && ClientAnimation())
            BufferedPaintStopAllAnimations(button);
        break;
    case WM_ENABLE:
        if (IsGroupBox(type)) {
            RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE);
            break;
        } else {
            // The button handles the change first; the repaint requested afterwards then shows the
            // new enabled look. A group box takes the other order, as its break leads to the same
            // default call below.
            const LRESULT result = DefSubclassProc(button, message, wParam, lParam);
            InvalidateRect(button, nullptr, FALSE);
            return result;
        }
    case WM_UPDATEUISTATE:
        // The high word names the interface flags that change. Focus rectangle and access key
        // underlines are part of this painting, so a change to either needs a repaint.
        if (!IsGroupBox(type) && (HIWORD(wParam) & (UISF_HIDEFOCUS | UISF_HIDEACCEL)) != 0)
            InvalidateRect(button, nullptr, FALSE);
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
        const Tessera::Win32::ThemeHandle theme(OpenThemeData(button, L"BUTTON"));
        // Without a theme there are no parts to draw with, and the button paints itself.
        if (!theme)
            break;
        // WM_PRINTCLIENT brings its device context in wParam, and a WM_PAINT sent with one is
        // treated alike. An ordinary WM_PAINT has 0 there and needs a paint session, which also
        // validates the window.
        if (wParam != 0) {
            PaintButton(button, reinterpret_cast<HDC>(wParam), theme.Get(), type, lastState);
        } else {
            const Tessera::Win32::PaintSession paint(button);
            if (paint)
                PaintButton(button, paint.Get(), theme.Get(), type, lastState);
        }
        return 0;
    }
    default:
        break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

void InstallDarkButtonPainting(HWND button, UINT type) {
    DWORD_PTR drawn = 0;
    // Setting the subclass again would reset the stored state to 0 and lose the next fade, so a
    // button that already carries it is left alone.
    if (!FindWindowSubclass(button, DarkButtonSubclassProc, type, &drawn))
        SetWindowSubclass(button, DarkButtonSubclassProc, type, 0);
}

} // namespace Korvelin::App
