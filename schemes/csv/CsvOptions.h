// The CSV option word the csv lexer reads from "lexer.lang": delimiter,
// text qualifier and two options; the CSV Options dialog's reading and
// writing of it, and the detection of a delimiter from a file's first lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Korvelin::Schemes {

namespace CsvOption {
inline constexpr std::uint32_t DelimiterMask = 0xFF;
inline constexpr std::uint32_t QualifierShift = 8;
inline constexpr std::uint32_t QualifierMask = 0x7F00;
inline constexpr std::uint32_t BackslashEscape = 0x8000;
inline constexpr std::uint32_t MergeDelimiters = 0x10000;
inline constexpr std::uint32_t Default = 0x222C; // ',' with double quotes
inline constexpr std::uint32_t TabSeparated = 0x2209;
} // namespace CsvOption

// The dialog's controls as the option word sets them.
struct CsvDialogChoice {
    enum class Delimiter {
        Comma,
        Semicolon,
        Tab,
        Space,
        Pipe,
        Other,
        None
    };
    enum class Qualifier {
        DoubleQuote,
        SingleQuote,
        None
    };
    Delimiter delimiter = Delimiter::Comma;
    char16_t otherCharacter = 0; // shown in the Other edit box
    Qualifier qualifier = Qualifier::DoubleQuote;
    bool escapeWithBackslash = false;
    bool mergeDelimiters = false;
};

CsvDialogChoice CsvChoiceFromOptions(std::uint32_t options) noexcept;

// The word the dialog's OK stores; otherText is the Other edit box's text.
std::uint32_t CsvOptionsFromChoice(const CsvDialogChoice &choice, std::u16string_view otherText) noexcept;

// The delimiter the first two lines of a text suggest (tab, ',', ';' or '|').
std::optional<char> DetectCsvDelimiter(std::string_view text) noexcept;

// The option word for a detected delimiter (double-quote qualifier).
constexpr std::uint32_t CsvOptionsForDelimiter(char delimiter) noexcept {
    return static_cast<unsigned char>(delimiter) + 0x2200u;
}

} // namespace Korvelin::Schemes
