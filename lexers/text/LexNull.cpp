// The plain-text lexer "null": it assigns no styles (all text keeps the style
// bytes it has) and, when "fold" is set, folds by indentation from inside the
// colouriser, since its record has no folder.
#include "document/lexing/FoldLevel.h"
#include "lexers/framework/LineScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

namespace {

constexpr int WithoutWhiteFlag(int level) noexcept {
    return level & ~FoldLevelWhiteFlag;
}

// The indentation folds of one call. A line with text is a header when the
// next line with text is indented deeper, so it waits for that line, and the
// blank lines between take that line's level; the last lines of the range
// may wait on lines after it. Blank lines at the document's end take the
// level of its last line.
class NullFolder : public LineScanner<NullFolder> {
public:
    NullFolder(Position start, Position length, TextAccessor &accessor_)
        : LineScanner(accessor_, RestartLine(accessor_, accessor_.Document().LineOfPosition(start)),
                      accessor_.Document().LineOfPosition(start + length)),
          documentLast(document.LineOfPosition(accessor.Length())) {}

    void ScanLine() {
        const int level = accessor.LineIndentLevel(line);
        if (waiting && !(level & FoldLevelWhiteFlag)) {
            Resolve(level);
            waiting = false;
            if (line > lastLine)
                return;
        }
        if (!waiting) {
            waiting = true;
            waitingLine = line;
            waitingLevel = level;
        }
        if (line == documentLast) {
            if (line == waitingLine)
                document.SetFoldLevelOfLine(line, WithoutWhiteFlag(waitingLevel));
            else
                Resolve(level);
            waiting = false;
        }
    }

    bool WantsNextLine() const noexcept { return waiting; }

    // Lines are read by number, through their indentation.
    static constexpr bool ReadsLinePositions = false;

private:
    // Restarts at the previous line that has text (or the first line).
    static Line RestartLine(TextAccessor &accessor, Line line) {
        while (line > 0) {
            line--;
            if (!(accessor.LineIndentLevel(line) & FoldLevelWhiteFlag))
                break;
        }
        return line;
    }

    // The waiting line and the blank lines after it, up to the current
    // line, whose level is nextLevel.
    void Resolve(int nextLevel) {
        if (waitingLevel & FoldLevelWhiteFlag) {
            document.SetFoldLevelOfLine(waitingLine, WithoutWhiteFlag(waitingLevel));
        } else {
            const bool header = FoldLevelNumber(nextLevel) > FoldLevelNumber(waitingLevel);
            document.SetFoldLevelOfLine(waitingLine, waitingLevel | (header ? FoldLevelHeaderFlag : 0));
        }
        const Line blankEnd = nextLevel & FoldLevelWhiteFlag ? line + 1 : line;
        for (Line blank = waitingLine + 1; blank < blankEnd; blank++)
            document.SetFoldLevelOfLine(blank, FoldLevelNumber(nextLevel));
    }

    Line documentLast;
    bool waiting = false; // a line waits for the next line with text
    Line waitingLine = 0;
    int waitingLevel = 0;
};

} // namespace

void LexNull(Position start, Position length, int, const KeywordLists &, TextAccessor &accessor) {
    // The range counts as styled without any style being written.
    accessor.Document().BeginStylingAt(start + length);
    if (accessor.PropertyNumber("fold", 4, 0) == 0)
        return;
    NullFolder(start, length, accessor).Run();
}

extern const LexerRecord LexerRecordNull{1, LexNull, nullptr, nullptr, "null"};

} // namespace Tessera::Internal
