// The PowerBuilder colouriser: line and nested block comments, strings with
// tilde escapes and "&" continuation, numbers and date or time literals,
// keywords, types, preprocessor lines, parameters, host variables, labels
// and functions; for every line the indentation and flags the shared
// indentation folder reads.
#include "lexers/shell/applications/LexPowerbuilder.h"

#include <cstring>

#include "base/text/AsciiCharacters.h"
#include "document/text/TabStops.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/folding/FoldByLineStateIndent.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words are classified lower-cased by their first 19 bytes.
constexpr std::size_t PowerbuilderWordBuffer = 20;
// The largest indentation the folder's signed 16-bit field holds.
constexpr int PowerbuilderIndentMax = 0x7FFF;
constexpr int PowerbuilderTabWidth = 4;

// The extra characters keep "#end" and names such as "my-name" in one word. A "-" directly after a
// word therefore belongs to it and isn't an operator.
constexpr bool IsWordChar(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || IsCharOneOf(ch, "#$%-");
}

// Text that String() can pass in one run. Both quote characters stop it, whichever one opened the
// string; String() then decides whether the quote closes it.
constexpr bool IsPlainStringText(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch) && !IsCharOneOf(ch, "~'\"&");
}

// Stops at "*" and "/" so that BlockComment() sees both halves of a comment mark. Line comments
// use it too and pass those two characters singly.
constexpr bool IsPlainCommentText(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch) && ch != '*' && ch != '/';
}

// One colourise call over PowerScript text.
class PowerbuilderColouriser : public StateScanner<PowerbuilderColouriser> {
public:
    PowerbuilderColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                           TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, PowerbuilderBlockComment), keywordLists(keywordLists_) {
        // Comment depth and a pending string continuation can't be told from the style alone, so
        // both come from the line state that EndLine() stored for the line above. The other flags
        // belong to that line and are masked out.
        if (context.currentLine > 0) {
            const int previous = accessor.Document().LineStateOfLine(context.currentLine - 1);
            depth = (previous >> PowerbuilderDepthShift) & PowerbuilderDepthMax;
            flags = previous & PowerbuilderStringContinued;
        }
    }

    // A line comment ends with its line. A string goes on only if the line above ended in "&"; the
    // flag is used up here, so each further line needs its own "&".
    void StartLine() {
        indentation = Indentation();
        preprocessor = false;
        const int state = context.state;
        if (state == PowerbuilderLineComment) {
            context.SetState(PowerbuilderDefault);
        } else if (state == PowerbuilderSingleString || state == PowerbuilderDoubleString) {
            if (flags & PowerbuilderStringContinued)
                flags &= ~PowerbuilderStringContinued;
            else
                context.SetState(PowerbuilderDefault);
        }
    }

    // Packs what the folder needs, along with the depth and string bit a later restart needs. A
    // line that ends inside a comment, string or escape is marked as continued; the range test
    // relies on those style numbers lying next to each other.
    void EndLine() {
        int state = IndentLineState(indentation, depth << PowerbuilderDepthShift | flags);
        const int style = context.state;
        if (style >= PowerbuilderBlockComment && style <= PowerbuilderEscape)
            state |= IndentStateContinued;
        else if (visible == 0)
            state |= IndentStateSkipped;
        accessor.Document().SetLineStateOfLine(context.currentLine, state);
        // The string bit must survive until StartLine() reads it. The remaining flags would
        // otherwise mark the next line as well.
        flags &= PowerbuilderStringContinued;
    }

    Step Dispatch() {
        switch (context.state) {
        case PowerbuilderDefault:
            return Default();
        case PowerbuilderLineComment:
            if (IsPlainCommentText(context.currentChar))
                PassRun(IsPlainCommentText);
            return Step::Done;
        case PowerbuilderBlockComment:
            return BlockComment();
        case PowerbuilderOperator:
            context.SetState(PowerbuilderDefault);
            return Step::Again;
        case PowerbuilderNumber:
            return Number();
        case PowerbuilderDateTime:
            return DateTime();
        case PowerbuilderSingleString:
        case PowerbuilderDoubleString:
            return String();
        case PowerbuilderEscape:
            return Escape();
        case PowerbuilderIdentifier:
        case PowerbuilderPreprocessor:
            if (IsWordChar(context.currentChar))
                return Step::Done;
            return Classify();
        case PowerbuilderParameter:
        case PowerbuilderHostVariable:
            if (IsWordChar(context.currentChar))
                return Step::Done;
            context.SetState(PowerbuilderDefault);
            return Step::Again;
        // Finished styles, such as keywords or labels, have no handler of their own. If scanning
        // meets one, it goes on as default text.
        default:
            context.SetState(PowerbuilderDefault);
            return Step::Again;
        }
    }

private:
    // The line's indentation in columns, from its leading blanks.
    int Indentation() const {
        // Called from StartLine(), while the current position is still at the line's start. With
        // tab stops every 4 columns, two spaces and a tab give 4. Whitespace other than spaces and
        // tabs adds nothing.
        int columns = 0;
        for (Position p = context.currentPosition; p < context.nextLineStart; p++) {
            const int ch = accessor.CharAt(p);
            if (ch == ' ')
                columns++;
            else if (ch == '\t')
                columns = ColumnAfterTab(columns, PowerbuilderTabWidth);
            else if (!IsAsciiWhitespace(ch))
                break;
        }
        return columns < PowerbuilderIndentMax ? columns : PowerbuilderIndentMax;
    }

    Step Begin(int state) {
        // The count is saved before the token is passed, because by the time Classify() runs the
        // word's own characters may have raised it. Zero means the word is the first on its line.
        wordStartVisible = visible;
        context.SetState(state);
        return Step::Done;
    }

    Step Operator() {
        const int ch = context.currentChar;
        // A line that begins with a closing bracket gets the same flag that Classify() sets for a
        // leading "end".
        if (visible == 0 && (ch == ')' || ch == ']' || ch == '}'))
            flags |= IndentStateAttached;
        return Single(PowerbuilderOperator, PowerbuilderDefault);
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '/') {
            if (next == '/') {
                // Only a line that starts with "//" counts as a comment line. After code, the
                // flags already gathered are left alone.
                if (visible == 0)
                    flags = IndentStateComment;
                return Begin(PowerbuilderLineComment);
            }
            if (next == '*') {
                depth = 1;
                context.SetState(PowerbuilderBlockComment);
                context.Advance();
                return Step::Done;
            }
            return Operator();
        }
        if (ch == '"')
            return Begin(PowerbuilderDoubleString);
        if (ch == '\'')
            return Begin(PowerbuilderSingleString);
        // ".5" starts a number, but in "..5" the second dot doesn't, as a dot precedes it.
        if (IsAsciiDigit(ch) || (ch == '.' && context.previousChar != '.' && IsAsciiDigit(next)))
            return Begin(PowerbuilderNumber);
        if (ch == '@') {
            if (IsAsciiLetter(next) || next == '_')
                return Begin(PowerbuilderParameter);
            return Operator();
        }
        if (ch == ':') {
            // The test of the previous character keeps "::name" from being read as a host
            // variable; it becomes two operators and an identifier.
            if (context.previousChar != ':' && (IsAsciiLetter(next) || next == '_'))
                return Begin(PowerbuilderHostVariable);
            return Operator();
        }
        if (ch == '#') {
            if (visible == 0 && IsAsciiLetter(next)) {
                // Lasts for the rest of the line, so that Classify() gives keywords after the
                // directive their own style.
                preprocessor = true;
                return Begin(PowerbuilderPreprocessor);
            }
            return Operator();
        }
        if (IsAsciiLetter(ch) || ch == '_')
            return Begin(PowerbuilderIdentifier);
        if (ch >= '!' && ch <= '~')
            return Operator();
        return Step::Done;
    }

    Step BlockComment() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '/' && next == '*') {
            if (depth < PowerbuilderDepthMax)
                depth++;
            context.Advance();
        } else if (ch == '*' && next == '/') {
            context.Advance();
            if (depth > 0)
                depth--;
            // resumeState lets the closing "/" keep the comment style; the change applies after
            // it.
            if (depth == 0)
                resumeState = PowerbuilderDefault;
        } else if (IsPlainCommentText(ch)) {
            PassRun(IsPlainCommentText);
        }
        return Step::Done;
    }

    Step Number() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // Letters pass too, which covers exponents and suffixes. Or-ing 0x20 folds case, so the
        // sign in both "1e-5" and "1E+5" stays in the number. This must come before the next test,
        // which would take "-5" for part of a date.
        if (IsAsciiIdentifierChar(ch) || ((ch == '+' || ch == '-') && (context.previousChar | 0x20) == 'e'))
            return Step::Done;
        if ((ch == '-' || ch == ':' || ch == ' ') && IsAsciiDigit(next)) {
            // Restyles the token from its first digit: "12:30" begins as a number and becomes a
            // time at the colon.
            context.ChangeState(PowerbuilderDateTime);
            return Step::Done;
        }
        // "1.5" and "1." stay whole, while "1..5" ends the number before the first dot.
        if (ch == '.' && next != '.')
            return Step::Done;
        context.SetState(PowerbuilderDefault);
        return Step::Again;
    }

    Step DateTime() {
        const int ch = context.currentChar;
        // A separator counts only with a digit after it, so the space after "12:30" ends the
        // literal when a word follows.
        if (IsAsciiDigit(ch) || (IsCharOneOf(ch, " -.:") && IsAsciiDigit(context.nextChar)))
            return Step::Done;
        context.SetState(PowerbuilderDefault);
        return Step::Again;
    }

    Step String() {
        const int ch = context.currentChar;
        const int state = context.state;
        if (IsPlainStringText(ch)) {
            PassRun(IsPlainStringText);
            return Step::Done;
        }
        if (ch == '~') {
            const int next = context.nextChar;
            // A tilde at the end of the line or text stays string text, so no escape reaches into
            // the next line.
            if (IsLineEndChar(next) || next == 0)
                return Step::Done;
            // Remembers which kind of string was open, since the escape style doesn't tell and
            // only the matching quote may close it.
            escapeReturn = state;
            context.SetState(PowerbuilderEscape);
            context.Advance();
            escapeHex = next == 'h' || next == 'H';
            escapeLeft = IsAsciiDigit(next) ? 3 : (next == 'o' || next == 'O') ? 4 : escapeHex ? 3 : 0;
            return Step::Done;
        }
        if ((ch == '\'' && state == PowerbuilderSingleString) || (ch == '"' && state == PowerbuilderDoubleString)) {
            resumeState = PowerbuilderDefault;
            return Step::Done;
        }
        // Only a "&" with nothing but blanks after it continues the string. Elsewhere, as in
        // "&File", it is ordinary text.
        if (ch == '&' && context.NextNonBlankOnLine(true) == 0) {
            flags |= PowerbuilderStringContinued;
            return Single(PowerbuilderContinuation, state);
        }
        return Step::Done;
    }

    Step Escape() {
        const int ch = context.currentChar;
        if (escapeLeft > 0 && (IsOctalDigit(ch) || (escapeHex && IsHexDigit(ch)))) {
            escapeLeft--;
            return Step::Done;
        }
        // The first character outside the escape is dispatched again as string text, so in "a~n"
        // the quote after the n still closes the string.
        context.SetState(escapeReturn);
        return Step::Again;
    }

    // Runs on the first character after a word and restyles the word by its text and by what
    // follows. The order decides overlaps: a listed keyword stays one even before "(" or ":".
    Step Classify() {
        char word[PowerbuilderWordBuffer] = {};
        context.CopyTokenLower(word, sizeof(word));
        const bool first = wordStartVisible == 0;
        int style = PowerbuilderPreprocessor;
        if (context.state == PowerbuilderPreprocessor) {
            if (first && std::strcmp(word, "#end") == 0)
                flags |= IndentStateAttached;
        } else {
            if (first && std::strcmp(word, "end") == 0)
                flags |= IndentStateAttached;
            const int ch = context.currentChar;
            const int m = context.NextNonBlankOnLine(false);
            if (keywordLists[0].Contains(word))
                style = preprocessor ? PowerbuilderPreprocessorKeyword : PowerbuilderKeyword;
            else if (keywordLists[1].Contains(word))
                style = PowerbuilderType;
            else if (ch == ':' && context.nextChar != ':' && first)
                style = PowerbuilderLabel;
            else if (m == '(')
                style = PowerbuilderFunction;
            else if (first && (IsAsciiLetter(m) || m == '_'))
                style = PowerbuilderType;
            else
                style = PowerbuilderIdentifier;
        }
        context.ChangeState(style);
        context.SetState(PowerbuilderDefault);
        return Step::Again;
    }

    const KeywordLists &keywordLists;
    int flags = 0; // the folder's flags and the continued-string bit
    int depth = 0; // of block comments
    // Measured by StartLine() and kept for EndLine(), which runs when the leading blanks are
    // already passed.
    int indentation = 0;
    bool preprocessor = false; // the line began with a "#" word
    int wordStartVisible = 0;
    // If scanning begins in the escape style, before String() has set this, the text resumes as a
    // double-quoted string.
    int escapeReturn = PowerbuilderDoubleString;
    int escapeLeft = 0;
    bool escapeHex = false;
};

} // namespace

void LexPowerbuilder(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                     TextAccessor &accessor) {
    PowerbuilderColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// The folder works from the line states EndLine() stores, so its results depend on colouring
// having covered those lines. Without extern, a const object at namespace scope would be private
// to this source file.
extern const LexerRecord LexerRecordPowerbuilder{214, LexPowerbuilder, FoldByLineStateIndent, nullptr, "powerbuilder"};

} // namespace Tessera::Internal
