// The PHP folder: levels from the styles and line states LexPhp stored. Tags,
// PHP blocks, brackets and multi-line comments and strings open and close
// folds; runs of comment lines and of "use" lines fold under their first line.
#include <algorithm>

#include "document/lexing/FoldLevel.h"
#include "document/lexing/LexerDocument.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/web/LexPhp.h"

namespace Tessera::Internal {
namespace {

constexpr int PhpFoldLineCommentFlag = 0x1;
constexpr int PhpFoldUseLineFlag = 0x2;

// Styles whose runs fold when they span lines: comments, CDATA, templates and
// strings.
constexpr bool IsRunStyle(int style) noexcept {
    switch (style) {
    case PhpHtmlComment:
    case PhpCdata:
    case PhpJsComment:
    case PhpJsDocComment:
    case PhpJsTemplateLiteral:
    case PhpCssComment:
    case PhpComment:
    case PhpDocComment:
        return true;
    default:
        return style >= PhpSingleString && style <= PhpNowdocString;
    }
}

constexpr bool IsBracketOperatorStyle(int style) noexcept {
    return style == PhpJsOperator || style == PhpJsTemplateOperator || style == PhpCssOperator ||
           style == PhpOperator || style == PhpInterpolationOperator;
}

// A style that makes a line count as having code.
constexpr bool IsCodeStyle(int style) noexcept {
    return !((style >= PhpJsDefault && style <= PhpJsTaskMarker) || (style >= PhpDefault && style <= PhpTaskMarker));
}

// A style no rule of the loop below looks at but for whether it is code.
constexpr bool IsInertStyle(int style) noexcept {
    return style != PhpHtmlTag && style != PhpTag && !IsRunStyle(style) && !IsBracketOperatorStyle(style);
}

// The tests above for every style byte, as bit flags, so that the byte loop
// makes one look-up per style.
enum PhpFoldStyleFlag : unsigned char {
    PhpFoldInert = 1,
    PhpFoldRun = 2,
    PhpFoldBracket = 4,
    PhpFoldCode = 8,
};
constexpr auto PhpFoldStyleFlags = ByteFlagsOf([](int style) {
    return (IsInertStyle(style) ? PhpFoldInert : 0) | (IsRunStyle(style) ? PhpFoldRun : 0) |
           (IsBracketOperatorStyle(style) ? PhpFoldBracket : 0) | (IsCodeStyle(style) ? PhpFoldCode : 0);
});

unsigned FlagsOfStyle(int style) noexcept {
    return PhpFoldStyleFlags[static_cast<unsigned char>(style)];
}

// The "{" that opens a fold for the line above it, by the language of the
// line's last style; 0 when none.
Position BraceOnNextLine(const TextAccessor &accessor, Line line, int lastStyle) {
    if (lastStyle >= PhpDefault)
        return NextLineOpensBrace(accessor, line, PhpOperator, PhpTaskMarker, 0);
    if (lastStyle >= PhpJsDefault && lastStyle < PhpCssDefault)
        return NextLineOpensBrace(accessor, line, PhpJsOperator, PhpJsTaskMarker, 0);
    return 0;
}

} // namespace

void FoldPhp(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Position end = start + length;
    Line line = document.LineOfPosition(start);
    int level = line > 0 ? CarriedFoldLevel(document.FoldLevelOfLine(line - 1)) : FoldLevelBase;
    int previousState = line > 0 ? document.LineStateOfLine(line - 1) : 0;
    Position position = start;
    // A brace on this line that opened the previous line's fold is counted
    // there: the loop below takes it for a line that is neither a comment nor
    // a "use" line and has code, and a brace is only found after code.
    if (line > 0 && (previousState & (PhpFoldLineCommentFlag | PhpFoldUseLineFlag)) == 0) {
        const Position brace = BraceOnNextLine(accessor, line - 1, initialStyle);
        if (brace > 0)
            position = brace + 1;
    }
    int levelStart = level;
    bool hasCode = false;
    Position nextLineStart = document.StartOfLine(line + 1);
    // Styles are read once each as the window moves over them.
    int styleBefore = position > 0 ? accessor.StyleAt(position - 1) : -1;
    int style = accessor.StyleAt(position);
    // The last byte of the line: its level word, and a brace on the next
    // line that opens this line's fold.
    const auto finishLine = [&] {
        level = std::max(level, static_cast<int>(FoldLevelBase));
        const int state = document.LineStateOfLine(line);
        const int nextState = document.LineStateOfLine(line + 1);
        if ((state & PhpFoldLineCommentFlag) != 0) {
            level += (nextState & PhpFoldLineCommentFlag) - (previousState & PhpFoldLineCommentFlag);
        } else if ((state & PhpFoldUseLineFlag) != 0) {
            level += ((nextState & PhpFoldUseLineFlag) - (previousState & PhpFoldUseLineFlag)) / PhpFoldUseLineFlag;
        } else if (hasCode) {
            const Position brace = BraceOnNextLine(accessor, line, styleBefore);
            if (brace > 0) {
                level++;
                position = brace;
                styleBefore = accessor.StyleAt(position);
                style = accessor.StyleAt(position + 1);
            }
        }
        level = LimitFoldLevel(level);
        document.SetFoldLevelOfLine(line, PackFoldLevels(levelStart, level));
        line++;
        if (position >= nextLineStart)
            line = document.LineOfPosition(position);
        nextLineStart = document.StartOfLine(line + 1);
        previousState = state;
        levelStart = level;
        hasCode = false;
    };
    for (; position < end; position++) {
        const unsigned flags = FlagsOfStyle(style);
        if (((flags & PhpFoldInert) != 0 || ((flags & PhpFoldRun) != 0 && styleBefore == style)) &&
            position + 1 < nextLineStart) {
            // The bytes of a run of such a style before its last one change
            // nothing but whether the line has code: pass them at once. So
            // do those inside a folding run after its first byte.
            const Position runLast = accessor.StyleRunEnd(position, std::min(end, nextLineStart)) - 1;
            if (runLast > position) {
                if ((flags & PhpFoldCode) != 0)
                    hasCode = true;
                styleBefore = style;
                position = runLast;
            }
        }
        const int styleAfter = position + 1 < accessor.Length() ? accessor.StyleAt(position + 1) : -1;
        const int ch = accessor.CharAt(position);
        if (style == PhpHtmlTag) {
            const int next = accessor.CharAt(position + 1);
            if (ch == '<')
                level += next == '/' ? -1 : 1;
            else if (ch == '/' && next == '>')
                level--;
        } else if (style == PhpTag) {
            const int next = accessor.CharAt(position + 1);
            if (ch == '<' && next == '?')
                level++;
            else if (ch == '?' && next == '>')
                level--;
        } else if ((flags & PhpFoldRun) != 0) {
            const bool first = styleBefore != style;
            const bool last = styleAfter != style;
            if (first && !last)
                level++;
            else if (last && !first)
                level--;
        } else if ((flags & PhpFoldBracket) != 0) {
            if (ch == '(' || ch == '[' || ch == '{')
                level++;
            else if (ch == ')' || ch == ']' || ch == '}')
                level--;
        }
        if ((flags & PhpFoldCode) != 0)
            hasCode = true;
        styleBefore = style;
        style = styleAfter;
        if (position + 1 < nextLineStart)
            continue;
        finishLine();
    }
    // A last line that held nothing but the brace counted on the line before
    // was passed whole without being finished.
    if (position >= nextLineStart && document.StartOfLine(line) < nextLineStart)
        finishLine();
}

} // namespace Tessera::Internal
