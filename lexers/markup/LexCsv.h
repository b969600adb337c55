// The CSV lexer ("csv", language id 223): columns coloured by their position,
// quoted fields over several lines and folds in blocks of 100 lines.
#pragma once

#include <cstdint>

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexCsv, named after the scheme's entries.
enum CsvStyle : int {
    CsvDefault = 0, // never written
    CsvColumn1 = 1, // "Column 1" to "Column 10": 1-10
    CsvColumn10 = 10,
    CsvDelimiter = 11,
};

// The option word of "lexer.lang": its first four bytes, little-endian.
inline constexpr std::uint32_t CsvDelimiterMask = 0xFF;
inline constexpr int CsvQuoteShift = 8;
inline constexpr std::uint32_t CsvQuoteMask = 0x7F;
inline constexpr std::uint32_t CsvBackslashEscapes = 0x8000;
inline constexpr std::uint32_t CsvMergeDelimiters = 0x10000;

void LexCsv(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);

} // namespace Tessera::Internal
