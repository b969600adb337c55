// The CSV colouriser: a pass over the bytes with one byte of look-ahead,
// each field styled by its column (1-10, then 1 again), delimiters on their
// own, quoted fields that may hold delimiters and line ends, and a fold
// header every 100 lines. Styles collect in a buffer of its own and go to the
// document in large writes; a line's state is the column of a quoted field
// still open at its end.
#include "lexers/markup/LexCsv.h"

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/LineScanner.h"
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

// One colourise call, a line at a time; a line's end writes its state and
// fold level (a range that ends inside a line leaves them).
class CsvColouriser : public LineScanner<CsvColouriser> {
public:
    CsvColouriser(Position start, Position length, TextAccessor &accessor_)
        : LineScanner(accessor_, accessor_.Document().LineOfPosition(start),
                      LastLineStartingBefore(accessor_.Document(), start + length)),
          options(ReadOptions(accessor_)), folding((accessor_.PropertyNumber("fold", 4, 0) & 1) != 0),
          doubleByte(accessor_.EncodingKind() == EncodingDoubleByte), position(start), end(start + length) {
        if (line > 0) {
            blockCounter = static_cast<int>((line - 1) % CsvFoldBlock);
            const int state = document.LineStateOfLine(line - 1);
            inQuotes = state != 0;
            column = inQuotes ? state : 1;
        }
        accessor.StartStylingAt(start);
    }

    void ScanLine() {
        // The byte loop works on locals: the style stores could otherwise
        // stand for any member.
        const int delimiter = options.delimiter;
        const int quote = options.quote;
        const Position stop = nextLineStart < end ? nextLineStart : end;
        Position p = position;
        std::size_t count = pending;
        int previous = 0;
        int fieldLead = delimiter;
        int field = column;
        bool quoted = inQuotes;
        while (p < stop) {
            if (count > CsvFlushAbove) {
                document.WriteStyles(static_cast<Position>(count), styles);
                count = 0;
            }
            const int c = accessor.CharAt(p);
            int style = field;
            Position taken = 1;
            if (!quoted && c == delimiter) {
                style = CsvDelimiter;
                if (!(previous == delimiter && options.merge))
                    field = field == CsvColumn10 ? CsvColumn1 : field + 1;
            } else if (quote != 0 && !quoted && fieldLead == delimiter && c == quote) {
                quoted = true;
            } else if (quote != 0 && !quoted && fieldLead == delimiter && c == '=' && accessor.CharAt(p + 1) == quote) {
                taken = 2;
                quoted = true;
            } else if (quote != 0 && quoted && c == quote && accessor.CharAt(p + 1) == quote) {
                taken = 2;
            } else if (quote != 0 && quoted && c == quote) {
                quoted = false;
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
            if (c > 0x20 || c == delimiter)
                fieldLead = c;
            p += taken;
        }
        position = p;
        pending = count;
        column = field;
        inQuotes = quoted;
        if (p == nextLineStart)
            EndLine();
    }

    // Writes the styles still held; the empty last line holds what a first
    // pass leaves there, whatever an earlier text of that line left (no line
    // end reaches it).
    void Complete() {
        if (pending > 0)
            document.WriteStyles(static_cast<Position>(pending), styles);
        const Line last = document.LineOfPosition(end);
        if (end == accessor.Length() && last > 0 && document.StartOfLine(last) == end) {
            document.SetLineStateOfLine(last, 0);
            if (folding)
                ResetEmptyLastLineFold(accessor, end);
        }
    }

private:
    // A fold header every CsvFoldBlock lines; the line state is the column of
    // a quoted field still open.
    void EndLine() {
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
    }

    const CsvOptions options;
    const bool folding;
    const bool doubleByte;
    Position position; // the next byte to style
    const Position end;
    int blockCounter = CsvFoldBlock - 1;
    int column = 1;
    bool inQuotes = false;
    std::size_t pending = 0; // styles held in the buffer
    unsigned char styles[CsvStyleBuffer];
};

} // namespace

void LexCsv(Position start, Position length, int, const KeywordLists &, TextAccessor &accessor) {
    CsvColouriser colouriser(start, length, accessor);
    colouriser.Run();
    colouriser.Complete();
}

extern const LexerRecord LexerRecordCsv{223, LexCsv, nullptr, nullptr, "csv"};

} // namespace Tessera::Internal
