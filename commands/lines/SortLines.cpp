/*
 * Reorders or thins out the selected lines by building the whole new text in memory and replacing
 * the range in one edit. SortRange settles the lines and the key column, ReadLines cuts the range
 * into lines, ByteEntries or Utf16Entries gives each line a text to compare by, OrderEntries
 * sorts, shuffles or marks entries as dropped, and SortedText joins those that stay. Entries hold
 * only views into the range's text, the padded text and the UTF-16 units, so these strings must
 * outlive the entries and keep their storage. The selection is read before the edit, which makes
 * its positions stale, and is set again over the result.
 */
#include "commands/lines/SortLines.h"

#include "base/paths/FilePaths.h"
#include "base/text/AsciiCharacters.h"
#include "base/text/Utf16Surrogates.h"
#include "commands/lines/LineEdits.h"
#include "commands/lines/PadLines.h"
#include "commands/text/DocumentText.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Korvelin::Commands {

using namespace Tessera;

// Plain UTF-16 unit order, with no regard for the value of digits: "a10" comes before "a9",
// because the unit 1 is below the unit 9.
int OrdinalLineComparisons::CompareLogical(std::u16string_view a, std::u16string_view b) {
    return a.compare(b);
}

// Only a to z change and the length stays the same; letters outside ASCII keep their case and so
// still differ by it.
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
// compared by (the bytes themselves, or their UTF-16 form) and where in that
// text the key starts. The views point into texts the sort holds for all
// lines at once.
template <typename Unit>
struct SortEntry {
    std::string_view bytes;
    std::basic_string_view<Unit> comparison;
    // The key's first units packed high to low, zero past its end: entries
    // whose prefixes differ are ordered without reading their text.
    std::uint64_t prefix = 0;
    // At most the comparison's size, since substr in Key throws beyond it; a start equal to the
    // size gives an empty key. It stays 0, making the key the whole text, unless Utf16Entries sets
    // it for a column or an extension.
    std::size_t keyStart = 0;
    // The document line the entry came from. It is unique, so it settles ties and lets
    // OrderEntries go back to document order.
    std::intptr_t index = 0;
    bool dropped = false;

    std::basic_string_view<Unit> Key() const { return comparison.substr(keyStart); }
};

// Holds eight bytes or four UTF-16 units. The byte key "ab" gives 0x6162000000000000, so comparing
// two prefixes as integers orders them as their text would. Equal prefixes decide nothing: longer
// keys may differ later, and a key ending in a zero unit looks like one that has ended.
template <typename Unit>
std::uint64_t KeyPrefix(std::basic_string_view<Unit> key) {
    constexpr std::size_t unitBits = 8 * sizeof(Unit);
    constexpr std::size_t units = 64 / unitBits;
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < units; i++) {
        using Unsigned = std::make_unsigned_t<Unit>;
        // Made unsigned before widening: a negative char would otherwise extend its sign over the
        // units already packed above it.
        const std::uint64_t unit = i < key.size() ? static_cast<Unsigned>(key[i]) : 0;
        prefix = (prefix << unitBits) | unit;
    }
    return prefix;
}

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
        // With a tab width of 4, a tab at column 2 leads to column 4. For key column 3 it crosses
        // the column and the key starts at the tab itself; for key column 4 it ends exactly there
        // and the key starts after it.
        const std::intptr_t next = unit == u'\t' ? column + tabWidth - column % tabWidth : column + 1;
        if (next > keyColumn && unit == u'\t')
            break;
        column = next;
        const bool pair =
            Internal::IsLeadSurrogate(unit) && at + 1 < text.size() && Internal::IsTrailSurrogate(text[at + 1]);
        at += pair ? 2 : 1;
    }
    return at;
}

// The extension of the name the text ends with, from its last dot; none
// when a blank follows that dot.
std::size_t OffsetOfExtension(std::u16string_view text) {
    // The arithmetic relies on the name being the tail of the text. For a 9-unit text whose name
    // is "a.txt", the dot is at 1 in the name and so at 9 - 5 + 1 = 5 in the text. The key
    // includes the dot; without an extension it is empty and has prefix 0.
    const std::u16string_view name = FileNamePart(text);
    const std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos || name.find(u' ', dot) != std::u16string_view::npos)
        return text.size();
    return text.size() - name.size() + dot;
}

// A strict total order over the entries: the key decides first, then the whole text where the key
// is only its tail, then the line index. No two entries compare equal, so the unstable std::sort
// still gives one definite result.
template <typename Unit>
class EntryOrder {
public:
    EntryOrder(std::uint32_t flags, LineComparisons &comparisons) : flags(flags), comparisons(comparisons) {}

    bool operator()(const SortEntry<Unit> &a, const SortEntry<Unit> &b) const { return Compare(a, b) < 0; }

private:
    int Compare(const SortEntry<Unit> &a, const SortEntry<Unit> &b) const {
        const bool secondary = (flags & (SortFlag::ColumnSort | SortFlag::GroupByFileType)) != 0;
        int result = 0;
        // Byte entries have no logical branch, since SortRange sends a logical sort down the
        // UTF-16 path.
        if constexpr (std::is_same_v<Unit, char16_t>) {
            if (flags & SortFlag::Logical) {
                result = Sign(comparisons.CompareLogical(a.Key(), b.Key()));
                if (result == 0 && secondary)
                    result = Sign(comparisons.CompareLogical(a.comparison, b.comparison));
            }
        }
        // Also reached when the logical comparison calls two different texts equal. Telling them
        // apart here keeps identical texts next to each other, which DropDuplicates depends on.
        if (result == 0)
            result = a.prefix != b.prefix ? (a.prefix < b.prefix ? -1 : 1) : Sign(a.Key().compare(b.Key()));
        // Needed only when the key is part of the text; otherwise the key comparison has already
        // covered all of it.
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

// Swaps each entry from the last down to the second with an earlier one. As k is below j, no entry
// ends up at the index it started from: with three entries, j = 2 picks 0 or 1, then j = 1 picks
// 0. The same seed gives the same order. The entries must not be empty, as size() - 1 would wrap;
// SortRange passes at least two.
template <typename Unit>
void Shuffle(std::vector<SortEntry<Unit>> &entries, std::uint32_t seed) {
    std::uint32_t random = seed;
    for (std::size_t j = entries.size() - 1; j >= 1; j--) {
        random = random * 1103515245u + 12345u;
        const std::size_t k = ((random >> 16) & 0x7FFF) % j;
        std::swap(entries[j], entries[k]);
    }
}

// Looks only at neighbours, so equal texts must already be adjacent. For the sorted lines A, A, B,
// merging keeps one A and B, removing duplicates keeps B alone, and removing unique lines keeps
// both As. Equality is that of the comparison text: in a case-insensitive sort, lines differing
// only in case are duplicates.
template <typename Unit>
void DropDuplicates(std::vector<SortEntry<Unit>> &entries, std::uint32_t flags) {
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

// The range's lines side by side: each line's bytes without its line end,
// a rectangle's padding added. Without padding the lines are views into the
// range's text as read.
struct RangeLines {
    std::string padded;
    std::vector<std::string_view> lines;
};

// Measures the lines first, then copies them if there is padding. Line ends lie outside the spans
// and are lost here; SortedText writes new ones. The view must still hold the text that rangeText
// was read from, because the spans come from its current line positions.
RangeLines ReadLines(ComponentCaller &view, std::string_view rangeText, std::intptr_t start, std::intptr_t first,
                     std::intptr_t last, const std::vector<LinePad> &pads) {
    struct LineSpan {
        std::size_t start = 0;
        std::size_t end = 0;
        std::size_t spaces = 0;
    };
    std::vector<LineSpan> spans(static_cast<std::size_t>(last - first + 1));
    std::size_t paddedSize = 0;
    auto pad = pads.begin();
    for (std::size_t i = 0; i < spans.size(); i++) {
        const std::intptr_t line = first + static_cast<std::intptr_t>(i);
        LineSpan &span = spans[i];
        span.start = static_cast<std::size_t>(LineStart(view, line) - start);
        span.end = static_cast<std::size_t>(LineEnd(view, line) - start);
        // One walk through both lists, so the pads must come in ascending line order. Several pads
        // for one line add up, and pads for lines before the range are passed over.
        for (; pad != pads.end() && pad->line <= line; ++pad) {
            if (pad->line == line)
                span.spaces += static_cast<std::size_t>(pad->spaces);
        }
        paddedSize += span.end - span.start + span.spaces;
    }
    RangeLines read;
    read.lines.reserve(spans.size());
    if (pads.empty()) {
        for (const LineSpan &span : spans)
            read.lines.push_back(rangeText.substr(span.start, span.end - span.start));
        return read;
    }
    read.padded.reserve(paddedSize);
    for (const LineSpan &span : spans) {
        read.padded.append(rangeText.substr(span.start, span.end - span.start));
        read.padded.append(span.spaces, ' ');
    }
    // Views are cut only once the padded text is complete, because an append that moved its
    // storage would leave earlier views dangling.
    std::size_t at = 0;
    for (const LineSpan &span : spans) {
        const std::size_t length = span.end - span.start + span.spaces;
        read.lines.push_back(std::string_view(read.padded).substr(at, length));
        at += length;
    }
    return read;
}

// Entries compared by the lines' bytes: ordinal order of ASCII text is the
// same in bytes as in UTF-16.
std::vector<SortEntry<char>> ByteEntries(const RangeLines &read, std::intptr_t first) {
    std::vector<SortEntry<char>> entries(read.lines.size());
    for (std::size_t i = 0; i < entries.size(); i++) {
        SortEntry<char> &entry = entries[i];
        entry.bytes = read.lines[i];
        entry.comparison = entry.bytes;
        entry.prefix = KeyPrefix(entry.Key());
        entry.index = first + static_cast<std::intptr_t>(i);
    }
    return entries;
}

// Entries compared by the lines' UTF-16 text (upper-cased for a case-
// insensitive sort), all of it held in units.
std::vector<SortEntry<char16_t>> Utf16Entries(ComponentCaller &view, const RangeLines &read, std::intptr_t first,
                                              std::uint32_t flags, std::intptr_t keyColumn, const SortContext &context,
                                              std::u16string &units) {
    // The first loop gathers the text of all lines and notes only offsets, because units may move
    // as it grows. The second takes the views, when nothing is appended any more.
    const int codePage = CodePageOf(view).codePage;
    std::vector<SortEntry<char16_t>> entries(read.lines.size());
    std::vector<std::size_t> offsets;
    offsets.reserve(entries.size() + 1);
    for (const std::string_view line : read.lines) {
        offsets.push_back(units.size());
        if (line.empty())
            continue;
        const std::u16string text = DocumentTextToUtf16(codePage, line);
        if (flags & SortFlag::CaseInsensitive)
            units += context.comparisons.UpperCase(text);
        else
            units += text;
    }
    // One offset more than there are lines, so that the last line's length can be had from its
    // neighbour like the others.
    offsets.push_back(units.size());
    for (std::size_t i = 0; i < entries.size(); i++) {
        SortEntry<char16_t> &entry = entries[i];
        entry.bytes = read.lines[i];
        entry.comparison = std::u16string_view(units).substr(offsets[i], offsets[i + 1] - offsets[i]);
        if (flags & SortFlag::ColumnSort)
            entry.keyStart = OffsetOfColumn(entry.comparison, keyColumn, context.tabWidth);
        else if (flags & SortFlag::GroupByFileType)
            entry.keyStart = OffsetOfExtension(entry.comparison);
        entry.prefix = KeyPrefix(entry.Key());
        entry.index = first + static_cast<std::intptr_t>(i);
    }
    return entries;
}

// A shuffle ignores the duplicate flags and the other order flags. Otherwise sorting comes first
// even with DontSort, since it brings equal lines together for DropDuplicates.
template <typename Unit>
void OrderEntries(std::vector<SortEntry<Unit>> &entries, std::uint32_t flags, const SortContext &context) {
    if (flags & SortFlag::Shuffle) {
        Shuffle(entries, context.shuffleSeed);
        return;
    }
    std::sort(entries.begin(), entries.end(), EntryOrder<Unit>(flags, context.comparisons));
    if (flags & (SortFlag::MergeDuplicates | SortFlag::RemoveDuplicates | SortFlag::RemoveUnique))
        DropDuplicates(entries, flags);
    // The dropped marks travel with the entries, so the lines that stay can return to document
    // order after the duplicates were found.
    if (flags & SortFlag::DontSort)
        std::sort(entries.begin(), entries.end(),
                  [](const SortEntry<Unit> &a, const SortEntry<Unit> &b) { return a.index < b.index; });
}

// The entries that stay, in their order, each with the document's line end.
template <typename Unit>
std::string SortedText(const std::vector<SortEntry<Unit>> &entries, std::string_view lineEnd, std::intptr_t &kept) {
    std::size_t size = 0;
    for (const SortEntry<Unit> &entry : entries) {
        if (!entry.dropped)
            size += entry.bytes.size() + lineEnd.size();
    }
    std::string text;
    text.reserve(size);
    // Counts lines rather than bytes: a kept empty line adds only a line end but still takes a row
    // of the rebuilt rectangle.
    kept = 0;
    for (const SortEntry<Unit> &entry : entries) {
        if (entry.dropped)
            continue;
        text += entry.bytes;
        text += lineEnd;
        kept++;
    }
    return text;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char byte) { return Tessera::Internal::IsAsciiValue(static_cast<unsigned char>(byte)); });
}

// The rectangle's corners as lines and columns, virtual space included.
struct RectangleEnds {
    std::intptr_t caretLine = 0;
    std::intptr_t caretColumn = 0;
    std::intptr_t anchorLine = 0;
    std::intptr_t anchorColumn = 0;
};

// Kept as lines and columns because byte positions would no longer fit once the lines have moved.
// The virtual space is added so that a corner beyond a line's end keeps its visible column.
RectangleEnds ReadRectangle(ComponentCaller &view) {
    const std::intptr_t caret = Ecm::GetRectSelectionCaret(view);
    const std::intptr_t anchor = Ecm::GetRectSelectionAnchor(view);
    return {LineOfPosition(view, caret), ColumnOf(view, caret) + Ecm::GetRectSelectionCaretVirtualSpace(view),
            LineOfPosition(view, anchor), ColumnOf(view, anchor) + Ecm::GetRectSelectionAnchorVirtualSpace(view)};
}

// Selects the same columns over the rows that remain, with caret and anchor on the sides they had.
// An empty result returns before newLast is used, which may then lie one line before newFirst.
void RebuildRectangle(ComponentCaller &view, const RectangleEnds &before, std::intptr_t start, std::intptr_t newFirst,
                      std::intptr_t newLast, bool empty) {
    Ecm::ClearSelections(view);
    if (empty) {
        Ecm::GotoPos(view, start);
        return;
    }
    const bool caretOnTop = before.caretLine <= before.anchorLine;
    const std::intptr_t caret = Ecm::FindColumn(view, caretOnTop ? newFirst : newLast, before.caretColumn);
    const std::intptr_t anchor = Ecm::FindColumn(view, caretOnTop ? newLast : newFirst, before.anchorColumn);
    // Both corners at one position leave nothing to select, so only the caret is placed.
    if (caret == anchor) {
        Ecm::GotoPos(view, caret);
        return;
    }
    Ecm::SetRectSelectionAnchor(view, anchor);
    Ecm::SetRectSelectionCaret(view, caret);
}

} // namespace

namespace {

void SortRange(ComponentCaller &view, std::uint32_t flags, const SortContext &context) {
    const bool rectangle = Ecm::IsRectangularSelection(view);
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
        // Without a rectangle there is no column to sort from, so the key is the whole line again.
        flags &= ~SortFlag::ColumnSort;
    }
    // One line has no order to change, and Shuffle relies on getting two or more.
    if (last - first < 1)
        return;
    // The new text is built whole, the rectangle's padding included, before
    // the one change: a failed allocation on the way changes nothing.
    const std::vector<LinePad> pads =
        rectangle ? RectanglePads(view, (flags & SortFlag::Shuffle) == 0) : std::vector<LinePad>{};
    // From the first line's start to the start of the line after the last, so that the range takes
    // in the last line's own line end.
    const std::intptr_t start = LineStart(view, first);
    const std::intptr_t end = LineStart(view, last + 1);
    const std::string rangeText = TextRangeBytes(view, start, end);
    const RangeLines read = ReadLines(view, rangeText, start, first, last, pads);
    const std::string_view lineEnd = LineEndOf(view);
    std::string text;
    std::intptr_t kept = 0;
    constexpr std::uint32_t needsUtf16 =
        SortFlag::CaseInsensitive | SortFlag::Logical | SortFlag::ColumnSort | SortFlag::GroupByFileType;
    // Tested on the range as read: padding adds only spaces, which are ASCII too. Other text goes
    // through UTF-16, as the byte order of its code page may differ from the UTF-16 order.
    if ((flags & needsUtf16) == 0 && IsAscii(rangeText)) {
        std::vector<SortEntry<char>> entries = ByteEntries(read, first);
        OrderEntries(entries, flags, context);
        text = SortedText(entries, lineEnd, kept);
    } else {
        std::u16string units;
        std::vector<SortEntry<char16_t>> entries = Utf16Entries(view, read, first, flags, keyColumn, context, units);
        OrderEntries(entries, flags, context);
        text = SortedText(entries, lineEnd, kept);
    }
    // The document's last line without a line end keeps the text without one.
    if (kept > 0 && LineEnd(view, last) == end)
        text.resize(text.size() - lineEnd.size());
    // An order that was already right makes no edit and opens no undo group.
    if (text != rangeText) {
        const UndoGroupScope group(view);
        ReplaceChangedBytes(view, start, end, text);
    }
    // Taken from the new text, since padding, dropped lines and replaced line ends can all change
    // the length.
    const auto length = static_cast<std::intptr_t>(text.size());
    if (corners)
        RebuildRectangle(view, *corners, start, first, first + kept - 1, text.empty());
    else
        SelectKeepingSide(view, start, start + length, selection.caretFirst);
}

} // namespace

void SortLines(ComponentCaller &view, std::uint32_t flags, const SortContext &context) {
    // A bare caret does not stand for its line or for the whole document here.
    if (Ecm::GetSelectionEmpty(view))
        return;
    try {
        SortRange(view, flags, context);
    } catch (const std::bad_alloc &) {
        // Thrown before the one change.
    }
}

} // namespace Korvelin::Commands
