// The JSON colouriser: one pass over the range driven by a table of the 256
// byte values, with the fold levels of the brackets and block comments it
// meets written as each line ends.
#include "lexers/markup/LexJson.h"

#include <algorithm>
#include <array>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/CharacterReader.h"
#include "lexers/framework/ScanningHelpers.h"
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

// One colourise call: the running state, fold level and line bookkeeping.
class JsonColouriser {
public:
    JsonColouriser(Position start, Position length, int initialStyle, const KeywordSet &keywords_,
                   TextAccessor &accessor_)
        : accessor(accessor_), document(accessor_.Document()), keywords(keywords_),
          folding((accessor_.PropertyNumber("fold", 4, 0) & 1) != 0),
          doubleByte(accessor_.EncodingKind() == EncodingDoubleByte), position(start), rangeEnd(start + length),
          state(initialStyle) {
        accessor.StartStylingAt(start);
        line = document.LineOfPosition(start);
        if (line > 0) {
            level = CarriedFoldLevel(document.FoldLevelOfLine(line - 1));
            if (state == JsonString || state == JsonSingleQuotedString)
                continued = PreviousLineContinues();
        }
        levelCurrent = level;
        nextLineStart = document.StartOfLine(line + 1);
    }

    void Run() {
        while (position < rangeEnd) {
            const int ch = accessor.CharAt(position);
            switch (state) {
            case JsonDefault:
                Classify(ch);
                break;
            case JsonLineComment:
                if (atLineStart) {
                    EndToken(JsonLineComment, ch);
                }
                break;
            case JsonBlockComment:
                if (ch == '*' && accessor.CharAt(position + 1) == '/') {
                    accessor.StyleUpTo(std::min(position + 2, rangeEnd), JsonBlockComment);
                    level--;
                    position++; // the '/' is taken by the advance; what follows it is classified
                    state = JsonDefault;
                }
                break;
            case JsonOperator:
                EndToken(JsonOperator, ch);
                break;
            case JsonNumber:
                if ((CharacterTable[static_cast<unsigned char>(ch)] & ContinuesNumber) == 0)
                    EndToken(JsonNumber, ch);
                break;
            case JsonWord:
                if (CharacterTable[static_cast<unsigned char>(ch)] & ContinuesWord) {
                    if (wordLength < WordBufferSize - 1)
                        word[wordLength++] = static_cast<char>(ch);
                } else {
                    EndToken(WordStyle(ch), ch);
                }
                break;
            case JsonString:
            case JsonSingleQuotedString:
                if (!StringCharacter(ch))
                    return Complete();
                SkipPlainStringText();
                break;
            default:
                // Styles 8 and above are never states: the range keeps the style.
                break;
            }
            Advance(ch);
        }
        Complete();
    }

private:
    // Styles the pending run of the ended token, then classifies the
    // character that ended it.
    void EndToken(int style, int ch) {
        accessor.StyleUpTo(position, style);
        state = JsonDefault;
        Classify(ch);
    }

    void Classify(int ch) {
        const unsigned entry = CharacterTable[static_cast<unsigned char>(ch)];
        const unsigned action = entry & ActionMask;
        if (action == ActionBlank) {
            state = JsonDefault;
            return;
        }
        accessor.StyleUpTo(position, JsonDefault);
        state = static_cast<int>(entry >> OpenedStateShift);
        switch (action) {
        case ActionRaise:
            level++;
            break;
        case ActionLower:
            level--;
            break;
        case ActionWord:
            word[0] = static_cast<char>(ch);
            wordLength = 1;
            break;
        case ActionNumberCheck: {
            const int next = accessor.CharAt(position + 1);
            if (next >= '0' && next <= '9')
                state = JsonNumber;
            break;
        }
        case ActionCommentCheck: {
            const int next = accessor.CharAt(position + 1);
            if (next == '/') {
                state = JsonLineComment;
            } else if (next == '*') {
                level++;
                state = JsonBlockComment;
                position++; // "/*" belongs to the comment: the advance passes the '*'
            }
            break;
        }
        default:
            break;
        }
    }

    // Whether the character ending at position is followed, past blanks and
    // control characters on any number of lines, by ':'.
    bool FollowedByColon(Position after) {
        Position p = after;
        int ch = accessor.CharAt(p);
        while (IsBlankOrControl(ch))
            ch = accessor.CharAt(++p);
        lookedTo = std::max(lookedTo, p);
        return ch == ':';
    }

    // The style of the word that ends on ch at position.
    int WordStyle(int ch) {
        word[wordLength] = '\0';
        if (keywords.Contains(word))
            return JsonKeyword;
        if (ch == ':')
            return JsonProperty;
        if (ch > 0x20)
            return JsonWord;
        return FollowedByColon(position + 1) ? JsonProperty : JsonWord;
    }

    // Handles one character of a string; false when the call has ended.
    bool StringCharacter(int ch) {
        if (atLineStart) {
            if (continued) {
                continued = false;
                return true;
            }
            EndToken(state, ch);
            return true;
        }
        const int quote = state == JsonString ? '"' : '\'';
        for (;;) {
            if (ch == '\\') {
                const int next = accessor.CharAt(position + 1);
                if (IsLineEndChar(next)) {
                    if (position + 1 >= rangeEnd)
                        return false;
                    position++; // the backslash and one line-end character are taken
                    continued = true;
                    return true;
                }
                accessor.StyleUpTo(position, state);
                Position end = position + 2;
                if (next == 'u' || next == 'x') {
                    const Position limit = end + (next == 'u' ? 4 : 2);
                    while (end < limit && IsHexDigit(accessor.CharAt(end)))
                        end++;
                } else if (IsLeadByteAt(position + 1, next)) {
                    end++;
                }
                accessor.StyleUpTo(std::min(end, rangeEnd), JsonEscapeSequence);
                if (end >= rangeEnd)
                    return false;
                position = end;
                ch = accessor.CharAt(position);
                continue;
            }
            if (ch == quote) {
                const int style = FollowedByColon(position + 1) ? JsonProperty : state;
                accessor.StyleUpTo(position + 1, style);
                state = JsonDefault; // what follows the quote is classified in the next step
            }
            return true;
        }
    }

    // Moves to the last of the string characters that follow the current one
    // on its line and need no rule (neither quote, backslash nor line end),
    // so that the advance passes them all. Double-byte text goes character
    // by character.
    void SkipPlainStringText() {
        if (doubleByte || (state != JsonString && state != JsonSingleQuotedString))
            return;
        const int quote = state == JsonString ? '"' : '\'';
        const Position limit = std::min(rangeEnd, nextLineStart);
        Position p = position + 1;
        while (p < limit) {
            const int ch = accessor.CharAt(p);
            if (ch == quote || ch == '\\' || IsLineEndChar(ch))
                break;
            p++;
        }
        position = p - 1;
    }

    // Whether the byte at position leads a double-byte character whose trail
    // byte follows on the same line.
    bool IsLeadByteAt(Position at, int ch) const {
        return doubleByte && ch >= 0x80 && document.IsLeadByte(static_cast<unsigned char>(ch)) &&
               !IsLineEndChar(accessor.CharAt(at + 1)) && at + 1 < accessor.Length();
    }

    // Moves past the character just handled, finishing its line when it was
    // the last one.
    void Advance(int ch) {
        if (IsLeadByteAt(position, ch))
            position++;
        position++;
        atLineStart = false;
        if (position >= nextLineStart) {
            if (folding)
                WriteFoldLevel();
            // A line whose token looked past its end is restyled with the
            // text there; so is one that ends inside a string, which a ':'
            // after its close on a later line makes a property name.
            document.SetLineReadsAhead(line, lookedTo >= nextLineStart || state == JsonString);
            line++;
            nextLineStart = document.StartOfLine(line + 1);
            atLineStart = true;
        }
    }

    // Styles the rest of the range. At the end of the document a word,
    // number or operator ends there, with the rules of any other token end,
    // so that its style does not change when text is typed after it.
    void Complete() {
        int style = state;
        if (state == JsonWord && rangeEnd >= accessor.Length())
            style = WordStyle(0);
        accessor.StyleUpTo(rangeEnd, style);
        if (folding && rangeEnd >= accessor.Length()) {
            // The last line, when it has no line end, is finished here too.
            if (document.StartOfLine(line) < rangeEnd && line == document.LineOfPosition(rangeEnd))
                WriteFoldLevel();
            ResetEmptyLastLineFold(accessor, rangeEnd);
        }
    }

    // The current line's fold word, the level reached becoming the next
    // line's.
    void WriteFoldLevel() {
        const int next = std::max(level, FoldLevelBase);
        level = next;
        document.SetFoldLevelOfLine(line, levelCurrent | next << 16 | (next > levelCurrent ? FoldLevelHeaderFlag : 0));
        levelCurrent = next;
    }

    // When a call starts inside a string: whether the previous line ended in
    // a backslash that continues the string. It did when that backslash got
    // the string's style (an escaping backslash gets its own) and is neither a
    // double-byte trail byte nor the first character of a continuation line,
    // which is taken without a test.
    bool PreviousLineContinues() const {
        const Position p = document.EndOfLine(line - 1) - 1;
        if (p <= 0 || accessor.CharAt(p) != '\\' || accessor.StyleAt(p) != state)
            return false;
        if (p == document.StartOfLine(line - 1)) {
            const int before = accessor.StyleAt(p - 1);
            if (before == JsonString || before == JsonSingleQuotedString)
                return false;
        }
        return CharacterReader(accessor).Holding(p) == '\\';
    }

    TextAccessor &accessor;
    LexerDocument &document;
    const KeywordSet &keywords;
    const bool folding;
    Position lookedTo = 0; // the furthest byte a look past a line end read
    const bool doubleByte;
    Position position;
    const Position rangeEnd;
    Position nextLineStart = 0;
    Line line = 0;
    int state;
    int level = FoldLevelBase;
    int levelCurrent = FoldLevelBase;
    bool atLineStart = true;
    bool continued = false;
    char word[WordBufferSize] = {};
    int wordLength = 0;
};

} // namespace

void LexJson(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    JsonColouriser(start, length, initialStyle, keywordLists[0], accessor).Run();
}

extern const LexerRecord LexerRecordJson{120, LexJson, nullptr, nullptr, "json"};

} // namespace Tessera::Internal
