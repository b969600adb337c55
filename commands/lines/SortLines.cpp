#include "commands/lines/SortLines.h"

#include "commands/lines/LineEdits.h"
#include "commands/lines/PadLines.h"
#include "commands/text/DocumentText.h"
#include "common/FilePaths.h"
#include "editor/messages/EditorMessages.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace Korvelin::Commands {

using namespace Tessera;

int OrdinalLineComparisons::CompareLogical(std::u16string_view a, std::u16string_view b) {
    return a.compare(b);
}

std::u16string OrdinalLineComparisons::UpperCase(std::u16string_view text) {
    std::u16string upper(text);
    for (char16_t &unit : upper) {
        if (unit >= u'a' && unit <= u'z')
            unit = static_cast<char16_t>(unit - u'a' + u'A');
    }
    return upper;
}

namespace {

// One line of the range: its bytes as they are written back, the text it is
// compared by and where in that text the key starts.
struct SortEntry {
    std::string bytes;
    std::u16string comparison;
    std::size_t keyStart = 0;
    std::intptr_t index = 0;
    bool dropped = false;

    std::u16string_view Key() const { return std::u16string_view(comparison).substr(keyStart); }
};

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Where the text reaches column: the first character at or after it, or a
// tab that crosses it; a surrogate pair is one character.
std::size_t OffsetOfColumn(std::u16string_view text, std::intptr_t keyColumn, int tabWidth) {
    std::intptr_t column = 0;
    std::size_t at = 0;
    while (at < text.size() && column < keyColumn) {
        const char16_t unit = text[at];
        const std::intptr_t next = unit == u'\t' ? column + tabWidth - column % tabWidth : column + 1;
        if (next > keyColumn && unit == u'\t')
            break;
        column = next;
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
                          text[at + 1] <= 0xDFFF;
        at += pair ? 2 : 1;
    }
    return at;
}

// The extension of the name the text ends with, from its last dot; none
// when a blank follows that dot.
std::size_t OffsetOfExtension(std::u16string_view text) {
    const std::u16string_view name = FileNamePart(text);
    const std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos || name.find(u' ', dot) != std::u16string_view::npos)
        return text.size();
    return text.size() - name.size() + dot;
}

class EntryOrder {
public:
    EntryOrder(std::uint32_t flags, LineComparisons &comparisons) : flags(flags), comparisons(comparisons) {}

    bool operator()(const SortEntry &a, const SortEntry &b) const { return Compare(a, b) < 0; }

private:
    int Compare(const SortEntry &a, const SortEntry &b) const {
        const bool secondary = (flags & (SortFlag::ColumnSort | SortFlag::GroupByFileType)) != 0;
        int result = 0;
        if (flags & SortFlag::Logical) {
            result = Sign(comparisons.CompareLogical(a.Key(), b.Key()));
            if (result == 0 && secondary)
                result = Sign(comparisons.CompareLogical(a.comparison, b.comparison));
        }
        if (result == 0)
            result = Sign(a.Key().compare(b.Key()));
        if (result == 0 && secondary)
            result = Sign(a.comparison.compare(b.comparison));
        if (result == 0) {
            // Merging keeps the last of a run, which is then the first in the document.
            const std::intptr_t difference =
                (flags & SortFlag::MergeDuplicates) ? b.index - a.index : a.index - b.index;
            result = (difference > 0) - (difference < 0);
        }
        return (flags & SortFlag::Descending) ? -result : result;
    }

    std::uint32_t flags;
    LineComparisons &comparisons;
};

void Shuffle(std::vector<SortEntry> &entries, std::uint32_t seed) {
    std::uint32_t random = seed;
    for (std::size_t j = entries.size() - 1; j >= 1; j--) {
        random = random * 1103515245u + 12345u;
        const std::size_t k = ((random >> 16) & 0x7FFF) % j;
        std::swap(entries[j], entries[k]);
    }
}

void DropDuplicates(std::vector<SortEntry> &entries, std::uint32_t flags) {
    const bool merge = (flags & SortFlag::MergeDuplicates) != 0;
    const bool removeDuplicates = (flags & SortFlag::RemoveDuplicates) != 0;
    const bool removeUnique = (flags & SortFlag::RemoveUnique) != 0;
    bool equalsPrevious = false;
    for (std::size_t i = 0; i < entries.size(); i++) {
        const bool equalsNext = i + 1 < entries.size() && entries[i].comparison == entries[i + 1].comparison;
        if (equalsNext)
            entries[i].dropped = merge || removeDuplicates;
        else if (equalsPrevious)
            entries[i].dropped = removeDuplicates;
        else
            entries[i].dropped = removeUnique;
        equalsPrevious = equalsNext;
    }
}

// The lines of the range as entries, the line ends cut off and each
// rectangle pad added.
std::vector<SortEntry> ReadEntries(ComponentCaller &view, std::intptr_t first, std::intptr_t last,
                                   std::uint32_t flags, std::intptr_t keyColumn, const SortContext &context,
                                   const std::vector<LinePad> &pads) {
    const int codePage = CodePageOf(view).codePage;
    std::vector<SortEntry> entries;
    entries.reserve(static_cast<std::size_t>(last - first + 1));
    auto pad = pads.begin();
    for (std::intptr_t line = first; line <= last; line++) {
        SortEntry entry;
        entry.index = line;
        entry.bytes = TextRangeBytes(view, LineStart(view, line), LineEnd(view, line));
        for (; pad != pads.end() && pad->line <= line; ++pad) {
            if (pad->line == line)
                entry.bytes.append(static_cast<std::size_t>(pad->spaces), ' ');
        }
        if (!entry.bytes.empty()) {
            std::u16string text = DocumentTextToUtf16(codePage, entry.bytes);
            entry.comparison = (flags & SortFlag::CaseInsensitive) ? context.comparisons.UpperCase(text)
                                                                   : std::move(text);
            if (flags & SortFlag::ColumnSort)
                entry.keyStart = OffsetOfColumn(entry.comparison, keyColumn, context.tabWidth);
            else if (flags & SortFlag::GroupByFileType)
                entry.keyStart = OffsetOfExtension(entry.comparison);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void OrderEntries(std::vector<SortEntry> &entries, std::uint32_t flags, const SortContext &context) {
    if (flags & SortFlag::Shuffle) {
        Shuffle(entries, context.shuffleSeed);
        return;
    }
    std::sort(entries.begin(), entries.end(), EntryOrder(flags, context.comparisons));
    if (flags & (SortFlag::MergeDuplicates | SortFlag::RemoveDuplicates | SortFlag::RemoveUnique))
        DropDuplicates(entries, flags);
    if (flags & SortFlag::DontSort)
        std::sort(entries.begin(), entries.end(),
                  [](const SortEntry &a, const SortEntry &b) { return a.index < b.index; });
}

// The rectangle's corners as lines and columns, virtual space included.
struct RectangleEnds {
    std::intptr_t caretLine = 0;
    std::intptr_t caretColumn = 0;
    std::intptr_t anchorLine = 0;
    std::intptr_t anchorColumn = 0;
};

RectangleEnds ReadRectangle(ComponentCaller &view) {
    const std::intptr_t caret = view.Call(ECM_GET_RECT_SELECTION_CARET);
    const std::intptr_t anchor = view.Call(ECM_GET_RECT_SELECTION_ANCHOR);
    return {LineOfPosition(view, caret), ColumnOf(view, caret) + view.Call(ECM_GET_RECT_SELECTION_CARET_VIRTUAL_SPACE),
            LineOfPosition(view, anchor),
            ColumnOf(view, anchor) + view.Call(ECM_GET_RECT_SELECTION_ANCHOR_VIRTUAL_SPACE)};
}

void RebuildRectangle(ComponentCaller &view, const RectangleEnds &before, std::intptr_t start, std::intptr_t newFirst,
                      std::intptr_t newLast, bool empty) {
    view.Call(ECM_CLEAR_SELECTIONS);
    if (empty) {
        view.Call(ECM_GOTO_POS, MessageArgument(start));
        return;
    }
    const bool caretOnTop = before.caretLine <= before.anchorLine;
    const std::intptr_t caret = view.Call(ECM_FIND_COLUMN, MessageArgument(caretOnTop ? newFirst : newLast),
                                          before.caretColumn);
    const std::intptr_t anchor = view.Call(ECM_FIND_COLUMN, MessageArgument(caretOnTop ? newLast : newFirst),
                                           before.anchorColumn);
    if (caret == anchor) {
        view.Call(ECM_GOTO_POS, MessageArgument(caret));
        return;
    }
    view.Call(ECM_SET_RECT_SELECTION_ANCHOR, MessageArgument(anchor));
    view.Call(ECM_SET_RECT_SELECTION_CARET, MessageArgument(caret));
}

} // namespace

namespace {

void SortRange(ComponentCaller &view, std::uint32_t flags, const SortContext &context) {
    const bool rectangle = view.Call(ECM_IS_RECTANGULAR_SELECTION) != 0;
    const SelectionEnds selection = ReadSelection(view);
    std::optional<RectangleEnds> corners;
    std::intptr_t first = selection.firstLine;
    std::intptr_t last = 0;
    std::intptr_t keyColumn = 0;
    if (rectangle) {
        corners = ReadRectangle(view);
        first = std::min(corners->caretLine, corners->anchorLine);
        last = std::max(corners->caretLine, corners->anchorLine);
        keyColumn = std::min(corners->caretColumn, corners->anchorColumn);
    } else {
        last = LastCoveredLine(view, selection);
        flags &= ~SortFlag::ColumnSort;
    }
    if (last - first < 1)
        return;
    // The new text is built whole, the rectangle's padding included, before
    // the one change: a failed allocation on the way changes nothing.
    const std::vector<LinePad> pads =
        rectangle ? RectanglePads(view, (flags & SortFlag::Shuffle) == 0) : std::vector<LinePad>{};
    const std::intptr_t start = LineStart(view, first);
    const std::intptr_t end = LineStart(view, last + 1);
    std::vector<SortEntry> entries = ReadEntries(view, first, last, flags, keyColumn, context, pads);
    OrderEntries(entries, flags, context);

    const std::string_view lineEnd = LineEndOf(view);
    std::string text;
    std::intptr_t kept = 0;
    for (const SortEntry &entry : entries) {
        if (entry.dropped)
            continue;
        text += entry.bytes;
        text += lineEnd;
        kept++;
    }
    // The document's last line without a line end keeps the text without one.
    if (kept > 0 && LineEnd(view, last) == end)
        text.resize(text.size() - lineEnd.size());
    if (text != TextRangeBytes(view, start, end)) {
        const UndoGroupScope group(view);
        ReplaceBytes(view, start, end, text);
    }
    const auto length = static_cast<std::intptr_t>(text.size());
    if (corners)
        RebuildRectangle(view, *corners, start, first, first + kept - 1, text.empty());
    else
        SelectKeepingSide(view, start, start + length, selection.caretFirst);
}

} // namespace

void SortLines(ComponentCaller &view, std::uint32_t flags, const SortContext &context) {
    if (view.Call(ECM_GET_SELECTION_EMPTY))
        return;
    try {
        SortRange(view, flags, context);
    } catch (const std::bad_alloc &) {
        // Thrown before the one change.
    }
}

} // namespace Korvelin::Commands
