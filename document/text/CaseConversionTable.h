// The process-wide Unicode case conversions (full case folding, full upper
// case, full lower case) used by case-insensitive search and by the case
// commands of UTF-8 documents.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tessera::Internal {

// Which conversion a table holds; the values are those the editor passes.
enum class CaseConversion : int {
    Fold = 0,
    Upper = 1,
    Lower = 2,
};

// One of the three conversions, expanded from the packed data of CaseData.h on
// first use into a sorted array of code points with a parallel array of
// converted texts, so that a lookup is a binary search and never allocates.
class CaseConversionTable {
public:
    // Converted text of one character: UTF-8, NUL-terminated, at most 7 bytes.
    using TextSlot = std::array<char, 8>;

    // Converts the UTF-8 text character by character into out. Invalid bytes
    // and non-characters are copied one byte at a time; characters without a
    // conversion are copied unchanged. Returns the bytes written, or 0 when the
    // converted text reaches the capacity (so a caller sizing the room exactly
    // gets 0): the room must be larger than the result.
    virtual std::size_t Convert(char *out, std::size_t capacity, const char *in, std::size_t length) const;

    bool Empty() const noexcept { return codePoints.empty(); }
    std::size_t Size() const noexcept { return codePoints.size(); }

    // Expands the packed data for the kind; on allocation failure the table
    // is left empty (and built again on its next use) and the failure rethrown.
    void Build(CaseConversion kind);

    // The converted text of a code point, or null when it has none.
    const char *Find(char32_t codePoint) const noexcept;

private:
    struct BuildRecord {
        std::int32_t codePoint;
        TextSlot text;
    };
    std::vector<BuildRecord> buildList;
    std::vector<std::int32_t> codePoints; // ascending, no duplicates
    std::vector<TextSlot> texts;          // parallel to codePoints
};

// The table of the kind, built on first use.
const CaseConversionTable &CaseConversionTableOf(CaseConversion kind);

// The converted UTF-8 text of one character in the table of the kind, or null
// when the character has no conversion of that kind.
const char *FoldedTextOfCharacter(char32_t codePoint, CaseConversion kind);

// A new string holding the text with its case converted (Upper or Lower; Fold
// also works). Never shorter than the conversion, even for text made only of
// characters that grow most.
std::string ConvertUtf8Case(std::string_view text, CaseConversion kind);

} // namespace Tessera::Internal
