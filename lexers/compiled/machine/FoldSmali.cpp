// The Smali folder: method, annotation, switch-table and similar directive
// blocks, fields whose next directive opens an annotation, and runs of
// comment lines.
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/compiled/machine/LexSmali.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"

namespace Tessera::Internal {

namespace {

// Directive words are compared by their first 31 bytes.
constexpr std::size_t SmaliFoldWordBuffer = 32;
// Lines a ".field" looks ahead for its annotation.
constexpr Line FieldLookAheadLines = 10;

constexpr const char *BlockNames[] = {"method",     "annotation",  "subannotation", "packed-switch", "sparse-switch",
                                      "array-data", "tableswitch", "lookupswitch",  "constant-pool", "attribute"};

bool IsBlockName(const char *name) {
    for (const char *candidate : BlockNames) {
        if (std::strcmp(name, candidate) == 0)
            return true;
    }
    return false;
}

// Whether, among the next lines, the first that begins with '.' begins an
// annotation directive. The level of the line then stands on the lines read
// after it: they are marked as reading ahead, so that a restyle that begins
// among them, or an edit there, begins at the field instead.
bool FieldHasAnnotation(const TextAccessor &accessor, Line line) {
    LexerDocument &document = accessor.Document();
    const auto readTo = [&](Line last, bool found) {
        for (Line marked = line; marked < last; marked++)
            document.SetLineReadsAhead(marked, true);
        return found;
    };
    for (Line next = line + 1; next <= line + FieldLookAheadLines; next++) {
        Position position = document.StartOfLine(next);
        const Position end = document.StartOfLine(next + 1);
        if (position >= end)
            return readTo(next, false);
        while (position < end && IsSpaceOrTab(accessor.CharAt(position)))
            position++;
        if (accessor.CharAt(position) == '.')
            return readTo(next, accessor.StyleAt(position) == SmaliDirective && accessor.CharAt(position + 1) == 'a');
    }
    return readTo(line + FieldLookAheadLines, false);
}

} // namespace

void FoldSmali(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Position end = start + length;
    Line line = document.LineOfPosition(start);
    int level = line > 0 ? document.FoldLevelOfLine(line - 1) >> 16 : FoldLevelBase;
    int levelAtLineStart = level;
    int styleBefore = initialStyle;
    char word[SmaliFoldWordBuffer];
    for (Position position = start; position < end; position++) {
        const int ch = accessor.CharAt(position);
        const int style = accessor.StyleAt(position);
        const bool lineEnd = ch == '\n' || (ch == '\r' && accessor.CharAt(position + 1) != '\n');
        if (lineEnd) {
            if (LineBeginsInStyle(accessor, line, SmaliComment))
                level += LineBeginsInStyle(accessor, line + 1, SmaliComment) -
                         (line > 0 && LineBeginsInStyle(accessor, line - 1, SmaliComment));
        } else if (style == SmaliDirective && styleBefore != SmaliDirective && IsSmaliWordChar(ch)) {
            CopyWordWhile(accessor, position, IsSmaliWordChar, word, sizeof(word));
            if (word[0] == '.' && IsBlockName(word + 1))
                level++;
            else if (std::strcmp(word, ".field") == 0)
                level += FieldHasAnnotation(accessor, line) ? 1 : 0;
            else if (IsBlockName(word) || std::strcmp(word, "field") == 0)
                level--;
        }
        if (lineEnd || position + 1 == end) {
            if (level < FoldLevelBase)
                level = FoldLevelBase;
            level = LimitFoldLevel(level);
            document.SetFoldLevelOfLine(line, PackFoldLevels(levelAtLineStart, level));
            if (lineEnd) {
                levelAtLineStart = level;
                line++;
            }
        }
        styleBefore = style;
    }
}

} // namespace Tessera::Internal
