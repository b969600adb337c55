// Paints the margins left of the text for the visible display lines: line
// numbers, marker symbols, the folding symbols derived from fold levels,
// margin text and the wrap marker of continued lines. Owns the checkerboard
// patterns of the folding margin and the fold block highlighted around the
// caret.
#pragma once

#include <functional>
#include <memory>

#include "document/lines/FoldBlockLines.h"
#include "view/ViewModel.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal {

// The fold block around the caret that folding symbols highlight.
struct FoldBlockHighlight {
    bool enabled = false;
    FoldBlockLines lines;
};

class MarginPainter {
public:
    using WrapMarkerDrawer = std::function<void(DrawSurface &, RectangleD, bool endFlag, RgbaColour)>;

    MarginPainter() = default;
    MarginPainter(const MarginPainter &) = delete;
    MarginPainter &operator=(const MarginPainter &) = delete;

    void DropPixmaps();
    void RefreshPixmaps(DrawSurface &surface, const ViewSettings &vs);
    void PaintMargins(DrawSurface &surface, Line topLine, RectangleD area, RectangleD marginRectangle, ViewModel &model,
                      const ViewSettings &vs);
    void PaintOneMargin(DrawSurface &surface, RectangleD area, RectangleD rc, const MarginRecord &margin,
                        ViewModel &model, const ViewSettings &vs);

    std::unique_ptr<DrawSurface> marginBuffer;
    std::unique_ptr<DrawSurface> pattern;
    std::unique_ptr<DrawSurface> offsetPattern;
    FoldBlockHighlight highlight;
    int wrapMarkerPadding = 3;
    WrapMarkerDrawer customWrapMarkerDrawer;
};

} // namespace Tessera::Internal
