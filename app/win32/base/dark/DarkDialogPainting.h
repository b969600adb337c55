// The dark painting of a dialog: its background, static texts, links, edits
// and list boxes, the message box's band, the owner-drawn lists of the
// toolbar's customise dialog and the font dialog, and the font dialog's
// sample. It checks the dark flag on every message, so a dialog subclassed
// once follows later switches.
#pragma once

#include "app/win32/base/DialogKind.h"

#include <windows.h>

namespace Korvelin::App {

// Subclasses a dialog with the painting below (reference data: its kind); a
// dialog that has it already keeps it.
void InstallDarkDialogPainting(HWND dialog, DialogKind kind);
bool HasDarkDialogPainting(HWND dialog);

LRESULT CALLBACK DarkDialogSubclassProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR kind);

// The look of an owner-drawn item drawn light by the system, turned dark: the
// 256 grey levels of GDI's pixels mapped from white to 67 and from black to
// 221 (enabled) or 138 (disabled).
struct DarkItemRemap {
    BYTE levels[256];
};
DarkItemRemap MakeDarkItemRemap(bool disabled);

// One pixel of the buffer (blue, green, red, alpha): opaque pixels drawn with
// alpha stay, GDI's (alpha 0) take the remapped level, translucent ones darken.
void RemapDarkItemPixel(RGBQUAD &pixel, const DarkItemRemap &remap);

} // namespace Korvelin::App
