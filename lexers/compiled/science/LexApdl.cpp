// The APDL and ABAQUS colouriser: commands by their place on the line ("/"
// and "*" commands, the first word), "*" keywords, numbers, strings,
// operators, comments ("!" in APDL, "**" in ABAQUS), the parameter names of
// ABAQUS keyword lines, and comment and data lines marked for the folder.
// Nothing crosses a line end, so every call starts as a line does.
#include "lexers/compiled/science/LexApdl.h"

#include <cstring>

#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words are classified lower-cased by their first 15 bytes.
constexpr std::size_t ApdlWordBuffer = 16;

// Carried from one word to the next on the same line. While it is not NoValue, Word() takes '-'
// and '.' as part of the word, so in "*ELEMENT, TYPE=a-b" the value "a-b" stays one word.
enum ApdlValueContext : int {
    NoValue = 0,
    AfterEquals = 1, // a parameter name and '=' came before on a keyword line
    AfterEnd = 2,    // the keyword "*end" came before
};

constexpr bool IsOperatorChar(int ch) noexcept {
    return ch > 0 && ch < 0x80 && IsCharOneOf(ch, "!()+,-/:;<=>?%&.~^[]{|}");
}

constexpr bool IsNameStart(int ch) noexcept {
    return IsAsciiLetter(ch) || ch == '_';
}

constexpr bool IsApdlPlainLineChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch);
}

// One colourise call over APDL or ABAQUS text.
class ApdlColouriser : public StateScanner<ApdlColouriser> {
public:
    ApdlColouriser(Position start, Position length, int, const KeywordLists &keywordLists_, TextAccessor &accessor_)
        : StateScanner(start, length, ApdlDefault, accessor_, ApdlComment), keywordLists(keywordLists_),
          apdl((accessor_.PropertyNumber("lexer.lang", 10, 0) & 1) != 0) {}

    // The state is stored before it is cleared, since the folder reads it line by line. The rest
    // is reset so that no keyword line or pending value reaches the next line.
    void EndLine() {
        accessor.Document().SetLineStateOfLine(context.currentLine, lineState);
        lineState = 0;
        keywordLine = false;
        valueContext = NoValue;
    }

    Step Dispatch() {
        switch (context.state) {
        case ApdlDefault:
            return Default();
        case ApdlComment:
            // The line after a comment begins here still in comment state; Step::Again has the
            // same character handled anew as default text.
            if (context.atLineStart) {
                context.SetState(ApdlDefault);
                return Step::Again;
            }
            PassRun(IsApdlPlainLineChar);
            return Step::Done;
        case ApdlNumber:
            return Number();
        case ApdlString:
            return String();
        case ApdlWord:
        case ApdlCommand:
        case ApdlSlashCommand:
        case ApdlStarCommand:
            return Word();
        default:
            context.SetState(ApdlDefault);
            return Step::Again;
        }
    }

private:
    Step Start(int state) {
        context.SetState(state);
        return Step::Done;
    }

    Step StartComment() {
        // Only a comment that begins its line marks it for the folder; one after a command leaves
        // the line state as it was.
        if (visible == 0)
            lineState = ApdlCommentLine;
        return Start(ApdlComment);
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        const bool first = visible == 0;
        if (IsSpaceOrTab(ch)) {
            PassRun(IsSpaceOrTab);
            return Step::Done;
        }
        if (apdl && ch == '!')
            return StartComment();
        if (!apdl && ch == '*') {
            // "**" starts a comment anywhere on the line, so it is tested before the keyword and
            // operator readings of '*'.
            if (next == '*')
                return StartComment();
            if (first && IsNameStart(next)) {
                keywordLine = true;
                valueContext = NoValue;
                return Start(ApdlStarCommand);
            }
            return Operator(ch);
        }
        // Must come before the test for a lone '.': ".5" starts a number, ".x" yields an operator.
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
            valueContext = NoValue;
            if (first)
                lineState = ApdlDataLine;
            return Start(ApdlNumber);
        }
        if (ch == '.')
            return Operator(ch);
        if (ch == '"' || ch == '\'') {
            quote = ch;
            valueContext = NoValue;
            return Start(ApdlString);
        }
        if (first) {
            if ((ch == '/' || (apdl && ch == '*')) && IsNameStart(next)) {
                valueContext = NoValue;
                return Start(ch == '/' ? ApdlSlashCommand : ApdlStarCommand);
            }
            // Provisional: Word() keeps the command style only if what follows fits.
            if (IsNameStart(ch))
                return Start(ApdlCommand);
        } else if (IsNameStart(ch)) {
            return Start(ApdlWord);
        }
        return Operator(ch);
    }

    Step Operator(int ch) {
        if (!IsOperatorChar(ch) && ch != '*')
            return Step::Done;
        // A negative number opening a line makes it a data line too. In "-1.5, 2" the '-' is
        // coloured as an operator, not as part of the number, so the mark is set here.
        if (ch == '-' && visible == 0 && (IsAsciiDigit(context.nextChar) || context.nextChar == '.'))
            lineState = ApdlDataLine;
        return Single(ApdlOperator, ApdlDefault);
    }

    // A sign belongs to the number only straight after 'e' or 'E': "1e-5" is one number, while
    // "1-5" stops at the '-'. A '.' followed by another '.' ends it too, so in "1..2" the number
    // is "1".
    Step Number() {
        const int ch = context.currentChar;
        if (IsAsciiIdentifierChar(ch) || ((ch == '+' || ch == '-') && (context.previousChar | 0x20) == 'e'))
            return Step::Done;
        if (context.nextChar != '.' && ch == '.')
            return Step::Done;
        context.SetState(ApdlDefault);
        return Step::Again;
    }

    Step String() {
        const int ch = context.currentChar;
        if (context.atLineStart) {
            context.SetState(ApdlDefault);
            return Step::Again;
        }
        if (ch == '\\') {
            PassCharacter();
            return Step::Done;
        }
        // Switching through resumeState leaves the closing quote itself in the string's style.
        if (ch == quote)
            resumeState = ApdlDefault;
        return Step::Done;
    }

    Step Word() {
        const int state = context.state;
        const int ch = context.currentChar;
        if (IsAsciiIdentifierChar(ch) || (state == ApdlStarCommand && ch == '*') ||
            (valueContext != NoValue && (ch == '-' || ch == '.')))
            return Step::Done;
        char word[ApdlWordBuffer] = {};
        context.CopyTokenLower(word, sizeof(word));
        const int after = context.NextNonBlankOnLine(false);
        int style = ApdlWord;
        bool endKeyword = false;
        if (state == ApdlSlashCommand) {
            style = ApdlSlashCommand;
        } else if (state == ApdlStarCommand) {
            if (keywordLists[0].Contains(word + 1)) {
                style = ApdlKeyword;
                endKeyword = std::strcmp(word, "*end") == 0;
            } else if (std::strcmp(word, "*com") == 0) {
                // The word and the rest of the line become one comment: the state is changed, not
                // ended, so the comment branch of Dispatch() carries on, and the folder sees a
                // comment line.
                lineState = ApdlCommentLine;
                context.ChangeState(ApdlComment);
                return Step::Done;
            } else {
                style = ApdlStarCommand;
            }
        } else if (state == ApdlCommand && (after == 0 || after == '!' || after == '*' || after == ',')) {
            // A first word stays a command when it stands alone or when ',', '!' or '*' follows,
            // as in "NSEL,S". In "x = 5" the '=' sends it to WordStyle() instead.
            style = ApdlCommand;
        } else {
            style = WordStyle(word, after);
        }
        // Set only after WordStyle() has read the old value, which tells what came before this
        // word; the new one is for the next word.
        valueContext = endKeyword ? AfterEnd : (keywordLine && after == '=' ? AfterEquals : NoValue);
        context.ChangeState(style);
        context.SetState(ApdlDefault);
        return Step::Again;
    }

    // The order decides: the word after "*end" is a keyword whatever the lists say, and list 4
    // beats the function list. In "*STEP, NLGEOM" the bare name ends the line and becomes a
    // parameter; a word right after '=' fails that last test.
    int WordStyle(const char *word, int after) const {
        if (valueContext == AfterEnd)
            return ApdlKeyword;
        if (keywordLists[4].Contains(word))
            return ApdlParameter;
        if (after == '(' && keywordLists[5].ContainsUpToMarker(word, '('))
            return ApdlFunction;
        if (keywordLine && valueContext == NoValue && (after == 0 || after == '*' || after == ',' || after == '='))
            return ApdlParameter;
        return ApdlWord;
    }

    const KeywordLists &keywordLists;
    const bool apdl;
    int lineState = 0;
    bool keywordLine = false;
    int valueContext = NoValue;
    int quote = '"';
};

} // namespace

void LexApdl(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    ApdlColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// A const at namespace scope is local to its file unless declared extern, which lets other files
// name this record.
extern const LexerRecord LexerRecordApdl{61, LexApdl, FoldApdl, nullptr, "apdl"};

} // namespace Tessera::Internal
