// The JSON colouriser: the shared scanning loop, its default state driven by
// a table of the 256 byte values, with the fold levels of the brackets and
// block comments it meets written as each line ends.
#include "lexers/markup/LexJson.h"

#include <algorithm>
#include <array>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/CharacterReader.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {
namespace {

// What the default state does with a character that opens something.
enum JsonAction : unsigned char {
    ActionBlank = 0,        // joins the pending default run
    ActionRaise = 1,        // opens and raises the fold level
    ActionLower = 2,        // opens and lowers the fold level
    ActionWord = 3,         // opens a word
    ActionNumberCheck = 4,  // '.': a number when a digit follows
    ActionCommentCheck = 5, // '/': a comment when '/' or '*' follows
    ActionOpen = 6,         // opens its state, nothing more
};

// A table entry packs the action (bits 0-2), the two continuation flags and
// the state the character opens (bits 5-7).
constexpr unsigned ActionMask = 0x07;
constexpr unsigned ContinuesNumber = 0x08;
constexpr unsigned ContinuesWord = 0x10;
constexpr int OpenedStateShift = 5;

// The bytes of one row of the character table: those of the NUL-terminated
// list plus the range [first, last] (an empty range when first > last).
struct JsonCharacterClass {
    const char *bytes;
    int first;
    int last;
    JsonAction action;
    bool continuesNumber;
    bool continuesWord;
    JsonStyle opens;
};

constexpr JsonCharacterClass JsonCharacterClasses[] = {
    {.bytes = "",
     .first = 0x00,
     .last = 0x20,
     .action = ActionBlank,
     .continuesNumber = false,
     .continuesWord = false,
     .opens = JsonDefault},
    {.bytes = "!#%&()*,:;<=>?@^`|~\x7F",
     .first = 1,
     .last = 0,
     .action = ActionOpen,
     .continuesNumber = false,
     .continuesWord = false,
     .opens = JsonOperator},
    {.bytes = "+-",
     .first = 1,
     .last = 0,
     .action = ActionOpen,
     .continuesNumber = true,
     .continuesWord = false,
     .opens = JsonOperator},
    {.bytes = ".",
     .first = 1,
     .last = 0,
     .action = ActionNumberCheck,
     .continuesNumber = true,
     .continuesWord = false,
     .opens = JsonOperator},
    {.bytes = "/",
     .first = 1,
     .last = 0,
     .action = ActionCommentCheck,
     .continuesNumber = false,
     .continuesWord = false,
     .opens = JsonOperator},
    {.bytes = "[{",
     .first = 1,
     .last = 0,
     .action = ActionRaise,
     .continuesNumber = false,
     .continuesWord = false,
     .opens = JsonOperator},
    {.bytes = "]}",
     .first = 1,
     .last = 0,
     .action = ActionLower,
     .continuesNumber = false,
     .continuesWord = false,
     .opens = JsonOperator},
    {.bytes = "\"",
     .first = 1,
     .last = 0,
     .action = ActionOpen,
     .continuesNumber = false,
     .continuesWord = false,
     .opens = JsonString},
    {.bytes = "'",
     .first = 1,
     .last = 0,
     .action = ActionOpen,
     .continuesNumber = false,
     .continuesWord = false,
     .opens = JsonSingleQuotedString},
    {.bytes = "",
     .first = '0',
     .last = '9',
     .action = ActionOpen,
     .continuesNumber = true,
     .continuesWord = true,
     .opens = JsonNumber},
    {.bytes = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_",
     .first = 1,
     .last = 0,
     .action = ActionWord,
     .continuesNumber = true,
     .continuesWord = true,
     .opens = JsonWord},
    {.bytes = "$\\",
     .first = 0x80,
     .last = 0xFF,
     .action = ActionWord,
     .continuesNumber = false,
     .continuesWord = true,
     .opens = JsonWord},
};

constexpr std::array<unsigned char, 256> BuildCharacterTable() {
    std::array<unsigned char, 256> table{};
    for (const JsonCharacterClass &row : JsonCharacterClasses) {
        const unsigned entry = row.action | (row.continuesNumber ? ContinuesNumber : 0u) |
                               (row.continuesWord ? ContinuesWord : 0u) |
                               (static_cast<unsigned>(row.opens) << OpenedStateShift);
        for (const char *p = row.bytes; *p; p++)
            table[static_cast<unsigned char>(*p)] = static_cast<unsigned char>(entry);
        for (int ch = row.first; ch <= row.last; ch++)
            table[static_cast<std::size_t>(ch)] = static_cast<unsigned char>(entry);
    }
    return table;
}

constexpr std::array<unsigned char, 256> CharacterTable = BuildCharacterTable();

// The stored part of an unquoted word: its first characters and a NUL.
constexpr int WordBufferSize = 10;

constexpr bool IsBlankOrControl(int ch) noexcept {
    return ch >= 0x01 && ch <= 0x20;
}

// The table entry of a character; one outside the byte range (of a
// double-byte page) is classed as its lead byte, a word character.
constexpr unsigned EntryOf(int ch) noexcept {
    return CharacterTable[static_cast<unsigned>(ch) > 0xFF ? 0x80u : static_cast<unsigned char>(ch)];
}

// Text of the default state that opens nothing: blanks and control bytes.
constexpr bool IsJsonBlank(int ch) noexcept {
    return static_cast<unsigned>(ch) <= 0x20;
}

constexpr bool ContinuesJsonNumber(int ch) noexcept {
    return (EntryOf(ch) & ContinuesNumber) != 0;
}

constexpr bool ContinuesJsonWord(int ch) noexcept {
    return (EntryOf(ch) & ContinuesWord) != 0;
}

// Block comment text that cannot end it.
constexpr bool IsPlainBlockCommentChar(int ch) noexcept {
    return ch != '*';
}

// String text that no rule looks at: neither quote, backslash nor line end.
// As a table, as the longest runs pass through it; read for bytes only.
template <int Quote>
inline constexpr std::array<bool, 256> PlainJsonStringBytes = ByteTableOf([](int ch) {
    return ch != Quote && ch != '\\' && ch != 0 && !IsLineEndChar(ch);
});

template <int Quote>
constexpr bool IsPlainJsonStringChar(int ch) noexcept {
    return PlainJsonStringBytes<Quote>[static_cast<unsigned char>(ch)];
}

// One colourise call: the running state, fold level and line bookkeeping.
// Within a line the rules go from token to token themselves (nothing here
// needs the per-character tail, which counts characters for other
// colourisers); the loop's tail takes each line's last character.
class JsonColouriser : public StateScanner<JsonColouriser> {
public:
    JsonColouriser(Position start, Position length, int initialStyle, const KeywordSet &keywords_,
                   TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, JsonBlockComment), document(accessor_.Document()),
          keywords(keywords_), folding((accessor_.PropertyNumber("fold", 4, 0) & 1) != 0), rangeEnd(start + length) {
        const Line line = context.currentLine;
        if (line > 0) {
            level = CarriedFoldLevel(document.FoldLevelOfLine(line - 1));
            if (initialStyle == JsonString || initialStyle == JsonSingleQuotedString)
                continued = PreviousLineContinues(line);
        }
        levelCurrent = level;
        if (ResumeState resumed; TakeUpResumePoint(resumed)) {
            level = resumed.words[FirstColouriserWord];
            levelCurrent = resumed.words[FirstColouriserWord + 1];
        }
    }

    // Nothing reads the visible count or the previous significant character.
    static constexpr bool CountsCharacters = false;

    void Finish() {
        if (folding && rangeEnd >= accessor.Length() && !StoppedAtResumePoint())
            ResetEmptyLastLineFold(accessor, rangeEnd);
    }

    Step Dispatch() {
        const int ch = context.currentChar;
        switch (context.state) {
        case JsonDefault:
            return Classify(ch);
        case JsonLineComment:
            if (context.atLineStart)
                return EndToken(JsonLineComment, ch);
            PassPlainRun(IsRestOfLineChar);
            return Step::Done;
        case JsonBlockComment:
            return BlockCommentCharacter(ch);
        case JsonOperator:
            return EndToken(JsonOperator, ch);
        case JsonNumber:
            return NumberText(ch);
        case JsonWord:
            return WordText(ch);
        case JsonString:
        case JsonSingleQuotedString:
            return StringCharacter(ch);
        default:
            // Styles 8 and above are never states: the range keeps the style.
            return Step::Done;
        }
    }

    // At the last character of a line: its fold word, and whether it is
    // restyled with the text after it. A line whose token looked past its
    // end is; so is one that ends inside a string, which a ':' after its
    // close on a later line makes a property name.
    void EndLine() {
        if (folding && !(context.currentPosition >= accessor.Length() && OnEmptyLastLine()))
            WriteFoldLevel();
        if (context.state == JsonString)
            context.lookedTo = std::max(context.lookedTo, context.nextLineStart);
    }

private:
    // How a rule that goes on within the line moved past a character.
    enum class Moved {
        On,       // to a later character of the line
        LineEnd,  // not: the character is its line's last, for the loop's tail
        RangeEnd, // past the range's last character
    };

    // Moves past the current character unless it ends its line.
    Moved MoveOn() {
        if (context.atLineEnd)
            return Moved::LineEnd;
        context.Advance();
        return context.More() ? Moved::On : Moved::RangeEnd;
    }

    // The step that hands a character back to the loop after a rule did not
    // move on.
    static Step HandBack(Moved moved) noexcept { return moved == Moved::LineEnd ? Step::Done : Step::Skipped; }

    // Moves past the current character and the run after it of characters
    // that pass the test, to the first that fails it. The run is found over
    // the raw bytes up to the line's last byte and the range's last position
    // and passed at once; one that reaches them is moved past as a single
    // character would be. A double-byte document goes a character at a time
    // (the caller tests again).
    template <typename Test>
    [[gnu::always_inline]] Moved SkipRun(Test test) {
        if (!context.multiByte) {
            const Position last = std::min(context.nextLineStart, context.endPosition) - 1;
            if (context.currentPosition < last) {
                const Position stop = accessor.SkipBytesWhile(context.currentPosition + 1, last + 1, test);
                if (stop <= last) {
                    context.MoveOnLine(stop);
                    return Moved::On;
                }
                context.MoveOnLine(last);
            }
        }
        return MoveOn();
    }

    // Moves over the characters after the current one while the test holds
    // for the next, within the line and the range, for a rule whose tail
    // then passes the last.
    template <typename Test>
    [[gnu::always_inline]] void PassPlainRun(Test test) {
        if (context.multiByte)
            return;
        if (const Position last = context.LastOfRunOnLine(test); last != context.currentPosition)
            context.MoveOnLine(last);
    }

    // Styles the pending run of the ended token, then classifies the
    // character that ended it.
    Step EndToken(int style, int ch) {
        context.ChangeState(style);
        context.SetState(JsonDefault);
        return Classify(ch);
    }

    // The default state: blanks pass, operators are styled, and the token
    // the character opens is started; the tokens of a line follow one
    // another in the same round. A token whose end needs a rule of its own
    // (an escape, a line end, a double-byte character) is handed to its
    // state's rule. Flattened, so that the context's moves and the style
    // store are inlined in the loop; one copy, as several rules end in it.
    [[gnu::flatten, gnu::noinline]] Step Classify(int ch) {
        for (;;) {
            // Between tokens all that goes on is the fold level.
            if (OfferResumePoint([this](ResumeState &state) {
                    state.words[FirstColouriserWord] = level;
                    state.words[FirstColouriserWord + 1] = levelCurrent;
                    return true;
                }))
                return Step::Skipped;
            const unsigned entry = EntryOf(ch);
            const unsigned action = entry & ActionMask;
            if (action == ActionBlank) {
                if (const Moved moved = SkipRun(IsJsonBlank); moved != Moved::On)
                    return HandBack(moved);
                ch = context.currentChar;
                continue;
            }
            const int opened = static_cast<int>(entry >> OpenedStateShift);
            context.SetState(opened);
            Moved moved = Moved::On;
            switch (action) {
            case ActionRaise:
                level++;
                break;
            case ActionLower:
                level--;
                break;
            case ActionWord:
                wordLength = 0;
                if (context.multiByte)
                    KeepWordCharacter();
                if (moved = SkipRun(ContinuesJsonWord); moved != Moved::On)
                    return HandBack(moved);
                ch = context.currentChar;
                if (ContinuesJsonWord(ch))
                    return Step::Again;
                context.ChangeState(WordStyle(ch));
                context.SetState(JsonDefault);
                continue;
            case ActionNumberCheck:
                if (!IsAsciiDigit(context.nextChar))
                    break;
                context.ChangeState(JsonNumber);
                moved = SkipRun(ContinuesJsonNumber);
                return moved == Moved::On ? Step::Again : HandBack(moved);
            case ActionCommentCheck:
                if (context.nextChar == '/') {
                    context.ChangeState(JsonLineComment);
                    moved = MoveOn();
                    return moved == Moved::On ? Step::Again : HandBack(moved);
                }
                if (context.nextChar == '*') {
                    level++;
                    context.ChangeState(JsonBlockComment);
                    // "/*" belongs to the comment: the tail passes the '*'.
                    PassWithTail();
                    return context.More() ? Step::Done : Step::Skipped;
                }
                break;
            default:
                if (opened == JsonNumber) {
                    if (moved = SkipRun(ContinuesJsonNumber); moved != Moved::On)
                        return HandBack(moved);
                    ch = context.currentChar;
                    if (ContinuesJsonNumber(ch))
                        return Step::Again;
                    context.SetState(JsonDefault);
                    continue;
                }
                if (opened == JsonString || opened == JsonSingleQuotedString) {
                    const int quote = opened == JsonString ? '"' : '\'';
                    moved = quote == '"' ? SkipRun(IsPlainJsonStringChar<'"'>) : SkipRun(IsPlainJsonStringChar<'\''>);
                    if (moved != Moved::On)
                        return HandBack(moved);
                    if (context.currentChar != quote)
                        return Step::Again;
                    // The closing quote, styled with the string.
                    if (FollowedByColon(context.currentPosition + 1))
                        context.ChangeState(JsonProperty);
                }
                break;
            }
            // The token's last character: an operator or a closing quote.
            if (moved = MoveOn(); moved != Moved::On) {
                if (context.state != JsonOperator)
                    resumeState = JsonDefault;
                return HandBack(moved);
            }
            context.SetState(JsonDefault);
            ch = context.currentChar;
        }
    }

    // A block comment character: "*/" ends the comment.
    Step BlockCommentCharacter(int ch) {
        if (ch == '*' && context.nextChar == '/') {
            level--;
            // The '/' is the comment's last character; what follows it is
            // classified.
            PassWithTail();
            resumeState = JsonDefault;
            return context.More() ? Step::Done : Step::Skipped;
        }
        PassPlainRun(IsPlainBlockCommentChar);
        return Step::Done;
    }

    // A number character, or the character after the number.
    Step NumberText(int ch) {
        while (ContinuesJsonNumber(ch)) {
            if (const Moved moved = SkipRun(ContinuesJsonNumber); moved != Moved::On)
                return HandBack(moved);
            ch = context.currentChar;
        }
        return EndToken(JsonNumber, ch);
    }

    // A word character, or the character after the word, which styles it.
    Step WordText(int ch) {
        while (ContinuesJsonWord(ch)) {
            if (context.multiByte)
                KeepWordCharacter();
            if (const Moved moved = SkipRun(ContinuesJsonWord); moved != Moved::On)
                return HandBack(moved);
            ch = context.currentChar;
        }
        return EndToken(WordStyle(ch), ch);
    }

    // In a double-byte document a word keeps the first byte of each of its
    // first characters.
    void KeepWordCharacter() noexcept {
        if (wordLength < WordBufferSize - 1)
            word[wordLength++] = static_cast<char>(accessor.CharAt(context.currentPosition));
    }

    // Whether the character ending before the position is followed, past
    // blanks and control characters on any number of lines, by ':'.
    bool FollowedByColon(Position after) {
        Position p = after;
        int ch = accessor.CharAt(p);
        while (IsBlankOrControl(ch))
            ch = accessor.CharAt(++p);
        // A look from the document's end reads nothing after it.
        if (after <= accessor.Length())
            context.lookedTo = std::max(context.lookedTo, p);
        return ch == ':';
    }

    // The style of the word that the current character ch ends.
    int WordStyle(int ch) {
        if (context.multiByte) {
            word[wordLength] = '\0';
        } else {
            context.CopyToken(word, sizeof(word));
        }
        if (keywords.Contains(word))
            return JsonKeyword;
        if (ch == ':')
            return JsonProperty;
        if (ch > 0x20)
            return JsonWord;
        return FollowedByColon(context.currentPosition + context.width) ? JsonProperty : JsonWord;
    }

    // A string character at a line start: one after a backslash that
    // continues the string is taken, otherwise the line end ended the string.
    Step StringCharacter(int ch) {
        if (context.atLineStart) {
            if (continued) {
                continued = false;
                return Step::Done;
            }
            return EndToken(context.state, ch);
        }
        return StringText(ch);
    }

    // A string character within its line and the plain text after it; the
    // closing quote ends the string and what follows is classified.
    Step StringText(int ch) {
        const int state = context.state;
        const int quote = state == JsonString ? '"' : '\'';
        for (;;) {
            if (ch == '\\')
                return Backslash(state);
            if (ch == quote)
                return CloseString(state);
            const Moved moved =
                quote == '"' ? SkipRun(IsPlainJsonStringChar<'"'>) : SkipRun(IsPlainJsonStringChar<'\''>);
            if (moved != Moved::On)
                return HandBack(moved);
            ch = context.currentChar;
        }
    }

    // At the closing quote: a string followed by ':' is a property name.
    Step CloseString(int state) {
        const int style = FollowedByColon(context.currentPosition + 1) ? JsonProperty : state;
        context.ChangeState(style);
        if (const Moved moved = MoveOn(); moved != Moved::On) {
            resumeState = JsonDefault;
            return HandBack(moved);
        }
        context.SetState(JsonDefault);
        return Classify(context.currentChar);
    }

    // A backslash in a string: before a line end it continues the string on
    // the next line, otherwise it starts an escape sequence (\uXXXX, \xXX or
    // a backslash and one character). The character after the sequence is
    // handled in the string at once.
    Step Backslash(int state) {
        const int next = context.nextChar;
        if (IsLineEndChar(next)) {
            // The backslash and one line-end character are taken.
            PassWithTail();
            continued = true;
            return context.More() ? Step::Done : Step::Skipped;
        }
        context.SetState(JsonEscapeSequence);
        int count = 2;
        if (next == 'u' || next == 'x') {
            const int limit = next == 'u' ? 4 : 2;
            const Position digits = context.currentPosition + 2;
            for (int i = 0; i < limit && IsHexDigit(accessor.CharAt(digits + i)); i++)
                count++;
        }
        for (int i = 0; i < count && context.currentPosition < rangeEnd; i++)
            PassWithTail();
        context.SetState(state);
        return context.More() ? Step::Again : Step::Skipped;
    }

    // The current line's fold word, the level reached becoming the next
    // line's.
    void WriteFoldLevel() {
        const int next = LimitFoldLevel(level);
        level = next;
        document.SetFoldLevelOfLine(context.currentLine,
                                    levelCurrent | next << 16 | (next > levelCurrent ? FoldLevelHeaderFlag : 0));
        levelCurrent = next;
    }

    // When a call starts inside a string: whether the previous line ended in
    // a backslash that continues the string. It did when that backslash got
    // the string's style (an escaping backslash gets its own) and is neither a
    // double-byte trail byte nor the first character of a continuation line,
    // which is taken without a test.
    bool PreviousLineContinues(Line line) const {
        const Position p = document.EndOfLine(line - 1) - 1;
        if (p <= 0 || accessor.CharAt(p) != '\\' || accessor.StyleAt(p) != context.state)
            return false;
        if (p == document.StartOfLine(line - 1)) {
            const int before = accessor.StyleAt(p - 1);
            if (before == JsonString || before == JsonSingleQuotedString)
                return false;
        }
        return CharacterReader(accessor).Holding(p) == '\\';
    }

    LexerDocument &document;
    const KeywordSet &keywords;
    const bool folding;
    const Position rangeEnd;
    int level = FoldLevelBase;
    int levelCurrent = FoldLevelBase;
    bool continued = false;
    char word[WordBufferSize] = {};
    int wordLength = 0;
};

} // namespace

void LexJson(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    JsonColouriser colouriser(start, length, initialStyle, keywordLists[0], accessor);
    colouriser.Run();
    colouriser.Finish();
}

extern const LexerRecord LexerRecordJson{120, LexJson, nullptr, nullptr, "json"};

} // namespace Tessera::Internal
