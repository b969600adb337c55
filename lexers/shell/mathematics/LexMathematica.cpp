// The Mathematica colouriser: nested comments whose depth is the line state,
// strings with "#name" and `name` placeholders, slots, numbers, keywords, a
// "#!" first line, and fold levels from brackets and comments written in the
// same pass when "fold" is set.
#include "lexers/shell/mathematics/LexMathematica.h"

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Identifiers are looked up by their first 15 bytes.
constexpr std::size_t MathematicaWordBuffer = 16;

// '(' and '*' are left out because "(*" or "*)" may begin there; a run that passed over them would
// miss a change of depth.
constexpr bool IsMathematicaPlainCommentChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch) && ch != '(' && ch != '*';
}

// The characters left out are those that String() must see one by one: the escape, the two
// placeholder openers and the closing quote.
constexpr bool IsMathematicaPlainStringChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch) && !IsCharOneOf(ch, "\\#`\"");
}

// One colourise call over Mathematica text.
class MathematicaColouriser : public StateScanner<MathematicaColouriser> {
public:
    // All state that outlives a call comes from the line before the start: its line state gives
    // the comment depth and its fold level gives the level to go on from.
    MathematicaColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                          TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, MathematicaComment), keywordLists(keywordLists_),
          folding((accessor_.PropertyNumber("fold", 4, 0) & 1) != 0), end(start + length) {
        if (context.currentLine > 0) {
            depth = accessor.Document().LineStateOfLine(context.currentLine - 1);
            // A value outside the range, negative ones included, is read as the deepest nesting.
            if (depth < 0 || depth > MathematicaDepthMax)
                depth = MathematicaDepthMax;
            level = accessor.Document().FoldLevelOfLine(context.currentLine - 1) >> 16;
        }
        levelAtLineStart = level;
        // Tested here and not in Default(), because a '#' met there begins a slot.
        if (start == 0 && context.currentChar == '#' && context.nextChar == '!')
            context.SetState(MathematicaShebang);
    }

    void Finish() {
        // The scan comes first, since EndLine() writes the fold levels during it and the step
        // after it works on the end of the folded text.
        Run();
        if (folding)
            ResetEmptyLastLineFold(accessor, end);
    }

    void EndLine() {
        LexerDocument &document = accessor.Document();
        if (folding) {
            level = LimitFoldLevel(level);
            // The low part holds the level at the line's start and the upper 16 bits the level
            // after it, which the constructor reads back. A line "f[" ends one level deeper than
            // it began and becomes a header; "f[x]" ends level and does not.
            int fold = levelAtLineStart | level << 16;
            if (level > levelAtLineStart)
                fold |= FoldLevelHeaderFlag;
            document.SetFoldLevelOfLine(context.currentLine, fold);
        }
        // Written with folding off as well, because a later restyle that starts inside a nested
        // comment needs the depth.
        document.SetLineStateOfLine(context.currentLine, depth);
        levelAtLineStart = level;
    }

    Step Dispatch() {
        switch (context.state) {
        case MathematicaDefault:
            return Default();
        case MathematicaShebang:
            // Position 0 is itself a line start, so without the second condition the state would
            // end on the '#' that opened it.
            if (context.atLineStart && context.currentPosition > 0) {
                context.SetState(MathematicaDefault);
                return Step::Again;
            }
            return Step::Done;
        case MathematicaComment:
            return Comment();
        case MathematicaNumber:
            return Number();
        case MathematicaString:
            return String();
        case MathematicaPlaceholder:
            return Placeholder();
        case MathematicaIdentifier:
            if (IsAsciiIdentifierChar(context.currentChar))
                return NameText();
            // The character after the name is the current one here. Classify() styles the name
            // before it and has this character examined again.
            return Classify();
        default:
            context.SetState(MathematicaDefault);
            return Step::Again;
        }
    }

private:
    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (IsSpaceOrTab(ch)) {
            PassRun(IsSpaceOrTab);
            return Step::Done;
        }
        if (ch == '(' && next == '*') {
            // The level rises once for the outermost comment; nested ones change the depth alone.
            // Comment() lowers the level when the depth is back at 0.
            depth = 1;
            level++;
            context.SetState(MathematicaComment);
            // The '*' is used up together with the '('. Otherwise "(*)" would be read as an opener
            // and, with the same '*', a closer.
            PassCharacter();
            return Step::Done;
        }
        if (ch == '"')
            return Start(MathematicaString);
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next)))
            return Start(MathematicaNumber);
        // In code a slot runs as far as its identifier characters go and needs no closing
        // backquote.
        if (ch == '#')
            return StartPlaceholder(MathematicaDefault, false);
        if (IsAsciiLetter(ch) || ch == '_')
            return Start(MathematicaIdentifier);
        // Brackets move the level here alone, so those in strings and comments do not fold. A '('
        // followed by '*' has been taken above.
        if (ch >= '!' && ch <= '~') {
            if (ch == '(' || ch == '[' || ch == '{')
                level++;
            else if (ch == ')' || ch == ']' || ch == '}')
                level--;
            return Single(MathematicaOperator, MathematicaDefault);
        }
        return Step::Done;
    }

    // The current character becomes the first one of the new state, and Done moves on past it.
    Step Start(int state) {
        context.SetState(state);
        return Step::Done;
    }

    // Both values are kept for Placeholder(), which needs to know where to return and whether a
    // closing backquote is expected.
    Step StartPlaceholder(int returnState, bool backquote) {
        placeholderReturn = returnState;
        placeholderBackquote = backquote;
        return Start(MathematicaPlaceholder);
    }

    Step Comment() {
        const int ch = context.currentChar;
        if (ch == '(' && context.nextChar == '*') {
            // The depth stops at its maximum, so it stays within the range that the constructor
            // accepts.
            if (depth < MathematicaDepthMax)
                depth++;
            PassCharacter();
            return Step::Done;
        }
        if (ch == '*' && context.nextChar == ')') {
            PassCharacter();
            // The depth can be 0 here if the line before stored none. The check keeps it from
            // going negative, and the comment still ends.
            if (depth > 0)
                depth--;
            if (depth == 0) {
                level--;
                // A change through resumeState takes effect after the current character, so the
                // ')' keeps the comment style.
                resumeState = MathematicaDefault;
            }
            return Step::Done;
        }
        if (IsMathematicaPlainCommentChar(ch))
            PassRun(IsMathematicaPlainCommentChar);
        return Step::Done;
    }

    Step Number() {
        const int ch = context.currentChar;
        // A sign belongs to the number right after an exponent letter; the 0x20 bit makes 'E' and
        // 'e' alike. "1.5e-3" is one number, while in "1..2" the first dot is followed by another
        // and ends it.
        if (IsAsciiIdentifierChar(ch) || ((ch == '+' || ch == '-') && (context.previousChar | 0x20) == 'e') ||
            (ch == '.' && context.nextChar != '.'))
            return Step::Done;
        context.SetState(MathematicaDefault);
        return Step::Again;
    }

    Step String() {
        const int ch = context.currentChar;
        if (IsMathematicaPlainStringChar(ch)) {
            PassRun(IsMathematicaPlainStringChar);
            return Step::Done;
        }
        if (ch == '\\') {
            // Passes the backslash, and Done then passes the character after it, so an escaped
            // quote does not end the string.
            PassCharacter();
            return Step::Done;
        }
        if (ch == '#' || ch == '`') {
            context.SetState(MathematicaPlaceholder);
            // The placeholder returns to the string and not to code; the flag tells the "`name`"
            // form from "#name".
            placeholderReturn = MathematicaString;
            placeholderBackquote = ch == '`';
            return Step::Done;
        }
        if (ch == '"')
            resumeState = MathematicaDefault;
        return Step::Done;
    }

    Step Placeholder() {
        const int ch = context.currentChar;
        if (IsAsciiIdentifierChar(ch))
            return NameText();
        if (placeholderBackquote) {
            if (ch == '`') {
                resumeState = placeholderReturn;
                return Step::Done;
            }
            // Without its closing backquote the text read so far was no placeholder, so it is
            // given back to the string: in "`ab c" the blank turns "`ab" into string text.
            // ChangeState() alters the pending text, whereas SetState() begins a new piece at the
            // current character.
            context.ChangeState(MathematicaString);
        }
        context.SetState(placeholderReturn);
        return Step::Again;
    }

    Step Classify() {
        char word[MathematicaWordBuffer] = {};
        // The word has to be copied and its style settled before SetState(), which closes the
        // pending token.
        context.CopyToken(word, sizeof(word));
        context.ChangeState(keywordLists[0].Contains(word) ? MathematicaKeyword : MathematicaIdentifier);
        context.SetState(MathematicaDefault);
        return Step::Again;
    }

    const KeywordLists &keywordLists;
    const bool folding;
    const Position end;
    // Open comment levels; 0 outside comments.
    int depth = 0;
    int level = FoldLevelBase;
    // Level at which the current line began; EndLine() compares it with the running level to find
    // headers.
    int levelAtLineStart = FoldLevelBase;
    int placeholderReturn = MathematicaDefault;
    bool placeholderBackquote = false;
};

} // namespace

void LexMathematica(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                    TextAccessor &accessor) {
    MathematicaColouriser(start, length, initialStyle, keywordLists, accessor).Finish();
}

// The folder slot is empty because the colouriser writes the fold levels itself.
extern const LexerRecord LexerRecordMathematica{225, LexMathematica, nullptr, nullptr, "mathematica"};

} // namespace Tessera::Internal
