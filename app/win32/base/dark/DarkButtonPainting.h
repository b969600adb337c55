// The dark painting of check boxes, radio buttons and group boxes, which the
// system's dark theme classes leave light: the theme's glyphs with light
// text, state changes faded by the system's buffered animation. It checks
// the dark flag on every message.
#pragma once

#include <windows.h>

#include <uxtheme.h>

namespace Korvelin::App {

// Subclasses a check box, radio button or group box (type: its style & 0xF).
void InstallDarkButtonPainting(HWND button, UINT type);

// Subclass id: the button type; reference data: the theme state drawn last (0 before the first paint).
LRESULT CALLBACK DarkButtonSubclassProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR type,
                                        DWORD_PTR lastState);

// The theme part and state of a check box or radio button of the given type
// for its enabled flag and BM_GETSTATE's bits.
struct DarkButtonLook {
    int part = 0;
    int state = 0;
};
DarkButtonLook DarkCheckOrRadioLook(UINT type, bool enabled, LRESULT buttonState);

void DrawDarkCheckOrRadio(HWND button, HDC dc, HTHEME theme, LONG_PTR style, LRESULT buttonState, int part, int state,
                          COLORREF textColour);
void DrawDarkGroupBox(HWND button, HDC dc, HTHEME theme);

} // namespace Korvelin::App
