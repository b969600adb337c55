/*
 * Each Update asks the editor component for the caret and the selection, builds the texts of the
 * parts, and then measures and writes only those whose bit is set in the feed's dirty mask, where
 * bit i stands for part i. The totals of the caret's line and the part widths are kept between
 * calls, so a part that is skipped still has its width when the edges are laid out. The edges are
 * set before the texts go in.
 */
#include "app/core/ui/StatusBarModel.h"

#include "app/core/ui/ComponentMessages.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <optional>

namespace Korvelin::App {

using namespace Tessera;

namespace {

inline constexpr std::uint32_t DocumentSizeBit = 1u << StatusSizePart;

// The component's character-and-column counter: it adds the characters and
// columns between start and end to the last two fields.
struct CharacterCounter {
    std::int32_t start;
    std::int32_t end;
    std::int32_t unused[2];
    std::int32_t characters;
    std::int32_t columns;
};

void Count(Commands::ComponentCaller &view, CharacterCounter &counter) {
    Ecm::CountCharactersAndColumns(view, &counter);
}

} // namespace

StatusBarModel::StatusBarModel(std::u16string format) : format(std::move(format)) {}

void StatusBarModel::Update(Commands::ComponentCaller &view, StatusBarSurface &surface, StatusFeed &feed,
                            const StatusInputs &inputs) {
    const std::intptr_t pos = SendGetCurrentPos(view);
    const std::intptr_t line = SendLineFromPosition(view, pos);
    const std::intptr_t lines = SendGetLineCount(view);
    CharacterCounter counter{};
    counter.start = static_cast<std::int32_t>(Ecm::PositionFromLine(view, line));
    counter.end = static_cast<std::int32_t>(pos);
    Count(view, counter);
    // The counts before the caret become one-based places: four characters before it give
    // character 5. They are taken here because the count below adds to the same counter.
    CaretCounts caret{
        .line = line, .lineCount = lines, .column = counter.columns + 1, .character = counter.characters + 1};

    std::uint32_t dirty = feed.dirty;
    feed.dirty = 0;
    // keptLine starts at -1, so the first update counts too. The counter still holds the stretch
    // before the caret and gains the rest: 4 characters before it and 6 after it keep 10 as the
    // line's total.
    if ((dirty & 1) || line != keptLine) {
        counter.start = static_cast<std::int32_t>(pos);
        counter.end = static_cast<std::int32_t>(Ecm::GetLineEndPosition(view, line));
        Count(view, counter);
        keptLine = line;
        keptCharacters = counter.characters;
        keptColumns = counter.columns;
        // A change of line alone must also get part 0 measured and written again.
        dirty |= 1;
    }
    caret.lineCharacters = keptCharacters;
    caret.lineColumns = keptColumns;

    SelectionCounts selection;
    const std::intptr_t start = Ecm::GetSelectionStart(view);
    const std::intptr_t end = Ecm::GetSelectionEnd(view);
    selection.empty = start == end;
    if (!selection.empty) {
        selection.rectangular = Ecm::IsRectangularSelection(view);
        if (!selection.rectangular) {
            selection.characters = Ecm::CountCharacters(view, start, end);
            selection.bytes = Ecm::GetSelText(view);
        }
        selection.startLine = SendLineFromPosition(view, start);
        selection.endLine = SendLineFromPosition(view, end);
        // True for a selection that stops before the first character of its last line, as after
        // selecting whole lines with their line ends.
        selection.endAtLineStart = Ecm::PositionFromLine(view, selection.endLine) == end;
    }

    const auto pieces = StatusTexts(caret, selection, inputs.found, format, inputs.separator);
    std::array<std::optional<std::u16string>, StatusPartCount> texts;
    for (int i = 0; i < StatusTextPartCount; ++i)
        texts[static_cast<std::size_t>(i)] = pieces[static_cast<std::size_t>(i)];
    texts[StatusSchemePart] = std::u16string(inputs.schemeName);
    texts[StatusEncodingPart] = std::u16string(inputs.encodingName);
    texts[StatusLineEndingPart] = std::u16string(LineEndingName(inputs.eolMode));
    texts[StatusOvertypePart] = feed.overtypeText;
    texts[StatusZoomPart] = feed.zoomText;
    // Without the size bit the entry stays empty, and both loops below pass it over.
    if (dirty & DocumentSizeBit)
        texts[StatusSizePart] = surface.FormatByteSize(Ecm::GetLength(view));

    for (int i = 0; i < StatusPartCount; ++i) {
        const auto &text = texts[static_cast<std::size_t>(i)];
        if (i == StatusSpacerPart || !(dirty & (1u << i)) || !text)
            continue;
        const auto [width, height] = surface.MeasureText(*text);
        widths[static_cast<std::size_t>(i)] = StatusPartWidth(width, height);
    }
    // Outside a resize, redrawing is off while edges and texts change; the matching call at the
    // end turns it on again.
    const bool resized = (dirty & StatusDirty::Resized) != 0;
    if (!resized)
        surface.SetRedraw(false);
    surface.SetParts(StatusPartEdges(widths, inputs.clientWidth, inputs.gripWidth));
    for (int i = 0; i < StatusPartCount; ++i) {
        const auto &text = texts[static_cast<std::size_t>(i)];
        if (text && (dirty & (1u << i)) && i != StatusSpacerPart)
            surface.SetText(i, *text);
    }
    if (!resized)
        surface.SetRedraw(true);
}

} // namespace Korvelin::App
