// Case folding of byte strings in a document's encoding, for case-insensitive
// search: the interface a document holds and its three implementations, one
// per encoding family (8-bit table, UTF-8, double-byte code pages).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Tessera::Internal {

class CaseConversionTable;
class DbcsCharacterTable;

// Folds text so that two texts differing only in case fold to the same bytes.
// A document owns at most one, made for its code page.
class CaseConverter {
public:
    virtual ~CaseConverter() = default;
    // Writes the folded form of in[0, length) to out[0, capacity) and returns
    // the bytes written; 0 means nothing usable was written.
    virtual std::size_t FoldText(char *out, std::size_t capacity, const char *in, std::size_t length) = 0;
};

// The 256-entry byte table all three converters start from: identity with
// 'A'-'Z' folded to 'a'-'z'.
using ByteFoldTable = std::array<unsigned char, 256>;
ByteFoldTable AsciiByteFoldTable() noexcept;

// Folds each byte through a table (8-bit documents, and the editor's own
// ASCII-only converter). Output length = input length.
class TableCaseConverter : public CaseConverter {
public:
    TableCaseConverter() noexcept;
    std::size_t FoldText(char *out, std::size_t capacity, const char *in, std::size_t length) override;
    void SetByteFold(unsigned char byte, unsigned char folded) noexcept { byteFolds[byte] = folded; }
    unsigned char FoldedByte(unsigned char byte) const noexcept { return byteFolds[byte]; }

private:
    ByteFoldTable byteFolds;
};

// Folds UTF-8 by the Unicode full case folding; a lone byte goes through the
// ASCII table without touching the Unicode data.
class Utf8CaseConverter : public CaseConverter {
public:
    Utf8CaseConverter(); // builds the fold table on first use
    std::size_t FoldText(char *out, std::size_t capacity, const char *in, std::size_t length) override;

private:
    ByteFoldTable byteFolds;
    const CaseConversionTable *foldTable;
};

// Folds text of a double-byte code page: a lead byte followed by a trail byte
// goes through a table of 32,768 pairs (one per value 0x8000-0xFFFF), any
// other byte through the byte table. Output length = input length.
class DbcsCaseConverter : public CaseConverter {
public:
    // The table gives the lead and trail bytes; it must outlive the converter
    // (the document drops its converter whenever it changes the table).
    explicit DbcsCaseConverter(const DbcsCharacterTable *characterTable);
    std::size_t FoldText(char *out, std::size_t capacity, const char *in, std::size_t length) override;
    void SetByteFold(unsigned char byte, unsigned char folded) noexcept { byteFolds[byte] = folded; }
    // value is lead << 8 | trail, at least 0x8000.
    void SetPairFold(unsigned value, unsigned char lead, unsigned char trail) noexcept;
    unsigned FoldedPair(unsigned value) const noexcept;
    const DbcsCharacterTable *CharacterTable() const noexcept { return characterTable; }

private:
    static constexpr unsigned firstPair = 0x8000;
    static constexpr std::size_t pairCount = 0x8000;
    ByteFoldTable byteFolds;
    const DbcsCharacterTable *characterTable;
    std::unique_ptr<std::array<unsigned char, 2>[]> pairFolds; // lead, trail
};

} // namespace Tessera::Internal
