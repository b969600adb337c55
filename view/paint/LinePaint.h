// What every painter of one display line reads: the surface, the editor, the
// settings, the layout and where the sub-line stands.
#pragma once

#include <optional>

#include "document/TextDocument.h"
#include "view/paint/PaintColours.h"
#include "view/paint/TextView.h"

namespace Tessera::Internal::Display {

struct TextView::LinePaint {
    LinePaint(DrawSurface &surface_, ViewModel &model_, const ViewSettings &vs_, const LaidOutLine &layout_, Line line_,
              Line visibleLine_, double xStart_, RectangleD rcLine_, int subLine_)
        : surface(surface_), model(model_), vs(vs_), layout(layout_), line(line_), visibleLine(visibleLine_),
          xStart(xStart_), rcLine(rcLine_), subLine(subLine_) {}
    DrawSurface &surface;
    ViewModel &model;
    const ViewSettings &vs;
    const LaidOutLine &layout;
    Line line;
    Line visibleLine;
    double xStart;
    RectangleD rcLine;
    int subLine;
    Position lineStart = 0;
    LaidOutLine::Range lineRange; // visible part of the sub-line
    int wholeLineEnd = 0;         // the sub-line's end including the line end
    double subLineStartX = 0.0;
    std::optional<RgbaColour> background;

    TextDocument &Document() const { return model.Document(); }
    // The line's last sub-line, with its end in the characters the layout
    // holds (a long line's window may stop short of it, beyond what is drawn).
    bool LastSubLine() const noexcept {
        return subLine == layout.subLineCount - 1 && layout.HoldsOffset(layout.SubLineVisibleEnd(subLine, false));
    }
    const TextStyle &StyleAt(int offset) const { return vs.Style(layout.styles[offset]); }
    double Shift() const noexcept { return xStart - subLineStartX; }
};

} // namespace Tessera::Internal::Display
