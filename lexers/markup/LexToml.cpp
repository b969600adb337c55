// The TOML colouriser: table headers, bare, quoted and dotted keys, the four
// string kinds with escapes, numbers and date-times, keyword values, arrays
// and inline tables (whose open brackets a line state carries), comments, and
// invalid text where a key should start but cannot.
#include "lexers/markup/LexToml.h"

#include <algorithm>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Keywords are looked up by their first 7 characters.
constexpr std::size_t TomlWordBuffer = 8;

// Where a key or header name stands.
enum KeyQuote : int {
    KeyBare = 0,
    KeySingleQuoted = 1,
    KeyDoubleQuoted = 2,
    // The name is complete; in a header the rest of the line then keeps the header style.
    KeyFinished = 3,
    KeyAfterQuote = 4, // right after a quoted part's closing quote
};

constexpr bool IsKeyChar(int ch) noexcept {
    return IsAsciiLetterOrDigit(ch) || ch == '_' || ch == '-';
}

// One colourise call over TOML text.
class TomlColouriser : public StateScanner<TomlColouriser> {
public:
    // Just the bracket depth has to be restored, since EndLine resets the other line values. It
    // tells whether this line continues an array or inline table or may start with a key.
    TomlColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                   TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, TomlComment), keywords(keywordLists[0]) {
        if (context.currentLine > 0)
            bracketDepth =
                (accessor.Document().LineStateOfLine(context.currentLine - 1) >> TomlBracketShift) & TomlFieldLimit;
    }

    void EndLine() {
        // The state carries the kind and dots to FoldToml and the bracket depth to the next line.
        // The dots are capped here so that they cannot spill into the bracket field; the depth is
        // already capped where it grows.
        const int state = kind | std::min(dots, TomlFieldLimit) << TomlDotsShift | bracketDepth << TomlBracketShift;
        accessor.Document().SetLineStateOfLine(context.currentLine, state);
        kind = TomlOtherLine;
        dots = 0;
        lastVisible = 0;
        keyQuote = KeyBare;
    }

    Step Dispatch() {
        const Step step = Handle();
        // Noted after Handle, so that BareKeyCharacter still sees the visible character before the
        // current one.
        if (step == Step::Done)
            NoteVisible();
        return step;
    }

private:
    void NoteVisible() noexcept {
        if (!IsAsciiWhitespace(context.currentChar))
            lastVisible = context.currentChar;
    }

    // Passes characters within one step, noting each, since Dispatch notes just the one current at
    // the end. A caller that then returns Done has one more character consumed: the opening of a
    // triple-quoted string takes two here and the third through Done.
    void Take(int count = 1) {
        for (int i = 0; i < count && context.More(); i++) {
            NoteVisible();
            PassWithTail();
        }
    }

    Step Start(int state) {
        context.SetState(state);
        return Step::Done;
    }

    // Ends the token before the current character and lets Default decide what that character
    // starts.
    Step Redispatch() {
        context.SetState(TomlDefault);
        return Step::Again;
    }

    Step Handle() {
        const int ch = context.currentChar;
        const int state = context.state;
        switch (state) {
        case TomlDefault:
            return Default();
        case TomlComment:
        case TomlInvalid:
            if (context.atLineStart)
                return Redispatch();
            if (state == TomlInvalid && ch == '#')
                return Start(TomlComment);
            return Step::Done;
        case TomlWord:
            if (IsAsciiIdentifierChar(ch))
                return Step::Done;
            return EndValue();
        case TomlNumber:
            // A sign belongs to the number right after an exponent letter, as in "1e-5". Otherwise
            // it falls through to the date test.
            if (IsAsciiIdentifierChar(ch) || (ch == '.' && context.nextChar != '.') ||
                ((ch == '+' || ch == '-') && (context.previousChar == 'e' || context.previousChar == 'E')))
                return Step::Done;
            [[fallthrough]];
        case TomlDateTime: {
            const int next = context.nextChar;
            // Dates start out as numbers. In "1979-05-27 07:32:00" the first "-" stands before a
            // digit, which turns the whole token into a date-time; the blank before "07" and each
            // ":" before a digit keep it going.
            const bool dateTime = (IsCharOneOf(ch, "+-:") && IsAsciiDigit(next)) ||
                                  (ch == ' ' && (next == '+' || next == '-' || IsAsciiDigit(next)));
            if (dateTime ||
                (state == TomlDateTime && (IsAsciiIdentifierChar(ch) || (ch == '.' && IsAsciiDigit(next))))) {
                context.ChangeState(TomlDateTime);
                return Step::Done;
            }
            return EndValue();
        }
        case TomlTable:
        case TomlKey:
            if (context.atLineStart)
                return Redispatch();
            return KeyCharacter();
        case TomlLiteralString:
        case TomlBasicString:
            // A one-line string left open ends with its line, while the multi-line kinds below go
            // on until their closing quotes.
            if (context.atLineStart)
                return Redispatch();
            return StringCharacter();
        case TomlLiteralStringMultiline:
        case TomlBasicStringMultiline:
            return StringCharacter();
        case TomlEscapeSequence:
            // The count is lowered before the test, so a budget of 3 admits two hex digits and a
            // budget of 1 none. A character that is not a hex digit ends the sequence early.
            escapeBudget--;
            if (escapeBudget > 0 && IsHexDigit(ch))
                return Step::Done;
            context.SetState(escapeReturn);
            return Step::Again;
        default: // an operator, and the classified words
            return Redispatch();
        }
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '#') {
            // Marks the line as a comment line for the folder just when nothing visible stands
            // before the "#".
            if (visible == 0)
                kind = TomlCommentLine;
            return Start(TomlComment);
        }
        // Outside brackets, the first visible character of a line must open a header, a key or a
        // comment. Within brackets the line continues a value, so this part is skipped.
        if (bracketDepth == 0 && visible == 0) {
            if (ch == '[') {
                context.SetState(TomlTable);
                if (next == '[')
                    Take();
                kind = TomlHeaderLine;
                dots = 0;
                keyQuote = KeyBare;
                return Step::Done;
            }
            if (ch == '\'' || ch == '"') {
                keyQuote = ch == '\'' ? KeySingleQuoted : KeyDoubleQuoted;
                return Start(TomlKey);
            }
            if (IsKeyChar(ch)) {
                keyQuote = KeyBare;
                return Start(TomlKey);
            }
            // A zero character at the end of the text is not a fault in the document, so it is
            // kept from being marked invalid.
            if (IsAsciiWhitespace(ch) || (ch == 0 && context.currentPosition >= accessor.Length()))
                return Step::Done;
            return Start(TomlInvalid);
        }
        if (ch == '\'' || ch == '"') {
            const bool basic = ch == '"';
            // Three equal quotes open a multi-line string. With just two, as in an empty string,
            // the first opens a one-line string and the second closes it.
            if (next == ch && context.CharAtOffset(2) == ch) {
                context.SetState(basic ? TomlBasicStringMultiline : TomlLiteralStringMultiline);
                // The opening quotes must be passed here, or StringCharacter could take them for
                // closing ones.
                Take(2);
                return Step::Done;
            }
            return Start(basic ? TomlBasicString : TomlLiteralString);
        }
        if (IsAsciiDigit(ch))
            return Start(TomlNumber);
        // In an inline table a lower-case key also starts as a word; ClassifyTomlValueEnd makes it
        // a key when it sees what follows.
        if (IsAsciiLower(ch))
            return Start(TomlWord);
        if (IsCharOneOf(ch, "=,+-.[]{}")) {
            // The depth stops at the largest value its line-state field holds, and a closing
            // bracket with none open does not take it below zero.
            if (ch == '[' || ch == '{')
                bracketDepth = std::min(bracketDepth + 1, TomlFieldLimit);
            else if ((ch == ']' || ch == '}') && bracketDepth > 0)
                bracketDepth--;
            return Single(TomlOperator, TomlDefault);
        }
        if (bracketDepth > 0 && (IsAsciiUpper(ch) || ch == '_')) {
            keyQuote = KeyBare;
            return Start(TomlKey);
        }
        return Step::Done;
    }

    // At the character that ends a word, number, date-time or one-line
    // string: inside brackets a following "-", "." or "=" makes it a key.
    bool ClassifyTomlValueEnd() {
        // In "{ my-key = 1 }" the word "my" stops at the "-", becomes a key, and KeyCharacter
        // scans the rest of the name. The caller must then set keyQuote to suit.
        if (bracketDepth > 0 && IsCharOneOf(context.NextNonBlankOnLine(false), "-.=")) {
            context.ChangeState(TomlKey);
            return true;
        }
        // Just unquoted words can be keywords; numbers, dates and strings keep their style.
        if (context.state == TomlWord) {
            char word[TomlWordBuffer] = {};
            context.CopyTokenLower(word, sizeof(word));
            if (keywords.Contains(word))
                context.ChangeState(TomlKeyword);
        }
        context.SetState(TomlDefault);
        return false;
    }

    Step EndValue() {
        if (ClassifyTomlValueEnd())
            keyQuote = KeyBare;
        return Step::Again;
    }

    // Scans header names and keys alike, with keyQuote telling which part of the name is at hand.
    // Quoted parts are dealt with first, so a "]", "." or "=" inside quotes is plain text.
    Step KeyCharacter() {
        const int ch = context.currentChar;
        const bool table = context.state == TomlTable;
        switch (keyQuote) {
        case KeySingleQuoted:
            if (ch == '\'')
                keyQuote = KeyAfterQuote;
            return Step::Done;
        case KeyDoubleQuoted:
            if (ch == '\\') {
                // Passes the backslash, and Done then passes the character after it, so an escaped
                // quote does not close the part. Single-quoted parts have no such rule.
                Take();
                return Step::Done;
            }
            if (ch == '"')
                keyQuote = KeyAfterQuote;
            return Step::Done;
        case KeyFinished:
            return Step::Done;
        case KeyAfterQuote:
            if (ch != '\'' && ch != '"' && ch != '.' && !(table && ch == ']'))
                keyQuote = KeyBare;
            if (keyQuote == KeyBare && !table)
                return BareKeyCharacter();
            break;
        default:
            break;
        }
        if (ch == '\'' || ch == '"') {
            keyQuote = ch == '\'' ? KeySingleQuoted : KeyDoubleQuoted;
            return Step::Done;
        }
        if (ch == '.') {
            keyQuote = KeyBare;
            if (table) {
                // The dots give the table's depth for folding: "[a.b]" has 1. In "[a.\"b.c\"]" the
                // quoted dot is not counted, so that is 1 as well.
                dots++;
                return Step::Done;
            }
            // In a key the dot is an operator of its own, and the next part starts a new key
            // token.
            context.SetState(TomlOperator);
            resumeState = TomlKey;
            return Step::Done;
        }
        if (table) {
            keyQuote = KeyBare;
            return ch == ']' ? HeaderEnd() : Step::Done;
        }
        return BareKeyCharacter();
    }

    Step BareKeyCharacter() {
        if (IsKeyChar(context.currentChar))
            return Step::Done;
        // Reached at a character that cannot be in a bare key. In "a . b = 1" the first blank is
        // allowed because a "." follows, the second because one came before, and the third ends
        // the key at "=". In "a b = 1" neither holds, so the key turns invalid.
        const int next = context.NextNonBlankOnLine(false);
        if (next == '=') {
            keyQuote = KeyFinished;
            return Redispatch();
        }
        if (next == '.' || lastVisible == '.')
            return Step::Done;
        context.ChangeState(TomlInvalid);
        return Step::Done;
    }

    Step HeaderEnd() {
        Take();
        // The second bracket closes an array-of-tables header such as "[[a]]".
        if (context.currentChar == ']' && !context.atLineEnd)
            Take();
        keyQuote = KeyFinished;
        // Default has to take over for the comment to be recognised. Without one, the rest of the
        // line stays in the header style.
        if (context.NextNonBlankOnLine(false) == '#')
            return Redispatch();
        return Step::Again;
    }

    Step StringCharacter() {
        const int ch = context.currentChar;
        const int state = context.state;
        const bool basic = state == TomlBasicString || state == TomlBasicStringMultiline;
        if (basic && ch == '\\') {
            const int kindOfEscape = context.nextChar;
            // A backslash before a line end stays string text, so no escape token reaches into the
            // next line.
            if (IsLineEndChar(kindOfEscape))
                return Step::Done;
            // One more than the digits allowed: two after "x", four after "u", eight after "U" and
            // none for the others.
            escapeBudget = kindOfEscape == 'x' ? 3 : kindOfEscape == 'u' ? 5 : kindOfEscape == 'U' ? 9 : 1;
            escapeReturn = state;
            context.SetState(TomlEscapeSequence);
            Take();
            return Step::Done;
        }
        const int quote = basic ? '"' : '\'';
        if (ch != quote)
            return Step::Done;
        if (state == TomlLiteralString || state == TomlBasicString) {
            // The closing quote is passed first, so that the string is classified at the character
            // after it. It may turn out to be a quoted key in an inline table.
            Take();
            if (ClassifyTomlValueEnd())
                keyQuote = KeyAfterQuote;
            return Step::Again;
        }
        // One or two quotes alone are text in a multi-line string. Such a string goes straight
        // back to Default when closed, without being tested as a key.
        if (context.nextChar != quote || context.CharAtOffset(2) != quote)
            return Step::Done;
        // The whole run of quotes closes the string, within the range.
        while (context.currentChar == quote && context.More())
            Take();
        return Redispatch();
    }

    const KeywordSet &keywords;
    // The one field here that outlives its line, by way of the line state.
    int bracketDepth = 0;
    int kind = TomlOtherLine;
    int dots = 0;
    int lastVisible = 0;
    int keyQuote = KeyBare;
    int escapeBudget = 0;
    // The string state that resumes after an escape, which may be one-line or multi-line.
    int escapeReturn = TomlBasicString;
};

} // namespace

void LexToml(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    TomlColouriser colouriser(start, length, initialStyle, keywordLists, accessor);
    colouriser.Run();
}

// Works from the line states that EndLine stores, so the lines must be coloured first. Each line
// may still correct the level of the one before it, because whether a comment or header line folds
// depends on what follows.
void FoldToml(Position start, Position length, int, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const auto kindOf = [&document](Line line) { return document.LineStateOfLine(line) & TomlKindMask; };
    const Line stop = document.LineOfPosition(start + length);
    Line line = document.LineOfPosition(start);
    int level = FoldLevelBase;
    int previousKind = TomlOtherLine;
    int kindBefore = TomlOtherLine;
    bool pendingComment = false;
    if (line > 0) {
        level = document.FoldLevelOfLine(line - 1);
        previousKind = kindOf(line - 1);
        kindBefore = line > 1 ? kindOf(line - 2) : TomlOtherLine;
        // A comment line bearing the header flag is the first of its run, and whether it folds is
        // still open when folding resumes after it.
        pendingComment = previousKind == TomlCommentLine && (level & FoldLevelHeaderFlag) != 0;
    }
    for (; line <= stop; line++) {
        const int kind = kindOf(line);
        if (kind == TomlCommentLine) {
            if (level & FoldLevelHeaderFlag)
                level = FoldLevelNumber(level) + 1;
            // The first comment of a run is made a fold header provisionally. A second comment
            // confirms it and goes one level deeper; any other kind of line takes the flag away
            // again.
            pendingComment = previousKind != TomlCommentLine;
            if (pendingComment)
                level |= FoldLevelHeaderFlag;
        } else if (kind == TomlHeaderLine) {
            const int dots = (document.LineStateOfLine(line) >> TomlDotsShift) & TomlFieldLimit;
            // "[a]" lies at the base and "[a.b]" one above it. The lines after a header go one
            // deeper than its own level, so the keys of "[a.b]" are at base + 2.
            const int table = FoldLevelBase + dots;
            if (previousKind == TomlCommentLine && table >= level) {
                // When "[a.b]" is followed by "[c]", base + 1 is not below base, so "[a.b]" loses
                // its flag. When "[a]" is followed by "[a.b]" the flag stays and the second table
                // nests in the first.
                document.SetFoldLevelOfLine(line - 1, table - 1);
            } else if (previousKind == TomlHeaderLine && FoldLevelNumber(level) >= table) {
                // An empty table followed by one at its level or outside it does not fold.
                document.SetFoldLevelOfLine(line - 1, FoldLevelNumber(level));
            } else if (pendingComment) {
                document.SetFoldLevelOfLine(line - 1, FoldLevelNumber(level));
            }
            level = table | FoldLevelHeaderFlag;
            pendingComment = false;
        } else if (pendingComment) {
            level = FoldLevelNumber(level);
            document.SetFoldLevelOfLine(line - 1, level);
            pendingComment = false;
        } else if (level & FoldLevelHeaderFlag) {
            level = FoldLevelNumber(level) + 1;
        } else if (previousKind == TomlCommentLine && kindBefore == TomlCommentLine) {
            // A run of two or more comments has raised the level by one, and the first line after
            // it steps back out. A single comment never raised it for the lines after it and was
            // settled above.
            level--;
        }
        document.SetFoldLevelOfLine(line, level);
        kindBefore = previousKind;
        previousKind = kind;
    }
}

// Unlike a colouriser that folds as it goes, this record names a separate folder. The extern is
// needed for the const object to be visible outside its file.
extern const LexerRecord LexerRecordToml{136, LexToml, FoldToml, nullptr, "toml"};

} // namespace Tessera::Internal
