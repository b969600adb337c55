// What the editor core needs from the view and drawing layer: metrics of the
// view settings, the layout and width caches, the per-line tab stops, the
// character representations and the pixmaps of the text view and margin
// painter. The view layer implements it; the core owns one instance.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "document/StrongIndex.h"
#include "document/basics/Positions.h"
#include "document/lines/FoldBlockLines.h"
#include "editor/selection/VirtualPosition.h"
#include "editor/services/Geometry.h"
#include "editor/services/ViewMessage.h"
#include "platform/OsServices.h"

namespace Tessera::Internal {

class DrawSurface;
class EditorModel;
class PlatformFont;

// A style's realised font and the measurements the popups size their rows
// with; no font until the view has realised its fonts.
struct StyleFontFacts {
    std::shared_ptr<PlatformFont> font;
    double ascent = 0.0;
    double descent = 0.0;
    double averageCharWidth = 0.0;
};

// A wrap worker's private layout, kept between the lines it lays out.
class WrapScratch {
public:
    virtual ~WrapScratch() = default;
};

// What laying out one line for wrapping gave.
struct WrapLineOutcome {
    int bytes = 0;
    Line subLines = 1;
    // False when the layout timer stopped a long line before its end.
    bool complete = true;
    // The width of the part of the line measured so far, in pixels.
    int width = 0;
};

// How far laying out a long line on the UI thread goes in one call: up to
// the caret and its first sub-lines (those a window shows) at once, then,
// in a slice, on while the layout timer lasts, measuring no further than
// stopAt (an offset in the line, -1 for its end: the text styled so far).
struct WrapReach {
    int caretOffset = 0;
    Line subLinesShown = 0;
    Position stopAt = -1;
    bool slice = false;
};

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
    // The fold block the margin highlights around the caret, for the editor
    // to follow the caret with; null while the highlight is off.
    virtual FoldBlockLines *HighlightedFoldBlock() { return nullptr; }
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

    // An element colour 0xAABBGGRR the container set (elements 0-3 colour
    // the completion list); nullopt leaves the part to the system colour.
    virtual std::optional<std::uint32_t> ElementColour(int) const { return std::nullopt; }
    // The font of a style, for the call tip and the completion list.
    virtual StyleFontFacts StyleFont(int) const { return {}; }

    // Messages of the style, appearance, margin, marker and indicator
    // families: false when the view does not answer the message.
    virtual bool HandleViewMessage(const ViewMessage &, ViewMessageReply &) { return false; }

    // ---- Measuring, wrapping, painting and coordinates. A view without
    // real layout (a test stand-in) keeps these defaults: no surface, so
    // the editor neither wraps nor paints. ----

    // The editor whose model the view reads; called once by the editor.
    virtual void AttachModel(EditorModel &) {}
    // A surface for measuring in the window, of a drawing technology; null
    // without a window. Shared, so that the editor, which never sees the
    // surface's definition, can release it.
    virtual std::shared_ptr<DrawSurface> CreateMeasuringSurface(int /*technology*/) { return nullptr; }
    virtual bool SurfaceSupports(DrawSurface &, int /*feature*/) const { return false; }
    // Realises fonts and recomputes the metrics.
    virtual void RefreshSettings(DrawSurface &, int /*tabWidthInCharacters*/) {}
    virtual int TextStart() const { return LeftMarginsWidth() + LeftTextMargin(); }
    virtual double AverageCharWidth() const { return SpaceWidth(); }
    // The caret policy keeps a space width more room for a block caret.
    virtual bool CaretNeedsBlockSpace() const { return false; }
    virtual int TextWidth(DrawSurface &, int /*style*/, std::string_view text) const {
        return static_cast<int>(static_cast<double>(text.size()) * SpaceWidth() + 0.5);
    }

    // A wrapping pass: the cache query is taken at its start.
    virtual void BeginWrapPass(Line /*caretLine*/, Line /*topDocumentLine*/, Line /*linesOnScreen*/) {}
    virtual bool WrapPassKeepsLine(Line) const { return false; }
    // One line at a wrap width (0x7FFFFFF: not wrapped) on the UI thread through the layout cache.
    virtual WrapLineOutcome WrapLineOnUiThread(DrawSurface &, Line, int /*width*/, const WrapReach &) { return {}; }
    // Lines longer than this are laid out a window at a time, on the UI thread only.
    virtual Position WindowedLineBytes() const { return 0x7FFFFFFF; }
    // Editing, told to the layouts of long lines: text inserted or removed at
    // a position (linesAdded line ends with it), styles of a range changed.
    virtual void NoteTextChange(Position, Position /*removed*/, Position /*inserted*/, Line /*linesAdded*/) {}
    // Tells whether a long line's layout had to drop what it knew there.
    virtual bool NoteRestyle(Position, Position /*length*/) { return false; }
    // One line on a wrap worker: through the cache under the lock when the
    // cache keeps it, else in the worker's scratch layout.
    virtual WrapLineOutcome WrapLineOnWorker(DrawSurface &, Line, int /*width*/, Platform::ExclusiveLock &,
                                             std::unique_ptr<WrapScratch> &) {
        return {};
    }
    // One line on demand (after typing, annotation heights): sub-line count.
    virtual Line WrapLineOnDemand(DrawSurface &, Line, int /*width*/, int /*offsetNeeded*/) { return 1; }
    // Where each sub-line after the first starts, as offsets in the line,
    // when the line is laid out at a width outside the layout cache.
    virtual std::vector<Position> SubLineStartsAtWidth(DrawSurface &, Line, int /*width*/) { return {}; }

    // Painting.
    virtual bool DrawsOffScreen() const { return false; }
    virtual void AllocateGraphics(DrawSurface &, RectangleD /*client*/) {}
    // False when the margin painter's pattern has no device yet.
    virtual bool GraphicsReady() const { return true; }
    virtual void PaintMargins(DrawSurface &, DisplayLine /*topLine*/, RectangleD /*marginArea*/,
                              RectangleD /*update*/) {}
    virtual void PushClip(DrawSurface &, RectangleD) {}
    virtual void PopClip(DrawSurface &) {}
    virtual void PaintRightTextMargin(DrawSurface &, RectangleD /*update*/, RectangleD /*client*/) {}
    virtual void PaintTextArea(DrawSurface &, RectangleD /*update*/, RectangleD /*client*/) {}
    virtual int WidestLineSeen() const { return 0; }
    virtual void ResetWidestLineSeen() {}
    // Whether the last paint drew a line whose layout is not measured to its end.
    virtual bool PaintedPartialLine() const { return false; }
    // Where what a long line shows ends, as an offset in it: of its sub-lines
    // those before subLineAfter (wrapping), else of its x up to xRight, as
    // far as its layout knows (-1: nothing known of the line).
    virtual Position LongLineShownEnd(Line, Line /*subLineAfter*/, double /*xRight*/) const { return -1; }
    // The sub-line of a long line an offset in it lies in, as far as its
    // layout knows (-1: nothing known of the line).
    virtual Line LongLineSubLineOf(Line, Position /*offset*/) const { return -1; }

    // Coordinates (client pixels) of positions on the same layouts as painting.
    virtual PointD PointOfPosition(DrawSurface *, VirtualPosition, DisplayLine /*topLine*/, int /*endChoice*/,
                                   RectangleD /*textArea*/) {
        return {};
    }
    virtual VirtualPosition PositionFromPoint(DrawSurface *, PointD, bool /*canReturnInvalid*/, bool /*byCharacter*/,
                                              bool /*allowVirtual*/, RectangleD /*textArea*/) {
        return VirtualPosition(InvalidPosition, 0);
    }
    virtual VirtualPosition PositionFromLineX(DrawSurface *, Line, double /*x*/) {
        return VirtualPosition(InvalidPosition, 0);
    }
    virtual Position DisplayLineStartOrEnd(DrawSurface *, Position, bool /*start*/) { return -1; }
};

} // namespace Tessera::Internal
