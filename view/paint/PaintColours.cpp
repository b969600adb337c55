/*
 * Chooses the colours behind and in front of text from the selection, focus, caret line and style
 * settings. PaintedSelectionKind turns a position into a selection kind, which the selection and
 * background functions take as input. Element colours may be unset, so the lookups either fall
 * back through a list or hand the empty result to the caller.
 */
#include "view/paint/PaintColours.h"

#include "document/TextDocument.h"

namespace Tessera::Internal {

namespace {

// The order of elements is their priority; the first one that is set wins.
std::optional<RgbaColour> FirstColour(const ViewSettings &vs, std::initializer_list<int> elements) {
    for (const int e : elements)
        if (const auto colour = vs.ElementColour(e))
            return colour;
    return std::nullopt;
}

} // namespace

RgbaColour SelectionBackgroundColour(const ViewModel &model, const ViewSettings &vs, int kind) {
    const bool primary = model.PrimarySelection();
    std::optional<RgbaColour> colour;
    if (kind == selectionAdditional) {
        const int element = primary ? elementSelectionAdditionalBack : elementSelectionSecondaryBack;
        colour = model.HasFocus()
                     ? FirstColour(vs, {element})
                     : FirstColour(vs, {elementSelectionInactiveAdditionalBack, elementSelectionInactiveBack, element});
    } else {
        const int element = primary ? elementSelectionBack : elementSelectionSecondaryBack;
        colour =
            model.HasFocus() ? FirstColour(vs, {element}) : FirstColour(vs, {elementSelectionInactiveBack, element});
    }
    return colour.value_or(missingSelectionColour);
}

// Unlike the background, an unfocused selection never falls back to the focused text colours; an
// empty result means no override is set.
std::optional<RgbaColour> SelectionTextColour(const ViewModel &model, const ViewSettings &vs, int kind) {
    const bool primary = model.PrimarySelection();
    if (kind == selectionAdditional) {
        if (model.HasFocus())
            return vs.ElementColour(primary ? elementSelectionAdditionalText : elementSelectionSecondaryText);
        return FirstColour(vs, {elementSelectionInactiveAdditionalText, elementSelectionInactiveText});
    }
    if (!model.HasFocus())
        return vs.ElementColour(elementSelectionInactiveText);
    return vs.ElementColour(primary ? elementSelectionText : elementSelectionSecondaryText);
}

RgbaColour TextBackgroundColour(const ViewModel &model, const ViewSettings &vs, const LaidOutLine &layout,
                                std::optional<RgbaColour> lineBackground, int kind, bool hotspot, int style,
                                int offset) {
    // The tests run from highest priority to lowest. A selection on another layer does not replace
    // the background here, so the later cases still apply to selected text.
    if (kind != selectionNone && vs.selectionLayer == 0)
        return SelectionBackgroundColour(model, vs, kind).Opaque();
    // With edgeOffset 80 and visibleLength 100, offsets 80 to 99 take the edge colour; a negative
    // edgeOffset turns this off.
    if (vs.edgeMode == 2 && layout.edgeOffset >= 0 && layout.edgeOffset <= offset && offset < layout.visibleLength)
        return vs.edgeColour;
    if (hotspot)
        if (const auto colour = vs.ElementColour(elementHotspotBack))
            return colour->Opaque();
    if (lineBackground)
        return *lineBackground;
    return vs.Style(style).background;
}

bool CaretLineFrameOpaque(const ViewModel &model, const ViewSettings &vs, const LaidOutLine &layout) {
    return layout.caretLine && (model.CaretActive() || vs.caretLineAlwaysShown) && vs.caretLineFrame != 0 &&
           vs.caretLineLayer == 0 && vs.IsElementSet(elementCaretLineBack);
}

RgbaColour WrapColour(const ViewSettings &vs) {
    return vs.ElementColour(elementWhitespace).value_or(vs.Style(styleDefault).foreground).Opaque();
}

// Expects a position already inside the main selection, since it answers 1 for everything but the
// caret's character. Selecting 5 to 9 forwards over single-byte text, with the caret drawn inside,
// gives 0 at 8; selecting 9 to 5 backwards gives 0 at 5.
int CursesSelectionKind(Position position, ViewModel &model, const ViewSettings &vs) {
    const ViewSelectionRange main = model.SelectionRange(model.MainSelectionIndex());
    if (main.anchor < main.caret && vs.DrawsCaretInsideSelection(false, false))
        return position == model.Document().SnapOutsideCharacter(main.caret.position - 1, -1, true) ? 0 : 1;
    return main.caret < main.anchor && position == main.caret.position ? 0 : 1;
}

int PaintedSelectionKind(Position position, ViewModel &model, const ViewSettings &vs) {
    if (!vs.selectionVisible)
        return selectionNone;
    const int kind = model.CharacterSelectionKind(position);
    // Only the main selection is refined; additional selections keep the kind the model reports.
    if (kind == selectionMain && (vs.caretStyle & 0x20))
        return CursesSelectionKind(position, model, vs);
    return kind;
}

} // namespace Tessera::Internal
