// The shell-script colouriser's scanner, shared by its two source files: the
// step of the shared scanning loop with command positions, words, numbers, operators and comments
// (LexBash.cpp), and quoting, "$" expansions, escapes and here-documents
// (LexBashQuoting.cpp). Lives for one call; only line states survive it.
#pragma once

#include <cstdint>

#include "lexers/framework/CharacterReader.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/shell/shells/LexBash.h"

namespace Tessera::Internal {

// Characters that a state only passes over; a run of them is passed in one
// tight loop. Bytes from 0x80 end a run in double-byte text, where they may
// lead a pair.
enum BashRunKind : unsigned char {
    BashRunKeyword = 1,
    BashRunWord = 2,
    BashRunArithmeticWord = 4,
    BashRunLine = 8,    // a comment or a plain here-document body: up to the line end
    BashRunQuoted = 16, // text of strings, expansions and backticks
    BashRunBlank = 32,
    BashRunSingleQuoted = 64,
};

struct BashRunTable {
    unsigned char kinds[256];
    constexpr BashRunTable() : kinds() {
        for (int ch = 1; ch < 256; ch++) {
            unsigned char kind = 0;
            if (IsAsciiIdentifierChar(ch))
                kind |= BashRunKeyword | BashRunWord | BashRunArithmeticWord;
            if (ch == '-')
                kind |= BashRunKeyword;
            if (ch == '-' || ch == '.' || ch == '+')
                kind |= BashRunWord;
            if (ch != '\r' && ch != '\n') {
                kind |= BashRunLine;
                if (!IsCharOneOf(ch, "\\\"'`${}()[]"))
                    kind |= BashRunQuoted;
                if (ch != '\'')
                    kind |= BashRunSingleQuoted;
            }
            if (IsSpaceOrTab(ch))
                kind |= BashRunBlank;
            kinds[ch] = kind;
        }
    }
};

inline constexpr BashRunTable BashRuns;

// What an open quoting construct is.
enum BashQuoteKind : std::uint8_t {
    BashQuoteNone = 0,
    BashQuoteDollarSingle = 1, // $'...'
    BashQuoteDouble = 2,       // "..."
    BashQuoteDollarDouble = 3, // $"..."
    BashQuoteHereBody = 4,
    BashQuoteBackticks = 5,
    BashQuoteParameter = 6,  // ${...}
    BashQuoteCommand = 7,    // $(...)
    BashQuoteArithmetic = 8, // $((...)) and $[...]
};

// One level of nesting: its opening and closing characters (-1 for a
// here-document body), how often the opener is open, and what to restore.
struct BashQuoteEntry {
    int count = 0;
    int open = 0; // 0 when there is no entry
    int close = 0;
    std::uint8_t kind = BashQuoteNone;
    std::uint8_t returnStyle = 0;
    std::uint8_t savedCommandState = 0;
};

// The nesting of quoting constructs: the current entry and up to seven saved
// ones; deeper openings change the style but are not recorded.
struct BashQuoteStack {
    static constexpr int MaxSaved = 7;

    int depth = 0;
    int savedStyle = 0; // the style after a simple variable or single-quoted string
    int backtickDepth = 0;
    BashQuoteEntry current;
    BashQuoteEntry saved[MaxSaved];

    bool Open() const noexcept { return current.open != 0; }
    // False when the stack is full and nothing was recorded.
    bool Push(BashQuoteKind kind, int open, int close, int returnStyle, int commandState) noexcept {
        if (current.open != 0) {
            if (depth >= MaxSaved)
                return false;
            saved[depth++] = current;
        }
        current = {.count = 1,
                   .open = open,
                   .close = close,
                   .kind = kind,
                   .returnStyle = static_cast<std::uint8_t>(returnStyle),
                   .savedCommandState = static_cast<std::uint8_t>(commandState)};
        return true;
    }
    void Pop() noexcept {
        if (depth > 0) {
            current = saved[--depth];
        } else {
            current = {};
            savedStyle = 0;
            backtickDepth = 0;
        }
    }
};

// A here-document from its "<<" to the end of its body.
struct BashHereDoc {
    static constexpr int MaxDelimiter = 62;

    int state = 0; // 0 after "<<", 1 delimiter read or being read, 2 line end handled
    bool quoted = false;
    bool escaped = false;
    bool indent = false;
    int quoteChar = 0;
    int backslashCount = 0;
    int length = 0;
    char delimiter[MaxDelimiter + 2] = {};
};

class BashColouriser : public StateScanner<BashColouriser> {
public:
    BashColouriser(Position start, Position length, TextAccessor &accessor_, const KeywordLists &keywordLists,
                   int dialect);
    // Colours the range, then asks for a body cut off by its end to be
    // coloured again.
    void Colour();
    // Inlined into the loop, as the step of the loop it replaced was.
    [[gnu::always_inline]] inline Step Dispatch();
    // Line states are written at line starts: nothing to do at a line end.
    void EndLine() noexcept {}
    // No rule reads past a line end, nor the loop's count of characters.
    static constexpr bool MarksLookAhead = false;
    static constexpr bool CountsCharacters = false;

private:
    // What the step does after a handler: run the here-document and
    // default-dispatch steps on the current character, or start the next step
    // at once at the character the handler stopped on.
    enum class Flow {
        Normal,
        Restart
    };

    // A step begins afresh at the character a handler stopped on, unless
    // that is the range's end.
    Step Restart() const noexcept { return context.More() ? Step::Again : Step::Skipped; }
    void LineStart();
    void SkipRun(unsigned char kind);
    Flow HandleStyle();
    Flow DefaultCharacter();
    Flow Operator();
    Flow WordEnd();
    Flow NumberStep();
    void StartNumber();
    bool GlobQualifier();
    bool M4BracketIsQuote();
    bool OperatorClose();
    bool SubstitutionOperator(int ch);

    // Quoting (LexBashQuoting.cpp).
    void OpenExpansion();
    void SkipEscape();
    Flow Variable();
    Flow SingleQuoted();
    Flow InQuote();
    Flow CloseEntry();
    void OpenBackticks(int returnStyle);
    void OpenDoubleQuote(int returnStyle);
    void StartHereDoc();
    Flow HereDelimiter();
    Flow ReadDelimiter();
    void AppendDelimiter(bool resetBackslashes);
    void HereLineEnd();
    Flow HereBody();
    bool HereBodyPlain() const noexcept { return hereDoc.quoted || hereDoc.escaped; }

    bool IsM4() const noexcept { return dialect == BashDialectM4; }

    const KeywordLists &lists;
    CharacterReader chars;
    const int dialect;
    const Position documentLength;

    int commandState = BashCmdStart;
    int resumeCommandState = BashCmdArgument;
    int stateAtStart = BashDefault;
    int numberBase = 10;
    Position variableFirst = -1; // the first character after a variable's "$"
    bool lineContinued = false;
    Line lineStateWritten = -1;
    BashQuoteStack quotes;
    BashHereDoc hereDoc;
};

} // namespace Tessera::Internal
