// The Perl colouriser's scanner, shared by its two source files: the main
// loop with the restart, numbers, words, variables, operators, the choice
// between a pattern and an operator, prototypes, POD and the data section
// (LexPerl.cpp), and quoted text, interpolation, here-documents and formats
// (LexPerlQuoting.cpp). Lives for one call; only styles and the POD lines'
// states survive it.
#pragma once

#include "lexers/framework/StateScanner.h"
#include "lexers/framework/catalogue/LexerRecord.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/scripting/LexPerl.h"

namespace Tessera::Internal {

// The quoted construct being scanned: closing delimiters still to come, the
// nesting count of the current half and its delimiters (0 while not chosen).
struct PerlQuote {
    int remaining = 1; // closing delimiters still to come
    int count = 0;
    int opening = 0;
    int closing = 0;

    // A quote-like word: the construct's state chooses the delimiter.
    void Start(int halves) noexcept {
        remaining = halves;
        count = 0;
        opening = 0;
        closing = 0;
    }
    void Open(int ch) noexcept {
        opening = ch;
        closing = ch == '(' ? ')' : ch == '[' ? ']' : ch == '{' ? '}' : ch == '<' ? '>' : ch;
        count++;
    }
};

// The here-document or format whose body follows the current line.
struct PerlHereDoc {
    // Longest delimiter accepted; the buffer keeps room for the NUL.
    static constexpr int MaxDelimiter = 62;

    int state = 0; // 0 none, 1 delimiter read or line being scanned, 2 body, 3 format body pending
    int quote = 0;
    bool quoted = false;
    bool indent = false;
    int length = 0;
    char delimiter[MaxDelimiter + 2] = {};
};

// Characters of Perl words: letters, digits, '_' and every character above
// 0x7F.
constexpr bool IsPerlWordChar(int ch) noexcept {
    return IsIdentifierOrHighChar(ch);
}

constexpr bool IsPerlWordStart(int ch) noexcept {
    return IsIdentifierStartOrHighChar(ch);
}

// A space or one of 0x09-0x0D.
constexpr bool IsPerlBlank(int ch) noexcept {
    return ch == ' ' || (ch >= 0x09 && ch <= 0x0D);
}

class PerlColouriser : public StateScanner<PerlColouriser> {
public:
    PerlColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                   TextAccessor &accessor);

    Step Dispatch();
    void StartLine() noexcept {}
    void EndLine();
    // The end step: a range that ends inside a body asks for the rest of the
    // document to be coloured again.
    void Finish();

private:
    // Main loop (LexPerl.cpp).
    void HandleState();
    void DefaultDispatch();
    void OperatorEnd();
    void NumberStart();
    void NumberStep();
    void WordStart();
    void KeywordStep();
    void VariableStep();
    void DollarStart();
    void ArrayStart();
    void FileTest();
    void PatternDecision();
    bool PatternExpected(bool hereDocCandidate, bool blankBefore);
    void PrototypeStep();
    void PodStep();
    void StyleAsOperator(int extra);

    // Quoted text, here-documents and formats (LexPerlQuoting.cpp).
    enum class SegmentEnd {
        Blank,
        Escape,
        Closing,
        Limit
    };
    SegmentEnd MeasureSegment(Position &end, bool pattern, bool substitution);
    void InterpolateSegment(Position end, bool pattern);
    // Passes [current, end): interpolating or as plain text.
    void PassSegment(Position end, bool interpolate, bool pattern);
    // The modifier letters after the last delimiter and the choice of the
    // opening delimiter; true when the character was taken by them.
    bool QuoteHead(bool withModifiers);
    Position VariableLength(Position n, bool pattern) const;
    void MoveTo(Position position);
    void StringStep();
    void PatternStep();
    void SubstitutionStep();
    void HereDocStart();
    void HereDelimiterStep();
    void HereBodyTransition();
    void HereBodyStep();
    void FormatNameStep();
    void FormatBodyStep();
    Position LineLastPosition() const noexcept;
    bool Interpolates() const noexcept;

    const KeywordLists &lists;
    const Position documentLength;
    // The limit of every forward measurement: the range's end.
    const Position scanLimit;
    int backFlag = 0; // 0 none, 1 after an operator, 2 after a keyword
    Position backPosition = 0;
    int numberKind = 5;
    int dotCount = 0;
    PerlQuote quote;
    PerlHereDoc hereDoc;
    Line podLine = -1; // the line whose state the POD rules wrote
};

// Number kinds.
enum PerlNumberKind : int {
    PerlNumberBinary = 1,
    PerlNumberOctal = 2,
    PerlNumberExponent = 3,
    PerlNumberHex = 4,
    PerlNumberDecimal = 5,
    PerlNumberVersion = 6,
    PerlNumberVString = 7,
    PerlNumberBad = 8,
};

} // namespace Tessera::Internal
