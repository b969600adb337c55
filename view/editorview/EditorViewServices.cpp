/*
 * Answers the editor's questions about looks, layout and hit testing by joining the style
 * settings, the text view with its layout cache, and the margin painter. AttachModel must come
 * before a wrap pass, which reads the editor model and view model unchecked; painting and
 * coordinate calls return a neutral result without them. BeginWrapPass stores the query that the
 * per-line wrap calls then use to find layouts. For painting, AllocateGraphics sizes its buffers
 * from the settings, so those must be current first, and PaintMargins draws through its buffer
 * only if one was made.
 */
#include "view/editorview/EditorViewServices.h"

#include <algorithm>
#include <cmath>

#include "document/TextDocument.h"
#include "document/text/TextEncoding.h"
#include "editor/model/EditorModel.h"
#include "view/editorview/EditorViewModel.h"
#include "view/messages/ViewMessages.h"

namespace Tessera::Internal {

namespace {

// A wrap worker's own layout for lines the cache does not keep.
struct WorkerLayout final : WrapScratch {
    // Empty until the worker meets its first line outside the cache, then reset and reused for
    // later ones instead of being allocated per line.
    std::unique_ptr<LaidOutLine> layout;
};

ViewPosition ToViewPosition(VirtualPosition position) {
    return ViewPosition{position.position, position.virtualSpace};
}

VirtualPosition FromView(ViewPosition position) {
    return VirtualPosition(position.position, position.virtualSpace);
}

} // namespace

EditorViewServices::EditorViewServices(LongLineLayoutSizes longLineSizes) : textView(longLineSizes) {}
EditorViewServices::~EditorViewServices() = default;

// Null until AttachModel has run; the view services keep ownership.
ViewModel *EditorViewServices::Model() noexcept {
    return viewModel.get();
}

int EditorViewServices::LineHeight() const {
    return settings.lineHeight;
}

int EditorViewServices::LeftMarginsWidth() const {
    // With marginsInside set, the text start takes in the left text margin, which is removed again
    // here: a start of 40 and a margin of 4 give 36, or 40 when marginsInside is off.
    return settings.textStart - (settings.marginsInside ? settings.leftMarginWidth : 0);
}

int EditorViewServices::LeftTextMargin() const {
    return settings.leftMarginWidth;
}

int EditorViewServices::RightTextMargin() const {
    return settings.rightMarginWidth;
}

double EditorViewServices::SpaceWidth() const {
    return settings.spaceWidth;
}

int EditorViewServices::MarkerHeight() const {
    return settings.largestMarkerHeight;
}

bool EditorViewServices::MarkersNeedWholeWidth() const {
    return settings.markersInNoMargin != 0 || settings.markersDrawnInText != 0;
}

int EditorViewServices::MarginAtX(double x) const {
    return settings.MarginAtX(x);
}

// The margin's record, or null outside the margins the settings have now
// (their count changes with the margin-count message).
const MarginRecord *EditorViewServices::MarginAt(int margin) const {
    // The sign is tested first, because a negative margin cast to an unsigned size would no longer
    // look negative.
    if (margin < 0 || static_cast<std::size_t>(margin) >= settings.margins.size())
        return nullptr;
    return &settings.margins[static_cast<std::size_t>(margin)];
}

bool EditorViewServices::MarginIsClickSensitive(int margin) const {
    const MarginRecord *record = MarginAt(margin);
    return record && record->sensitive;
}

bool EditorViewServices::MarginIsFold(int margin) const {
    const MarginRecord *record = MarginAt(margin);
    return record && record->IsFolding();
}

int EditorViewServices::MarginCursor(int margin) const {
    const MarginRecord *record = MarginAt(margin);
    // A margin without a record gets the base class's cursor rather than a fixed value, so both
    // agree for margins the settings do not know.
    return record ? record->cursor : ViewServices::MarginCursor(margin);
}

bool EditorViewServices::StyleIsHotspot(int style) const {
    // The order of tests matters: the style is looked up only once it is known to be non-negative
    // and valid.
    return style >= 0 && settings.IsValidStyle(static_cast<std::size_t>(style)) && settings.Style(style).hotspot;
}

std::optional<std::uint32_t> EditorViewServices::ElementColour(int element) const {
    const std::optional<RgbaColour> colour = settings.ElementColour(element);
    return colour ? std::optional<std::uint32_t>(colour->value) : std::nullopt;
}

StyleFontFacts EditorViewServices::StyleFont(int style) const {
    // An unknown style is measured as the default style, so the caller gets usable font facts for
    // whatever number it passes.
    if (style < 0 || !settings.IsValidStyle(static_cast<std::size_t>(style)))
        style = styleDefault;
    const TextStyle &facts = settings.Style(style);
    return StyleFontFacts{.font = facts.font,
                          .ascent = facts.ascent,
                          .descent = facts.descent,
                          .averageCharWidth = facts.averageCharWidth};
}

bool EditorViewServices::HasHoverIndicators() const {
    for (const IndicatorLook &look : settings.indicators) {
        if (look.dynamic)
            return true;
    }
    return false;
}

bool EditorViewServices::IndicatorHasHoverStyle(int indicator) const {
    return indicator >= 0 && static_cast<std::size_t>(indicator) < settings.indicators.size() &&
           settings.indicators[static_cast<std::size_t>(indicator)].dynamic;
}

int EditorViewServices::WrapMode() const {
    return settings.wrapMode;
}

bool EditorViewServices::AnnotationsVisible() const {
    return settings.annotationVisibility != 0;
}

bool EditorViewServices::LineEndNotesVisible() const {
    return settings.endOfLineAnnotationVisibility != 0;
}

bool EditorViewServices::HasProtectedStyles() const {
    return settings.HasProtectedStyles();
}

bool EditorViewServices::StyleIsProtected(int style) const {
    // A style the settings do not know counts as unprotected, so text carrying it stays editable.
    if (style < 0 || !settings.IsValidStyle(static_cast<std::size_t>(style)))
        return false;
    const TextStyle &text = settings.Style(style);
    // Hidden text is protected as well as unchangeable text, so a style that is changeable but not
    // visible still returns true.
    return !text.changeable || !text.visible;
}

bool EditorViewServices::FoldBlockHighlight() const {
    return marginPainter.highlight.enabled;
}

FoldBlockLines *EditorViewServices::HighlightedFoldBlock() {
    // Points into the margin painter's own record, so changes made through it show in the next
    // margin paint. The caller must not free it and must expect null while highlighting is off.
    return marginPainter.highlight.enabled ? &marginPainter.highlight.lines : nullptr;
}

void EditorViewServices::ReleaseAllExtendedStyles() {
    settings.ReleaseAllExtendedStyles();
}

void EditorViewServices::SetTechnology(int technology) {
    // Fonts are realised for one technology (GDI fonts have no DirectWrite
    // form): another technology needs them made again.
    if (settings.technology != technology)
        settings.InvalidateFonts();
    // Stored after the comparison above, which needs the old value to tell whether the fonts are
    // affected.
    settings.technology = technology;
}

bool EditorViewServices::DrawsInMultiplePhases() const {
    return textView.DrawsInMultiplePhases();
}

int EditorViewServices::LineOverlap() const {
    return settings.lineOverlap;
}

void EditorViewServices::LinesInsertedOrRemoved(Line line, Line count) {
    textView.LinesInsertedOrRemoved(line, count);
}

void EditorViewServices::ClearAllTabStops() {
    textView.ClearAllTabStops();
}

void EditorViewServices::DropPixmaps() {
    textView.DropPixmaps();
    marginPainter.DropPixmaps();
}

void EditorViewServices::InvalidateLayouts(int validity) {
    textView.layoutCache.Invalidate(validity);
}

void EditorViewServices::ReleaseAllLayouts() {
    textView.layoutCache.ReleaseAll();
}

void EditorViewServices::ClearWidthCache() {
    textView.widthCache.Clear();
}

void EditorViewServices::SetRepresentationDefaults(int codePage) {
    representations.SetDefaults(codePage);
}

bool EditorViewServices::HandleViewMessage(const ViewMessage &message, ViewMessageReply &reply) {
    // The namespace must be spelled out: inside the class, the bare name would find this member
    // and not the free function. The targets are passed by reference or pointer, so a message
    // changes the live settings and painters.
    return Tessera::Internal::HandleViewMessage({.settings = settings,
                                                 .textView = &textView,
                                                 .representations = &representations,
                                                 .marginPainter = &marginPainter},
                                                message, reply);
}

void EditorViewServices::AttachModel(EditorModel &model) {
    // Both pointers are set together, and later methods rely on that: they test viewModel alone
    // and then use editorModel as well. The editor model is only borrowed and must outlive these
    // services, while a second call replaces the old view model, ending the use of any pointer
    // obtained from Model().
    editorModel = &model;
    viewModel = std::make_unique<EditorViewModel>(model, representations);
}

std::shared_ptr<DrawSurface> EditorViewServices::CreateMeasuringSurface(int technology) {
    std::shared_ptr<DrawSurface> surface;
    // A factory, when set, takes over creation entirely and must return a surface ready to
    // measure, since InitForMeasuring runs only on the surface created here.
    if (surfaceFactory) {
        surface = surfaceFactory(technology);
    } else {
        surface = DrawSurface::Create(technology);
        if (surface)
            surface->InitForMeasuring(nullptr);
    }
    // Either path may yield no surface, and the model may not be attached yet; the result can
    // therefore be null, or have no code page set.
    if (surface && editorModel)
        surface->SetCodePageMode(editorModel->DocumentCodePage());
    return surface;
}

bool EditorViewServices::SurfaceSupports(DrawSurface &surface, int feature) const {
    return surface.SupportsFeature(feature);
}

void EditorViewServices::RefreshSettings(DrawSurface &surface, int tabWidthInCharacters) {
    settings.Refresh(surface, tabWidthInCharacters);
}

int EditorViewServices::TextStart() const {
    return settings.textStart;
}

double EditorViewServices::AverageCharWidth() const {
    return settings.averageCharWidth;
}

bool EditorViewServices::CaretNeedsBlockSpace() const {
    // The text view can demand a block caret by itself during IME input, whatever caret style the
    // settings hold.
    return settings.CaretNeedsBlockSpace() || textView.imeCaretBlockOverride;
}

int EditorViewServices::TextWidth(DrawSurface &surface, int style, std::string_view text) const {
    if (style < 0 || !settings.IsValidStyle(static_cast<std::size_t>(style)))
        style = styleDefault;
    const PlatformFont *font = settings.Style(style).Font();
    // The measuring call must match how the bytes are encoded. Without an attached model the code
    // page is unknown and the text is measured by the other, non-UTF-8 call.
    const bool utf8 = editorModel && editorModel->DocumentCodePage() == Utf8CodePage;
    const double width = utf8 ? surface.MeasureTextWidthUtf8(font, text) : surface.MeasureTextWidth(font, text);
    // Rounds to the nearest pixel and does not cut off: 10.6 gives 11.
    return static_cast<int>(std::lround(width));
}

// ---- Wrapping. ----

void EditorViewServices::BeginWrapPass(Line caretLine, Line topDocumentLine, Line linesOnScreen) {
    // Needs an attached model. The query is a snapshot taken once per pass, so all lines of the
    // pass are judged against the same caret line, top line, line count and style clock; after an
    // edit or restyle a new pass must take a new snapshot.
    TextDocument &document = *editorModel->document;
    wrapQuery = LayoutCacheQuery{.caretLine = caretLine,
                                 .topLine = topDocumentLine,
                                 .linesOnScreen = linesOnScreen,
                                 .linesInDocument = document.LineCount(),
                                 .styleClock = document.StyleClock(),
                                 .cachingLevel = textView.layoutCache.CachingLevel()};
}

bool EditorViewServices::WrapPassKeepsLine(Line line) const {
    return wrapQuery.KeepsLine(line);
}

int EditorViewServices::LineLengthWithEnd(Line line) const {
    TextDocument &document = *editorModel->document;
    // Measured from line start to next line start, so the line end bytes are included: a line of 5
    // bytes followed by CR LF gives 7.
    return static_cast<int>(document.StartOfLine(line + 1) - document.StartOfLine(line));
}

WrapLineOutcome EditorViewServices::Outcome(int bytes, const LaidOutLine &layout) const noexcept {
    // A windowed layout may cover only part of a long line, so its index must say whether the end
    // was reached; an ordinary layout is complete once the measured length reaches the line
    // length.
    const bool complete =
        layout.Windowed() ? layout.index->Complete(layout.length) : layout.measuredLength >= layout.length;
    // Limited to the largest int before the cast, because converting a larger double to int is
    // undefined behaviour.
    const double width = std::min(layout.LineWidth(), 2147483647.0);
    return WrapLineOutcome{
        .bytes = bytes, .subLines = layout.subLineCount, .complete = complete, .width = static_cast<int>(width)};
}

WrapLineOutcome EditorViewServices::WrapLineOnUiThread(DrawSurface &surface, Line line, int width,
                                                       const WrapReach &reach) {
    // Uses the stored query, so BeginWrapPass must have run. The last argument tells the cache
    // from which length a line gets a windowed layout; the worker path does not pass it.
    const SharedLayout layout = textView.layoutCache.Retrieve(
        line, wrapQuery.caretLine, LineLengthWithEnd(line), wrapQuery.styleClock, wrapQuery.linesOnScreen,
        wrapQuery.linesInDocument, wrapQuery.topLine, textView.WindowedFrom(*viewModel));
    // Set before laying out, so that the layout run already sees where the caret is.
    layout->caretOffset = reach.caretOffset;
    LayoutNeed need;
    need.lastSubLine = static_cast<int>(reach.subLinesShown) - 1;
    need.stopAt = static_cast<int>(reach.stopAt);
    need.slice = reach.slice;
    const int bytes = textView.LayOutDocumentLine(*viewModel, &surface, settings, *layout, width, layoutWrapPass, need);
    return Outcome(bytes, *layout);
}

Position EditorViewServices::WindowedLineBytes() const {
    // Before a model is attached, the configured size stands in for the threshold the text view
    // would work out from the model.
    return viewModel ? textView.WindowedFrom(*viewModel) : textView.LongLineSizes().windowedFrom;
}

void EditorViewServices::NoteTextChange(Position position, Position removed, Position inserted, Line linesAdded) {
    if (viewModel)
        textView.NoteTextChange(*viewModel, position, removed, inserted, linesAdded);
}

bool EditorViewServices::NoteRestyle(Position position, Position length) {
    // Returns false without a model, as no restyle has then been passed to the text view.
    return viewModel && textView.NoteRestyle(*viewModel, position, length);
}

WrapLineOutcome EditorViewServices::WrapLineOnWorker(DrawSurface &surface, Line line, int width,
                                                     Platform::ExclusiveLock &lock,
                                                     std::unique_ptr<WrapScratch> &scratch) {
    // Unlike the UI thread's version, this one takes no reach. Lines the cache keeps are laid out
    // in their cached layout for later use; the others go into the worker's scratch layout, so a
    // pass over a large document does not fill the cache.
    const int length = LineLengthWithEnd(line);
    if (wrapQuery.KeepsLine(line)) {
        SharedLayout layout;
        {
            // The cache is shared between threads, so finding the entry needs the lock. The guard
            // ends with this block, before the slow layout work, which lets workers lay out
            // different lines at the same time; the shared pointer holds the layout for use after
            // that.
            const Platform::LockGuard guard(lock);
            layout =
                textView.layoutCache.Retrieve(line, wrapQuery.caretLine, length, wrapQuery.styleClock,
                                              wrapQuery.linesOnScreen, wrapQuery.linesInDocument, wrapQuery.topLine);
        }
        const int bytes =
            textView.LayOutDocumentLine(*viewModel, &surface, settings, *layout, width, layoutWrapWorker, 0);
        return Outcome(bytes, *layout);
    }
    // Each worker must bring its own scratch pointer and pass it again for later lines, because
    // the layout inside is overwritten without a lock.
    if (!scratch)
        scratch = std::make_unique<WorkerLayout>();
    // The cast is unchecked and relies on the scratch object having been made by this method.
    std::unique_ptr<LaidOutLine> &own = static_cast<WorkerLayout &>(*scratch).layout;
    if (own)
        own->ResetForLine(line, length);
    else
        own = std::make_unique<LaidOutLine>(line, length);
    const int bytes = textView.LayOutDocumentLine(*viewModel, &surface, settings, *own, width, layoutWrapWorker, 0);
    return Outcome(bytes, *own);
}

Line EditorViewServices::WrapLineOnDemand(DrawSurface &surface, Line line, int width, int offsetNeeded) {
    if (!viewModel)
        return 1;
    // Works on the cached layout, so a later paint of the line can find the result. Laying out
    // must come before the count is read, as it is what sets the number of sub-lines.
    const SharedLayout layout = textView.CachedLayoutOfLine(line, *viewModel);
    textView.LayOutDocumentLine(*viewModel, &surface, settings, *layout, width, layoutSingleLine, offsetNeeded);
    return layout->subLineCount;
}

std::vector<Position> EditorViewServices::SubLineStartsAtWidth(DrawSurface &surface, Line line, int width) {
    std::vector<Position> starts;
    if (!viewModel)
        return starts;
    // A local layout keeps this trial width away from the cache, whose entries belong to the width
    // in use on screen.
    LaidOutLine layout(line, LineLengthWithEnd(line));
    textView.LayOutDocumentLine(*viewModel, &surface, settings, layout, width, layoutSingleLine, 0);
    for (int subLine = 1; subLine < layout.subLineCount; subLine++)
        starts.push_back(layout.SubLineStart(subLine));
    return starts;
}

// ---- Painting. ----

bool EditorViewServices::DrawsOffScreen() const {
    return textView.bufferedDraw;
}

void EditorViewServices::AllocateGraphics(DrawSurface &surface, RectangleD client) {
    textView.RefreshPixmaps(surface, settings);
    marginPainter.RefreshPixmaps(surface, settings);
    // The two buffers are made as a pair: if either is missing, both are created again, and if
    // both exist they are kept whatever size the client area has now. The pixmaps above are
    // refreshed even when drawing is unbuffered.
    if (!textView.bufferedDraw || (textView.lineBuffer && marginPainter.marginBuffer))
        return;
    textView.lineBuffer = surface.CreatePixmap(static_cast<int>(client.Width()), settings.lineHeight);
    marginPainter.marginBuffer = surface.CreatePixmap(settings.textStart, static_cast<int>(client.Height()));
}

bool EditorViewServices::GraphicsReady() const {
    return marginPainter.pattern && marginPainter.pattern->IsInitialised();
}

void EditorViewServices::PaintMargins(DrawSurface &surface, DisplayLine topLine, RectangleD marginArea,
                                      RectangleD update) {
    if (!viewModel)
        return;
    // Falls back to drawing straight onto the surface when buffering is on but the margin buffer
    // has not been allocated.
    const bool offScreen = textView.bufferedDraw && marginPainter.marginBuffer;
    DrawSurface &target = offScreen ? *marginPainter.marginBuffer : surface;
    if (offScreen)
        target.SetCodePageMode(editorModel->DocumentCodePage());
    marginPainter.PaintMargins(target, topLine.Value(), update, marginArea, *viewModel, settings);
    if (offScreen) {
        // Pending drawing must reach the buffer before it is copied. The buffer starts at the
        // client's left edge and spans its height, so the copy reads from x 0 and from the same
        // top as the margin area.
        target.FlushDrawing();
        surface.CopyFromSurface(marginArea, PointD{0, marginArea.top}, target);
    }
}

void EditorViewServices::PushClip(DrawSurface &surface, RectangleD area) {
    surface.PushClip(area);
}

void EditorViewServices::PopClip(DrawSurface &surface) {
    surface.PopClip();
}

void EditorViewServices::PaintRightTextMargin(DrawSurface &surface, RectangleD update, RectangleD client) {
    // Spans the full client height. If the update touches it at all, the whole strip is filled,
    // not just the part inside the update.
    const RectangleD strip{client.right - settings.rightMarginWidth, client.top, client.right, client.bottom};
    if (!strip.Intersection(update).Empty())
        surface.FillRectangle(strip, settings.Style(styleDefault).background);
}

void EditorViewServices::PaintTextArea(DrawSurface &surface, RectangleD update, RectangleD client) {
    if (viewModel)
        textView.PaintTextArea(surface, *viewModel, settings, update, client);
}

Position EditorViewServices::LongLineShownEnd(Line line, Line subLineAfter, double xRight) const {
    // Past what the index knows, characters half the average width.
    const double bytesPerPixel = 2.0 / std::max(settings.averageCharWidth, 1.0);
    // Returns how far into the line, in bytes, the shown part reaches. Exact starts come from the
    // line's index where it has measured far enough; beyond that the result is an estimate, which
    // may pass the line's end. With an average width of 8 the rate is 0.25 bytes per pixel.
    const double wrapWidth = editorModel ? editorModel->wrapWidth : 0;
    for (const SharedLayout &layout : textView.layoutCache.LongLines()) {
        if (layout->line != line)
            continue;
        const LongLineIndex &index = *layout->index;
        if (index.Wraps()) {
            // While the index ends short of the line, its last sub-line may still grow and is not
            // counted: 5 sub-lines in an unfinished index give 4 measured ones.
            const Line measured = index.SubLineCount(layout->length) - (index.End() < layout->length ? 1 : 0);
            if (subLineAfter <= measured)
                return index.SubLineStart(static_cast<int>(subLineAfter), layout->length);
            // Adds a full wrap width for each sub-line beyond the measured ones: 2 more at 800
            // pixels and 0.25 bytes per pixel add 400 bytes.
            return index.End() +
                   static_cast<Position>(static_cast<double>(subLineAfter - measured) * wrapWidth * bytesPerPixel);
        }
        // Without wrapping the horizontal edge decides: if the index ends at x 1000 and the view
        // at 1400, 100 bytes are added at 0.25 per pixel.
        if (xRight > index.EndX())
            return index.End() + static_cast<Position>((xRight - index.EndX()) * bytesPerPixel);
        // Takes the piece after the one under the right edge, so the piece being shown is covered
        // in full. With no pieces, or when the last one is under the edge, the index's end is
        // used.
        const int after = index.PieceCount() > 0 ? index.PieceOfX(xRight) + 1 : 0;
        return after < index.PieceCount() ? index.StartOf(after) : index.End();
    }
    // No long-line layout is cached for this line, so everything is estimated from its start: 3
    // sub-lines at a wrap width of 800 and 0.25 bytes per pixel give 600. With the wrap width
    // unknown, the right edge is used, raised to 0 if negative.
    const double shownWidth = editorModel && editorModel->wrapWidth != EditorModel::wrapWidthUnknown
                                  ? static_cast<double>(subLineAfter) * wrapWidth
                                  : xRight;
    return static_cast<Position>(std::max(shownWidth, 0.0) * bytesPerPixel);
}

bool EditorViewServices::PaintedPartialLine() const {
    return textView.paintedPartialLine;
}

int EditorViewServices::WidestLineSeen() const {
    return textView.widestLineSeen;
}

void EditorViewServices::ResetWidestLineSeen() {
    // The width is a running maximum, so it must be cleared here before it can shrink after long
    // lines are gone.
    textView.widestLineSeen = 0;
}

// ---- Coordinates. ----

PointD EditorViewServices::PointOfPosition(DrawSurface *surface, VirtualPosition position, DisplayLine topLine,
                                           int endChoice, RectangleD textArea) {
    if (!viewModel)
        return {};
    // Any non-zero endChoice becomes the single flag pointLineEnd, so the caller's other values
    // make no difference.
    return textView.PointOfPosition(surface, *viewModel, ToViewPosition(position), topLine.Value(), settings,
                                    endChoice != 0 ? pointLineEnd : 0, textArea);
}

VirtualPosition EditorViewServices::PositionFromPoint(DrawSurface *surface, PointD point, bool canReturnInvalid,
                                                      bool byCharacter, bool allowVirtual, RectangleD textArea) {
    if (!viewModel)
        return VirtualPosition(InvalidPosition, 0);
    // The view counts display lines from the top of the document.
    const PointD inDocument{point.x + editorModel->xOffset,
                            point.y +
                                static_cast<double>(editorModel->MainViewTopLine().Value()) * settings.lineHeight};
    return FromView(textView.PositionFromPoint(surface, *viewModel, inDocument, canReturnInvalid, byCharacter,
                                               allowVirtual, settings, textArea));
}

VirtualPosition EditorViewServices::PositionFromLineX(DrawSurface *surface, Line line, double x) {
    if (!viewModel)
        return VirtualPosition(InvalidPosition, 0);
    // Takes x as it stands: no scroll offset is added here, unlike in PositionFromPoint.
    return FromView(textView.PositionFromLineX(surface, *viewModel, line, x, settings));
}

Position EditorViewServices::DisplayLineStartOrEnd(DrawSurface *surface, Position position, bool start) {
    // Callers must be ready for -1, the answer while no model is attached.
    if (!viewModel)
        return -1;
    return textView.DisplayLineStartOrEnd(surface, *viewModel, position, start, settings);
}

// The result has no model yet, so the caller must attach one before starting a wrap pass.
std::unique_ptr<ViewServices> CreateEditorViewServices() {
    return std::make_unique<EditorViewServices>();
}

} // namespace Tessera::Internal
