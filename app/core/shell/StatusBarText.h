// The texts and widths of the status bar's thirteen parts: caret line,
// column, character, selection, selected lines and found occurrences from the
// format text, and the fixed texts of the other parts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Korvelin::App {

inline constexpr int StatusPartCount = 13;
inline constexpr int StatusTextPartCount = 6;
inline constexpr int StatusFoundPart = 5;
inline constexpr int StatusSpacerPart = 6;
inline constexpr int StatusSchemePart = 7;
inline constexpr int StatusEncodingPart = 8;
inline constexpr int StatusLineEndingPart = 9;
inline constexpr int StatusOvertypePart = 10;
inline constexpr int StatusZoomPart = 11;
inline constexpr int StatusSizePart = 12;

// String 10006: one piece per part, cut at the line feeds.
inline constexpr std::u16string_view StatusFormat =
    u"Ln %s / %s \nCol %s / %s \nCh %s / %s \nSel %s / %s \nSelLn %s \nFnd %s ";

// Dirty bits: bit i re-measures part i; StatusResized means the bar changed size.
namespace StatusDirty {
inline constexpr std::uint32_t AllText = 0x1FBF;
inline constexpr std::uint32_t Selection = 0x1E;
inline constexpr std::uint32_t Modification = 0x101F;
inline constexpr std::uint32_t Scheme = 1u << StatusSchemePart;
inline constexpr std::uint32_t Encoding = 1u << StatusEncodingPart;
inline constexpr std::uint32_t LineEnding = 1u << StatusLineEndingPart;
inline constexpr std::uint32_t Overtype = 1u << StatusOvertypePart;
inline constexpr std::uint32_t Zoom = 1u << StatusZoomPart;
inline constexpr std::uint32_t Resized = 0x2000;
} // namespace StatusDirty

// Digits grouped by three from 1000 up: 1234567 -> "1,234,567".
std::u16string FormatGroupedNumber(std::int64_t value, std::u16string_view separator = u",");

struct SelectionCounts {
    bool empty = true;
    bool rectangular = false;
    std::int64_t characters = 0;
    std::int64_t bytes = 0;
    std::int64_t startLine = 0;
    std::int64_t endLine = 0;
    bool endAtLineStart = false;
};

// Lines a stream selection touches: the end's line counts unless the selection ends at its start.
std::int64_t SelectedLineCount(const SelectionCounts &selection) noexcept;

struct CaretCounts {
    std::int64_t line = 0; // zero-based
    std::int64_t lineCount = 1;
    std::int64_t column = 1; // one-based, as shown
    std::int64_t lineColumns = 1;
    std::int64_t character = 1;
    std::int64_t lineCharacters = 1;
};

struct FoundCount {
    std::int64_t count = 0;
    bool incomplete = false;
};

// The six texts of parts 0-5.
std::array<std::u16string, StatusTextPartCount> StatusTexts(const CaretCounts &caret, const SelectionCounts &selection,
                                                            const FoundCount &found,
                                                            std::u16string_view format = StatusFormat,
                                                            std::u16string_view separator = u",");

// Part 9: "CR+LF", "CR" or "LF" for the modes 0, 1 and 2.
std::u16string_view LineEndingName(int mode) noexcept;
// Part 11: the zoom in percent.
std::u16string ZoomText(int percent);
// Part 10.
std::u16string_view OvertypeText(bool overtype) noexcept;

// A part's width for its measured text: text width plus half the text height plus 7, down to a multiple of 8.
int StatusPartWidth(int textWidth, int textHeight) noexcept;

// Right edges of the parts: the spacer takes what the client width (up to a
// multiple of 8) leaves; the size part gets room for the size grip.
std::array<int, StatusPartCount> StatusPartEdges(std::array<int, StatusPartCount> widths, int clientWidth,
                                                 int gripWidth) noexcept;

} // namespace Korvelin::App
