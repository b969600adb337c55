// The Haskell colouriser: line comments, nested block comments, pragmas,
// preprocessor lines, character literals and strings with escapes (also
// going on after a backslash at a line end), numbers, operators and names
// from the keyword lists or named by the keyword before them. Each line state
// holds the indentation and flags the indentation folder reads, the comment
// depth and the pragma and continuation marks, so a call starts at any line.
#include "lexers/compiled/functional/LexHaskell.h"

#include <cstring>

#include "lexers/framework/CharacterWidth.h"
#include "lexers/framework/LineIndentation.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/folding/FoldByLineStateIndent.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words are looked up by their first 15 bytes.
constexpr std::size_t HaskellWordBuffer = 16;
constexpr int HaskellTabColumns = 4;

// The keyword list is asked first. Leaving a word out of both lists is what lets it take the style
// promised by the keyword before it.
enum HaskellKeywordList : int {
    HaskellListKeywords = 0,
    HaskellListTypes = 1,
};

// Haskell names may contain apostrophes, so foldl' is one word and its apostrophe never reaches
// ApostropheStyle.
constexpr bool IsHaskellWordChar(int ch) noexcept {
    return IsIdentifierOrHighChar(ch) || ch == '\'';
}

// A base other than 8 or 10 is treated as hexadecimal.
bool IsHaskellDigitOfBase(int ch, int base) noexcept {
    if (base == 8)
        return IsOctalDigit(ch);
    if (base == 10)
        return IsAsciiDigit(ch);
    return IsHexDigit(ch);
}

// The style the keyword promises to the next name found in no list.
int PendingAfter(const char *word) noexcept {
    for (const char *declaring : {"class", "data", "type", "family", "instance"}) {
        if (std::strcmp(word, declaring) == 0)
            return HaskellClass;
    }
    // "qualified" is here because ClassifyWord replaces the promise at each keyword: in "import
    // qualified Data" it would otherwise cancel what "import" promised.
    for (const char *importing : {"module", "import", "qualified"}) {
        if (std::strcmp(word, importing) == 0)
            return HaskellModule;
    }
    return 0;
}

// "{-" and "-}".
constexpr NestedCommentMarks HaskellCommentMarks{.open = '{', .openNext = '-', .close = '-', .closeNext = '}'};

// One colourise call over Haskell text.
class HaskellColouriser : public StateScanner<HaskellColouriser> {
public:
    HaskellColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                      TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, 5), keywordLists(keywordLists_) {
        if (context.currentLine > 0) {
            const int previous = accessor.Document().LineStateOfLine(context.currentLine - 1);
            commentDepth = HaskellCommentDepthField.Read(previous);
            lineFlags = previous & HaskellInsidePragma;
            continued = (previous & HaskellContinuedLiteral) != 0;
        }
    }

    void StartLine() {
        lineFlags &= HaskellInsidePragma;
        pending = 0;
        indentation = LeadingIndentation(accessor, context.currentPosition, HaskellTabColumns);
    }

    void EndLine() {
        int flags = lineFlags;
        if (flags & HaskellInsidePragma)
            flags |= IndentStateContinued;
        else if (flags == 0 && visible == 0)
            flags = IndentStateSkipped;
        accessor.Document().SetLineStateOfLine(context.currentLine, flags |
                                                                        HaskellCommentDepthField.Pack(commentDepth) |
                                                                        IndentationField.Pack(indentation));
    }

    Step Dispatch() {
        const int ch = context.currentChar;
        const int state = context.state;
        switch (state) {
        case HaskellDefault:
            return Default();
        case HaskellLineComment:
            if (context.atLineStart) {
                context.SetState(HaskellDefault);
                return Step::Again;
            }
            PassRun(IsRestOfLineChar);
            return Step::Done;
        case HaskellBlockComment:
            return BlockComment();
        case HaskellNumber:
            return NumberCharacter(HexFloatNumbers);
        case HaskellPreprocessor:
        case HaskellIdentifier:
            if (IsHaskellWordChar(ch)) {
                PassRun(IsHaskellWordChar);
                return Step::Done;
            }
            // The word must be classified while its token is still open; SetState below begins a
            // new one.
            if (state == HaskellIdentifier)
                ClassifyWord();
            context.SetState(HaskellDefault);
            return Step::Again;
        case HaskellCharacter:
        case HaskellString:
            return Literal(state);
        case HaskellEscapeSequence:
            // Lowered before the test, so a value of 1 ends the escape at the next byte, whatever
            // that byte is.
            escapeLeft--;
            if (escapeLeft > 0 && IsHaskellDigitOfBase(ch, escapeBase))
                return Step::Done;
            context.SetState(escapeReturn);
            return Step::Again;
        default: // operators, pragma openers and closers, and any style a stored range could hand in
            context.SetState(HaskellDefault);
            return Step::Again;
        }
    }

private:
    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '-' && next == '-') {
            if (visible == 0)
                lineFlags |= IndentStateComment;
            context.SetState(HaskellLineComment);
            return Step::Done;
        }
        if (ch == '{' && next == '-') {
            context.SetState(HaskellBlockComment);
            context.Advance();
            if (context.nextChar != '#') {
                commentDepth = 1;
                if (visible == 0)
                    lineFlags |= IndentStateComment;
                return Step::Done;
            }
            context.ChangeState(HaskellPragma);
            context.Advance();
            pending = HaskellPragma;
            lineFlags = HaskellInsidePragma;
            return Step::Done;
        }
        if (ch == '"') {
            context.SetState(HaskellString);
            return Step::Done;
        }
        if (ch == '\'') {
            context.SetState(ApostropheStyle());
            return Step::Done;
        }
        if (IsAsciiDigit(ch)) {
            context.SetState(HaskellNumber);
            return Step::Done;
        }
        if (IsIdentifierStartOrHighChar(ch)) {
            context.SetState(HaskellIdentifier);
            return Step::Done;
        }
        if (ch == '#') {
            if ((lineFlags & HaskellInsidePragma) && next == '-' && context.CharAtOffset(2) == '}') {
                context.SetState(HaskellPragma);
                context.Advance(2);
                lineFlags = 0;
            } else if (!(lineFlags & HaskellInsidePragma) && context.atLineStart && IsAsciiLower(next)) {
                context.SetState(HaskellPreprocessor);
            } else {
                context.SetState(HaskellOperator);
            }
            return Step::Done;
        }
        if (ch >= '!' && ch <= '~') {
            context.SetState(HaskellOperator);
            if (visible == 0 && IsCharOneOf(ch, ")]}"))
                lineFlags |= IndentStateAttached;
        }
        return Step::Done;
    }

    int ApostropheStyle() const {
        const int next = context.nextChar;
        if (IsLineEndChar(next))
            return HaskellOperator;
        // Two apostrophes start a quoted name such as ''T. Both are word bytes, so the identifier
        // state takes them and the name as one token.
        if (next == '\'')
            return HaskellIdentifier;
        if (next == '\\')
            return HaskellCharacter;
        // The width covers a whole character, so a multi-byte letter between apostrophes is still
        // recognised as a literal. 'a' is a character, and 'a without a closing apostrophe is a
        // name.
        const int width = WholeCharacterWidth(accessor, context.currentPosition + 1);
        if (accessor.CharAt(context.currentPosition + 1 + width) == '\'')
            return HaskellCharacter;
        return IsIdentifierStartOrHighChar(next) ? HaskellIdentifier : HaskellOperator;
    }

    Step BlockComment() {
        if (context.atLineStart)
            lineFlags |= IndentStateComment;
        switch (NestedCommentMark(HaskellCommentMarks, commentDepth, HaskellCommentDepthField)) {
        case NestedMark::None:
            return NestedCommentText(HaskellCommentMarks);
        case NestedMark::Inner:
            return Step::Done;
        case NestedMark::Closed:
            break;
        }
        if ((lineFlags & IndentStateComment) && context.NextNonBlankOnLine(false) != 0)
            lineFlags &= HaskellInsidePragma;
        return Step::Again;
    }

    void ClassifyWord() {
        char word[HaskellWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        // A keyword sets a new promise or cancels the old one, a listed type cancels it, and the
        // first unlisted name uses it up. In "data Shape a" an unlisted Shape gets the class style
        // and a stays a plain name.
        if (keywordLists[HaskellListKeywords].Contains(word)) {
            context.ChangeState(HaskellKeyword);
            pending = PendingAfter(word);
        } else if (keywordLists[HaskellListTypes].Contains(word)) {
            context.ChangeState(HaskellClass);
            pending = 0;
        } else if (pending != 0) {
            context.ChangeState(pending);
            pending = 0;
        }
    }

    Step Literal(int state) {
        const int ch = context.currentChar;
        if (context.atLineStart) {
            // A literal ends at the line start unless the line before ended in a backslash. The
            // flag is used up here, so each further line needs its own backslash.
            if (!continued) {
                context.SetState(HaskellDefault);
                return Step::Again;
            }
            continued = false;
        }
        const int closer = state == HaskellCharacter ? '\'' : '"';
        if (ch == '\\') {
            const int next = context.nextChar;
            if (IsLineEndChar(next)) {
                // Recorded twice: lineFlags carries it into the line state for a call that starts
                // on the next line, and continued serves the call now running.
                lineFlags |= HaskellContinuedLiteral | IndentStateContinued;
                continued = true;
                return Step::Done;
            }
            // The defaults fit an escape of one byte after the backslash. An 'x' allows six hex
            // digits and an 'o' three octal ones, one less than the count. A decimal escape passes
            // its first digit with the backslash, so 7 allows seven digits, enough for \1114111.
            escapeBase = 16;
            escapeLeft = 1;
            if (next == 'x') {
                escapeLeft = 7;
            } else if (next == 'o') {
                escapeBase = 8;
                escapeLeft = 4;
            } else if (IsAsciiDigit(next)) {
                escapeBase = 10;
                escapeLeft = 7;
            }
            escapeReturn = state;
            context.SetState(HaskellEscapeSequence);
            context.Advance();
            return Step::Done;
        }
        if (ch == closer) {
            context.Advance();
            context.SetState(HaskellDefault);
            return Step::Again;
        }
        // Stops in front of a zero, a line end, a backslash or the closer, so that Literal gets to
        // see each of these itself.
        PassRun([closer](int c) { return c != 0 && !IsLineEndChar(c) && c != '\\' && c != closer; });
        return Step::Done;
    }

    const KeywordLists &keywordLists;

    // Carried from line to line.
    int commentDepth = 0;
    bool continued = false;

    int lineFlags = 0;
    int indentation = 0;
    // The style promised to the next unlisted name, or 0 when there is none.
    int pending = 0;
    int escapeLeft = 0;
    int escapeBase = 16;
    int escapeReturn = HaskellString;
};

} // namespace

void LexHaskell(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                TextAccessor &accessor) {
    // No step back is needed, unlike in a lexer with a stack: what crosses a line end is read back
    // from the line state in the constructor.
    HaskellColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

extern const LexerRecord LexerRecordHaskell{68, LexHaskell, FoldByLineStateIndent, nullptr, "haskell"};

} // namespace Tessera::Internal
