// The Rust colouriser: nested block and doc comments, attributes over
// several lines, character and byte literals told from lifetimes, strings
// with escapes, "{{" pairs and format placeholders, raw strings with their
// hash counts, macro variables, numbers and names classified from the
// keyword lists and the declaring keyword before them. What spans lines (a
// comment's depth, an open attribute's bracket depth, a raw string's hash
// count) travels in the line state.
#include "lexers/compiled/systems/LexRust.h"

#include <cstring>

#include "lexers/framework/CharacterWidth.h"
#include "lexers/framework/FormatAlignment.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/folding/BraceFolder.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Names are classified by their first 23 bytes.
constexpr std::size_t RustWordBuffer = 24;

enum RustKeywordList : int {
    RustListKeywords = 0,
    RustListReserved = 1,
    RustListTypes = 2,
    RustListStructures = 3,
    RustListTraits = 4,
    RustListEnumerations = 5,
    RustListUnions = 6,
    RustListConstants = 7,
};

// The style promised to the next name by a declaring keyword.
struct RustDeclaringKeyword {
    const char *word;
    int style;
};

constexpr RustDeclaringKeyword RustDeclaringKeywords[] = {
    {.word = "struct", .style = RustStructure}, {.word = "fn", .style = RustFunctionDefinition},
    {.word = "trait", .style = RustTrait},      {.word = "enum", .style = RustEnumeration},
    {.word = "type", .style = RustType},        {.word = "const", .style = RustConstant},
    {.word = "union", .style = RustUnion},
};

constexpr bool IsBlank(int ch) noexcept {
    return IsAsciiWhitespace(ch);
}

// String text that none of the string rules looks at.
constexpr bool IsPlainRustStringChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch) && !IsCharOneOf(ch, "\"'\\{}");
}

// A '.' followed by a name ends a number: 1.max(2) calls a method on it.
constexpr NumberForm RustNumbers{.exponentLetters = "eE", .nameAfterDotEnds = true};

// One colourise call over Rust text.
class RustColouriser : public StateScanner<RustColouriser> {
public:
    RustColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                   TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, RustTaskMarker), keywordLists(keywordLists_) {
        if (context.currentLine == 0) {
            // A first line "#!" is a comment unless an inner attribute "#![" follows.
            if (start == 0 && context.currentChar == '#' && context.nextChar == '!' && FirstNonBlankFrom(2) != '[') {
                context.ChangeState(RustLineComment);
                context.Advance();
                lineMarks = BraceLineComment;
            }
        } else {
            const int previous = accessor.Document().LineStateOfLine(context.currentLine - 1);
            attributeOpen = (previous & RustAttributeOpen) != 0;
            attributeDepth = RustAttributeDepthField.Read(previous);
            commentDepth = RustCommentDepthField.Read(previous);
            hashCount = RustHashCountField.Read(previous);
        }
    }

    void StartLine() noexcept {
        commentStart = 0;
        pending = 0;
        lineMarks = 0;
    }

    void EndLine() {
        const int state = lineMarks | (attributeOpen ? RustAttributeOpen : 0) |
                          RustAttributeDepthField.Pack(attributeDepth) | RustCommentDepthField.Pack(commentDepth) |
                          RustHashCountField.Pack(hashCount);
        accessor.Document().SetLineStateOfLine(context.currentLine, state);
    }

    Step Dispatch() {
        const int ch = context.currentChar;
        switch (context.state) {
        case RustDefault:
            return Default();
        case RustLineComment:
        case RustLineDocComment:
            if (context.atLineStart) {
                context.SetState(RustDefault);
                return Step::Again;
            }
            return CommentText(commentStart, RustTaskMarker);
        case RustBlockComment:
        case RustBlockDocComment:
            return BlockComment();
        case RustNumber:
            return NumberCharacter(RustNumbers);
        case RustCharacter:
        case RustByteCharacter:
        case RustString:
        case RustByteString:
        case RustRawString:
        case RustRawByteString:
            return InString();
        case RustEscapeSequence:
            return InEscape();
        case RustPlaceholder:
            return InPlaceholder();
        case RustIdentifier:
            if (IsIdentifierOrHighChar(ch)) {
                PassRun(IsIdentifierOrHighChar);
                return Step::Done;
            }
            return EndIdentifier();
        case RustVariable:
        case RustLifetime:
            if (IsIdentifierOrHighChar(ch))
                return Step::Done;
            context.SetState(RustDefault);
            return Step::Again;
        default: // operators, attribute openers, and any style a stored range could hand in
            context.SetState(RustDefault);
            return Step::Again;
        }
    }

private:
    // The first byte from the current position plus offset on that is not
    // blank, across line ends; 0 at the document end.
    int FirstNonBlankFrom(Position offset) const noexcept {
        const Position length = accessor.Length();
        for (Position p = context.currentPosition + offset; p < length; p++) {
            const int ch = accessor.CharAt(p);
            if (!IsBlank(ch))
                return ch;
        }
        return 0;
    }

    // Whether the next byte that is not blank, from the current one on and
    // across line ends, is a '!' that does not begin "!=": a macro's bang.
    bool MacroBangFollows() const noexcept {
        const Position length = accessor.Length();
        for (Position p = context.currentPosition; p < length; p++) {
            const int ch = accessor.CharAt(p);
            if (!IsBlank(ch))
                return ch == '!' && accessor.CharAt(p + 1) != '=';
        }
        return false;
    }

    // Moves forward, without accounting, until the current character starts
    // at the position.
    void MoveTo(Position position) {
        while (context.currentPosition < position && context.More())
            context.Advance();
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '/' && (next == '/' || next == '*')) {
            commentStart = visible;
            context.SetState(next == '/' ? RustLineComment : RustBlockComment);
            context.Advance(2);
            const int third = context.currentChar;
            if (third == '!' || (third == next && context.nextChar != next))
                context.ChangeState(next == '/' ? RustLineDocComment : RustBlockDocComment);
            if (next == '/') {
                if (visible == 0)
                    lineMarks |= BraceLineComment;
            } else {
                commentDepth = 1;
            }
            return Step::Again;
        }
        if (ch == '#') {
            if (next == '[' || ((IsBlank(next) || next == '!') && FirstNonBlankFrom(2) == '[')) {
                context.SetState(RustAttribute);
                if (next == '!')
                    context.Advance();
                attributeOpen = true;
            }
            return Step::Done;
        }
        if (ch == '"') {
            context.SetState(RustString);
            return Step::Done;
        }
        if (ch == '\'') {
            context.SetState(CharacterOrLifetime());
            return Step::Done;
        }
        if (ch == 'r' || ch == 'b' || ch == 'c') {
            const Step prefixed = PrefixedLiteral(ch, next);
            if (prefixed != Step::Done)
                return prefixed;
            if (context.state == RustIdentifier)
                return Step::Done;
        }
        if (ch == '$' && IsIdentifierStartOrHighChar(next)) {
            context.SetState(RustVariable);
            return Step::Done;
        }
        if (IsAsciiDigit(ch)) {
            context.SetState(RustNumber);
            return Step::Done;
        }
        if (IsIdentifierStartOrHighChar(ch)) {
            StartIdentifier();
            return Step::Done;
        }
        if (ch >= '!' && ch <= '~') {
            context.SetState(RustOperator);
            if (attributeOpen) {
                if (ch == '[') {
                    attributeDepth = RustAttributeDepthField.Raised(attributeDepth);
                } else if (ch == ']') {
                    if (attributeDepth > 0)
                        attributeDepth--;
                    if (attributeDepth == 0)
                        attributeOpen = false;
                }
            }
        }
        return Step::Done;
    }

    void StartIdentifier() {
        if (context.previousChar != '.')
            characterBefore = context.previousChar;
        context.SetState(RustIdentifier);
    }

    // An apostrophe: a character literal, or a lifetime when a name follows
    // that no second apostrophe closes.
    int CharacterOrLifetime() const {
        const int next = context.nextChar;
        if (!IsIdentifierStartOrHighChar(next))
            return RustCharacter;
        const int width = WholeCharacterWidth(accessor, context.currentPosition + 1);
        return accessor.CharAt(context.currentPosition + 1 + width) == '\'' ? RustCharacter : RustLifetime;
    }

    // The run of '#' that starts offset bytes on, and whether a quote follows it.
    bool HashRunThenQuote(Position offset, int &run) const noexcept {
        Position p = context.currentPosition + offset;
        run = 0;
        while (accessor.CharAt(p) == '#') {
            run++;
            p++;
        }
        return accessor.CharAt(p) == '"';
    }

    // Starts a literal of the style after the prefix and the opening quote
    // (offset bytes on); the text after the quote is scanned in that style.
    Step OpenAfter(int style, int offset, int hashes) {
        context.SetState(style);
        hashCount = RustHashCountField.Hold(hashes);
        context.Advance(offset + 1);
        return Step::Again;
    }

    // "r", "b" or "c" that may prefix a literal: Again when a literal began
    // (the text after its quote is scanned in its style), else Done, having
    // started an identifier for "r#" (the caller starts any other).
    Step PrefixedLiteral(int ch, int next) {
        int run = 0;
        if (ch == 'r') {
            if (next == '#') {
                if (HashRunThenQuote(1, run))
                    return OpenAfter(RustRawString, 1 + run, run);
                StartIdentifier();
                const int afterHash = context.CharAtOffset(2);
                if (IsAsciiLetter(afterHash) || afterHash == '_')
                    context.Advance(); // "r#" and the name are one identifier
                return Step::Done;
            }
            if (next == '"')
                return OpenAfter(RustRawString, 1, 0);
            return Step::Done;
        }
        if (next == '"')
            return OpenAfter(ch == 'b' ? RustByteString : RustString, 1, 0);
        if (ch == 'b' && next == '\'')
            return OpenAfter(RustByteCharacter, 1, 0);
        if (next == 'r' && HashRunThenQuote(2, run))
            return OpenAfter(ch == 'b' ? RustRawByteString : RustRawString, 2 + run, run);
        return Step::Done;
    }

    Step BlockComment() {
        switch (NestedCommentMark(SlashStarComment, commentDepth, RustCommentDepthField)) {
        case NestedMark::None:
            return CommentText(commentStart, RustTaskMarker);
        case NestedMark::Inner:
            return Step::Done;
        case NestedMark::Closed:
            break;
        }
        return Step::Again;
    }

    Step InString() {
        const int state = context.state;
        const int ch = context.currentChar;
        const bool character = state == RustCharacter || state == RustByteCharacter;
        if (character && context.atLineStart) {
            context.SetState(RustDefault);
            return Step::Again;
        }
        if (IsPlainRustStringChar(ch)) {
            PassRun(IsPlainRustStringChar);
            return Step::Done;
        }
        const bool raw = state == RustRawString || state == RustRawByteString;
        if (ch == '\\') {
            if (!raw && !IsLineEndChar(context.nextChar))
                StartEscape(state);
            return Step::Done;
        }
        if (ch == '\'') {
            if (character) {
                context.Advance();
                context.SetState(RustDefault);
                return Step::Again;
            }
            return Step::Done;
        }
        if (ch == '"') {
            if (character)
                return Step::Done;
            // A raw string closes only at a quote followed by exactly its
            // number of '#'.
            int run = 0;
            Position p = context.currentPosition + 1;
            while (hashCount > 0 && run <= hashCount && accessor.CharAt(p) == '#') {
                run++;
                p++;
            }
            if (run != hashCount)
                return Step::Done;
            context.Advance(run + 1);
            context.SetState(RustDefault);
            hashCount = 0;
            return Step::Again;
        }
        if ((state == RustString || state == RustRawString) && (ch == '{' || ch == '}')) {
            const int next = context.nextChar;
            if (next == ch) {
                // "{{" and "}}" stand for one brace: an escape of both.
                escapeReturn = state;
                escapeLeft = 1;
                unicodeBrace = false;
                context.SetState(RustEscapeSequence);
                context.Advance();
                return Step::Done;
            }
            if (ch == '{' && (IsAsciiDigit(next) || next == ':' || next == '}' || IsIdentifierStartOrHighChar(next))) {
                placeholderReturn = state;
                placeholderStart = context.currentPosition;
                context.SetState(RustPlaceholder);
                return Step::Done;
            }
        }
        return Step::Done;
    }

    // At the backslash: the escape takes it and the byte after it, then what
    // its kind allows.
    void StartEscape(int state) {
        escapeLeft = context.nextChar == 'x' ? 3 : 1;
        escapeReturn = state;
        unicodeBrace = false;
        context.SetState(RustEscapeSequence);
        context.Advance();
        if ((state == RustCharacter || state == RustString) && context.currentChar == 'u' && context.nextChar == '{') {
            context.Advance();
            escapeLeft = 7;
            unicodeBrace = true;
        }
    }

    Step InEscape() {
        const int ch = context.currentChar;
        escapeLeft--;
        if (escapeLeft >= 1 && IsHexDigit(ch))
            return Step::Done;
        if (ch == '}' && unicodeBrace)
            context.Advance();
        context.SetState(escapeReturn);
        return Step::Again;
    }

    Step InPlaceholder() {
        const int ch = context.currentChar;
        if (IsIdentifierOrHighChar(ch))
            return Step::Done;
        if (ch == '}') {
            context.Advance();
            context.SetState(placeholderReturn);
            return Step::Again;
        }
        if (ch == ':') {
            const Position close = FormatOptionsEnd(context.currentPosition + 1);
            if (accessor.CharAt(close) == '}') {
                context.SetState(RustFormatSpecifier);
                MoveTo(close);
                context.SetState(RustPlaceholder);
                context.Advance();
                context.SetState(placeholderReturn);
                return Step::Again;
            }
        }
        // Not a placeholder after all: its brace and text are string text.
        context.JumpTo(placeholderStart);
        context.ChangeState(placeholderReturn);
        context.Advance();
        return Step::Again;
    }

    // Where the format options after a placeholder's ':' stop: a
    // '}' there makes it valid.
    Position FormatOptionsEnd(Position p) const {
        const auto at = [this](Position position) { return accessor.CharAt(position); };
        const int first = at(p);
        if (IsLineEndChar(first) || first == '{' || first == '}')
            return p;
        p = PassFillAndAlignment(accessor, p);
        if (at(p) == '+' || at(p) == '-')
            p++;
        if (at(p) == '#')
            p++;
        if (at(p) == '0')
            p++;
        int counter = 0;
        while (true) {
            const bool beganAtTwo = counter == 2;
            bool dotStar = false;
            if (counter != 2 && at(p) == '.') {
                if (at(p + 1) == '*') {
                    p += 2;
                    counter = 2;
                    dotStar = true;
                } else {
                    p++;
                    counter = 1;
                }
            }
            while (IsIdentifierOrHighChar(at(p)))
                p++;
            if (!beganAtTwo && !dotStar && at(p) == '$')
                p++;
            if (at(p) == '?') {
                p++;
                break;
            }
            if (++counter >= 3)
                break;
        }
        return p;
    }

    // The first byte that continues no identifier ends it: its style comes
    // from an open attribute, a macro's '!', the keyword lists, the declaring
    // keyword before it or what follows it.
    Step EndIdentifier() {
        const int ch = context.currentChar;
        if (attributeOpen) {
            context.ChangeState(RustAttribute);
        } else if (ch == '!' && context.nextChar != '=') {
            context.ChangeState(RustMacro);
            context.Advance();
            context.SetState(RustDefault);
            return Step::Again;
        } else {
            char word[RustWordBuffer] = {};
            context.CopyToken(word, sizeof(word));
            if (keywordLists[RustListKeywords].Contains(word)) {
                context.ChangeState(RustKeyword);
                for (const RustDeclaringKeyword &declaring : RustDeclaringKeywords) {
                    if (std::strcmp(word, declaring.word) == 0)
                        pending = declaring.style;
                }
                if (!IsIdentifierStartOrHighChar(context.NextNonBlank(false)))
                    pending = 0;
                if ((visible == 3 || visible == 6) && std::strcmp(word, "use") == 0)
                    lineMarks |= BraceLineImport;
                context.SetState(RustDefault);
                return Step::Again;
            }
            context.ChangeState(StyleOfName(word));
        }
        if (ch != '.')
            pending = 0;
        context.SetState(RustDefault);
        return Step::Again;
    }

    int StyleOfName(const char *word) const {
        constexpr struct {
            int list;
            int style;
        } NamedLists[] = {
            {.list = RustListReserved, .style = RustReservedWord},    {.list = RustListTypes, .style = RustType},
            {.list = RustListStructures, .style = RustStructure},     {.list = RustListTraits, .style = RustTrait},
            {.list = RustListEnumerations, .style = RustEnumeration}, {.list = RustListUnions, .style = RustUnion},
            {.list = RustListConstants, .style = RustConstant},
        };
        for (const auto &named : NamedLists) {
            if (keywordLists[named.list].Contains(word))
                return named.style;
        }
        const int ch = context.currentChar;
        if (ch == '.')
            return RustIdentifier;
        const int next = context.NextNonBlank(false);
        if (next == '(')
            return pending == RustFunctionDefinition ? RustFunctionDefinition : RustFunction;
        if (next == '!' && MacroBangFollows())
            return RustMacro;
        if (pending == 0)
            return RustIdentifier;
        if (pending != RustConstant)
            return pending;
        if (next == ':')
            return RustConstant;
        if (characterBefore == '[' && ch == ';')
            return RustType;
        return RustIdentifier;
    }

    const KeywordLists &keywordLists;

    // Carried from line to line.
    bool attributeOpen = false;
    int attributeDepth = 0;
    int commentDepth = 0;
    int hashCount = 0;

    int lineMarks = 0;
    int commentStart = 0;
    int pending = 0;
    int characterBefore = 0;
    int escapeLeft = 0;
    int escapeReturn = RustString;
    bool unicodeBrace = false;
    int placeholderReturn = RustString;
    Position placeholderStart = 0;
};

} // namespace

void LexRust(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    RustColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

extern const LexerRecord LexerRecordRust{111, LexRust, FoldRust, nullptr, "rust"};

} // namespace Tessera::Internal
