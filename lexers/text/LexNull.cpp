// The plain-text lexer "null": it assigns no styles (all text keeps the style
// bytes it has) and, when "fold" is set, folds by indentation from inside the
// colouriser, since its record has no folder.
#include "document/lexing/FoldLevel.h"
#include "lexers/framework/catalogue/LexerRecord.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

namespace {

constexpr int WithoutWhiteFlag(int level) noexcept {
    return level & ~FoldLevelWhiteFlag;
}

} // namespace

void LexNull(Position start, Position length, int, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Position end = start + length;
    // The range counts as styled without any style being written.
    document.BeginStylingAt(end);
    if (accessor.PropertyNumber("fold", 4, 0) == 0)
        return;

    const Line maxLine = document.LineOfPosition(accessor.Length());
    const Line lastLine = document.LineOfPosition(end);
    Line line = document.LineOfPosition(start);
    int level = accessor.LineIndentLevel(line);
    // Restart at the previous line that has visible text.
    while (line > 0) {
        line--;
        level = accessor.LineIndentLevel(line);
        if (!(level & FoldLevelWhiteFlag))
            break;
    }

    while (line <= lastLine) {
        if (line + 1 > maxLine) {
            document.SetFoldLevelOfLine(line, WithoutWhiteFlag(level));
            break;
        }
        // The next line with a visible byte; when only blank lines follow,
        // the level of the last line examined (the document's last line).
        Line next = line + 1;
        int nextLevel = 0;
        while (next <= maxLine) {
            nextLevel = accessor.LineIndentLevel(next);
            if (!(nextLevel & FoldLevelWhiteFlag))
                break;
            next++;
        }
        if (level & FoldLevelWhiteFlag) {
            document.SetFoldLevelOfLine(line, WithoutWhiteFlag(level));
        } else {
            const bool header = FoldLevelNumber(nextLevel) > FoldLevelNumber(level);
            document.SetFoldLevelOfLine(line, level | (header ? FoldLevelHeaderFlag : 0));
        }
        for (Line blank = line + 1; blank < next; blank++)
            document.SetFoldLevelOfLine(blank, FoldLevelNumber(nextLevel));
        level = nextLevel;
        line = next;
    }
}

extern const LexerRecord LexerRecordNull{1, LexNull, nullptr, nullptr, "null"};

} // namespace Tessera::Internal
