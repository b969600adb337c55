/*
 * Re-flows the words of the covered lines in two passes. The first changes nothing: it finds the
 * smallest indentation and the furthest text end among the lines that hold text, and gives up when
 * one is too wide. The second splits each line into words and rebuilds it between those two edges,
 * inside one undo group. The edges stay fixed during the second pass, so a rewritten line does not
 * move them for the next. Word widths are counted in UTF-16 units, while the document's own bytes
 * are written back.
 */
#include "commands/lines/AlignLines.h"

#include "commands/lines/LineEdits.h"
#include "commands/shell/CommandStringIds.h"
#include "commands/text/DocumentText.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

// Lines whose text reaches this column, or this many UTF-16 units, are not aligned.
constexpr std::intptr_t AlignWidthLimit = 1024;

bool IsAlignBlank(char byte) {
    return byte == ' ' || byte == '\t';
}

// A line's words as bytes of the document and their length in UTF-16 units.
struct LineWords {
    std::vector<std::string_view> words;
    std::intptr_t units = 0;
    std::intptr_t Gaps() const { return static_cast<std::intptr_t>(words.size()) - 1; }
    // Two words guarantee at least one gap, which Justified divides by.
    bool Justifiable() const { return words.size() >= 2 && units >= 2; }
};

// The words are views into text, so the caller must keep that text alive while it uses them. The
// unit count leaves out the gaps: "ab  cde" gives two words and 5 units.
LineWords SplitWords(std::string_view text, int codePage) {
    LineWords result;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (IsAlignBlank(text[at]) || text[at] == '\r' || text[at] == '\n'))
            at++;
        std::size_t end = at;
        while (end < text.size() && !IsAlignBlank(text[end]) && text[end] != '\r' && text[end] != '\n')
            end++;
        // Blanks at the end of the text leave an empty run here, which is not a word.
        if (end > at) {
            result.words.push_back(text.substr(at, end - at));
            result.units += static_cast<std::intptr_t>(DocumentTextToUtf16(codePage, result.words.back()).size());
        }
        at = end;
    }
    return result;
}

// A negative count gives no spaces, so callers can pass the room left on an overfull line; cast
// unclamped, it would ask for an enormous string.
std::string Spaces(std::intptr_t count) {
    return std::string(static_cast<std::size_t>(std::max<std::intptr_t>(count, 0)), ' ');
}

// The words with gap m (counted from 1) widened by widths(m) spaces.
template <typename GapWidth>
std::string JoinWords(const LineWords &line, GapWidth gapWidth) {
    std::string text;
    for (std::size_t m = 0; m < line.words.size(); m++) {
        if (m > 0)
            text += Spaces(gapWidth(static_cast<std::intptr_t>(m)));
        text += line.words[m];
    }
    return text;
}

std::string JoinedBySingleSpaces(const LineWords &line) {
    return JoinWords(line, [](std::intptr_t) { return std::intptr_t{1}; });
}

// Shares the spare columns among the gaps, the remainder going one space each to the last ones.
// Four words of 13 units in a width of 20 leave 7 spaces for 3 gaps: each is 2 and wider is 1, so
// the gaps become 2, 2 and 3. The line must have at least two words.
std::string Justified(const LineWords &line, std::intptr_t width) {
    const std::intptr_t gaps = line.Gaps();
    const std::intptr_t spare = width - line.units;
    const std::intptr_t each = std::max<std::intptr_t>(spare / gaps, 1);
    // With less than one spare space for each gap, the gaps stay at one space and the remainder is
    // dropped; the line then comes out wider than the block.
    const std::intptr_t wider = spare / gaps >= 1 ? spare % gaps : 0;
    return JoinWords(line, [&](std::intptr_t m) { return each + (m > gaps - wider ? 1 : 0); });
}

// The block the selected lines form.
struct AlignBlock {
    std::intptr_t first = 0;
    std::intptr_t last = 0;
    // Starts at the limit so that a measured line can lower it. When the covered lines are all
    // blank it stays there and Width is negative, but Align returns before it uses the width.
    std::intptr_t left = AlignWidthLimit;
    std::intptr_t right = 0;
    std::intptr_t Width() const { return right - left; }
};

// Rebuilds single lines from the measured block. It keeps references to the view and the block, so
// both must outlive it, and it builds the left indentation once because the lines that hold text
// share it.
class LineAligner {
public:
    LineAligner(ComponentCaller &view, const AlignBlock &block, AlignMode mode, int codePage)
        : view(view), block(block), mode(mode), codePage(codePage), indentation(IndentationOf(view, block.left)) {}

    void Align(std::intptr_t line) {
        const std::intptr_t start = LineStart(view, line);
        const std::intptr_t end = LineEnd(view, line);
        // A blank line is emptied instead of being given the indentation; one that is already
        // empty is not touched.
        if (IsBlankLine(view, line)) {
            if (end > start)
                ReplaceBytes(view, start, end, {});
            return;
        }
        const std::string text = TextRangeBytes(view, start, end); // the words point into it
        const LineWords words = SplitWords(text, codePage);
        // Every mode indents the line to the block's left edge; a line that
        // comes out as it was is not written.
        ReplaceBytes(view, start, end, indentation + Body(line, words));
    }

private:
    std::string Body(std::intptr_t line, const LineWords &words) const {
        switch (mode) {
        case AlignMode::Right:
        case AlignMode::Centre:
            return RightOrCentred(words);
        case AlignMode::Justify:
            return words.Justifiable() ? Justified(words, block.Width()) : JoinedBySingleSpaces(words);
        case AlignMode::JustifyParagraphs:
            return JustifiesInParagraph(line, words) ? Justified(words, block.Width()) : JoinedBySingleSpaces(words);
        case AlignMode::Left:
            break;
        }
        return JoinedBySingleSpaces(words);
    }

    // Spare is the room left once the words stand one space apart. Right alignment puts it all in
    // front; centring puts half there and an odd space into a middle gap. Three words of 11 units
    // in a width of 20 leave 7: lead is 3 and gap 1 gets two spaces. When widerGap is 0 no gap is
    // widened, since gaps count from 1.
    std::string RightOrCentred(const LineWords &words) const {
        const std::intptr_t spare = block.Width() - words.units - words.Gaps();
        if (mode == AlignMode::Right)
            return Spaces(spare) + JoinedBySingleSpaces(words);
        const std::intptr_t odd = spare > 0 ? spare % 2 : 0;
        const std::intptr_t lead = spare > 0 ? (spare - odd) / 2 : 0;
        const std::intptr_t widerGap =
            odd == 1 && words.words.size() >= 2 ? static_cast<std::intptr_t>(words.words.size()) / 2 : 0;
        return Spaces(lead) + JoinWords(words, [&](std::intptr_t m) { return std::intptr_t{m == widerGap ? 2 : 1}; });
    }

    // A paragraph's last line stays unjustified unless it fills most of the width.
    bool JustifiesInParagraph(std::intptr_t line, const LineWords &words) const {
        if (!words.Justifiable())
            return false;
        // The next line is looked at even past the block's end, so a selection that stops inside a
        // paragraph still has its last line justified.
        const bool nextHoldsText = line + 1 < LineCount(view) && !IsBlankLine(view, line + 1);
        // A single covered line is justified wherever it stands in its paragraph. Otherwise a last
        // line needs more than three quarters of the width: over 30 units when the width is 40.
        return nextHoldsText || block.first == block.last || 4 * words.units > 3 * block.Width();
    }

    // The indentation of the left edge in tabs and spaces, as the document's settings ask.
    static std::string IndentationOf(ComponentCaller &view, std::intptr_t columns) {
        // Kept at 1 or more because it divides the columns below.
        const std::intptr_t tabWidth = std::max<std::intptr_t>(Ecm::GetTabWidth(view), 1);
        if (!Ecm::GetUseTabs(view))
            return Spaces(columns);
        // Ten columns with a tab width of 4 become two tabs and two spaces.
        return std::string(static_cast<std::size_t>(columns / tabWidth), '\t') + Spaces(columns % tabWidth);
    }

    ComponentCaller &view;
    const AlignBlock &block;
    AlignMode mode;
    int codePage;
    std::string indentation;
};

// Measures the block; false when a line is too wide to align.
bool MeasureBlock(ComponentCaller &view, AlignBlock &block, int codePage) {
    for (std::intptr_t line = block.first; line <= block.last; line++) {
        if (IsBlankLine(view, line))
            continue;
        const std::intptr_t start = LineStart(view, line);
        std::intptr_t textEnd = LineEnd(view, line);
        // Trailing blanks do not count, or they would push the right edge past the visible text.
        while (textEnd > start && IsAlignBlank(static_cast<char>(Ecm::GetCharAt(view, textEnd - 1))))
            textEnd--;
        block.right = std::max(block.right, ColumnOf(view, textEnd));
        block.left = std::min(block.left, Ecm::GetLineIndentation(view, line));
        // The whole line is converted: its width in units is checked, not cut.
        if (static_cast<std::intptr_t>(DocumentTextToUtf16(codePage, TextRangeBytes(view, start, textEnd)).size()) >=
            AlignWidthLimit)
            return false;
    }
    // Columns are checked as well as units, because a few tabs can reach a far column with little
    // text.
    return block.right < AlignWidthLimit;
}

} // namespace

void AlignLines(CommandShell &shell, AlignMode mode) {
    ComponentCaller &view = shell.view;
    const SelectionEnds selection = ReadSelection(view);
    AlignBlock block;
    block.first = selection.firstLine;
    block.last = LastCoveredLine(view, selection);
    const int codePage = CodePageOf(view).codePage;
    if (!MeasureBlock(view, block, codePage)) {
        shell.messages.Show(MessageFlags::Information, IDS_MSG_LINES_TOO_LONG);
    } else {
        // Opened only after the block has been measured, so a refused command adds nothing to the
        // undo history.
        const UndoGroupScope group(view);
        LineAligner aligner(view, block, mode, codePage);
        for (std::intptr_t line = block.first; line <= block.last; line++)
            aligner.Align(line);
    }
    // Line starts are read again because the rewriting moved them. The selection grows to whole
    // lines even when only the message was shown.
    SelectKeepingSide(view, LineStart(view, block.first), LineStart(view, block.last + 1), selection.caretFirst);
}

} // namespace Korvelin::Commands
