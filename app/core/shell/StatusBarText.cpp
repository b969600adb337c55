/*
 * Builds the strings and the layout of the status bar from plain counts and measurements.
 * StatusTexts formats the counts with FormatGroupedNumber, fills them into the format in a fixed
 * order and cuts the result into parts at line feeds. For the layout, StatusPartWidth turns a
 * measured text into a width, and StatusPartEdges adds widths up to right edges.
 */
#include "app/core/shell/StatusBarText.h"

#include "app/core/settings/SettingValues.h"

namespace Korvelin::App {

// The sign is cut from the digit text instead of negating the value, so the smallest 64-bit number
// works as well.
std::u16string FormatGroupedNumber(std::int64_t value, std::u16string_view separator) {
    const bool negative = value < 0;
    const std::string digits = std::to_string(value).substr(negative ? 1 : 0);
    std::u16string text;
    if (negative)
        text += u'-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: for 1234567 before
        // index 1 (6 left) and index 4 (3 left).
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += separator;
        text += static_cast<char16_t>(digits[i]);
    }
    return text;
}

std::int64_t SelectedLineCount(const SelectionCounts &selection) noexcept {
    if (selection.empty)
        return 0;
    return selection.endLine - selection.startLine + (selection.endAtLineStart ? 0 : 1);
}

std::array<std::u16string, StatusTextPartCount> StatusTexts(const CaretCounts &caret, const SelectionCounts &selection,
                                                            const FoundCount &found, std::u16string_view format,
                                                            std::u16string_view separator) {
    auto number = [separator](std::int64_t n) { return FormatGroupedNumber(n, separator); };
    std::u16string selChars = u"0";
    std::u16string selBytes = u"0";
    std::u16string selLines = u"0";
    if (!selection.empty) {
        if (selection.rectangular) {
            selChars = u"--";
            selBytes = u"--";
        } else {
            selChars = number(selection.characters);
            selBytes = number(selection.bytes);
        }
        selLines = number(SelectedLineCount(selection));
    }
    std::u16string foundText = number(found.count);
    if (found.incomplete)
        foundText += u" ...";
    // The order here is the order in which the format's %s marks are filled; changing one side
    // alone puts numbers under the wrong labels.
    const std::u16string arguments[] = {
        number(caret.line + 1),
        number(caret.lineCount),
        number(caret.column),
        number(caret.lineColumns),
        number(caret.character),
        number(caret.lineCharacters),
        selChars,
        selBytes,
        selLines,
        foundText,
    };

    std::u16string filled;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u's') {
            if (next < std::size(arguments))
                filled += arguments[next++];
            ++i;
        } else {
            filled += format[i];
        }
    }
    std::array<std::u16string, StatusTextPartCount> parts;
    std::size_t part = 0;
    std::size_t start = 0;
    while (part < StatusTextPartCount) {
        const std::size_t feed = filled.find(u'\n', start);
        // Parts the text has no piece for stay empty, and text after the sixth line feed is
        // dropped.
        parts[part++] = filled.substr(start, feed == std::u16string::npos ? std::u16string::npos : feed - start);
        if (feed == std::u16string::npos)
            break;
        start = feed + 1;
    }
    return parts;
}

std::u16string_view LineEndingName(int mode) noexcept {
    switch (mode) {
    case 1:
        return u"CR";
    case 2:
        return u"LF";
    default:
        return u"CR+LF";
    }
}

std::u16string ZoomText(int percent) {
    return DecimalText(percent) + u"%";
}

std::u16string_view OvertypeText(bool overtype) noexcept {
    return overtype ? u"OVR" : u"INS";
}

// Adding 7 and clearing the low three bits rounds up: 50 wide and 16 high gives 58, then 64.
int StatusPartWidth(int textWidth, int textHeight) noexcept {
    return (textWidth + textHeight / 2 + 7) & ~7;
}

std::array<int, StatusPartCount> StatusPartEdges(std::array<int, StatusPartCount> widths, int clientWidth,
                                                 int gripWidth) noexcept {
    widths[StatusSizePart] += gripWidth;
    int others = 0;
    for (int i = 0; i < StatusPartCount; ++i) {
        if (i != StatusSpacerPart)
            others += widths[i];
    }
    // The spacer's incoming width is ignored. A client width of 1003 counts as 1008, which is also
    // where the last edge lands.
    widths[StatusSpacerPart] = ((clientWidth + 7) & ~7) - others;
    std::array<int, StatusPartCount> edges{};
    int right = 0;
    for (int i = 0; i < StatusPartCount; ++i) {
        right += widths[i];
        edges[i] = right;
    }
    return edges;
}

} // namespace Korvelin::App
