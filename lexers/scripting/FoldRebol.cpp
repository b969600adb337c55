// The Rebol folder: operator brackets, brace strings, comment blocks and
// bytes literals, and runs of lines of one kind (";" comments, "#include",
// "#define") under their first line.
#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/scripting/LexRebol.h"

namespace Tessera::Internal {

// Reads the line states as well as the styles, so the colouriser must have stored each line's kind
// first. The level and the kind of the line before start are all that is taken over from earlier
// text.
void FoldRebol(Position start, Position length, int, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Position end = start + length;
    Line line = document.LineOfPosition(start);
    int level = FoldLevelBase;
    int previousKind = 0;
    if (line > 0) {
        level = CarriedFoldLevel(document.FoldLevelOfLine(line - 1));
        previousKind = document.LineStateOfLine(line - 1) & RebolKindMask;
    }
    int kind = document.LineStateOfLine(line) & RebolKindMask;
    int levelAtLineStart = level;
    Position nextLineStart = document.StartOfLine(line + 1);
    for (Position i = start; i < end; i++) {
        const int style = accessor.StyleAt(i);
        const int ch = accessor.CharAt(i);
        if (style == RebolOperator) {
            if (ch == '[' || ch == '(')
                level++;
            else if (ch == ']' || ch == ')')
                level--;
        } else if (style == RebolBlockComment || style == RebolBraceString || style == RebolBytes) {
            // Braces count within these styles, so a nested pair inside a comment or string leaves
            // the level as it was.
            if (ch == '{')
                level++;
            else if (ch == '}')
                level--;
        }
        if (i + 1 != nextLineStart)
            continue;
        const int nextKind = document.LineStateOfLine(line + 1) & RebolKindMask;
        // Stray closers are cut off at the base before the run rule adds or takes its level.
        if (level < FoldLevelBase)
            level = FoldLevelBase;
        // Three ";" lines give + 1, 0 and - 1, so the run folds under its first line. An
        // "#include" followed by a "#define" changes nothing, as only equal kinds join; a lone
        // line gives 0 as well.
        if (kind != 0)
            level += (nextKind == kind ? 1 : 0) - (previousKind == kind ? 1 : 0);
        level = LimitFoldLevel(level);
        document.SetFoldLevelOfLine(line, PackFoldLevels(levelAtLineStart, level));
        levelAtLineStart = level;
        previousKind = kind;
        kind = nextKind;
        line++;
        nextLineStart = document.StartOfLine(line + 1);
    }
}

} // namespace Tessera::Internal
