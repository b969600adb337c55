// The Zig colouriser: line and doc comments, character literals, strings and
// quoted identifiers with escapes, multiline string lines, format
// placeholders with their specifiers and options, built-in functions,
// numbers and names classified from the keyword lists. Nothing spans a line
// end; the line state only marks comment and multiline-string lines for the
// folder.
#include "lexers/compiled/systems/LexZig.h"

#include <cstring>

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

// Names are classified by their first 15 bytes.
constexpr std::size_t ZigWordBuffer = 16;

// Index the lists handed to LexZig. EndIdentifier tries the keywords first, so a word found in
// both lists is styled as a keyword.
enum ZigKeywordList : int {
    ZigListKeywords = 0,
    ZigListTypes = 1,
};

// String text that none of the string rules looks at.
constexpr bool IsPlainZigStringChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch) && !IsCharOneOf(ch, "\"'\\{}");
}

// The format specifiers of a placeholder ("any" is matched as a whole).
constexpr bool IsZigSpecifier(int ch) noexcept {
    return (ch >= 'a' && ch <= 'g') || IsCharOneOf(ch, "xX!*?osu");
}

// The bytes after '{' that may begin a placeholder.
constexpr bool OpensZigPlaceholder(int ch) noexcept {
    return IsAsciiDigit(ch) || IsZigSpecifier(ch) || IsCharOneOf(ch, "[.:}");
}

// One colourise call over Zig text.
class ZigColouriser : public StateScanner<ZigColouriser> {
public:
    // Keeps a reference to the keyword lists, not a copy, so they must outlive the run.
    ZigColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                  TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, 4), keywordLists(keywordLists_) {}

    // Clears what belongs to one line, so a "fn" left at a line's end does not make the next
    // line's first name a definition.
    void StartLine() noexcept {
        lineMark = 0;
        pendingDefinition = false;
    }

    void EndLine() { accessor.Document().SetLineStateOfLine(context.currentLine, lineMark); }

    // Handles the current byte according to the open style. A branch that returns Done has
    // accepted the byte, while one that returns Again has closed or switched the style and wants
    // the byte looked at afresh.
    Step Dispatch() {
        const int ch = context.currentChar;
        switch (context.state) {
        case ZigDefault:
            return Default();
        case ZigComment:
        case ZigDocComment:
        case ZigTopLevelDocComment:
            // The comment closes at the next line's start rather than at the line end bytes, so
            // those bytes keep the comment style.
            if (context.atLineStart) {
                context.SetState(ZigDefault);
                return Step::Again;
            }
            PassRun([](int c) { return c != 0 && !IsLineEndChar(c); });
            return Step::Done;
        case ZigNumber:
            // A sign continues the number only straight after an exponent letter, as in "1.5e-3".
            // A dot followed by another dot ends it, so in "0..9" the number is just "0" and the
            // range dots become operators.
            if (IsAsciiIdentifierChar(ch) || ((ch == '+' || ch == '-') && IsCharOneOf(context.previousChar, "eEpP")) ||
                (ch == '.' && context.nextChar != '.'))
                return Step::Done;
            context.SetState(ZigDefault);
            return Step::Again;
        case ZigCharacter:
        case ZigQuotedIdentifier:
        case ZigString:
        case ZigMultilineString:
            return InString();
        case ZigEscapeSequence:
            return InEscape();
        case ZigPlaceholder:
            return InPlaceholder();
        case ZigIdentifier:
            if (IsIdentifierOrHighChar(ch)) {
                PassRun(IsIdentifierOrHighChar);
                return Step::Done;
            }
            return EndIdentifier();
        case ZigBuiltinFunction:
            if (IsIdentifierOrHighChar(ch))
                return Step::Done;
            // A built-in name uses up a waiting "fn", so the name after it is not taken for the
            // definition.
            pendingDefinition = false;
            context.SetState(ZigDefault);
            return Step::Again;
        default: // operators, and any style a stored range could hand in
            context.SetState(ZigDefault);
            return Step::Again;
        }
    }

private:
    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // Only a comment that is the line's first visible token marks the line for folding; one
        // that trails code leaves the mark alone.
        if (ch == '/' && next == '/') {
            if (visible == 0)
                lineMark = BraceLineComment;
            context.SetState(ZigComment);
            context.Advance(2);
            // Both slashes are passed, so the third byte decides: "//!" is top-level doc and "///"
            // is doc, but "////" stays an ordinary comment. ChangeState restyles the open token,
            // slashes included.
            if (context.currentChar == '!')
                context.ChangeState(ZigTopLevelDocComment);
            else if (context.currentChar == '/' && context.nextChar != '/')
                context.ChangeState(ZigDocComment);
            return Step::Again;
        }
        if (ch == '\\' && next == '\\') {
            context.SetState(ZigMultilineString);
            // Set even when code stands before the string on this line, unlike the comment mark
            // above.
            lineMark = ZigLineMultilineString;
        } else if (ch == '"') {
            context.SetState(ZigString);
        } else if (ch == '\'') {
            context.SetState(ZigCharacter);
        } else if (IsAsciiDigit(ch)) {
            context.SetState(ZigNumber);
        } else if (ch == '@' && next == '"') {
            context.SetState(ZigQuotedIdentifier);
            context.Advance(); // the quote is accounted as the literal's first character
        } else if (ch == '@' && IsIdentifierStartOrHighChar(next)) {
            context.SetState(ZigBuiltinFunction);
        } else if (IsIdentifierStartOrHighChar(ch)) {
            context.SetState(ZigIdentifier);
        } else if (ch >= '!' && ch <= '~') {
            // Other printable ASCII is an operator, while blanks and control bytes keep the
            // default style.
            context.SetState(ZigOperator);
        }
        return Step::Done;
    }

    // Shared by the four quoted styles. A literal still open at the next line's start is dropped
    // there, so a missing quote affects one line only. The order of the tests matters, because
    // each relies on the earlier ones having taken their cases.
    Step InString() {
        const int state = context.state;
        const int ch = context.currentChar;
        if (context.atLineStart) {
            context.SetState(ZigDefault);
            return Step::Again;
        }
        if (IsPlainZigStringChar(ch)) {
            PassRun(IsPlainZigStringChar);
            return Step::Done;
        }
        // Multiline strings have neither escapes nor a closing quote, so this must come before the
        // backslash and quote tests. Only braces still mean something in them.
        if (state == ZigMultilineString && ch != '{' && ch != '}')
            return Step::Done;
        if (ch == '\\') {
            StartEscape(state);
            return Step::Done;
        }
        // The other kind of quote is plain text: an apostrophe does not end a string, nor a double
        // quote a character literal. The closing quote is passed first so that it keeps the
        // literal's style.
        if ((ch == '\'' && state == ZigCharacter) || (ch == '"' && state != ZigCharacter)) {
            context.Advance();
            context.SetState(ZigDefault);
            return Step::Again;
        }
        if (state == ZigString || state == ZigMultilineString) {
            const int next = context.nextChar;
            // "{{" and "}}" stand for a literal brace. With escapeLeft at 1, InEscape ends the
            // escape at the first byte after the pair.
            if ((ch == '{' || ch == '}') && next == ch) {
                escapeReturn = state;
                escapeLeft = 1;
                unicodeBrace = false;
                context.SetState(ZigEscapeSequence);
                context.Advance();
                return Step::Done;
            }
            if (ch == '{' && OpensZigPlaceholder(next)) {
                placeholderReturn = state;
                placeholderStart = context.currentPosition;
                bracketedName = next == '[';
                context.SetState(ZigPlaceholder);
                // In "{[name]}" the bracket is passed here, so InPlaceholder starts on the name.
                // If no name follows, it meets the '[' itself and abandons the placeholder.
                if (bracketedName && IsIdentifierStartOrHighChar(context.CharAtOffset(2)))
                    context.Advance();
                return Step::Done;
            }
        }
        return Step::Done;
    }

    void StartEscape(int state) {
        const int kind = context.nextChar;
        // One more than the hex digits allowed, because InEscape counts down before it tests. For
        // "\x4F" the 3 becomes 2 at '4' and 1 at 'F', and the byte after them ends the escape.
        escapeLeft = kind == 'x' ? 3 : kind == 'u' ? 5 : 1;
        escapeReturn = state;
        unicodeBrace = false;
        context.SetState(ZigEscapeSequence);
        context.Advance();
        if (context.currentChar == 'u' && context.nextChar == '{') {
            context.Advance();
            // Allows up to eight digits between the braces; InEscape then takes the closing brace
            // into the escape.
            escapeLeft = 9;
            unicodeBrace = true;
        }
    }

    // A byte that is no hex digit ends the escape early, and the enclosing literal then reads that
    // byte again, so a quote there can still close it.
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

    // Digits of an argument index and the letters of a bracketed name pass one byte per call. The
    // first byte after them settles the rest by look-ahead, and the placeholder is either closed
    // or abandoned in that same call.
    Step InPlaceholder() {
        int ch = context.currentChar;
        if (IsAsciiDigit(ch))
            return Step::Done;
        if (bracketedName) {
            if (IsIdentifierStartOrHighChar(ch))
                return Step::Done;
            if (ch != ']')
                return AbandonPlaceholder();
            context.Advance();
            bracketedName = false;
            ch = context.currentChar;
        }
        const Position here = context.currentPosition;
        Position options = here;
        if (IsZigSpecifier(ch)) {
            // In "{d:.2}" the specifier is 'd', the ':' follows it and the options start at ".2";
            // in "{any}" the specifier is three bytes wide. A letter that runs on, as in "{foo}",
            // makes the braces plain text.
            const Position after = here + (ch == 'a' && accessor.MatchesAt(here + 1, "ny") ? 3 : 1);
            const int following = accessor.CharAt(after);
            if (following == '}')
                return ClosePlaceholder(after);
            if (following == ':')
                options = after + 1;
            else if (IsCharOneOf(following, ".<>^"))
                options = after;
            else
                return AbandonPlaceholder();
        } else if (ch == ':') {
            options = here + 1;
        }
        // An empty "{}" arrives here with the options starting at its '}', which OptionsEnd
        // accepts as it stands.
        const Position close = OptionsEnd(options);
        if (close < 0)
            return AbandonPlaceholder();
        return ClosePlaceholder(close);
    }

    // Where the options that start at the position end at a valid '}'; -1
    // when they make the placeholder invalid.
    Position OptionsEnd(Position p) const {
        const int first = accessor.CharAt(p);
        if (first == '}')
            return p;
        if (IsLineEndChar(first) || first == '{')
            return -1;
        // After fill and alignment come an optional width and an optional precision: "10.3}"
        // passes 10, the dot and 3. Whatever else remains before the '}' invalidates the
        // placeholder.
        p = PassFillAndAlignment(accessor, p);
        while (IsAsciiDigit(accessor.CharAt(p)))
            p++;
        if (accessor.CharAt(p) == '.') {
            p++;
            while (IsAsciiDigit(accessor.CharAt(p)))
                p++;
        }
        return accessor.CharAt(p) == '}' ? p : -1;
    }

    // A valid placeholder whose '}' is at the position: what comes before it
    // from the current byte on is its specifier and options.
    Step ClosePlaceholder(Position close) {
        // Splits the text into three tokens, so the braces and any index or name keep the
        // placeholder style around the specifier. With nothing before the '}', as in "{}", there
        // is no specifier token.
        if (close != context.currentPosition) {
            context.SetState(ZigFormatSpecifier);
            while (context.currentPosition < close && context.More())
                context.Advance();
            context.SetState(ZigPlaceholder);
        }
        context.Advance();
        context.SetState(placeholderReturn);
        return Step::Again;
    }

    // Not a placeholder after all: its brace and text are string text.
    Step AbandonPlaceholder() {
        // Goes back to the brace, restyles it as string text and steps past it. Without that step
        // InString would open the same placeholder again and never get further. The text behind
        // the brace is then read anew, so escapes in it are still found.
        context.JumpTo(placeholderStart);
        context.ChangeState(placeholderReturn);
        context.Advance();
        bracketedName = false;
        return Step::Again;
    }

    // Classifies a finished name. In "fn add(" the "fn" sets pendingDefinition and "add" uses it
    // up; a later "add(" with no "fn" before it is a plain function name. Any other keyword or
    // type clears the flag.
    Step EndIdentifier() {
        char word[ZigWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        int style = ZigIdentifier;
        if (keywordLists[ZigListKeywords].Contains(word)) {
            style = ZigKeyword;
            pendingDefinition = std::strcmp(word, "fn") == 0;
        } else if (keywordLists[ZigListTypes].Contains(word)) {
            style = ZigType;
            pendingDefinition = false;
        } else if (pendingDefinition) {
            style = ZigFunctionDefinition;
            pendingDefinition = false;
        } else if (context.NextNonBlankOnLine(false) == '(') {
            style = ZigFunction;
        }
        // Restyles the finished name, so it must come before SetState opens the next token.
        context.ChangeState(style);
        context.SetState(ZigDefault);
        return Step::Again;
    }

    const KeywordLists &keywordLists;

    // 0, BraceLineComment or ZigLineMultilineString; EndLine stores it.
    int lineMark = 0;
    // A "fn" was seen on this line and the name it introduces has not come yet.
    bool pendingDefinition = false;
    int escapeLeft = 0;
    // The literal style that InEscape goes back to.
    int escapeReturn = ZigString;
    bool unicodeBrace = false;
    int placeholderReturn = ZigString;
    // Position of the opening brace, where AbandonPlaceholder resumes.
    Position placeholderStart = 0;
    // True while the name in "{[name]}" is still being read.
    bool bracketedName = false;
};

} // namespace

void LexZig(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor) {
    ZigColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// The extern gives this const object external linkage, so other source files can refer to it.
extern const LexerRecord LexerRecordZig{139, LexZig, FoldZig, nullptr, "zig"};

} // namespace Tessera::Internal
