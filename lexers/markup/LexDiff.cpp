// The diff colouriser: every line gets one style from its first bytes, and
// file and hunk headers fold the lines under them.
#include "lexers/markup/LexDiff.h"

#include <cstring>

#include "base/text/DecimalNumber.h"
#include "document/lexing/FoldLevel.h"
#include "lexers/framework/LineScanner.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

namespace {

// A line is classified by its first 15 bytes.
constexpr std::size_t DiffLineBuffer = 16;

// The header levels of command, file and position lines.
constexpr int CommandLevel = FoldLevelBase | FoldLevelHeaderFlag;
constexpr int FileLevel = (FoldLevelBase + 1) | FoldLevelHeaderFlag;
constexpr int PositionLevel = (FoldLevelBase + 2) | FoldLevelHeaderFlag;

bool StartsWith(const char *line, const char *prefix) {
    return std::strncmp(line, prefix, std::strlen(prefix)) == 0;
}

// A line number after "--- ", "+++ " or "*** " makes a position line; a file
// name (anything with a "/", or no number) a file header. A long number
// saturates rather than wrapping to zero.
bool IsRangeAfter(const char *line) {
    return Tessera::Internal::ParseDecimal(std::string_view(line + 4)).value_or(0) != 0 &&
           std::strchr(line, '/') == nullptr;
}

int ClassifyLine(const char *line) {
    if (StartsWith(line, "diff ") || StartsWith(line, "Index: "))
        return DiffCommand;
    if (StartsWith(line, "---") && line[3] != '-') {
        const char fourth = line[3];
        if (fourth == ' ')
            return IsRangeAfter(line) ? DiffPosition : DiffSourceAndDestination;
        if (fourth == '\r' || fourth == '\n')
            return DiffPosition;
        return DiffLineRemoval;
    }
    if (StartsWith(line, "+++ "))
        return IsRangeAfter(line) ? DiffPosition : DiffSourceAndDestination;
    if (StartsWith(line, "===="))
        return DiffSourceAndDestination;
    if (StartsWith(line, "***")) {
        if (line[3] == '*' || (line[3] == ' ' && IsRangeAfter(line)))
            return DiffPosition;
        return DiffSourceAndDestination;
    }
    if (StartsWith(line, "? "))
        return DiffSourceAndDestination;
    if (line[0] == '@' || (line[0] >= '0' && line[0] <= '9'))
        return DiffPosition;
    if (StartsWith(line, "++"))
        return DiffCombinedAddition;
    if (StartsWith(line, "+-"))
        return DiffCombinedRemovalAdded;
    if (StartsWith(line, "-+"))
        return DiffCombinedAdditionGone;
    if (StartsWith(line, "--"))
        return DiffCombinedRemoval;
    switch (line[0]) {
    case ' ':
        return DiffContext;
    case '!':
        return DiffLineChange;
    case '+':
    case '>':
        return DiffLineAddition;
    case '-':
    case '<':
        return DiffLineRemoval;
    default:
        return DiffComment;
    }
}

// The header level of a line of the style, or 0 for a body line.
int HeaderLevel(int style, const char *line) {
    switch (style) {
    case DiffCommand:
        return CommandLevel;
    case DiffSourceAndDestination:
        return FileLevel;
    case DiffPosition:
        return line[0] == '-' ? 0 : PositionLevel;
    default:
        return 0;
    }
}

// One colourise call over a diff: a line at a time, a run of lines of one
// style styled at once.
class DiffColouriser : public LineScanner<DiffColouriser> {
public:
    DiffColouriser(Position start, Position length, int initialStyle, TextAccessor &accessor_, bool folding_)
        : LineScanner(accessor_, FirstLine(accessor_.Document(), start, folding_),
                      LastLineStartingBefore(accessor_.Document(), start + length)),
          folding(folding_), end(start + length), style(initialStyle) {
        // The range starts at the line before when that line is taken in.
        accessor.StartStylingAt(line < document.LineOfPosition(start) ? document.StartOfLine(line) : start);
        running = line > 0 ? document.FoldLevelOfLine(line - 1) : FoldLevelBase;
    }

    void ScanLine() {
        char text[DiffLineBuffer] = {};
        accessor.CopyRange(lineStart, nextLineStart, text, sizeof(text));
        const int lineStyle = ClassifyLine(text);
        if (lineStyle != style) {
            accessor.StyleUpTo(lineStart, style);
            style = lineStyle;
        }
        if (folding) {
            if (const int header = HeaderLevel(lineStyle, text); header != 0) {
                // Of several equal headers in a row only the last folds.
                if (header == running && line > 0)
                    document.SetFoldLevelOfLine(line - 1, header & ~FoldLevelHeaderFlag);
                running = header;
            } else if (running & FoldLevelHeaderFlag) {
                running = FoldLevelNumber(running) + 1;
            }
            document.SetFoldLevelOfLine(line, running);
        }
    }

    // The style of the last run, up to the range's end.
    void Complete() {
        accessor.StyleUpTo(end, style);
        if (folding)
            ResetEmptyLastLineFold(accessor, end);
    }

private:
    // A header's fold level depends on the line after it (an equal header
    // there takes its fold): with folding the line before the range is done
    // again.
    static Line FirstLine(LexerDocument &document, Position start, bool folding) {
        const Line first = document.LineOfPosition(start);
        return folding && first > 0 ? first - 1 : first;
    }

    bool folding;
    Position end;
    int style;   // of the run not yet styled
    int running; // the fold level the next body line takes
};

} // namespace

void LexDiff(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    const bool folding = (accessor.PropertyNumber("fold", 4, 0) & 1) != 0;
    DiffColouriser colouriser(start, length, initialStyle, accessor, folding);
    colouriser.Run();
    colouriser.Complete();
}

extern const LexerRecord LexerRecordDiff{16, LexDiff, nullptr, nullptr, "diff"};

} // namespace Tessera::Internal
