/*
 * Rewrites blanks and line breaks in plain strings, without touching a document. Each function
 * scans its text once from front to back and returns nothing when the result equals the input, so
 * a caller can tell that no edit is needed. The tab conversions carry a column and an
 * at-line-start state from unit to unit, both beginning as at a line start, so their text should
 * begin there. Tab widths must be above zero, as they are used as divisors.
 */
#include "commands/lines/WhitespaceRewrites.h"

#include <cstddef>
#include <cstring>

namespace Korvelin::Commands {

namespace {

template <typename Unit>
bool IsBlankUnit(Unit unit) {
    return unit == Unit(' ') || unit == Unit('\t');
}

template <typename Unit>
bool IsLineBreakUnit(Unit unit) {
    return unit == Unit('\r') || unit == Unit('\n');
}

// Lengths are compared first, so the contents are read only when they could be equal.
template <typename Text>
std::optional<Text> IfChanged(Text rewritten, typename Text::const_pointer original, std::size_t length) {
    if (rewritten.size() == length && rewritten.compare(0, length, original, length) == 0)
        return std::nullopt;
    return rewritten;
}

// The column after a unit at column: tabs go to the next stop; line breaks
// start again at 0.
int NextColumn(char16_t unit, int column, int tabWidth) {
    if (IsLineBreakUnit(unit))
        return 0;
    if (unit == u'\t')
        return column + tabWidth - column % tabWidth;
    return column + 1;
}

// Whether a line's indentation is still being read: set at a line start,
// cleared by any unit above a space.
bool NextAtLineStart(char16_t unit, bool atLineStart) {
    if (IsLineBreakUnit(unit))
        return true;
    return atLineStart && unit <= u' ';
}

} // namespace

// Turns each run of blanks into one space, or into nothing beside a line break. The characters
// before and after stand for the text's surroundings, so a run at either edge is judged like one
// inside. The out buffer needs room for text.size() bytes and must not overlap the text, since
// memcpy fills it. It is written even when nothing is returned.
std::optional<std::size_t> CompressWhitespaceInto(std::string_view text, char before, char after, char *out) {
    // Written a run of other bytes at a time.
    char *const start = out;
    char last = before;
    bool changed = false;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t runEnd = at;
        while (runEnd < text.size() && !IsBlankUnit(text[runEnd]))
            runEnd++;
        if (runEnd > at) {
            std::memcpy(out, text.data() + at, runEnd - at);
            out += runEnd - at;
            last = text[runEnd - 1];
            at = runEnd;
            continue;
        }
        while (runEnd < text.size() && IsBlankUnit(text[runEnd]))
            runEnd++;
        const char next = runEnd < text.size() ? text[runEnd] : after;
        // In "a", two spaces, a line break, two spaces, "b", both runs touch the break and vanish;
        // between two letters one space would stay.
        const bool kept = !IsLineBreakUnit(last) && !IsLineBreakUnit(next);
        // Only a single space kept as it was leaves the text unchanged.
        changed |= !kept || runEnd - at != 1 || text[at] != ' ';
        if (kept) {
            *out++ = ' ';
            last = ' ';
        }
        at = runEnd;
    }
    if (!changed)
        return std::nullopt;
    return static_cast<std::size_t>(out - start);
}

std::optional<std::string> CompressWhitespaceText(std::string_view text, char before, char after) {
    // Never longer than the text: written in place of a buffer of its size.
    std::string result(text.size(), '\0');
    const std::optional<std::size_t> written = CompressWhitespaceInto(text, before, after, result.data());
    if (!written)
        return std::nullopt;
    result.resize(*written);
    return result;
}

// Each tab becomes as many spaces as reach the next stop: at width 4, "ab" and a tab give two
// spaces. With indentOnly, tabs after a line's first visible character are copied.
std::optional<std::u16string> UntabifyText(std::u16string_view text, int tabWidth, bool indentOnly) {
    std::u16string result;
    result.reserve(text.size());
    int column = 0;
    bool atLineStart = true;
    for (const char16_t unit : text) {
        if (unit == u'\t' && (!indentOnly || atLineStart))
            result.append(static_cast<std::size_t>(tabWidth - column % tabWidth), u' ');
        else
            result += unit;
        // Advanced by the original unit, after the padding was measured from the column where the
        // tab stood.
        column = NextColumn(unit, column, tabWidth);
        atLineStart = NextAtLineStart(unit, atLineStart);
    }
    return IfChanged(std::move(result), text.data(), text.size());
}

// Collects blanks in pending until they reach a tab stop, then writes one tab in their place. At
// width 4, "a", three spaces and "b" become "a", a tab and "b". Blanks that end short of a stop
// are written back unchanged.
std::optional<std::u16string> TabifyText(std::u16string_view text, int tabWidth, bool indentOnly) {
    std::u16string result;
    result.reserve(text.size());
    std::u16string pending;
    int column = 0;
    bool atLineStart = true;
    for (std::size_t at = 0; at < text.size(); at++) {
        const char16_t unit = text[at];
        if (IsBlankUnit(unit) && (!indentOnly || atLineStart)) {
            pending += unit;
            column = NextColumn(unit, column, tabWidth);
            // A tab ends on a stop by itself, and takes any spaces pending before it along. For
            // "abc" and one space before "d" at width 4 the space stays; with two spaces the first
            // becomes a tab and the second stays a space, which keeps "d" at column 5.
            if (unit == u'\t' || column % tabWidth == 0) {
                // A lone space at a stop stays unless more blanks follow it.
                const bool nextIsBlank = at + 1 < text.size() && IsBlankUnit(text[at + 1]);
                if (pending == u" " && !nextIsBlank)
                    result += u' ';
                else
                    result += u'\t';
                pending.clear();
            }
            continue;
        }
        // These blanks did not reach a stop, so they go out as they were, ahead of the unit that
        // ended them.
        result += pending;
        pending.clear();
        result += unit;
        column = NextColumn(unit, column, tabWidth);
        atLineStart = NextAtLineStart(unit, atLineStart);
    }
    // Blanks at the very end have no following unit to write them out.
    result += pending;
    return IfChanged(std::move(result), text.data(), text.size());
}

// Breaks lines only where blanks stand, so a word longer than the column stays whole. Runs of
// blanks shrink to one space or one line end, indentation is lost, and existing line breaks stay
// and restart the count.
std::optional<std::u16string> WrapTextAtColumn(std::u16string_view text, int column, std::u16string_view lineEnd) {
    std::u16string result;
    result.reserve(text.size());
    std::size_t lineLength = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const char16_t unit = text[at];
        if (!IsBlankUnit(unit)) {
            result += unit;
            lineLength = IsLineBreakUnit(unit) ? 0 : lineLength + 1;
            at++;
            continue;
        }
        std::size_t runEnd = at;
        while (runEnd < text.size() && IsBlankUnit(text[runEnd]))
            runEnd++;
        at = runEnd;
        // Blanks at the end, before a line break or at a line's start go.
        if (runEnd == text.size() || (text[runEnd] >= u'\n' && text[runEnd] <= u'\r') || lineLength == 0)
            continue;
        std::size_t wordEnd = runEnd;
        while (wordEnd < text.size() && text[wordEnd] != u' ' && !(text[wordEnd] >= u'\t' && text[wordEnd] <= u'\r'))
            wordEnd++;
        // Strictly below, to leave room for the space. At column 10 with 5 units written, a word
        // of 4 fits and fills the line to 10; a word of 5 would make 11 and goes to the next line.
        if (lineLength + (wordEnd - runEnd) < static_cast<std::size_t>(column)) {
            result += u' ';
            lineLength++;
        } else {
            result += lineEnd;
            lineLength = 0;
        }
    }
    return IfChanged(std::move(result), text.data(), text.size());
}

// One break between lines becomes a space; two or more end a paragraph and become two line ends,
// leaving one blank line however many there were. Breaks at the end of the text are copied as they
// are.
std::optional<std::string> JoinParagraphText(std::string_view text, std::string_view lineEnd) {
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (!IsLineBreakUnit(text[at])) {
            result += text[at++];
            continue;
        }
        std::size_t runEnd = at;
        int breaks = 0;
        while (runEnd < text.size() && IsLineBreakUnit(text[runEnd])) {
            // A CR LF pair counts as one break; counted as two, every such line would end a
            // paragraph.
            const bool crLf = text[runEnd] == '\r' && runEnd + 1 < text.size() && text[runEnd + 1] == '\n';
            runEnd += crLf ? 2 : 1;
            breaks++;
        }
        if (runEnd == text.size()) {
            // Breaks that end the range keep the text after it apart.
            result.append(text.substr(at));
        } else if (breaks == 1) {
            result += ' ';
        } else {
            // At the very start there is no line to finish, so a single line end makes the blank
            // line.
            if (!result.empty())
                result += lineEnd;
            result += lineEnd;
        }
        at = runEnd;
    }
    return IfChanged(std::move(result), text.data(), text.size());
}

} // namespace Korvelin::Commands
