// The Pascal colouriser: the two comment forms and line comments, compiler
// directives in both comment forms, strings and character codes, decimal and
// hexadecimal numbers, inline asm blocks styled as a unit, and words whose
// keyword status depends on the context (property specifiers, "name" and
// "index" inside property declarations and exports clauses), with calls told
// by the '(' after them. Words are compared lowered.
#include "lexers/compiled/systems/LexPascal.h"

#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordListFilter.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/framework/keywords/WordMatch.h"

namespace Tessera::Internal {

namespace {

// Words are classified by their first 63 bytes.
constexpr std::size_t PascalWordBuffer = 64;

// These values index keywordLists and go to InCandidateList beside the candidates from the filter,
// so changing a number makes a test search a different list.
enum PascalKeywordList : int {
    PascalListKeywords = 0,
    PascalListTypes = 1,
    PascalListBasicFunctions = 2,
    PascalListLibraryFunctions = 3,
};

// The words that keep their plain style as property specifiers.
constexpr const char *PropertySpecifiers[] = {"read",     "write",     "stored", "implements",
                                              "readonly", "writeonly", "add",    "remove"};

// The specifiers are spelled in lower case, so the caller must pass a word that is already
// lowered, as StyleOfWord does.
bool IsPropertySpecifier(const char *word) noexcept {
    for (const char *specifier : PropertySpecifiers) {
        if (IsWord(word, specifier))
            return true;
    }
    return false;
}

// '{', '$', '#' and the quote are absent because Default() opens a token of its own at each of
// them. '}' is listed because a closer met outside a comment is styled like any operator.
constexpr auto PascalOperatorBytes = ByteTableOf([](int ch) { return IsCharOneOf(ch, "()*+,-./:;<=>@[]^}&"); });

// The cast turns a negative value into a huge unsigned one, so the single size test guards the
// table against both ends of the range.
constexpr bool IsPascalOperatorChar(int ch) noexcept {
    return static_cast<unsigned>(ch) < PascalOperatorBytes.size() && PascalOperatorBytes[static_cast<std::size_t>(ch)];
}

// Comment and directive text that neither closer can end.
constexpr bool IsPlainPascalCommentChar(int ch) noexcept {
    // '*' stops the run so that Dispatch gets to compare it with a following ')'. In a brace
    // comment the stop has no effect on the style.
    return ch != 0 && ch != '}' && ch != '*' && !IsLineEndChar(ch);
}

// String text that neither a quote nor a line end ends.
constexpr bool IsPlainPascalStringChar(int ch) noexcept {
    return ch != 0 && ch != '\'' && !IsLineEndChar(ch);
}

// One colourise call over Pascal text.
class PascalColouriser : public StateScanner<PascalColouriser> {
public:
    PascalColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                     TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, 4), keywordLists(keywordLists_),
          filter(keywordLists_.Filter()), rangeEnd(start + length) {
        if (context.currentLine > 0)
            lineFlags = accessor.Document().LineStateOfLine(context.currentLine - 1) & PascalColouriserBits;
        // A range that resumes in PascalIdentifier never passes through the branch of Default()
        // that records a word's start, so the range start stands in for it.
        wordStart = start;
    }

    // The folder's bits of the line stay as the folder wrote them.
    void EndLine() {
        LexerDocument &document = accessor.Document();
        const Line line = context.currentLine;
        // With lineFlags 0x1000 and a stored state of 0x0203, the line gets 0x1203. lineFlags is
        // not cleared here, so an open block carries on into the next line.
        document.SetLineStateOfLine(line, (document.LineStateOfLine(line) & ~PascalColouriserBits) | lineFlags);
    }

    // Handles the current character according to the open state. Step::Again has the same position
    // examined anew under the state just set, which is how the character after a token gets to
    // start the next one; Step::Done leaves the character in the current style.
    Step Dispatch() {
        const int ch = context.currentChar;
        switch (context.state) {
        case PascalDefault:
            return Default();
        case PascalBraceComment:
        case PascalBraceDirective:
            if (ch == '}') {
                // Stepping past the closer before SetState keeps it in the comment's style. The
                // two-byte closer below and the closing quote of a string rely on the same order.
                context.Advance();
                context.SetState(PascalDefault);
                return Step::Again;
            }
            PassRun(IsPlainPascalCommentChar);
            return Step::Done;
        case PascalParenComment:
        case PascalParenDirective:
            if (ch == '*' && context.nextChar == ')') {
                context.Advance(2);
                context.SetState(PascalDefault);
                return Step::Again;
            }
            PassRun(IsPlainPascalCommentChar);
            return Step::Done;
        case PascalLineComment:
        case PascalOpenString:
            // The state ends only at the start of the next line, so the line end itself still
            // carries the comment or open string style.
            if (context.atLineStart) {
                context.SetState(PascalDefault);
                return Step::Again;
            }
            PassRun(IsRestOfLineChar);
            return Step::Done;
        case PascalIdentifier:
            if (IsIdentifierOrHighChar(ch)) {
                PassRun(IsIdentifierOrHighChar);
                return Step::Done;
            }
            ClassifyWord();
            return Step::Again;
        case PascalNumber:
            // In "1..5" the first '.' is followed by another, so the number ends at 1 and the dots
            // become operators, while "1.5" goes on. A sign belongs to the number only straight
            // after an exponent letter, as in "1e-5".
            if (IsAsciiIdentifierChar(ch) || (ch == '.' && context.nextChar != '.') ||
                ((ch == '+' || ch == '-') && (context.previousChar == 'e' || context.previousChar == 'E')))
                return Step::Done;
            context.SetState(PascalDefault);
            return Step::Again;
        case PascalHexNumber:
            if (IsHexDigit(ch))
                return Step::Done;
            context.SetState(PascalDefault);
            return Step::Again;
        case PascalCharacterCode:
            // Accepting '$' keeps "#$0D" one token. In "#13#10" the second '#' fails this test and
            // opens a new code through Default().
            if (IsHexDigit(ch) || ch == '$')
                return Step::Done;
            context.SetState(PascalDefault);
            return Step::Again;
        case PascalString:
            if (context.atLineEnd) {
                // ChangeState restyles the token from its opening quote, so the whole unterminated
                // string shows as open, not just its tail.
                context.ChangeState(PascalOpenString);
                return Step::Done;
            }
            if (ch == '\'') {
                // A doubled quote is one quote inside the string: in 'it''s' both middle quotes
                // are passed together, so the second cannot be taken for the closer.
                if (context.nextChar == '\'') {
                    context.Advance();
                    return Step::Done;
                }
                context.Advance();
                context.SetState(PascalDefault);
                return Step::Again;
            }
            PassRun(IsPlainPascalStringChar);
            // PassRun has moved the position, so the line end has to be tested again.
            if (context.atLineEnd)
                context.ChangeState(PascalOpenString);
            return Step::Done;
        case PascalOperator:
            // Runs one step after the operator was opened, hence the remembered character. A ';'
            // ends a property declaration or exports clause before the next word is classified.
            // Inside asm, operators take PascalInlineAsm instead and never get here.
            if (operatorChar == ';')
                lineFlags &= ~(PascalInsideProperty | PascalInsideExports);
            context.SetState(PascalDefault);
            return Step::Again;
        default: // asm tokens, and any style a stored range could hand in
            context.SetState(PascalDefault);
            return Step::Again;
        }
    }

    // A word still open at the end of a range that stops inside the text is
    // classified as well, without the look at what follows it.
    void ClassifyWordAtRangeEnd() {
        // Only a non-empty word that reaches right up to rangeEnd qualifies, and a range that ends
        // with the document is left alone.
        if (context.state != PascalIdentifier || rangeEnd >= accessor.Length() || wordStart >= rangeEnd ||
            !IsIdentifierOrHighChar(accessor.CharAt(rangeEnd - 1)))
            return;
        char word[PascalWordBuffer] = {};
        accessor.CopyRangeLower(wordStart, rangeEnd, word, sizeof(word));
        const int style = StyleOfWord(word);
        // Styling goes back to wordStart and overwrites the plain identifier style with the one
        // the lists give.
        accessor.StartStylingAt(wordStart);
        accessor.StyleUpTo(rangeEnd, style);
    }

private:
    bool InsideAsm() const noexcept { return (lineFlags & PascalInsideAsm) != 0; }

    // Picks the state that the current character opens. The comment tests must precede the
    // operator test, since '(' and '/' are operator bytes too. Comments, strings and numbers are
    // recognised inside asm as well.
    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (IsAsciiDigit(ch)) {
            context.SetState(PascalNumber);
            if (ch == '0' && (next == 'x' || next == 'X')) {
                context.ChangeState(PascalHexNumber);
                // The 'x' is no hexadecimal digit and would end the number at once, so it is
                // stepped over here.
                context.Advance();
            }
        } else if (IsIdentifierStartOrHighChar(ch)) {
            wordStart = context.currentPosition;
            context.SetState(PascalIdentifier);
        } else if (ch == '$' || ch == '#') {
            context.SetState(ch == '#' && !InsideAsm() ? PascalCharacterCode : PascalHexNumber);
            // Lets "$0x1F" be one number: the position moves from '$' to '0' and then to 'x',
            // which Step::Done passes. For "$0F" it stops at the '0'.
            if (context.state == PascalHexNumber && next == '0') {
                context.Advance();
                if (context.nextChar == 'x' || context.nextChar == 'X')
                    context.Advance();
            }
        } else if (ch == '{') {
            context.SetState(next == '$' ? PascalBraceDirective : PascalBraceComment);
        } else if (ch == '(' && next == '*') {
            if (context.CharAtOffset(2) == '$') {
                // No extra step is needed here: the '*' is followed by '$', so it cannot be read
                // as part of a closer.
                context.SetState(PascalParenDirective);
            } else {
                // The opener's '*' can never close it: "(*)" stays open.
                context.SetState(PascalParenComment);
                context.Advance();
            }
        } else if (ch == '/' && next == '/') {
            context.SetState(PascalLineComment);
        } else if (ch == '\'') {
            context.SetState(PascalString);
        } else if (IsPascalOperatorChar(ch)) {
            operatorChar = ch;
            context.SetState(InsideAsm() ? PascalInlineAsm : PascalOperator);
        } else if (InsideAsm()) {
            // Tested before blanks, so spaces met here inside an asm block take the asm style too.
            context.SetState(PascalInlineAsm);
        } else if (IsSpaceOrTab(ch)) {
            PassRun(IsSpaceOrTab);
        }
        return Step::Done;
    }

    // The style of a lowered word from the lists and the context, updating
    // the asm, property and exports flags.
    int StyleOfWord(const char *word) {
        // The filter only narrows down which lists might hold the word; InCandidateList settles
        // each case.
        const unsigned candidates = filter.ListsThatMayContain(word);
        int style =
            InCandidateList(keywordLists, candidates, PascalListTypes, word) ? PascalTypeKeyword : PascalIdentifier;
        if (!InCandidateList(keywordLists, candidates, PascalListKeywords, word))
            return InsideAsm() ? PascalInlineAsm : style;
        if (InsideAsm()) {
            // An "end" right after '@', as in "@end", is a label and leaves the block open.
            if (IsWord(word, "end") && accessor.CharAt(wordStart - 1) != '@') {
                lineFlags &= ~PascalInsideAsm;
                return PascalKeyword;
            }
            return PascalInlineAsm;
        }
        if (IsWord(word, "asm")) {
            lineFlags |= PascalInsideAsm;
            return PascalKeyword;
        }
        if (IsWord(word, "property")) {
            lineFlags |= PascalInsideProperty;
            return PascalKeyword;
        }
        if (IsWord(word, "exports")) {
            lineFlags |= PascalInsideExports;
            return PascalKeyword;
        }
        // Decides when a listed keyword is just a name. Outside both contexts "index", "name" and
        // "read" stay plain; in a property only "name" does, so "read" and "index" are keywords;
        // in an exports clause "read" stays plain while "name" and "index" are keywords. With both
        // flags set, nothing keeps its plain style.
        const bool property = (lineFlags & PascalInsideProperty) != 0;
        const bool exports = (lineFlags & PascalInsideExports) != 0;
        const bool nameOrIndex = IsWord(word, "name") || IsWord(word, "index");
        bool keeps = false;
        if (!property && !exports)
            keeps = nameOrIndex || IsPropertySpecifier(word);
        else if (property && !exports)
            keeps = IsWord(word, "name");
        else if (exports && !property)
            keeps = IsPropertySpecifier(word);
        return keeps ? style : PascalKeyword;
    }

    // At the first byte after a word: its style, the spaces after it, and a
    // call or typecast when '(' follows.
    void ClassifyWord() {
        char word[PascalWordBuffer] = {};
        // The copy must precede the loop below, because each Advance there lengthens the token by
        // a space.
        context.CopyTokenLower(word, sizeof(word));
        int style = StyleOfWord(word);
        while (context.currentChar == ' ' && context.More())
            context.Advance();
        // Keywords are exempt, so "if (" stays a keyword, while a listed type before '(' loses its
        // type style to a function style.
        if (context.currentChar == '(' && style != PascalKeyword) {
            const unsigned candidates = filter.ListsThatMayContain(word);
            style = InCandidateList(keywordLists, candidates, PascalListBasicFunctions, word) ||
                            InCandidateList(keywordLists, candidates, PascalListLibraryFunctions, word)
                        ? PascalBasicFunction
                        : PascalFunction;
        }
        context.ChangeState(style);
        context.SetState(PascalDefault);
    }

    // Both references are borrowed, so the lists and their filter must outlive the colouriser.
    const KeywordLists &keywordLists;
    const KeywordListFilter &filter;
    const Position rangeEnd;

    int lineFlags = 0; // bits 12-14 of the line state
    // Set when Default() opens an operator and read by the next Dispatch.
    int operatorChar = 0;
    // Also used to look at the byte before "end" in asm and to restyle a word cut off by the range
    // end.
    Position wordStart = 0;
};

} // namespace

// Run must come first: the last step relies on the state, flags and word start it leaves behind.
void LexPascal(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor) {
    PascalColouriser colouriser(start, length, initialStyle, keywordLists, accessor);
    colouriser.Run();
    colouriser.ClassifyWordAtRangeEnd();
}

// A const object at namespace scope has internal linkage by default; extern makes the record
// visible to other translation units.
extern const LexerRecord LexerRecordPascal{18, LexPascal, FoldPascal, nullptr, "pascal"};

} // namespace Tessera::Internal
