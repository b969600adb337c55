/*
 * Picks the text at the caret that may name something to open, and cuts such text into its parts.
 * ItemTextAtCaret is the one that reads the view, trying the selection, a marked link, a hotspot
 * style and then the run between delimiters. The other functions work on text alone; those that
 * take a reference shorten the caller's string in place, so positions taken earlier may no longer
 * fit.
 */
#include "commands/open/ItemText.h"

#include "commands/ViewQueries.h"
#include "commands/text/DocumentText.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

// The URL indicator the lexer host marks links with.
constexpr std::uintptr_t UrlIndicator = 7;

constexpr std::u16string_view ItemDelimiters = u"'`\"<>|*,;";
// Unlike ItemDelimiters this holds the colon: inside an item it may belong to a drive, a scheme or
// a line number, but at the ends it is dropped.
constexpr std::u16string_view TrimmedAround = u" \t\r\n'`\"<>|:*,;";
// What a regular expression of either engine reads as more than itself.
constexpr std::u16string_view ExpressionMetacharacters = u"\\^$.|?*+()[]{}";

bool IsWhitespaceUnit(char16_t unit) {
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
}

bool IsDelimiter(char16_t unit) {
    return IsWhitespaceUnit(unit) || ItemDelimiters.find(unit) != std::u16string_view::npos;
}

bool IsDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

bool IsAsciiLetter(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

// Positions in the view count bytes while the functions here count UTF-16 units, so document text
// is converted before it is examined.
std::u16string RangeText(ComponentCaller &view, std::intptr_t start, std::intptr_t end) {
    return DocumentTextToUtf16(CodePageOf(view).codePage, TextRangeBytes(view, start, end));
}

// The run between delimiters around the caret; a comma followed by digits stays inside.
std::pair<std::size_t, std::size_t> DelimitedRun(std::u16string_view line, std::size_t caret) {
    std::size_t end = caret;
    while (end < line.size()) {
        // Keeps a line number with its file: "a.txt,12 rest" gives "a.txt,12". The run ends after
        // these digits, whatever follows.
        if (line[end] == u',' && end + 1 < line.size() && IsDigit(line[end + 1])) {
            end++;
            while (end < line.size() && IsDigit(line[end]))
                end++;
            break;
        }
        if (IsDelimiter(line[end]))
            break;
        end++;
    }
    // Looks behind the caret even when it stands on a delimiter, so a caret just after a word
    // still takes that word.
    std::size_t start = caret;
    while (start > 0 && !IsDelimiter(line[start - 1]))
        start--;
    return {start, end};
}

// The Markdown link target "](target)" that holds the caret, if any.
std::optional<std::pair<std::size_t, std::size_t>> LinkTargetAround(std::u16string_view item, std::size_t caret) {
    for (std::size_t at = item.find(u"]("); at != std::u16string_view::npos; at = item.find(u"](", at + 1)) {
        if (at + 2 >= item.size())
            break;
        const std::size_t start = at + 2;
        std::size_t end = item.size();
        // Counting depth lets a target hold parentheses of its own: "](a(b)c)" gives "a(b)c".
        // Without a closing one the target runs to the end of the item.
        int depth = 1;
        for (std::size_t i = start; i < item.size(); i++) {
            if (item[i] == u'(')
                depth++;
            else if (item[i] == u')' && --depth == 0) {
                end = i;
                break;
            }
        }
        if (caret >= start && caret <= end)
            return std::make_pair(start, end);
    }
    return std::nullopt;
}

} // namespace

std::u16string ItemTextAtCaret(ComponentCaller &view, const std::function<bool(int style)> &isHotspotStyle) {
    const std::intptr_t selectionStart = Ecm::GetSelectionStart(view);
    const std::intptr_t selectionEnd = Ecm::GetSelectionEnd(view);
    if (selectionStart != selectionEnd) {
        std::u16string text = RangeText(view, selectionStart, selectionEnd);
        // With no such character find_first_of returns npos, the largest value, and the minimum
        // keeps the full size.
        text.resize(std::min(text.size(), text.find_first_of(u"\r\n\t")));
        return text;
    }
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    const std::intptr_t line = LineOfPosition(view, caret);
    const std::intptr_t lineStart = LineStart(view, line);
    const std::intptr_t lineEnd = Ecm::GetLineEndPosition(view, line);
    if (lineStart == lineEnd)
        return {};
    // Links and hotspots come before the delimiter search, as their extent is already known and
    // may include delimiters.
    if (Ecm::IndicatorValueAt(view, UrlIndicator, caret)) {
        const std::intptr_t start = Ecm::IndicatorStart(view, UrlIndicator, caret);
        const std::intptr_t end = Ecm::IndicatorEnd(view, UrlIndicator, caret);
        return RangeText(view, start, end);
    }
    const int style = Ecm::GetStyleAt(view, caret);
    // An empty function means that no style is a hotspot; calling it would throw.
    if (isHotspotStyle && isHotspotStyle(style)) {
        std::intptr_t start = caret;
        std::intptr_t end = caret;
        while (start > lineStart && Ecm::GetStyleAt(view, start - 1) == style)
            start--;
        while (end < lineEnd && Ecm::GetStyleAt(view, end) == style)
            end++;
        return RangeText(view, start, end);
    }
    const std::u16string units = RangeText(view, lineStart, lineEnd);
    // Converting the text before the caret gives its index in units: after one "é" in UTF-8 the
    // byte offset is 2, the index 1.
    const std::size_t caretUnit = RangeText(view, lineStart, caret).size();
    const auto [start, end] = DelimitedRun(units, caretUnit);
    std::u16string item = units.substr(start, end - start);
    // LinkTargetAround counts from the start of the item, so the caret is shifted to match.
    if (const auto target = LinkTargetAround(item, caretUnit - start))
        item = item.substr(target->first, target->second - target->first);
    return item;
}

std::u16string TrimItemText(std::u16string_view text) {
    const std::size_t first = text.find_first_not_of(TrimmedAround);
    if (first == std::u16string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(TrimmedAround);
    return std::u16string(text.substr(first, last - first + 1));
}

// Reads a line, or a line and column, off the end of text. The cut differs by form: "a.cpp,12" and
// "a.cpp:12:5" become "a.cpp", while "a.cpp(12)" and "a.cpp:12" stay whole, as they could be names
// themselves. cutPosition tells where the suffix begins and never exceeds the length of what is
// left.
std::optional<LineSuffix> TakeLineSuffix(std::u16string &text) {
    // A full stop that ends a sentence goes, even when no suffix is found after all.
    if (!text.empty() && text.back() == u'.')
        text.pop_back();
    std::size_t end = text.size();
    if (end > 0 && text[end - 1] == u')')
        end--;
    std::size_t runStart = end;
    while (runStart > 0 && IsDigit(text[runStart - 1]))
        runStart--;
    // No digits, or nothing but digits: there is no separator to look at.
    if (runStart == end || runStart == 0)
        return std::nullopt;
    const std::size_t separator = runStart - 1;
    const char16_t mark = text[separator];
    if (mark != u'(' && mark != u',' && mark != u':')
        return std::nullopt;
    LineSuffix suffix;
    suffix.line = text.substr(runStart, end - runStart);
    suffix.cutPosition = separator;
    if (mark == u'(')
        return suffix;
    // An earlier run before the separator makes line and column.
    std::size_t earlierStart = separator;
    while (earlierStart > 0 && IsDigit(text[earlierStart - 1]))
        earlierStart--;
    // In "part2:12" the 2 follows a letter and belongs to the name, so 12 is the line. In
    // "a.cpp(12,5)" the 12 follows a parenthesis, so it is the line and 5 the column.
    const bool earlier = earlierStart < separator && earlierStart > 0 &&
                         std::u16string_view(u"(,:").find(text[earlierStart - 1]) != std::u16string_view::npos;
    if (!earlier) {
        if (mark == u',')
            text.resize(separator);
        return suffix;
    }
    const std::size_t firstSeparator = earlierStart - 1;
    suffix.column = suffix.line;
    suffix.line = text.substr(earlierStart, separator - earlierStart);
    suffix.cutPosition = firstSeparator;
    if (mark == u':' && text[firstSeparator] == u':')
        text.resize(firstSeparator);
    else if (mark == u',')
        text.resize(separator);
    return suffix;
}

std::size_t DropBeforeScheme(std::u16string &text) {
    const std::size_t colon = text.find(u':');
    if (colon == std::u16string::npos)
        return 0;
    std::size_t start = colon;
    while (start > 0 && (IsAsciiLetter(text[start - 1]) || IsDigit(text[start - 1]) || text[start - 1] == u'+' ||
                         text[start - 1] == u'-' || text[start - 1] == u'.'))
        start--;
    // A scheme starts with a letter, so digits and signs picked up on the way back are given up
    // again: "1-http:" begins at the h.
    while (start < colon && !IsAsciiLetter(text[start]))
        start++;
    text.erase(0, start);
    // The number of units removed; indexes into the old text move down by it.
    return start;
}

// Drops one parenthesis at most: "a_(b)" stays, "a_(b))" becomes "a_(b)".
void DropUnmatchedClosingParenthesis(std::u16string &text) {
    if (!text.empty() && text.back() == u')' &&
        std::count(text.begin(), text.end(), u'(') < std::count(text.begin(), text.end(), u')'))
        text.pop_back();
}

// The fragment is escaped to match literally, while the attribute goes in as it is and may be an
// expression. For id and "a.b" the result is id\s*=\s*["']?a\.b["']?, which also finds unquoted
// values.
std::u16string AnchorExpression(std::u16string_view attribute, std::u16string_view fragment) {
    std::u16string expression(attribute);
    expression += u"\\s*=\\s*[\"']?";
    for (const char16_t unit : fragment) {
        if (ExpressionMetacharacters.find(unit) != std::u16string_view::npos)
            expression += u'\\';
        expression += unit;
    }
    expression += u"[\"']?";
    return expression;
}

} // namespace Korvelin::Commands
