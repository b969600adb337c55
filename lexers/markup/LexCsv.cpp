// The CSV colouriser: one pass over the bytes with one byte of look-ahead,
// each field styled by its column (1-10, then 1 again), delimiters on their
// own, quoted fields that may hold delimiters and line ends, and a fold
// header every 100 lines. Styles collect in a buffer of its own and go to the
// document in large writes; a line's state is the column of a quoted field
// still open at its end.
#include "lexers/markup/LexCsv.h"

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

namespace {

constexpr int CsvFoldBlock = 100;
constexpr std::size_t CsvStyleBuffer = 4096;
// The buffer is written once it holds more than this, so a two-byte step fits.
constexpr std::size_t CsvFlushAbove = CsvStyleBuffer - 5;

struct CsvOptions {
    int delimiter;
    int quote; // 0 for none
    bool escapes;
    bool merge;
};

CsvOptions ReadOptions(const TextAccessor &accessor) {
    const char *text = accessor.PropertyText("lexer.lang", 10);
    std::uint32_t word = 0;
    for (int i = 0; i < 4 && text[i] != '\0'; i++)
        word |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    return {.delimiter = static_cast<int>(word & CsvDelimiterMask),
            .quote = static_cast<int>((word >> CsvQuoteShift) & CsvQuoteMask),
            .escapes = (word & CsvBackslashEscapes) != 0,
            .merge = (word & CsvMergeDelimiters) != 0};
}

} // namespace

void LexCsv(Position start, Position length, int, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const bool folding = (accessor.PropertyNumber("fold", 4, 0) & 1) != 0;
    const CsvOptions options = ReadOptions(accessor);
    Line line = document.LineOfPosition(start);
    int blockCounter = CsvFoldBlock - 1;
    int column = 1;
    bool inQuotes = false;
    if (line > 0) {
        blockCounter = static_cast<int>((line - 1) % CsvFoldBlock);
        const int state = document.LineStateOfLine(line - 1);
        inQuotes = state != 0;
        column = inQuotes ? state : 1;
    }
    accessor.StartStylingAt(start);
    Position nextLineStart = document.StartOfLine(line + 1);
    int previous = 0;
    int fieldLead = options.delimiter;
    const bool doubleByte = accessor.EncodingKind() == EncodingDoubleByte;
    const int quote = options.quote;
    unsigned char styles[CsvStyleBuffer];
    std::size_t count = 0;
    const Position end = start + length;
    for (Position p = start; p < end;) {
        if (count > CsvFlushAbove) {
            document.WriteStyles(static_cast<Position>(count), styles);
            count = 0;
        }
        const int c = accessor.CharAt(p);
        int style = column;
        Position taken = 1;
        int lead = c;
        if (!inQuotes && c == options.delimiter) {
            style = CsvDelimiter;
            if (!(previous == options.delimiter && options.merge))
                column = column == CsvColumn10 ? CsvColumn1 : column + 1;
        } else if (quote != 0 && !inQuotes && fieldLead == options.delimiter && c == quote) {
            inQuotes = true;
        } else if (quote != 0 && !inQuotes && fieldLead == options.delimiter && c == '=' &&
                   accessor.CharAt(p + 1) == quote) {
            taken = 2;
            inQuotes = true;
        } else if (quote != 0 && inQuotes && c == quote && accessor.CharAt(p + 1) == quote) {
            taken = 2;
        } else if (quote != 0 && inQuotes && c == quote) {
            inQuotes = false;
        } else if (c == '\\' && options.escapes) {
            taken = 2;
        } else if (doubleByte && c >= 0x80 && document.IsLeadByte(static_cast<unsigned char>(c))) {
            taken = 2;
        }
        if (p + taken > end)
            taken = end - p;
        styles[count++] = static_cast<unsigned char>(style);
        if (taken == 2)
            styles[count++] = static_cast<unsigned char>(style);
        previous = c;
        if (c > 0x20 || c == options.delimiter)
            fieldLead = lead;
        p += taken;
        if (p == nextLineStart) {
            if (folding) {
                if (++blockCounter == CsvFoldBlock) {
                    blockCounter = 0;
                    document.SetFoldLevelOfLine(line, FoldLevelBase | FoldLevelHeaderFlag);
                } else {
                    document.SetFoldLevelOfLine(line, FoldLevelBase + 1);
                }
            }
            document.SetLineStateOfLine(line, inQuotes ? column : 0);
            if (!inQuotes)
                column = 1;
            line++;
            nextLineStart = document.StartOfLine(line + 1);
            previous = 0;
            fieldLead = options.delimiter;
        }
    }
    if (count > 0)
        document.WriteStyles(static_cast<Position>(count), styles);
    // The empty last line holds what a first pass leaves there, whatever an
    // earlier text of that line left (its end is never reached above).
    const Line last = document.LineOfPosition(end);
    if (end == accessor.Length() && last > 0 && document.StartOfLine(last) == end) {
        document.SetLineStateOfLine(last, 0);
        if (folding)
            ResetEmptyLastLineFold(accessor, end);
    }
}

extern const LexerRecord LexerRecordCsv{223, LexCsv, nullptr, nullptr, "csv"};

} // namespace Tessera::Internal
