// The YAML folder: levels from the indentation and line kind the colouriser
// stored, with blank and comment lines taking the level of the content line
// after them and runs of comment lines folding under their first line.
#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/markup/LexYaml.h"

namespace Tessera::Internal {

namespace {

struct YamlLine {
    int kind;
    int indentation;
};

YamlLine YamlLineAt(LexerDocument &document, Line line) {
    const auto state = static_cast<unsigned>(document.LineStateOfLine(line));
    // Indentation past the deepest level folds at the deepest level.
    return {static_cast<int>(state & YamlKindMask),
            LimitFoldLevel(static_cast<int>(state >> YamlIndentShift) + FoldLevelBase) - FoldLevelBase};
}

bool IsContent(int kind) noexcept {
    return kind == YamlContentLine || kind == YamlSequenceLine;
}

// Writes the blank and comment lines [first, end) at the base level; a run
// of two or more comment lines folds under its first line.
void FoldStretch(LexerDocument &document, Line first, Line end, int base) {
    int previousValue = base;
    for (Line line = first; line < end; line++) {
        int value = base;
        if (YamlLineAt(document, line).kind == YamlCommentLine) {
            const bool nextComment = YamlLineAt(document, line + 1).kind == YamlCommentLine;
            const bool previousComment = line > 0 && YamlLineAt(document, line - 1).kind == YamlCommentLine;
            if (nextComment && !previousComment)
                value = base | FoldLevelHeaderFlag;
            else if (line > first)
                value = (previousValue & FoldLevelHeaderFlag) ? base + 1 : previousValue;
        }
        document.SetFoldLevelOfLine(line, value);
        previousValue = value;
    }
}

} // namespace

void FoldYaml(Position start, Position length, int, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Line last = document.LineOfPosition(accessor.Length());
    const Line stop = document.LineOfPosition(start + length);
    Line line = document.LineOfPosition(start);
    if (line > 0) {
        line--;
        while (line > 0 && !IsContent(YamlLineAt(document, line).kind))
            line--;
    }
    while (line <= stop) {
        const YamlLine current = YamlLineAt(document, line);
        const Line next = line + 1;
        if (next > last) {
            document.SetFoldLevelOfLine(line, current.indentation + FoldLevelBase);
            return;
        }
        Line content = next;
        while (content <= last && !IsContent(YamlLineAt(document, content).kind))
            content++;
        if (content > last) {
            // No content line follows: the rest folds from this line's own level.
            const int base = current.indentation + FoldLevelBase;
            if (current.kind == YamlCommentLine) {
                FoldStretch(document, line, last + 1, base);
            } else {
                document.SetFoldLevelOfLine(line, base);
                FoldStretch(document, next, last + 1, base);
            }
            return;
        }
        const int base = YamlLineAt(document, content).indentation + FoldLevelBase;
        if (current.kind == YamlCommentLine) {
            FoldStretch(document, line, content, base);
        } else {
            int level = current.indentation + FoldLevelBase;
            if (IsContent(current.kind) && YamlLineAt(document, content).indentation > current.indentation)
                level |= FoldLevelHeaderFlag;
            document.SetFoldLevelOfLine(line, level);
            FoldStretch(document, next, content, base);
        }
        line = content;
    }
}

} // namespace Tessera::Internal
