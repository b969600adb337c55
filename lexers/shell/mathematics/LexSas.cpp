// The SAS colouriser: statement comments "*" ... ";" where a statement may
// begin, macro comments "%*" ... ";", block comments, strings with the letters
// after them (date and time constants), macro words, and for every line the
// indentation and flags the shared indentation folder reads.
#include "lexers/shell/mathematics/LexSas.h"

#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/folding/FoldByLineStateIndent.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words are looked up lower-cased by their first 19 bytes ("%" included).
constexpr std::size_t SasWordBuffer = 20;

// The line-state flags the indentation folder reads, and the largest
// indentation its signed 16-bit field holds.
constexpr int SasBlankLine = IndentStateSkipped;
constexpr int SasCommentLine = IndentStateComment;
constexpr int SasCloserLine = IndentStateAttached;
constexpr int SasIndentMax = 0x7FFF;

constexpr bool IsSasPlainCommentChar(int ch) noexcept {
    return ch > ' ' && ch != ';' && ch != '*';
}

constexpr bool IsSasPlainStringChar(int ch) noexcept {
    return ch > ' ' && ch != '"' && ch != '\'';
}

constexpr bool IsComment(int state) noexcept {
    return state == SasComment || state == SasBlockComment;
}

// One colourise call over SAS text.
class SasColouriser : public StateScanner<SasColouriser> {
public:
    SasColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                  TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, SasBlockComment), keywordLists(keywordLists_) {}

    void StartLine() noexcept {
        if (IsComment(context.state))
            flags = SasCommentLine;
    }

    void EndLine() {
        // A blank line inside a comment keeps the plain comment flag; on other lines no visible
        // character means blank. The per-line fields are reset only after the packed state is
        // stored.
        if (!seen && flags != SasCommentLine)
            flags |= SasBlankLine;
        accessor.Document().SetLineStateOfLine(context.currentLine, IndentLineState(indentation, flags));
        flags = 0;
        indentation = 0;
        seen = false;
        lastNonBlank = 0;
    }

    Step Dispatch() {
        // A rule that returns Again has consumed nothing and the same character is dispatched once
        // more. Counting it only on Done keeps one space from adding two columns.
        Step step = Handle();
        if (step == Step::Done)
            Bookkeeping();
        return step;
    }

private:
    Step Handle() {
        switch (context.state) {
        case SasDefault:
            return Default();
        case SasComment:
            if (IsSasPlainCommentChar(context.currentChar)) {
                PassRun(IsSasPlainCommentChar);
                return Step::Done;
            }
            if (context.currentChar == ';')
                return EndComment();
            return Step::Done;
        case SasBlockComment:
            if (context.currentChar == '*' && context.nextChar == '/') {
                PassCharacter();
                return EndComment();
            }
            if (IsSasPlainCommentChar(context.currentChar))
                PassRun(IsSasPlainCommentChar);
            return Step::Done;
        case SasNumber:
            return Number();
        case SasDoubleString:
        case SasSingleString:
            return String();
        case SasIdentifier:
        case SasMacro:
            if (IsAsciiIdentifierChar(context.currentChar))
                return NameText();
            return Classify();
        default:
            context.SetState(SasDefault);
            return Step::Again;
        }
    }

    // Indentation and the line's last visible character, for the character
    // the rule just handled (PassRun and NameText only pass visible ones).
    void Bookkeeping() noexcept {
        const int ch = context.currentChar;
        if (!seen) {
            // A space adds one column, a tab moves to the next multiple of four: from 5, 5 / 4 + 1
            // is 2, giving 8. Line-end characters neither indent nor count as visible, so a blank
            // line keeps seen false.
            if (ch == ' ')
                indentation++;
            else if (ch == '\t')
                indentation = (indentation / 4 + 1) * 4;
            else if (!(ch >= 0x09 && ch <= 0x0D))
                seen = true;
            if (indentation > SasIndentMax)
                indentation = SasIndentMax;
        }
        if (ch > ' ')
            lastNonBlank = ch;
    }

    // The comment ends after the current character; a line that only holds
    // a comment stays a comment line.
    Step EndComment() {
        if (flags == SasCommentLine && context.NextNonBlankOnLine(true) != 0)
            flags = 0;
        resumeState = SasDefault;
        return Step::Done;
    }

    Step StartComment(int state) {
        if (!seen)
            flags |= SasCommentLine;
        context.SetState(state);
        return Step::Done;
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '"' || ch == '\'') {
            context.SetState(ch == '"' ? SasDoubleString : SasSingleString);
            return Step::Done;
        }
        if (ch == '/' && next == '*') {
            StartComment(SasBlockComment);
            Bookkeeping();
            PassCharacter();
            return Step::Done;
        }
        if (ch == '%' && next == '*')
            return StartComment(SasComment);
        if (ch == '%' && (IsAsciiLetter(next) || next == '_')) {
            context.SetState(SasMacro);
            return Step::Done;
        }
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
            context.SetState(SasNumber);
            return Step::Done;
        }
        if (IsAsciiLetter(ch) || ch == '_') {
            context.SetState(SasIdentifier);
            return Step::Done;
        }
        // A star opens a comment only as the line's first visible character or after ";" or "/" on
        // that line: "x = 1; * note;" holds a comment, while in "x = a * b;" the last visible
        // character is "a" and the star is an operator.
        if (ch == '*' && (!seen || lastNonBlank == ';' || lastNonBlank == '/'))
            return StartComment(SasComment);
        if (ch >= '!' && ch <= '~') {
            if (!seen && (ch == ')' || ch == ']' || ch == '}'))
                flags |= SasCloserLine;
            return Single(SasOperator, SasDefault);
        }
        return Step::Done;
    }

    Step Number() {
        const int ch = context.currentChar;
        // OR-ing 0x20 folds "E" to "e", so the sign in "1E-5" stays in the number while in "1-5"
        // it ends it. A dot followed by another dot ends it too, so "1..5" stops after the 1.
        if (IsAsciiIdentifierChar(ch) || ((ch == '+' || ch == '-') && (context.previousChar | 0x20) == 'e') ||
            (ch == '.' && context.nextChar != '.'))
            return Step::Done;
        context.SetState(SasDefault);
        return Step::Again;
    }

    Step String() {
        const int ch = context.currentChar;
        if (IsSasPlainStringChar(ch)) {
            PassRun(IsSasPlainStringChar);
            return Step::Done;
        }
        if (ch == (context.state == SasDoubleString ? '"' : '\'')) {
            // Letters right after the quote (a date or time constant) belong
            // to the string.
            while (IsAsciiLetter(context.nextChar)) {
                // Dispatch does the bookkeeping just for the character the rule ends on, so the
                // quote and each letter but the last are counted here before they are passed.
                Bookkeeping();
                PassCharacter();
            }
            resumeState = SasDefault;
        }
        return Step::Done;
    }

    Step Classify() {
        char word[SasWordBuffer] = {};
        context.CopyTokenLower(word, sizeof(word));
        // The current character is the one right after the word, so a blank before "(" means no
        // call. Below, word + 1 leaves out the "%", and the keyword list is asked before the
        // function list, so a word in both becomes a keyword.
        const bool bracket = context.currentChar == '(';
        int style = SasIdentifier;
        if (context.state == SasMacro) {
            style = keywordLists[1].ContainsUpToMarker(word + 1, '(') ? (bracket ? SasMacroFunction : SasMacroKeyword)
                                                                      : SasMacro;
        } else if (keywordLists[0].Contains(word)) {
            style = SasKeyword;
        } else if (bracket && keywordLists[2].ContainsUpToMarker(word, '(')) {
            style = SasBasicFunction;
        }
        context.ChangeState(style);
        context.SetState(SasDefault);
        return Step::Again;
    }

    const KeywordLists &keywordLists;
    int flags = 0;
    int indentation = 0;
    bool seen = false;
    // Last visible character so far on this line, 0 when there is none; Default uses it to tell a
    // comment star from an operator.
    int lastNonBlank = 0;
};

} // namespace

void LexSas(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor) {
    SasColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

extern const LexerRecord LexerRecordSas{125, LexSas, FoldByLineStateIndent, nullptr, "sas"};

} // namespace Tessera::Internal
