// What the editor core needs from the view and drawing layer: metrics of the
// view settings, the layout and width caches, the per-line tab stops, the
// character representations and the pixmaps of the text view and margin
// painter. The view layer implements it; the core owns one instance.
#pragma once

#include "document/Positions.h"
#include "editor/services/Geometry.h"

namespace Tessera::Internal {

class ViewServices {
public:
    virtual ~ViewServices() = default;

    // View settings: metrics computed by the last refresh.
    virtual int LineHeight() const = 0;
    // Total width of the left margin columns (without the left text margin).
    virtual int LeftMarginsWidth() const = 0;
    virtual int LeftTextMargin() const = 0;
    virtual int RightTextMargin() const = 0;
    virtual double SpaceWidth() const = 0;
    virtual int MarkerHeight() const = 0;
    // Either derived marker mask (markers in no margin; background markers
    // in a margin) is non-zero: margin redraws then cover the whole width.
    virtual bool MarkersNeedWholeWidth() const = 0;
    // Index of the margin column under x, or -1.
    virtual int MarginAtX(double x) const = 0;
    virtual bool MarginIsClickSensitive(int margin) const = 0;
    // What the mouse handling asks of the styles, margins and indicators;
    // a view without these features keeps the defaults.
    virtual bool StyleIsHotspot(int /*style*/) const { return false; }
    virtual bool MarginIsFold(int /*margin*/) const { return false; }
    virtual int MarginCursor(int /*margin*/) const { return 7; }
    virtual bool HasHoverIndicators() const { return false; }
    virtual bool IndicatorHasHoverStyle(int /*indicator*/) const { return false; }
    virtual int WrapMode() const = 0;
    virtual bool AnnotationsVisible() const = 0;
    virtual bool LineEndNotesVisible() const = 0;
    virtual bool HasProtectedStyles() const = 0;
    virtual bool StyleIsProtected(int style) const = 0;
    virtual bool FoldBlockHighlight() const = 0;
    virtual void ReleaseAllExtendedStyles() = 0;
    virtual void SetTechnology(int technology) = 0;

    // Text view.
    virtual bool DrawsInMultiplePhases() const = 0;
    virtual int LineOverlap() const = 0;
    virtual void LinesInsertedOrRemoved(Line line, Line count) = 0;
    virtual void ClearAllTabStops() = 0;
    // Drops the pixmaps of the text view and of the margin painter.
    virtual void DropPixmaps() = 0;

    // Layout cache: 2 lines must be re-wrapped, 1 text changed, 0 all.
    virtual void InvalidateLayouts(int validity) = 0;
    virtual void ReleaseAllLayouts() = 0;
    virtual void ClearWidthCache() = 0;

    // Character representations of the editor model.
    virtual void SetRepresentationDefaults(int codePage) = 0;
};

} // namespace Tessera::Internal
