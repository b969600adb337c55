// The constant description of a scheme: which lexer it selects, its named
// styles with their built-in style strings, its keyword lists, extensions and
// the per-language facts the editing commands read. Run-time state (loaded
// style values, extensions in use, favourites) lives in SchemeState.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Korvelin::Schemes {

// One named style of a scheme. styleNumbers holds up to four style numbers,
// low byte first: byte 0 receives the style string, every further non-zero
// byte a copy of that style.
struct StyleEntry {
    std::uint32_t styleNumbers;
    std::uint16_t stringId;
    std::u16string_view name;         // the ini key; never changes once chosen
    std::u16string_view defaultValue; // built-in style string
};

// Attribute bits of SchemeRecord::attributes.
namespace SchemeAttribute {
inline constexpr std::uint32_t TabsAsSpaces = 0x0001;
inline constexpr std::uint32_t OwnTabSettings = 0x0002;
inline constexpr std::uint32_t NoLineComment = 0x0004;
inline constexpr std::uint32_t NoBlockComment = 0x0008;
inline constexpr std::uint32_t IndentationFolding = 0x0010;
inline constexpr std::uint32_t ForwardIndentGuides = 0x0020;
inline constexpr std::uint32_t FormatOutsideOperators = 0x0040;
inline constexpr std::uint32_t GenericAngleBrackets = 0x0080;
inline constexpr std::uint32_t HashPreprocessor = 0x0100;
inline constexpr std::uint32_t PrefixedStrings = 0x0200;
inline constexpr std::uint32_t EscapeStartsWord = 0x0400;
inline constexpr std::uint32_t PlainText = 0x0800;
inline constexpr std::uint32_t CompressAndPretty = 0x1000;
} // namespace SchemeAttribute

// The four bits of one keyword list in SchemeRecord::keywordAttributes.
namespace KeywordAttribute {
inline constexpr unsigned LowerCase = 1;        // case-insensitive list: words lower-cased
inline constexpr unsigned KeepOrder = 2;        // the list is written in sorted order
inline constexpr unsigned NotForLexer = 4;      // never sent to the lexer
inline constexpr unsigned NotForCompletion = 8; // never offered by auto-completion
} // namespace KeywordAttribute

inline constexpr int MaxKeywordLists = 16;
// A scheme's string id is this plus the scheme's number, the number the ini
// file stores.
inline constexpr int SchemeStringIdBase = 63000;
inline constexpr int LexerKeywordLists = 15;

struct SchemeRecord {
    int lexerId;
    int stringId; // SchemeStringIdBase + the scheme's number
    std::uint32_t attributes;
    std::uint8_t tabWidth;
    std::uint8_t indentWidth;
    std::uint8_t foldLevelMask;
    std::uint8_t definitionStyle;
    std::uint8_t escapeChar;
    std::uint8_t escapeStyle;
    std::uint8_t formatStyle;
    std::uint8_t blockKeywordStyle;
    std::uint8_t charLiteralStyle;
    std::uint8_t noPairAfterStyle;
    std::uint8_t operatorStyles[2];
    std::uint64_t keywordAttributes; // four bits per list, list i in bits 4i..4i+3
    std::uint8_t lastCommentStyle;
    std::uint8_t firstStringStyle;
    std::uint8_t lastStringStyle;
    std::uint8_t builtinUseDefaultCodeStyle;
    std::u16string_view name;                  // built-in English name; ini section and [File Extensions] key
    std::u16string_view defaultExtensions;     // "c; cpp; cxx" form
    std::span<const char *const> keywordLists; // keywordListCount entries; an entry may be null
    std::span<const StyleEntry> styles;        // entry 0 is "Default"

    int KeywordListCount() const noexcept { return static_cast<int>(keywordLists.size()); }
    int StyleCount() const noexcept { return static_cast<int>(styles.size()); }
    unsigned KeywordListAttributes(int list) const noexcept {
        return static_cast<unsigned>((keywordAttributes >> (4 * list)) & 0xF);
    }
    bool Has(std::uint32_t attribute) const noexcept { return (attributes & attribute) != 0; }

    // Calls send(list, flags, words) for every list the lexer receives: not
    // marked completion-only and not empty; flags are the list's low two
    // attribute bits, which the lexer reads.
    template <typename Send>
    void ForEachLexerKeywordList(Send send) const {
        const int lists = KeywordListCount() < LexerKeywordLists ? KeywordListCount() : LexerKeywordLists;
        for (int i = 0; i < lists; i++) {
            const unsigned listAttributes = KeywordListAttributes(i);
            const char *words = keywordLists[static_cast<std::size_t>(i)];
            if ((listAttributes & KeywordAttribute::NotForLexer) || !words || !*words)
                continue;
            send(i, static_cast<int>(listAttributes & 3), words);
        }
    }
};

// Packs up to four style numbers, low byte first.
constexpr std::uint32_t Styles(unsigned a, unsigned b = 0, unsigned c = 0, unsigned d = 0) noexcept {
    return a | (b << 8) | (c << 16) | (d << 24);
}

} // namespace Korvelin::Schemes
