// How every dialog of the program is loaded, placed and run: templates get the
// system's message font, dialogs are centred on their owner inside its monitor,
// and resizable dialogs move their controls and remember their size.
#pragma once

#include "app/core/settings/WindowPosition.h"
#include "app/win32/base/DialogKind.h"

#include <windows.h>

#include <memory>
#include <span>
#include <string>

namespace Korvelin::App {

// A heap copy of a dialog template, freed when it goes out of scope.
struct DialogTemplateFree {
    void operator()(void *block) const noexcept;
};
using DialogTemplate = std::unique_ptr<void, DialogTemplateFree>;

// The template `id` of `module` with the message font, or null when the resource is missing.
DialogTemplate LoadDialogTemplate(UINT id, HINSTANCE module);

// Runs dialog `id` modally with the message font; returns DialogBoxIndirectParamW's result (-1 when missing).
INT_PTR DialogBoxWithMessageFont(HINSTANCE module, UINT id, HWND owner, DLGPROC procedure, LPARAM parameter);

// Called by every dialog procedure at WM_INITDIALOG.
void PrepareDialog(HWND dialog, DialogKind kind);

// Centres `window` on `owner`, kept inside the work area of the owner's monitor.
void CenterWindowOnOwner(HWND window, HWND owner);

// Moves `window` to its parent's top-left corner plus (dx, dy), kept inside
// the work area of the parent's monitor (a remembered dialog position).
void PlaceWindowAtParentOffset(HWND window, int dx, int dy);

// The point size and face name a template gets: the system's message font.
struct MessageFont {
    WORD pointSize = 0;
    std::wstring face; // at most 31 characters
};
// False when the system's font metrics cannot be read (templates then keep their font).
bool GetMessageFont(MessageFont &font);

// Writes the font into a template with DS_SETFONT (either layout) held in a
// block of `capacity` bytes whose first `size` bytes are the template, moving
// the items so that they stay DWORD-aligned; false when it does not fit.
bool SetTemplateFont(BYTE *block, DWORD size, DWORD capacity, const MessageFont &font);

// What a resizable dialog does with one control when the dialog changes size:
// a control id in the low 16 bits and these bits.
namespace ResizeRule {
inline constexpr DWORD IdMask = 0xFFFF;
inline constexpr DWORD MoveRight = 1u << 16; // by the width change
inline constexpr DWORD MoveDown = 1u << 17;  // by the height change
inline constexpr DWORD MoveDownByUpperShare = 2u << 17;
inline constexpr DWORD VerticalMoveMask = 3u << 17;
inline constexpr DWORD Widen = 1u << 20;                // by the width change
inline constexpr DWORD Heighten = 1u << 21;             // by the height change
inline constexpr DWORD HeightenByUpperShare = 2u << 21; // the upper control of a split
inline constexpr DWORD HeightenByRest = 3u << 21;       // the lower control of a split
inline constexpr DWORD HeightMask = 3u << 21;
inline constexpr DWORD Invalidate = 1u << 24;
inline constexpr DWORD AutoSizeListColumn = 1u << 25; // a list view whose column 0 follows its width
} // namespace ResizeRule

// A dialog dimension that is not remembered (and so cannot change).
inline constexpr WindowKey FixedDialogSize = WindowKey::Count;

// Two controls above each other that share the height change by a percentage.
struct DialogSplit {
    int upperId = 0;
    int lowerId = 0;
    int percent = 0;
};

// Makes a dialog resizable at WM_INITDIALOG. rules[0] is the dialog's size
// grip; the remembered size (window-position keys in dialog units, 0 = the
// template's size) is applied at once and stored back when the dialog closes.
void InitResizableDialog(HWND dialog, WindowKey widthKey, WindowKey heightKey, std::span<const DWORD> rules,
                         DialogSplit split = {});

// Gives a dialog's edit control the program's keyboard behaviour: Enter is OK
// and Escape closes (unless Shift makes them text in a multi-line edit), Tab
// moves on, Ctrl+A selects all, Ctrl+Backspace deletes the previous word, and
// text set by the program notifies like typed text.
void SubclassDialogEdit(HWND dialog, int controlId);

} // namespace Korvelin::App
