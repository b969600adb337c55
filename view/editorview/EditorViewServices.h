// The real view of an editor: owns the view settings, the text view with its
// layout and width caches, the margin painter and the character
// representations, and serves the editor core's ViewServices with them. The
// Windows host creates it (CreateEditorViewServices) and hands it to the
// editor; the message families reach the settings through Settings().
#pragma once

#include <functional>
#include <memory>

#include "editor/services/ViewServices.h"
#include "view/layout/CharRepresentations.h"
#include "view/layout/LayoutCache.h"
#include "view/margins/MarginPainter.h"
#include "view/paint/TextView.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal {

// Gives an editor core one interface for facts that depend on fonts, margins and line layout, and
// takes its requests to wrap, paint and hit-test. AttachModel ties the object to the editor's
// data, while measuring and painting calls are handed a DrawSurface by the caller. Text and style
// changes are reported through separate calls, so that view state kept between calls can follow
// the document. The forward declaration keeps the model class out of this header, so code that
// needs the complete type belongs in a source file.
class EditorViewModel;

// Neither copyable nor movable: the unique_ptr member rules out copying, and the declared
// destructor suppresses the implicit move. References handed out by the accessors below therefore
// stay valid for as long as the object lives.
class EditorViewServices final : public ViewServices {
public:
    // Makes a measuring surface of a drawing technology for the window; the
    // host installs one that knows its window.
    using SurfaceFactory = std::function<std::shared_ptr<DrawSurface>(int technology)>;

    // Long lines are laid out by these sizes (tests make them small).
    explicit EditorViewServices(LongLineLayoutSizes longLineSizes = {});
    // Defined out of line because destroying the unique_ptr needs the complete EditorViewModel,
    // which is only forward-declared here. Defaulting it in the class would break every file that
    // includes just this header.
    ~EditorViewServices() override;

    // Hands out the live settings and does nothing else: a change made through the reference takes
    // effect in place, with no layout dropped or repaint asked for here. The caller has to request
    // those itself.
    ViewSettings &Settings() noexcept { return settings; }
    const ViewSettings &Settings() const noexcept { return settings; }
    Display::TextView &Text() noexcept { return textView; }
    MarginPainter &Margins() noexcept { return marginPainter; }
    CharRepresentations &Representations() noexcept { return representations; }
    // The model the text view reads; null until the editor attached itself.
    ViewModel *Model() noexcept;
    // Replaces any earlier factory. The argument is taken by value and moved in, so a caller
    // passing a temporary pays for no copy.
    void SetSurfaceFactory(SurfaceFactory factory) { surfaceFactory = std::move(factory); }

    int LineHeight() const override;
    int LeftMarginsWidth() const override;
    int LeftTextMargin() const override;
    int RightTextMargin() const override;
    double SpaceWidth() const override;
    int MarkerHeight() const override;
    bool MarkersNeedWholeWidth() const override;
    int MarginAtX(double x) const override;
    bool MarginIsClickSensitive(int margin) const override;
    bool MarginIsFold(int margin) const override;
    int MarginCursor(int margin) const override;
    bool StyleIsHotspot(int style) const override;
    bool HasHoverIndicators() const override;
    // The optional keeps "no colour" apart from a colour whose value is 0, so test it before
    // reading.
    std::optional<std::uint32_t> ElementColour(int element) const override;
    StyleFontFacts StyleFont(int style) const override;
    bool IndicatorHasHoverStyle(int indicator) const override;
    int WrapMode() const override;
    bool AnnotationsVisible() const override;
    bool LineEndNotesVisible() const override;
    bool HasProtectedStyles() const override;
    bool StyleIsProtected(int style) const override;
    bool FoldBlockHighlight() const override;
    // Unlike the const queries around it, this returns a modifiable pointer, so callers can write
    // through it as well as read.
    FoldBlockLines *HighlightedFoldBlock() override;
    void ReleaseAllExtendedStyles() override;
    void SetTechnology(int technology) override;
    bool DrawsInMultiplePhases() const override;
    int LineOverlap() const override;
    void LinesInsertedOrRemoved(Line line, Line count) override;
    void ClearAllTabStops() override;
    void DropPixmaps() override;
    void InvalidateLayouts(int validity) override;
    void ReleaseAllLayouts() override;
    void ClearWidthCache() override;
    void SetRepresentationDefaults(int codePage) override;
    bool HandleViewMessage(const ViewMessage &message, ViewMessageReply &reply) override;

    void AttachModel(EditorModel &model) override;
    std::shared_ptr<DrawSurface> CreateMeasuringSurface(int technology) override;
    bool SurfaceSupports(DrawSurface &surface, int feature) const override;
    void RefreshSettings(DrawSurface &surface, int tabWidthInCharacters) override;
    int TextStart() const override;
    double AverageCharWidth() const override;
    bool CaretNeedsBlockSpace() const override;
    int TextWidth(DrawSurface &surface, int style, std::string_view text) const override;

    void BeginWrapPass(Line caretLine, Line topDocumentLine, Line linesOnScreen) override;
    // Takes nothing but the line and changes nothing, so its answer has to come from state already
    // held. That is why BeginWrapPass, which receives the caret line and the visible range, comes
    // first.
    bool WrapPassKeepsLine(Line line) const override;
    WrapLineOutcome WrapLineOnUiThread(DrawSurface &surface, Line line, int width, const WrapReach &reach) override;
    Position WindowedLineBytes() const override;
    void NoteTextChange(Position position, Position removed, Position inserted, Line linesAdded) override;
    bool NoteRestyle(Position position, Position length) override;
    // The lock comes by reference, so it can be released and retaken around slow measuring. The
    // scratch pointer does too, so a buffer made for one line can serve the next. The UI thread
    // variant takes neither.
    WrapLineOutcome WrapLineOnWorker(DrawSurface &surface, Line line, int width, Platform::ExclusiveLock &lock,
                                     std::unique_ptr<WrapScratch> &scratch) override;
    Line WrapLineOnDemand(DrawSurface &surface, Line line, int width, int offsetNeeded) override;
    std::vector<Position> SubLineStartsAtWidth(DrawSurface &surface, Line line, int width) override;

    bool DrawsOffScreen() const override;
    void AllocateGraphics(DrawSurface &surface, RectangleD client) override;
    bool GraphicsReady() const override;
    void PaintMargins(DrawSurface &surface, DisplayLine topLine, RectangleD marginArea, RectangleD update) override;
    // Must be balanced by a PopClip on the same surface, or later drawing stays confined to this
    // area.
    void PushClip(DrawSurface &surface, RectangleD area) override;
    void PopClip(DrawSurface &surface) override;
    void PaintRightTextMargin(DrawSurface &surface, RectangleD update, RectangleD client) override;
    void PaintTextArea(DrawSurface &surface, RectangleD update, RectangleD client) override;
    bool PaintedPartialLine() const override;
    Position LongLineShownEnd(Line line, Line subLineAfter, double xRight) const override;
    int WidestLineSeen() const override;
    void ResetWidestLineSeen() override;

    // Gets the top display line as an argument, whereas its counterpart PositionFromPoint has no
    // such parameter and must learn the scroll position another way.
    PointD PointOfPosition(DrawSurface *surface, VirtualPosition position, DisplayLine topLine, int endChoice,
                           RectangleD textArea) override;
    VirtualPosition PositionFromPoint(DrawSurface *surface, PointD point, bool canReturnInvalid, bool byCharacter,
                                      bool allowVirtual, RectangleD textArea) override;
    VirtualPosition PositionFromLineX(DrawSurface *surface, Line line, double x) override;
    Position DisplayLineStartOrEnd(DrawSurface *surface, Position position, bool start) override;

private:
    // The result is a borrowed pointer that can be null, so check it before use.
    const MarginRecord *MarginAt(int margin) const;
    // Being noexcept, it must not let an exception out: that would end the program.
    WrapLineOutcome Outcome(int bytes, const LaidOutLine &layout) const noexcept;
    int LineLengthWithEnd(Line line) const;

    // Declared first, so it is built before the text view, painter and model and destroyed after
    // them. Keep it there if any of them comes to refer to it.
    ViewSettings settings;
    Display::TextView textView;
    MarginPainter marginPainter;
    CharRepresentations representations;
    // Members are destroyed in reverse order, so the model goes before the text view that reads
    // it. The text view's destructor must not reach for the model.
    std::unique_ptr<EditorViewModel> viewModel;
    // A plain pointer that does not keep the editor alive: the attached model must outlast every
    // call that uses it.
    EditorModel *editorModel = nullptr;
    // Calling an empty std::function throws std::bad_function_call, so test this before use.
    SurfaceFactory surfaceFactory;
    // A member rather than a local, so that what one call stores here is still available to later
    // ones.
    LayoutCacheQuery wrapQuery;
};

// The view services of a new editor window, ready to hand to the editor.
std::unique_ptr<ViewServices> CreateEditorViewServices();

} // namespace Tessera::Internal
