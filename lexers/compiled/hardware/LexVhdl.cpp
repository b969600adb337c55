// The VHDL colouriser: comments, character literals, strings, based numbers,
// extended identifiers, directives, the tick's three readings, and words
// classified by the keyword before them (types, packages, functions,
// constants, attributes), by ':' and port modes (type marks), as labels and
// as calls; block keywords in statements for the folder.
#include "lexers/compiled/hardware/LexVhdl.h"

#include <algorithm>
#include <cstring>

#include "lexers/framework/PreviousToken.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/framework/keywords/WordMatch.h"

namespace Tessera::Internal {

namespace {

// Words are looked up lowered by their first 31 bytes.
constexpr std::size_t VhdlWordBuffer = 32;

// What the last keyword expects of the next plain word: a style it takes,
// or PendingAfterEnd after "end" and "wait".
constexpr int PendingNone = 0;
// ExtendedIdentifier() and Name() test pending > PendingAfterEnd to ask whether a style is
// waiting, so every style held in pending has to be greater than 1.
constexpr int PendingAfterEnd = 1;

// The pending styles as the line state holds them: a four-bit field cannot
// hold the styles themselves.
constexpr int PendingStyles[] = {PendingNone, PendingAfterEnd, VhdlAttribute, VhdlPackage,
                                 VhdlType,    VhdlConstant,    VhdlFunction};

// The code is the position in PendingStyles: VhdlConstant gives 5, and PendingStyleOfCode(5) gives
// it back. Reordering the table changes the meaning of line states already stored. A style outside
// the table is stored as 0, nothing pending.
int PendingCode(int style) noexcept {
    const auto *found = std::find(std::begin(PendingStyles), std::end(PendingStyles), style);
    return found == std::end(PendingStyles) ? 0 : static_cast<int>(found - std::begin(PendingStyles));
}

// The field can hold codes up to 15 but the table ends at 6; the codes above that give PendingNone
// instead of reading past the end.
int PendingStyleOfCode(int code) noexcept {
    return code >= 0 && code < static_cast<int>(std::size(PendingStyles)) ? PendingStyles[code] : PendingNone;
}

// Bytes above ASCII belong to words too, which matches the test in Default() that lets them start
// one.
constexpr bool IsVhdlWordByte(int ch) noexcept {
    return IsIdentifierOrHighChar(ch);
}

constexpr bool IsVhdlPlainLineChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch);
}

constexpr bool IsVhdlPlainBlockCommentChar(int ch) noexcept {
    return ch != 0 && ch != '*' && !IsLineEndChar(ch);
}

constexpr bool IsVhdlPlainStringChar(int ch) noexcept {
    return ch != 0 && ch != '"' && !IsLineEndChar(ch);
}

// The '#' keeps a based number such as "16#FF#" in one token.
constexpr bool IsNumberByte(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || ch == '#';
}

// One colourise call over VHDL text.
class VhdlColouriser : public StateScanner<VhdlColouriser> {
public:
    // Takes up the pending style, bracket depth and carried flags that EndLine() stored for the
    // line before. As in any line-based restart, they fit a start at the beginning of a line.
    VhdlColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                   TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, VhdlDocBlockComment + 1), keywordLists(keywordLists_) {
        if (context.currentLine > 0) {
            const int state = accessor.Document().LineStateOfLine(context.currentLine - 1);
            pending = PendingStyleOfCode((state >> VhdlPendingShift) & VhdlPendingMask);
            bracketDepth = static_cast<unsigned>(state) >> VhdlBracketShift;
            lineFlags = state & VhdlCarriedFlags;
        }
        // Also after a string or character literal left open at the line
        // end: a whole pass holds its last character as the token before.
        if (start > 0) {
            // The style found is dropped: words here are judged by pending and by the character
            // before them, not by the style of the last token.
            int style = 0;
            FindPreviousToken(accessor, start, VhdlDocBlockComment + 1, previousSignificant, style);
        }
    }

    // Stores the flags complete, with those that describe this line alone, and only then reduces
    // them to the carried ones. The constructor applies the same mask, so the next line starts
    // alike in one pass or in a new one.
    void EndLine() {
        // Depths beyond the field are stored as its maximum, since the shift would drop their
        // upper bits.
        const unsigned depth = std::min(bracketDepth, VhdlBracketMax);
        accessor.Document().SetLineStateOfLine(
            context.currentLine, static_cast<int>(depth << VhdlBracketShift |
                                                  static_cast<unsigned>(PendingCode(pending)) << VhdlPendingShift |
                                                  static_cast<unsigned>(lineFlags)));
        lineFlags &= VhdlCarriedFlags;
    }

    // Judges the current character by the current state. Comments, character literals and strings
    // that are still open end at the next line start; block comments go on.
    Step Dispatch() {
        const int ch = context.currentChar;
        switch (context.state) {
        case VhdlDefault:
            return Default();
        case VhdlComment:
        case VhdlDocComment:
            if (context.atLineStart)
                return EndBefore();
            PassRun(IsVhdlPlainLineChar);
            return Step::Done;
        case VhdlBlockComment:
        case VhdlDocBlockComment:
            if (ch == '*' && context.nextChar == '/') {
                PassWithTail();
                resumeState = VhdlDefault;
                return Step::Done;
            }
            PassRun(IsVhdlPlainBlockCommentChar);
            return Step::Done;
        case VhdlNumber:
            // "2.5e-3" is one number: the dot is taken because no second dot follows, and the '-'
            // because an 'e' comes before it.
            if (IsNumberByte(ch) || (ch == '.' && context.nextChar != '.') ||
                ((ch == '+' || ch == '-') && (context.previousChar == 'e' || context.previousChar == 'E')))
                return Step::Done;
            return EndBefore();
        case VhdlCharacter:
            if (context.atLineStart)
                return EndBefore();
            // Tick() has already passed the opening tick and the character, so the tick seen here
            // is the closing one, even in the literal of a tick, "'''".
            if (ch == '\'')
                resumeState = VhdlDefault;
            return Step::Done;
        case VhdlString:
            if (context.atLineStart)
                return EndBefore();
            if (ch == '"') {
                // A doubled quote stands for a quote inside the string. Both are passed together;
                // otherwise the second would be taken for the start of a new string.
                if (context.nextChar == '"')
                    PassWithTail();
                else
                    resumeState = VhdlDefault;
            } else {
                PassRun(IsVhdlPlainStringChar);
            }
            return Step::Done;
        case VhdlOperator:
        case VhdlBracketedOperator:
            return EndBefore();
        case VhdlExtendedIdentifier:
            return ExtendedIdentifier();
        case VhdlIdentifier:
            if (IsVhdlWordByte(ch)) {
                PassRun(IsVhdlWordByte);
                return Step::Done;
            }
            return ClassifyWord();
        case VhdlAttribute:
        case VhdlDirective:
            if (IsVhdlWordByte(ch)) {
                PassRun(IsVhdlWordByte);
                return Step::Done;
            }
            // Directives and attribute names are collected alike but end differently: a tick and
            // bracket after an attribute name get the same treatment as after a word.
            if (context.state == VhdlDirective)
                return EndBefore();
            context.SetState(VhdlDefault);
            return TickBeforeBracket();
        default:
            return Step::Done;
        }
    }

private:
    Step EndBefore() {
        context.SetState(VhdlDefault);
        return Step::Again;
    }

    // After a word or attribute name: a tick before '(' is an operator of
    // its own (a qualified expression); anything else goes to the Default
    // rules.
    Step TickBeforeBracket() {
        // In "character'('a')" the tick, the bracket and the next tick look like the literal of a
        // '('. Taking the first tick as an operator here keeps Tick() from reading them that way.
        if (context.currentChar == '\'' && context.nextChar == '(')
            return Single(VhdlOperator, VhdlDefault);
        return Step::Again;
    }

    Step ExtendedIdentifier() {
        const int ch = context.currentChar;
        if (ch == '\\') {
            // A doubled backslash is part of the name, as in "\a\\b\", so the pair is passed and
            // the identifier goes on.
            if (context.nextChar == '\\') {
                PassWithTail();
                return Step::Done;
            }
            // Ends after the backslash: the style is decided on the next step.
            const bool qualified = context.nextChar == '\'' && context.CharAtOffset(2) == '(';
            // A qualified expression makes the name a type, whatever was pending. Otherwise a
            // waiting style is used, so an extended name after "type" is styled like a plain one.
            // pending has to be read before the next statement clears it.
            const int endingStyle =
                qualified ? VhdlType : (pending > PendingAfterEnd ? pending : VhdlExtendedIdentifier);
            pending = PendingNone;
            // The closing backslash has to be inside the token before ChangeState() gives the
            // token its final style.
            PassWithTail();
            context.ChangeState(endingStyle);
            context.SetState(VhdlDefault);
            // Takes the tick before '(' at once, for the same reason as TickBeforeBracket().
            if (qualified)
                return Single(VhdlOperator, VhdlDefault);
            return Step::Again;
        }
        // A blank, control character or line end before the closing backslash ends the identifier,
        // which then keeps its own style and uses up what was pending.
        if ((ch >= 0 && ch <= 0x20) || ch == 0x7F) {
            pending = PendingNone;
            return EndBefore();
        }
        return Step::Done;
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (IsSpaceOrTab(ch)) {
            PassRun(IsSpaceOrTab);
            return Step::Done;
        }
        switch (ch) {
        case '-':
            if (next == '-') {
                // A comment line ends the marks of its line, but a block
                // header stays open over it: the folder decides the header
                // from the text after it, so a restyle below must still
                // reach back to it.
                if (visible == 0)
                    lineFlags = VhdlCommentLineFlag | (lineFlags & VhdlHeaderFlags);
                // Passes two characters, so the '!' that tells the two kinds apart becomes the
                // first one inside the comment.
                context.SetState(context.CharAtOffset(2) == '!' ? VhdlDocComment : VhdlComment);
                PassWithTail();
                return Step::Done;
            }
            return Operator();
        case '/':
            if (next == '*') {
                const int after = context.CharAtOffset(2);
                context.SetState(after == '!' || after == '*' ? VhdlDocBlockComment : VhdlBlockComment);
                PassWithTail();
                return Step::Done;
            }
            return Operator();
        case '\'':
            return Tick();
        case '"':
            context.SetState(VhdlString);
            return Step::Done;
        case '`':
            if (IsAsciiLetter(next) || next == '_') {
                // Makes ClassifyWord() treat the rest of the line as reduced, so a keyword there
                // opens no block.
                lineFlags |= VhdlDirectiveLineFlag;
                context.SetState(VhdlDirective);
                return Step::Done;
            }
            return Operator();
        case '\\':
            // The backslash needs a character above the space after it to begin an extended
            // identifier; alone it is an operator.
            if (next > 0x20 && next != 0x7F) {
                namePreceding = previousSignificant;
                context.SetState(VhdlExtendedIdentifier);
                return Step::Done;
            }
            return Operator();
        default:
            break;
        }
        if (IsAsciiDigit(ch)) {
            context.SetState(VhdlNumber);
            return Step::Done;
        }
        if (IsAsciiLetter(ch) || ch == '_' || ch > 0x7F) {
            // Saved now because ClassifyWord() and Name() judge the word by the character before
            // it, after the whole word has been passed.
            namePreceding = previousSignificant;
            context.SetState(VhdlIdentifier);
            return Step::Done;
        }
        if (ch >= 0x21 && ch <= 0x7E)
            return Operator();
        return Step::Done;
    }

    // Chooses between literal, attribute and operator, in that order. "'a'" would also pass the
    // attribute test, so the closing tick has to be looked for first.
    Step Tick() {
        const int next = context.nextChar;
        if (IsLineEndChar(next))
            return Single(VhdlOperator, VhdlDefault);
        // The widths are in bytes: if the quoted character takes 3 bytes, the closing tick is
        // looked for at offset 4. In "clk'event" a 'v' stands there, so the tick begins an
        // attribute.
        if (next != 0 && context.CharAtOffset(context.width + context.nextWidth) == '\'') {
            context.SetState(VhdlCharacter);
            PassWithTail();
            return Step::Done;
        }
        if (IsAsciiLetter(next) || next == '_' || next > 0x7F) {
            context.SetState(VhdlAttribute);
            return Step::Done;
        }
        return Single(VhdlOperator, VhdlDefault);
    }

    // Any operator ends the wait for a name that a keyword began, so a pending style is taken by a
    // word that follows without punctuation.
    Step Operator() {
        const int ch = context.currentChar;
        pending = PendingNone;
        // Operators inside brackets get a style of their own, while the brackets themselves are
        // VhdlOperator at every depth.
        int style = bracketDepth > 0 ? VhdlBracketedOperator : VhdlOperator;
        switch (ch) {
        case ';':
            // It decides every look-ahead but the one waiting for "begin".
            if (bracketDepth == 0) {
                // Only a ';' outside brackets gets here. The semicolons between the parameters of
                // "procedure p(a : in bit; b : in bit) is" leave the header open.
                lineFlags &= ~(VhdlAttributeDeclarationFlag | VhdlAwaitsIsFlag);
                if (!(lineFlags & VhdlAwaitsBeginFlag))
                    lineFlags &= ~VhdlBlockHeaderFlag;
            }
            break;
        case '(':
        case '[':
        case '{':
            bracketDepth++;
            style = VhdlOperator;
            break;
        case ')':
        case ']':
        case '}':
            // The depth is unsigned, so an unmatched closing bracket at 0 is skipped rather than
            // wrapping to a huge depth that would make every later word reduced.
            if (bracketDepth > 0)
                bracketDepth--;
            style = VhdlOperator;
            break;
        default:
            break;
        }
        return Single(style, VhdlDefault);
    }

    // The word [styled end, current character) ends here: its final style.
    Step ClassifyWord() {
        // Lowered because VHDL ignores case, so "BEGIN" and "begin" find the same entry.
        char word[VhdlWordBuffer] = {};
        context.CopyTokenLower(word, sizeof(word));
        int style = VhdlIdentifier;
        // In these places a keyword is text within something larger: a selected name, a directive,
        // an attribute declaration or a bracketed list. It is styled VhdlOtherKeyword and leaves
        // the header flags alone.
        const bool reduced = namePreceding == '.' ||
                             (lineFlags & (VhdlDirectiveLineFlag | VhdlAttributeDeclarationFlag)) || bracketDepth > 0;
        if (reduced && keywordLists[1].Contains(word)) {
            style = VhdlOtherKeyword;
            pending = PendingNone;
        } else if (reduced && keywordLists[0].Contains(word)) {
            style = VhdlOtherKeyword;
            // In "(a : in foo)" the name comes after "in" and not after ':', so the mode passes
            // the expectation of a type on to it. Other keywords here clear what was pending.
            pending = bracketDepth > 0 && IsOneOfWords(word, {"in", "out", "inout"}) ? VhdlType : PendingNone;
        } else if (!reduced && keywordLists[1].Contains(word)) {
            style = BlockKeyword(word);
        } else if (!reduced && keywordLists[0].Contains(word)) {
            style = VhdlKeyword;
            Keyword(word);
        } else {
            style = Name(word);
        }
        context.ChangeState(style);
        context.SetState(VhdlDefault);
        // The word is closed by now, so the tick of a qualified expression can be taken as a token
        // of its own.
        return TickBeforeBracket();
    }

    // In "end process;" the word "end" is the block keyword, and "process" finds PendingAfterEnd
    // and becomes VhdlOtherKeyword, so the pair gives the folder one mark. The same holds directly
    // after "wait".
    int BlockKeyword(const char *word) {
        // Only a block keyword the folder reads decides its look-aheads.
        const bool read = pending != PendingAfterEnd;
        // For a block keyword a deciding letter anywhere in the word is enough, whereas Keyword()
        // looks at the first letter alone.
        if (read && std::any_of(word, word + std::strlen(word), VhdlIsDecidingLetter))
            lineFlags &= ~(VhdlAwaitsIsFlag | VhdlAwaitsBeginFlag);
        if (std::strcmp(word, "end") == 0) {
            // An "end" that is read closes every open header. One that follows "end" or "wait"
            // leaves them as they are.
            if (read)
                lineFlags &= ~VhdlHeaderFlags;
            pending = PendingAfterEnd;
        } else {
            // Set even for the word after "end"; the ';' that follows clears it again if nothing
            // waits for "begin".
            lineFlags |= VhdlBlockHeaderFlag;
            if (read) {
                const VhdlLookAhead kind = VhdlLookAheadOf(word);
                if (kind == VhdlLookForIs)
                    lineFlags |= VhdlAwaitsIsFlag;
                else if (kind == VhdlLookForBegin)
                    lineFlags |= VhdlAwaitsBeginFlag;
            }
            // The name that follows takes this style in Name(). Other block keywords expect no
            // name of a special kind.
            if (std::strcmp(word, "package") == 0)
                pending = VhdlPackage;
            else if (IsOneOfWords(word, {"function", "procedure"}))
                pending = VhdlFunction;
            else
                pending = PendingNone;
        }
        return read ? VhdlBlockKeyword : VhdlOtherKeyword;
    }

    void Keyword(const char *word) {
        // A keyword that starts with a deciding letter decides a look-ahead
        // waiting for "begin"; "begin" also the others but one waiting for
        // "is".
        if (VhdlIsDecidingLetter(word[0]))
            lineFlags &= ~VhdlAwaitsBeginFlag;
        if (std::strcmp(word, "begin") == 0) {
            // A header that still waits for "is" is not ended by "begin"; its block-header flag
            // stays set.
            if (!(lineFlags & VhdlAwaitsIsFlag))
                lineFlags &= ~VhdlBlockHeaderFlag;
            pending = PendingNone;
        } else if (IsOneOfWords(word, {"type", "subtype"})) {
            pending = VhdlType;
        } else if (std::strcmp(word, "attribute") == 0) {
            // Until a ';' outside brackets, later keywords of the declaration are reduced, so an
            // entity class such as "entity" in it opens no block.
            lineFlags |= VhdlAttributeDeclarationFlag;
            pending = VhdlAttribute;
        } else if (std::strcmp(word, "wait") == 0) {
            pending = PendingAfterEnd;
        } else if (std::strcmp(word, "postponed") == 0 && pending == PendingAfterEnd) {
            // stays after "end" or "wait"
        } else if (std::strcmp(word, "constant") == 0) {
            pending = VhdlConstant;
        } else {
            pending = PendingNone;
        }
    }

    // Names in the lists keep their style whatever surrounds them. For the others a waiting style
    // comes first, then the tick, the ':' before, the label and last the call.
    int Name(const char *word) {
        int style = VhdlIdentifier;
        if (keywordLists[2].Contains(word))
            style = VhdlStandardType;
        else if (keywordLists[5].ContainsUpToMarker(word, '('))
            style = VhdlStandardFunction;
        else if (keywordLists[6].Contains(word))
            style = VhdlConstant;
        else if (keywordLists[7].Contains(word))
            style = VhdlPackage;
        // A listed name also uses up the pending style, so it does not pass to the word after it.
        if (style != VhdlIdentifier) {
            pending = PendingNone;
            return style;
        }
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // After "type" the name "state" becomes a type. PendingAfterEnd is not a style, so the
        // name in "end foo" goes on to the other tests and can stay an identifier.
        if (pending > PendingAfterEnd)
            style = pending;
        else if (ch == '\'')
            style = next == '(' || namePreceding == ':' ? VhdlType : VhdlIdentifier;
        else if (namePreceding == ':')
            style = VhdlType;
        else if (bracketDepth == 0 && ch == ':' && next != '=' && context.TokenLength() == visible)
            style = VhdlLabel;
        else if (context.NextNonBlankOnLine(false) == '(')
            style = VhdlFunction;
        // An expectation serves one word, whether or not it decided the style.
        pending = PendingNone;
        return style;
    }

    // List 0 holds the plain keywords and list 1 the block keywords, both tried in ClassifyWord();
    // Name() reads lists 2, 5, 6 and 7.
    const KeywordLists &keywordLists;
    unsigned bracketDepth = 0;
    // Holds a style for the next name, or PendingNone or PendingAfterEnd. A style added here also
    // needs a place in PendingStyles, or it is lost at the line end.
    int pending = PendingNone;
    int lineFlags = 0;
    // The character before the word being collected; '.' makes the word reduced and ':' makes a
    // plain name a type.
    int namePreceding = 0;
};

} // namespace

// Each call builds its own colouriser, so nothing is shared between calls but the line states and
// styles in the document.
void LexVhdl(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    VhdlColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// Declared extern because a const object at namespace scope is otherwise visible in its own file
// only. The record pairs the colouriser with the folder that reads its block keywords and flags.
extern const LexerRecord LexerRecordVhdl{64, LexVhdl, FoldVhdl, nullptr, "vhdl"};

} // namespace Tessera::Internal
