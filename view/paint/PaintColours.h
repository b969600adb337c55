// The colour rules shared by the painters of a line: selection backgrounds and
// text colours by kind and focus, the background behind a character, the
// caret-line frame and the wrap-marker colour.
#pragma once

#include <optional>

#include "view/ViewModel.h"
#include "view/layout/LaidOutLine.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal {

// Opaque magenta-like marker of "no selection colour at all".
inline constexpr RgbaColour missingSelectionColour{0xF0FE00FFu};

RgbaColour SelectionBackgroundColour(const ViewModel &model, const ViewSettings &vs, int kind);
std::optional<RgbaColour> SelectionTextColour(const ViewModel &model, const ViewSettings &vs, int kind);
RgbaColour TextBackgroundColour(const ViewModel &model, const ViewSettings &vs, const LaidOutLine &layout,
                                std::optional<RgbaColour> lineBackground, int kind, bool hotspot, int style,
                                int offset);
// Whether the caret line's frame is drawn as part of the background.
bool CaretLineFrameOpaque(const ViewModel &model, const ViewSettings &vs, const LaidOutLine &layout);
RgbaColour WrapColour(const ViewSettings &vs);
// 1 when the character is shown selected by the main range, 0 when it is the
// character under the main block caret of curses mode.
int CursesSelectionKind(Position position, ViewModel &model, const ViewSettings &vs);
// The selection kind of a character for painting, with the curses correction.
int PaintedSelectionKind(Position position, ViewModel &model, const ViewSettings &vs);

} // namespace Tessera::Internal
