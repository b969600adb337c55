// What the completion, auto-insert and comment commands need of the current
// scheme, as a plain record the application fills from its scheme table:
// the commands never read the scheme engine itself.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

namespace Korvelin::Commands {

using StyleSet = std::bitset<256>;

// The scheme attribute bits the commands read (the values the scheme table uses).
namespace SchemeFlag {
inline constexpr std::uint32_t FormatOutsideOperators = 0x0040;
inline constexpr std::uint32_t GenericAngleBrackets = 0x0080;
inline constexpr std::uint32_t HashPreprocessor = 0x0100;
inline constexpr std::uint32_t PrefixedStrings = 0x0200;
inline constexpr std::uint32_t EscapeStartsWord = 0x0400;
inline constexpr std::uint32_t PlainText = 0x0800;
} // namespace SchemeFlag

inline constexpr int SchemeKeywordLists = 16;

// A scheme's keyword lists by number; an absent list is empty.
using KeywordLists = std::array<std::string_view, SchemeKeywordLists>;

struct SchemeFacts {
    int lexerId = 0;
    int stringId = 0;
    int subSchemeCommand = 0; // 0, or the scheme menu command that refines the scheme
    std::uint32_t attributes = 0;
    unsigned char escapeChar = 0;
    unsigned char escapeStyle = 0;
    unsigned char formatStyle = 0;
    unsigned char blockKeywordStyle = 0;
    unsigned char charLiteralStyle = 0;
    unsigned char noPairAfterStyle = 0;
    unsigned char operatorStyles[2] = {0, 0};
    KeywordLists keywordLists{};
    // Bit i: list i is offered by completion in general.
    std::uint32_t completionLists = 0;

    // The style classes and character sets of the scheme.
    std::bitset<256> wordCharacters;
    StyleSet textStyles;
    StyleSet stringStyles;
    StyleSet commentStyles;
    StyleSet notCollectedStyles;
    StyleSet genericTypeStyles;
    StyleSet rawStringStyles;
    std::bitset<256> stringPrefixLetters;
    std::string_view extraWords; // the extra completion words, blank-separated

    // The active tab settings.
    int tabWidth = 4;
    int indentWidth = 4;
    bool tabsAsSpaces = false;
    bool tabIndents = true;

    // The keyword lists of other schemes that embedded languages and kindred
    // schemes offer (by the scheme's string id); null gives empty lists.
    const KeywordLists *(*listsOfScheme)(int stringId) = nullptr;

    bool Has(std::uint32_t flag) const noexcept { return (attributes & flag) != 0; }
    bool IsOperatorStyle(int style) const noexcept {
        return style != 0 && (style == operatorStyles[0] || style == operatorStyles[1]);
    }
    std::string_view ListOf(int stringIdOfScheme, int list) const noexcept {
        if (stringIdOfScheme == stringId)
            return keywordLists[static_cast<std::size_t>(list)];
        const KeywordLists *lists = listsOfScheme ? listsOfScheme(stringIdOfScheme) : nullptr;
        return lists ? (*lists)[static_cast<std::size_t>(list)] : std::string_view();
    }
};

// The identifier characters the commands use on their own: digits, ASCII
// letters, '_' and every byte from 128 up.
constexpr bool IsIdentifierByte(int byte) noexcept {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           byte == '_' || byte >= 0x80;
}

} // namespace Korvelin::Commands
