// The AutoIt3 colouriser: comments and "#cs" ... "#ce" comment blocks,
// words judged by the keyword lists when they end (keywords, functions,
// macros, directives), variables and member names, numbers, strings with
// send keys, and strings that go on over lines continued by "_".
#include "lexers/scripting/LexAu3.h"

#include <cstring>

#include "base/text/AsciiCharacters.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/framework/keywords/WordMatch.h"

namespace Tessera::Internal {

namespace {

// The token text is judged lower-cased by its first 63 bytes.
constexpr std::size_t Au3TokenBuffer = 64;

// What opened the current string (0: it went on over a continued line end,
// and no quote closes it any more).
enum Au3StringKind : int {
    // This is also the resting value: closing quotes set it back, so outside a string "no string"
    // and "continued string" are the same number, and context.state tells them apart.
    Au3ContinuedString = 0,
    Au3DoubleQuoted = 1,
    Au3SingleQuoted = 2,
    Au3IncludeFile = 3, // "<...>" after "#include"
};

// What a number has seen.
enum Au3NumberKind : int {
    Au3PlainNumber = 0,
    Au3AfterDot = 1,
    Au3HexNumber = 2,
    Au3AfterExponent = 3,
    // Entered at a second ".", or at a "." after an exponent or in a hex number. Reading goes on
    // to the end of the digits so the whole token loses the number style, not just its tail.
    Au3BadNumber = 9,
};

// Where a comment block's line is: nothing seen, reading its first word, or
// past it (the line can no longer end the block).
enum Au3BlockPhase : int {
    Au3BlockLineStart = 0,
    Au3BlockFirstWord = 1,
    Au3BlockLineRest = 2,
};

constexpr bool IsAu3Blank(int ch) noexcept {
    return IsAsciiWhitespace(ch);
}

constexpr bool IsAu3Modifier(int ch) noexcept {
    return IsCharOneOf(ch, "!#+^");
}

// Both quotes and ">" stop a run because each may be the closing character, depending on
// stringKind. The modifiers and "{" stop it because a send key may begin there. String() then
// judges the stopping character by itself.
constexpr bool IsAu3PlainStringText(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch) && !IsCharOneOf(ch, "!#+^{\"'>");
}

constexpr bool IsAu3PlainCommentText(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch);
}

// One colourise call over AutoIt3 text.
class Au3Colouriser : public StateScanner<Au3Colouriser> {
public:
    Au3Colouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                  TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, Au3CommentBlock), keywordLists(keywordLists_) {}

    // Dispatch has no exit at a line end for ";" comments and special directives, so they are
    // closed here. A comment block is left open, and only its phase starts anew.
    void StartLine() {
        blockPhase = Au3BlockLineStart;
        // "#include" opens a file name only on its own line.
        if (stringKind == Au3IncludeFile && context.state != Au3String)
            stringKind = Au3ContinuedString;
        if (context.state == Au3Comment || context.state == Au3SpecialDirective) {
            context.SetState(Au3Default);
        } else if (context.state == Au3String && stringKind != Au3ContinuedString) {
            // Only a string that went on over a continued line end is still open.
            context.SetState(Au3Default);
        }
    }

    void EndLine() {}

    // Step::Again means the state changed but the current character is not yet used, so it must be
    // judged again under the new state. Step::Done means the character belongs to the current
    // token.
    Step Dispatch() {
        switch (context.state) {
        case Au3Default:
            return Default();
        case Au3Comment:
        case Au3SpecialDirective:
            // A special directive colours the rest of its line, but a ";" in it starts a comment.
            // The run below stops at ";" so that this test gets to see it.
            if (context.state == Au3SpecialDirective && context.currentChar == ';') {
                context.SetState(Au3Comment);
                return Step::Done;
            }
            if (IsAu3PlainCommentText(context.currentChar) && context.currentChar != ';')
                PassRun([](int ch) { return IsAu3PlainCommentText(ch) && ch != ';'; });
            return Step::Done;
        case Au3CommentBlock:
            return CommentBlock();
        case Au3Number:
            return Number();
        case Au3Keyword:
            return Word();
        case Au3String:
            return String();
        case Au3Operator:
            return Operator();
        case Au3Variable:
            if (IsAsciiIdentifierChar(context.currentChar))
                return NameText();
            context.SetState(Au3Default);
            return Step::Again;
        case Au3SendKey:
            return SendKey();
        case Au3Member:
            if (IsAsciiIdentifierChar(context.currentChar))
                return NameText();
            context.SetState(Au3Default);
            return Step::Again;
        // Styles such as functions and macros are given to finished words and left at once, so
        // they arrive here only as the initial style of a call. They hold no open token, and
        // scanning starts over from default.
        default:
            context.SetState(Au3Default);
            return Step::Again;
        }
    }

private:
    // The character that opens a token is used up here, so the method for the new state first sees
    // the second character.
    Step Begin(int state) {
        context.SetState(state);
        return Step::Done;
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == ';')
            return Begin(Au3Comment);
        // Au3Keyword is only a provisional state for any word, macro or directive. Word() picks
        // the real style once the word has ended.
        if (ch == '#' || ch == '@' || IsAsciiLetter(ch) || ch == '_')
            return Begin(Au3Keyword);
        if (ch == '$')
            return Begin(Au3Variable);
        if (ch == '.') {
            if (IsAsciiDigit(next)) {
                numberKind = Au3PlainNumber;
                return Begin(Au3Number);
            }
            return Begin(Au3Operator);
        }
        // After "#include" on the same line, "<" opens a file name. In "a < b" stringKind is not
        // Au3IncludeFile, so it is an operator.
        if (ch == '<')
            return Begin(stringKind == Au3IncludeFile ? Au3String : Au3Operator);
        if (ch == '"' || ch == '\'') {
            stringKind = ch == '"' ? Au3DoubleQuoted : Au3SingleQuoted;
            return Begin(Au3String);
        }
        if (IsAsciiDigit(ch)) {
            numberKind = Au3PlainNumber;
            return Begin(Au3Number);
        }
        if (IsCharOneOf(ch, "&()*+-/=>[]^,"))
            return Begin(Au3Operator);
        return Step::Done;
    }

    // The character after an operator: a member name after ".", else state 0.
    Step Operator() {
        const bool member = context.previousChar == '.' && IsAsciiIdentifierChar(context.currentChar);
        context.SetState(member ? Au3Member : Au3Default);
        return member ? Step::Done : Step::Again;
    }

    // Does nothing until the first character that cannot belong to the word, then looks the
    // lower-cased token up and recolours it as a whole. That last character is passed on to the
    // next state.
    Step Word() {
        const int ch = context.currentChar;
        if (IsAsciiIdentifierChar(ch) || ch == '$')
            return Step::Done;
        char token[Au3TokenBuffer] = {};
        context.CopyTokenLower(token, sizeof(token));
        // A "-" ends a word except after these two, so that "#comments-start" and "#include-once"
        // are read whole while "a-b" splits into two words.
        if (ch == '-' && (std::strcmp(token, "#comments") == 0 || std::strcmp(token, "#include") == 0))
            return Step::Done;
        // Must come before the keyword lists, since a block opener changes the state for the
        // following lines too. ChangeState keeps the word as part of the block's first token.
        if (IsOneOfWords(token, {"#cs", "#comments-start"})) {
            context.ChangeState(Au3CommentBlock);
            blockPhase = Au3BlockLineStart;
            return Step::Again;
        }
        int style = Au3Default;
        // The order of the tests is the priority: a word found in several lists takes the style of
        // the first. Lists 2, 4 and 5 are asked without the leading "@" or "#", so their entries
        // must be stored without it.
        if (keywordLists[0].Contains(token)) {
            style = Au3Keyword;
        } else if (keywordLists[1].ContainsUpToMarker(token, '(')) {
            style = Au3Function;
        } else if (token[0] == '@' && keywordLists[2].Contains(token + 1)) {
            style = Au3Macro;
        } else if (token[0] == '#' && keywordLists[4].Contains(token + 1)) {
            style = Au3Directive;
            if (std::strcmp(token, "#include") == 0)
                stringKind = Au3IncludeFile;
        } else if (token[0] == '#' && keywordLists[5].Contains(token + 1)) {
            // Unlike the other words, this one does not go back to default: the state stays for
            // the rest of the line, until a ";" or the next StartLine.
            context.ChangeState(Au3SpecialDirective);
            return Step::Again;
        } else if (keywordLists[6].ContainsUpToMarker(token, '(')) {
            style = Au3LibraryFunction;
        } else if (std::strcmp(token, "_") == 0) {
            // A lone "_" is the line continuation mark, not a name.
            style = Au3Operator;
        }
        context.ChangeState(style);
        context.SetState(Au3Default);
        return Step::Again;
    }

    Step Number() {
        const int ch = context.currentChar;
        // Only a second character after "0" makes a number hex: "0x1F" qualifies, while "10x" has
        // a token length of 2 at the "x" and ends there.
        if ((ch == 'x' || ch == 'X') && context.TokenLength() == 1 && context.previousChar == '0') {
            numberKind = Au3HexNumber;
            return Step::Done;
        }
        // The kind test keeps "e" a digit in hex numbers: in "0x1e" the kind is already
        // Au3HexNumber, so this step is passed over and the hex test below takes the "e".
        if ((ch == 'e' || ch == 'E') && IsAsciiDigit(context.previousChar) &&
            (numberKind == Au3PlainNumber || numberKind == Au3AfterDot)) {
            numberKind = Au3AfterExponent;
            return Step::Done;
        }
        if (numberKind == Au3HexNumber) {
            if (IsHexDigit(ch))
                return Step::Done;
            if (ch == '.') {
                numberKind = Au3BadNumber;
                return Step::Done;
            }
        } else if (ch == '.') {
            // In "1.2.3" the first dot turns plain into Au3AfterDot and the second gives
            // Au3BadNumber, so the whole text ends up in default style.
            numberKind = numberKind == Au3PlainNumber ? Au3AfterDot : Au3BadNumber;
            return Step::Done;
        } else if (IsAsciiDigit(ch)) {
            return Step::Done;
        }
        context.ChangeState(numberKind == Au3BadNumber ? Au3Default : Au3Number);
        context.SetState(Au3Default);
        return Step::Again;
    }

    int ClosingCharacter() const noexcept {
        switch (stringKind) {
        case Au3DoubleQuoted:
            return '"';
        case Au3SingleQuoted:
            return '\'';
        case Au3IncludeFile:
            return '>';
        default:
            // No character equals -1, so a continued string runs on to the end of its last line
            // whatever quotes it holds.
            return -1;
        }
    }

    Step String() {
        const int ch = context.currentChar;
        if (ch == ClosingCharacter()) {
            stringKind = Au3ContinuedString;
            // The closing quote is still string text. A SetState here would start the default
            // token at the quote itself, so the change is left to resumeState.
            resumeState = Au3Default;
            return Step::Done;
        }
        if (context.atLineEnd) {
            // Closes the text so far as string, so that if the line does not continue, the
            // SetState below makes only the line end default.
            context.SetState(Au3String);
            if (Au3LineContinues(accessor, context.currentLine)) {
                stringKind = Au3ContinuedString;
                return Step::Done;
            }
            context.SetState(Au3Default);
            return Step::Again;
        }
        if (IsAu3Modifier(ch) || ch == '{')
            return Begin(Au3SendKey);
        if (IsAu3PlainStringText(ch))
            PassRun(IsAu3PlainStringText);
        return Step::Done;
    }

    // The quote of a quoted string ends it, taken into the send key text.
    bool IsOwnQuote(int ch) const noexcept {
        return (stringKind == Au3DoubleQuoted && ch == '"') || (stringKind == Au3SingleQuoted && ch == '\'');
    }

    // Ends the string at its own quote, taken with the key text as string.
    Step EndStringAtQuote() {
        context.ChangeState(Au3String);
        stringKind = Au3ContinuedString;
        resumeState = Au3Default;
        return Step::Done;
    }

    // A send key, judged when the character after its "}" comes; text that
    // proves no send key is string text.
    Step SendKey() {
        const int ch = context.currentChar;
        char token[Au3TokenBuffer] = {};
        context.CopyTokenLower(token, sizeof(token));
        // Comes before the quote test so that in "{enter}" the key is judged and coloured first;
        // String() then sees the closing quote through Step::Again.
        if (context.previousChar == '}' && ch != '}') {
            char name[Au3TokenBuffer] = {};
            const bool invalid = Au3SplitSendKey(token, name, sizeof(name));
            // A one-character name needs no list entry, so "{a down}" is a send key, while "{enter
            // 2}" needs "enter" in list 3.
            const bool known = !invalid && (std::strlen(name) == 1 || keywordLists[3].Contains(name));
            context.ChangeState(known ? Au3SendKey : Au3String);
            context.SetState(Au3String);
            return Step::Again;
        }
        const char *brace = std::strchr(token, '{');
        // Only modifiers may stand before the brace. For "+^{tab" both counts are 2 and reading
        // goes on; a lower modifier count means other text came first, and the token is plain
        // string.
        const std::size_t modifiers = std::strspn(token, "!#+^");
        const std::size_t beforeBrace = brace != nullptr ? static_cast<std::size_t>(brace - token) : std::strlen(token);
        if (modifiers < beforeBrace) {
            context.ChangeState(Au3String);
            return Step::Again;
        }
        // Tested before the open brace below, or a string such as "{abc" would run past its own
        // quote while waiting for a "}".
        if (IsOwnQuote(ch))
            return EndStringAtQuote();
        if (brace != nullptr) {
            if (context.atLineEnd) {
                context.ChangeState(Au3String);
                context.SetState(Au3Default);
                return Step::Again;
            }
            return Step::Done;
        }
        // Modifiers are collected until a "{" proves a key. In "^c" the "c" comes instead, so the
        // "^" joins the string text and String() judges the "c".
        if (IsAu3Modifier(ch) || ch == '{')
            return Step::Done;
        context.ChangeState(Au3String);
        return Step::Again;
    }

    Step CommentBlock() {
        const int ch = context.currentChar;
        if (context.atLineEnd) {
            char token[Au3TokenBuffer] = {};
            context.CopyTokenLower(token, sizeof(token));
            // Here the closing word is the last text on its line. It keeps the block style, and
            // only the line end turns default.
            if (IsOneOfWords(token, {"#ce", "#comments-end"})) {
                context.SetState(Au3Default);
                return Step::Again;
            }
            blockPhase = Au3BlockLineStart;
            return Step::Done;
        }
        if (context.previousChar == ';') {
            context.SetState(Au3CommentBlock);
            blockPhase = Au3BlockLineRest;
        }
        switch (blockPhase) {
        case Au3BlockLineStart:
            if (IsAsciiIdentifierChar(ch) || IsCharOneOf(ch, "#$.@[^],&()*+-/<=>")) {
                // Starts a new token at the first word, leaving out the indent and the lines
                // before, so that an indented "#ce" compares equal.
                context.SetState(Au3CommentBlock);
                blockPhase = Au3BlockFirstWord;
            }
            return Step::Done;
        case Au3BlockFirstWord: {
            if (IsAsciiIdentifierChar(ch))
                return Step::Done;
            char token[Au3TokenBuffer] = {};
            context.CopyTokenLower(token, sizeof(token));
            if (ch == '-' && std::strcmp(token, "#comments") == 0)
                return Step::Done;
            if (IsOneOfWords(token, {"#ce", "#comments-end"})) {
                // Text after the closing word on the same line is coloured as a comment, and
                // StartLine ends it. In "#ce done" the "#ce" keeps the block style and " done"
                // becomes a comment.
                context.SetState(Au3Comment);
                return Step::Again;
            }
            blockPhase = Au3BlockLineRest;
            return Step::Done;
        }
        default:
            if (IsAu3PlainCommentText(ch) && ch != ';')
                PassRun([](int c) { return IsAu3PlainCommentText(c) && c != ';'; });
            return Step::Done;
        }
    }

    const KeywordLists &keywordLists;
    // Starts as continued because a call that begins inside a string can only be in one carried
    // over a line end; its opening quote is not known and not needed.
    int stringKind = Au3ContinuedString;
    int numberKind = Au3PlainNumber;
    int blockPhase = Au3BlockLineStart;
};

} // namespace

// Only the last non-blank character counts, and an empty or blank line gives false. A line whose
// first character has the comment style never continues, even if its text ends in "_".
bool Au3LineContinues(const TextAccessor &accessor, Line line) {
    LexerDocument &document = accessor.Document();
    const Position lineStart = document.StartOfLine(line);
    if (accessor.AssignedStyleAt(lineStart) == Au3Comment)
        return false;
    // Starts at the next line's start minus 2 to step over the last line-end character; a "\r"
    // before it is skipped as a blank. For "a _\r\n" at 0 the next line starts at 5, so 3 is "\r"
    // and 2 is "_".
    for (Position p = document.StartOfLine(line + 1) - 2; p >= lineStart; p--) {
        const int ch = accessor.CharAt(p);
        if (!IsAu3Blank(ch))
            return ch == '_';
    }
    return false;
}

Line Au3StatementLine(const TextAccessor &accessor, Line line) {
    while (line > 0) {
        if (Au3LineContinues(accessor, line) || (line > 1 && Au3LineContinues(accessor, line - 1)))
            line--;
        else
            break;
    }
    return line;
}

// Returns true when the text is not a valid key, and name is then empty; text without a "{"
// returns false, also with an empty name. The text must be lower-cased already, as the argument
// words are. Capacity must be at least 1, and a longer name is cut to fit.
bool Au3SplitSendKey(const char *text, char *name, std::size_t capacity) noexcept {
    name[0] = '\0';
    const char *brace = std::strchr(text, '{');
    if (brace == nullptr)
        return false;
    const char *nameStart = brace + 1;
    const std::size_t nameLength = std::strcspn(nameStart, " }");
    char argument[Au3TokenBuffer] = {};
    std::size_t argumentLength = 0;
    if (nameStart[nameLength] == ' ') {
        for (const char *p = nameStart + nameLength + 1; *p != '\0'; p++) {
            if (*p != '}' && argumentLength + 1 < sizeof(argument))
                argument[argumentLength++] = *p;
        }
    }
    bool digits = true;
    for (std::size_t i = 0; i < argumentLength; i++)
        digits = digits && IsAsciiDigit(static_cast<unsigned char>(argument[i]));
    // "{tab 3}" and "{a up}" pass, as does a key without an argument; "{tab x}" does not.
    const bool valid = argumentLength == 0 || digits || IsOneOfWords(argument, {"down", "up", "on", "off", "toggle"});
    if (!valid)
        return true;
    const std::size_t copied = nameLength < capacity - 1 ? nameLength : capacity - 1;
    std::memcpy(name, nameStart, copied);
    name[copied] = '\0';
    return false;
}

void LexAu3(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor) {
    // A restart in the middle of a continued statement would lose whether a string is open, so it
    // moves back to an earlier line. Inside a comment block a trailing "_" means nothing, so the
    // start stays.
    if (initialStyle != Au3CommentBlock && start > 0) {
        LexerDocument &document = accessor.Document();
        const Line line = document.LineOfPosition(start);
        const Line from = Au3StatementLine(accessor, line);
        if (from < line) {
            const Position moved = document.StartOfLine(from);
            // The end must not move: with start 120, length 30 and a statement at 100, the length
            // becomes 50 and the end is still 150. This has to happen before start is overwritten.
            length += start - moved;
            start = moved;
            // The state a whole pass had there: a statement may begin on the
            // line that closes a comment block.
            initialStyle = moved > 0 ? accessor.StyleAt(moved - 1) : Au3Default;
        }
    }
    Au3Colouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// A const object at namespace scope is local to its file by default; extern lets other files refer
// to it.
extern const LexerRecord LexerRecordAu3{60, LexAu3, FoldAu3, nullptr, "au3"};

} // namespace Tessera::Internal
