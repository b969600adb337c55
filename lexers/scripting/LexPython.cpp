// The Python colouriser: keywords and the scheme's name lists, numbers,
// decorators, comments with task markers, string prefixes, f-strings with
// nested replacement fields, escapes, "%" directives, brace and "$"
// placeholders, doc tags in triple-quoted strings and dictionary keys. Each
// line's state word carries its indentation and flags for the indentation
// folder, and the backslash and open-field bits a later call resumes from.
#include "lexers/scripting/LexPython.h"

#include <cstring>
#include <initializer_list>
#include <vector>

#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/CharacterReader.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/folding/FoldByLineStateIndent.h"
#include "lexers/framework/keywords/KeywordListFilter.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/framework/keywords/WordMatch.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

namespace {

// Longest identifier compared in full, plus the NUL.
constexpr std::size_t PythonWordBuffer = 32;
// The indentation is a signed 16-bit field of the line state.
constexpr int PythonMaxIndentation = 0x7FFF;

// One open replacement field of an f-string (or an f-string opened inside a
// field): the string style to return to, the open braces of its fields and the
// brackets open in the current field's expression.
struct PythonFieldFrame {
    int stringStyle;
    int braceDepth;
    int bracketDepth;
};

constexpr bool IsPythonString(int style) noexcept {
    return style >= PythonString && style <= PythonStringLast;
}

constexpr bool IsQuote(int ch) noexcept {
    return ch == '\'' || ch == '"';
}

// How the default state treats a character.
enum class PythonCharClass : unsigned char {
    Other,
    Hash,
    Quote,
    Digit,
    Prefix,
    Word,
    Dot,
    At,
    Operator
};

constexpr PythonCharClass PythonCharClassOfByte(int ch) noexcept {
    if (ch == '#')
        return PythonCharClass::Hash;
    if (IsQuote(ch))
        return PythonCharClass::Quote;
    if (IsAsciiDigit(ch))
        return PythonCharClass::Digit;
    if (IsCharOneOf(ch, "bBfFrRtTuU"))
        return PythonCharClass::Prefix;
    if (IsIdentifierStartOrHighChar(ch))
        return PythonCharClass::Word;
    if (ch == '.')
        return PythonCharClass::Dot;
    if (ch == '@')
        return PythonCharClass::At;
    if (ch >= '!' && ch <= '~' && ch != '\\')
        return PythonCharClass::Operator;
    return PythonCharClass::Other;
}

struct PythonCharClassTable {
    PythonCharClass classes[256];
    constexpr PythonCharClassTable() : classes() {
        for (int ch = 0; ch < 256; ch++)
            classes[ch] = PythonCharClassOfByte(ch);
    }
};

constexpr PythonCharClassTable PythonCharClasses;

inline PythonCharClass PythonCharClassOf(int ch) noexcept {
    return ch < 256 ? PythonCharClasses.classes[ch] : PythonCharClass::Word;
}

// Characters that the string, identifier and comment states only count: a run
// of them is passed over in one tight loop. Decoded double-byte characters
// (above 0xFF) end a run.
enum PythonRunKind : unsigned char {
    PythonRunString = 1,
    PythonRunWord = 2,
    PythonRunComment = 4,
    PythonRunBlank = 8
};

struct PythonRunTable {
    unsigned char kinds[256];
    constexpr PythonRunTable() : kinds() {
        for (int ch = 1; ch < 256; ch++) {
            unsigned char kind = 0;
            if (!IsLineEndChar(ch)) {
                kind |= PythonRunComment;
                if (!IsQuote(ch) && !IsCharOneOf(ch, "\\{}!:@%$"))
                    kind |= PythonRunString;
            }
            if (IsIdentifierOrHighChar(ch))
                kind |= PythonRunWord;
            if (IsSpaceOrTab(ch))
                kind |= PythonRunBlank;
            kinds[ch] = kind;
        }
    }
};

constexpr PythonRunTable PythonRuns;

// Length from the "!" or ":" at the position to the end of a conversion and
// format spec; 0 when there is none.
Position PythonFormatSpecLength(const CharacterReader &chars, Position start) {
    Position p = start;
    if (chars.At(p) == '!') {
        if (!IsCharOneOf(chars.At(p + 1), "rsa"))
            return 0;
        p += 2;
        if (chars.At(p) != ':')
            return 2;
    }
    Position q = p + 1;
    int ch = chars.At(q);
    if (ch == '%') {
        if (IsCharOneOf(chars.At(q + 1), "abcdfjmpuwxyzABGHIMSUVWXYZ"))
            return q + 2 - start;
    } else if (IsLineEndChar(ch) || ch == '{' || ch == '}') {
        return q - start;
    }
    int fillWidth = 1;
    chars.At(q, fillWidth);
    if (IsCharOneOf(chars.At(q + fillWidth), "<=>^"))
        q += fillWidth + 1;
    else if (IsCharOneOf(chars.At(q), "<=>^"))
        q++;
    if (IsCharOneOf(chars.At(q), " +-"))
        q++;
    if (chars.At(q) == 'z')
        q++;
    if (chars.At(q) == '#')
        q++;
    while (IsAsciiDigit(chars.At(q)))
        q++;
    if (IsCharOneOf(chars.At(q), "_,"))
        q++;
    if (chars.At(q) == '.') {
        q++;
        while (IsAsciiDigit(chars.At(q)))
            q++;
        if (IsCharOneOf(chars.At(q), "_,"))
            q++;
    }
    if (IsCharOneOf(chars.At(q), "bcdefgnosxXEFG%"))
        q++;
    return q - start;
}

// Length of the "%" directive at the position, 0 when there is none; keyLength
// covers "%" through the ")" of a mapping key, or "%prog" and "%default".
Position PythonPercentFormatLength(const CharacterReader &chars, Position start, int previous, bool inUrl,
                                   Position &keyLength) {
    keyLength = 0;
    const int next = chars.At(start + 1);
    if (next == '%')
        return 2;
    if (inUrl && IsHexDigit(next))
        return 0;
    if (next == '\t' || (next == ' ' && IsAsciiDigit(previous)))
        return 0;
    if (IsCharOneOf(next, "ABabcdfjmMHIpuwxyzGSUVWXYZ")) {
        for (const char *name : {"prog", "default"}) {
            const Position nameLength = static_cast<Position>(std::strlen(name));
            Position i = 0;
            while (i < nameLength && chars.At(start + 1 + i) == static_cast<unsigned char>(name[i]))
                i++;
            if (i == nameLength) {
                keyLength = nameLength + 1;
                return keyLength;
            }
        }
        return 2;
    }
    if (next == ':')
        return chars.At(start + 2) == 'z' ? 3 : 0;
    Position q = start + 1;
    Position key = 0;
    if (chars.At(q) == '(') {
        q++;
        for (;;) {
            int width = 1;
            const int ch = chars.At(q, width);
            if (ch < 0x20 || ch == 0x7F || ch == ')' || IsCharOneOf(ch, "\"'$%({}\\"))
                break;
            q += width;
        }
        if (chars.At(q) != ')')
            return 0;
        q++;
        key = q - start;
    }
    while (IsCharOneOf(chars.At(q), " #+-0"))
        q++;
    if (chars.At(q) == '*')
        q++;
    else
        while (IsAsciiDigit(chars.At(q)))
            q++;
    if (chars.At(q) == '.') {
        q++;
        if (chars.At(q) == '*')
            q++;
        else
            while (IsAsciiDigit(chars.At(q)))
                q++;
    }
    if (IsCharOneOf(chars.At(q), "hlL"))
        q++;
    if (!IsCharOneOf(chars.At(q), "abcdefgiorsuxXEFG"))
        return 0;
    keyLength = key;
    return q + 1 - start;
}

class PythonColouriser {
public:
    PythonColouriser(ScanContext &context_, const KeywordLists &keywordLists_)
        : sc(context_), lists(keywordLists_), chars(context_.accessor), atDocumentEnd(context_.accessor.Length()) {}

    void Resume(Position start);
    void Run();

private:
    enum class Next {
        Step,
        Reexamine
    };

    Next Default();
    Next Operator();
    Next Identifier();
    Next Number();
    Next Decorator();
    Next Comment();
    Next InString();
    Next StartPrefixedString();
    Next CloseString(int quotes);
    Next OpenField();
    Next Placeholder();
    Next DocTag();
    Next Escape();
    bool SoftKeywordApplies(const char *word) const;
    // Counts a character of the line: blanks before the first other character
    // as indentation, the others as non-blank (and, when significant, as the
    // last significant character).
    void Count(int ch, bool significant) {
        if (nonBlank == 0 && IsSpaceOrTab(ch)) {
            indentation = ch == ' ' ? indentation + 1 : (indentation / 4 + 1) * 4;
            if (indentation > PythonMaxIndentation)
                indentation = PythonMaxIndentation;
        } else if (!IsAsciiWhitespace(ch)) {
            nonBlank++;
            if (significant)
                lastSignificant = ch;
        }
    }
    void BottomStep();
    void LineEnd();
    void SkipRun(unsigned char kind);

    // Moves forward until the current character starts at the position.
    void MoveTo(Position position) {
        while (sc.currentPosition < position && sc.More())
            sc.Advance();
    }
    // Styles consecutive runs from the current character, each (style, end),
    // and makes the last run's last character the current one; the bottom step
    // then moves past it and the string resumes in its own style.
    struct StyleRun {
        int style;
        Position end;
    };
    Next StringRuns(std::initializer_list<StyleRun> runs) {
        const int stringStyle = sc.state;
        std::size_t index = 0;
        for (const StyleRun &run : runs) {
            sc.SetState(run.style);
            if (++index < runs.size()) {
                while (sc.currentPosition < run.end && sc.More())
                    sc.Advance();
            } else {
                while (sc.currentPosition + sc.width < run.end && sc.More())
                    sc.Advance();
            }
        }
        afterStep = stringStyle;
        return Next::Step;
    }
    Next StringRun(int style, Position end) { return StringRuns({{style, end}}); }
    Position NextCharacterPosition() const noexcept { return sc.currentPosition + sc.width; }
    int CharAfterNext() const { return chars.At(sc.currentPosition + sc.width + sc.nextWidth); }

    ScanContext &sc;
    const KeywordLists &lists;
    CharacterReader chars;
    const Position atDocumentEnd;

    std::vector<PythonFieldFrame> fields;
    int fieldMode = 0; // 0 string text, 1 conversion or spec, 2 back at a field's "}"
    bool inUrl = false;
    int afterStep = -1; // the state set after the bottom step moves on

    int nonBlank = 0;
    int indentation = 0;
    int lineFlags = 0;
    int commentStart = 0;
    int nextIdentifierKind = 0;
    int previousIndentation = 0;
    bool previousBackslash = false;
    bool earlierBackslash = false;
    int lastSignificant = 0;
    int beforePrevious = 0;
    int charBeforeString = 0;
    Line stringLine = -1;
};

void PythonColouriser::Resume(Position start) {
    LexerDocument &document = sc.accessor.Document();
    if (sc.currentLine > 0) {
        const int previousState = document.LineStateOfLine(sc.currentLine - 1);
        previousIndentation = static_cast<short>(static_cast<unsigned>(previousState) >> 16);
        previousBackslash = (previousState & PythonLineBackslash) != 0;
        earlierBackslash = (document.LineStateOfLine(sc.currentLine - 2) & PythonLineBackslash) != 0;
    }
    // The last visible character styled above the default styles, as the
    // bottom step would have recorded it on a pass from the document start.
    for (Position p = start - 1; p >= 0; p--) {
        const int byte = sc.accessor.CharAt(p);
        if (IsAsciiWhitespace(byte) || sc.accessor.StyleAt(p) <= PythonTaskMarker)
            continue;
        lastSignificant = chars.Holding(p);
        break;
    }
}

void PythonColouriser::Run() {
    while (sc.More()) {
        Next next = Next::Step;
        const int state = sc.state;
        if (state == PythonDefault)
            next = Default();
        else if (state == PythonIdentifier)
            next = Identifier();
        else if (IsPythonString(state))
            next = InString();
        else if (state == PythonComment)
            next = Comment();
        else if (state == PythonNumber)
            next = Number();
        else if (state == PythonDecorator)
            next = Decorator();
        if (next == Next::Step)
            BottomStep();
    }
    sc.Complete();
}

void PythonColouriser::BottomStep() {
    if (sc.currentPosition < atDocumentEnd)
        Count(sc.currentChar, sc.state > PythonTaskMarker);
    if (sc.atLineEnd)
        LineEnd();
    beforePrevious = sc.previousChar;
    sc.Advance();
    if (afterStep >= 0) {
        sc.SetState(afterStep);
        afterStep = -1;
    }
}

// Passes over the run of bytes of the kind that starts at the current
// character, counting them as the bottom step would, and stops on the run's
// last byte (which the bottom step then counts and passes).
void PythonColouriser::SkipRun(unsigned char kind) {
    // Reads bytes, so in a double-byte document a run ends at any byte above
    // 0x7F (which may lead a pair whose trail byte is a quote or backslash).
    const int highLimit = sc.multiByte ? 0x7F : 0xFF;
    if (sc.currentChar > highLimit)
        return;
    const TextAccessor &accessor = sc.accessor;
    const Position limit = sc.endPosition - 1;
    const bool significant = sc.state > PythonTaskMarker;
    const Position first = sc.currentPosition;
    if (first >= limit)
        return;
    // The run's last byte: the one before the first byte after the current
    // one that is not of the kind, at most the range's last.
    const Position last = accessor.SkipBytesWhile(first + 1, limit + 1, [&](int next) {
        return next <= highLimit && (PythonRuns.kinds[next] & kind) != 0;
    }) - 1;
    // The bottom step counts the run's last character and moves past it; the
    // character before it only matters before a line end, which ends a run.
    if (last > first) {
        // Only blanks before the line's first visible byte set its
        // indentation; after that a byte is only counted, in locals.
        const Position indented = accessor.SkipBytesWhile(first, last, [&](int ch) {
            if (nonBlank != 0)
                return false;
            Count(ch, significant);
            return true;
        });
        if (const VisibleBytes passed = CountVisibleBytes(accessor, indented, last); passed.count > 0) {
            nonBlank += passed.count;
            if (significant)
                lastSignificant = passed.last;
        }
        sc.JumpTo(last);
    }
}

void PythonColouriser::LineEnd() {
    int lineIndentation = indentation;
    if (previousBackslash)
        lineIndentation = previousIndentation + (earlierBackslash ? 0 : 1);
    if (lineIndentation > PythonMaxIndentation)
        lineIndentation = PythonMaxIndentation;
    int word = IndentLineState(lineIndentation, lineFlags);
    if (sc.state != PythonComment) {
        const bool crlf = sc.currentChar == '\n' && sc.previousChar == '\r';
        if (sc.previousChar == '\\' || (crlf && beforePrevious == '\\'))
            word |= PythonLineBackslash;
    }
    if (!fields.empty()) {
        word |= PythonLineInField;
        if ((fields.front().stringStyle - PythonString) & PythonStringTriple)
            word |= IndentStateContinued;
    } else if (IsPythonString(sc.state) && ((sc.state - PythonString) & PythonStringTriple)) {
        word |= IndentStateContinued;
    } else if (nonBlank == 0) {
        word |= IndentStateSkipped;
    }
    sc.accessor.Document().SetLineStateOfLine(sc.currentLine, word);
    nonBlank = 0;
    indentation = 0;
    lineFlags = 0;
    commentStart = 0;
    nextIdentifierKind = 0;
    fieldMode = 0;
    previousIndentation = lineIndentation;
    earlierBackslash = previousBackslash;
    previousBackslash = (word & PythonLineBackslash) != 0;
}

PythonColouriser::Next PythonColouriser::Default() {
    const int ch = sc.currentChar;
    switch (PythonCharClassOf(ch)) {
    case PythonCharClass::Hash:
        sc.SetState(PythonComment);
        if (nonBlank == 0)
            lineFlags = IndentStateComment;
        commentStart = nonBlank;
        return Next::Step;
    case PythonCharClass::Quote: {
        inUrl = false;
        stringLine = sc.currentLine;
        const int doubleBit = ch == '"' ? PythonStringDoubleQuote : 0;
        if (sc.nextChar == ch && CharAfterNext() == ch) {
            sc.SetState(PythonTripleQuotedString + doubleBit);
            sc.Advance(2);
        } else {
            sc.SetState(PythonString + doubleBit);
            charBeforeString = lastSignificant;
        }
        return Next::Step;
    }
    case PythonCharClass::Digit:
        sc.SetState(PythonNumber);
        return Next::Step;
    case PythonCharClass::Prefix:
        return StartPrefixedString();
    case PythonCharClass::Word:
        sc.SetState(PythonIdentifier);
        return Next::Step;
    case PythonCharClass::Dot:
        if (IsAsciiDigit(sc.nextChar)) {
            sc.SetState(PythonNumber);
            return Next::Step;
        }
        return Operator();
    case PythonCharClass::At:
        if (nonBlank == 0 && IsIdentifierStartOrHighChar(sc.nextChar)) {
            sc.SetState(PythonDecorator);
            return Next::Step;
        }
        return Operator();
    case PythonCharClass::Operator:
        return Operator();
    default:
        if (IsSpaceOrTab(ch))
            SkipRun(PythonRunBlank);
        return Next::Step;
    }
}

PythonColouriser::Next PythonColouriser::Operator() {
    const int ch = sc.currentChar;
    nextIdentifierKind = 0;
    if (fields.empty()) {
        if (nonBlank == 0 && (ch == ')' || ch == ']' || ch == '}'))
            lineFlags |= IndentStateAttached;
        sc.SetState(PythonOperator);
    } else {
        PythonFieldFrame &top = fields.back();
        if (ch == '(' || ch == '[' || ch == '{') {
            top.bracketDepth++;
        } else if (ch == ')' || ch == ']') {
            if (top.bracketDepth > 0)
                top.bracketDepth--;
        } else if (ch == '}') {
            if (top.bracketDepth > 0) {
                top.bracketDepth--;
            } else {
                fieldMode = 2;
                sc.SetState(top.stringStyle);
                return Next::Reexamine;
            }
        }
        if (top.bracketDepth == 0 &&
            (ch == ':' || (ch == '!' && sc.nextChar != '=') || (ch == '=' && !IsCharOneOf(sc.previousChar, "!<=>")))) {
            fieldMode = 1;
            sc.SetState(top.stringStyle);
            return Next::Reexamine;
        }
        sc.SetState(PythonFieldOperator);
    }
    afterStep = PythonDefault;
    return Next::Step;
}

bool PythonColouriser::SoftKeywordApplies(const char *word) const {
    Position position = sc.currentPosition;
    int c = sc.currentChar;
    if (c == ' ' || c == '\t') {
        c = sc.NextNonBlankOnLineAt(position, false);
        if (IsIdentifierStartOrHighChar(c))
            return true;
    }
    if (word[0] == 't' || word[0] == 'l')
        return false;
    int width = 1;
    chars.At(position, width);
    const int d = chars.At(position + width);
    if (IsQuote(c) || IsAsciiDigit(c))
        return true;
    if (c == '.')
        return d == '.' || d == '/' || IsAsciiDigit(d);
    if (d == '=')
        return false;
    return IsCharOneOf(c, "[(*+-{~");
}

PythonColouriser::Next PythonColouriser::Identifier() {
    if (IsIdentifierOrHighChar(sc.currentChar)) {
        SkipRun(PythonRunWord);
        return Next::Step;
    }
    char word[PythonWordBuffer];
    sc.CopyToken(word, sizeof(word));
    const Position wordLength = sc.TokenLength();
    int style = -1;
    bool softType = false;
    // Most names are in no list: one look-up rules the lists out.
    const unsigned candidates = CandidateListsOf(lists, word);
    if (InCandidateList(lists, candidates, 0, word)) {
        const bool soft = IsOneOfWords(word, {"match", "case", "type", "lazy"});
        if (!soft) {
            style = PythonKeyword;
            if (IsWord(word, "def"))
                nextIdentifierKind = PythonFunctionDefinition;
            else if (IsOneOfWords(word, {"class", "raise", "except"}))
                nextIdentifierKind = PythonClass;
        } else if (nonBlank == wordLength && SoftKeywordApplies(word)) {
            style = PythonKeyword;
        } else {
            softType = word[0] == 't';
        }
    } else {
        struct ListStyle {
            int list;
            char marker;
            int style;
        };
        static constexpr ListStyle listStyles[] = {
            {.list = 1, .marker = 0, .style = PythonType},
            {.list = 2, .marker = 0, .style = PythonBuiltinConstant},
            {.list = 3, .marker = '(', .style = PythonBuiltinFunction},
            {.list = 4, .marker = 0, .style = PythonAttribute},
            {.list = 5, .marker = '(', .style = PythonMagicMethod},
            {.list = 6, .marker = 0, .style = PythonClass},
        };
        for (const ListStyle &entry : listStyles) {
            if (!IsCandidateList(candidates, entry.list))
                continue;
            const KeywordSet &list = lists[static_cast<std::size_t>(entry.list)];
            if (entry.marker ? list.ContainsUpToMarker(word, entry.marker) : list.Contains(word)) {
                style = entry.style;
                nextIdentifierKind = 0;
                break;
            }
        }
    }
    if (style < 0) {
        if (nextIdentifierKind != 0) {
            style = nextIdentifierKind;
            nextIdentifierKind = 0;
        } else if (sc.NextNonBlankOnLine(false) == '(') {
            style = softType ? PythonBuiltinFunction : PythonFunction;
        } else {
            style = PythonIdentifier;
        }
    }
    sc.ChangeState(style);
    sc.SetState(PythonDefault);
    return Next::Reexamine;
}

PythonColouriser::Next PythonColouriser::Number() {
    const int ch = sc.currentChar;
    if (IsAsciiIdentifierChar(ch))
        return Next::Step;
    if ((ch == '+' || ch == '-') && (sc.previousChar == 'e' || sc.previousChar == 'E'))
        return Next::Step;
    if (ch == '.' && sc.nextChar != '.')
        return Next::Step;
    sc.SetState(PythonDefault);
    return Next::Reexamine;
}

PythonColouriser::Next PythonColouriser::Decorator() {
    const int ch = sc.currentChar;
    if (IsIdentifierOrHighChar(ch))
        return Next::Step;
    if (ch == '.') {
        sc.SetState(PythonOperator);
        afterStep = PythonDecorator;
        return Next::Step;
    }
    sc.SetState(PythonDefault);
    return Next::Reexamine;
}

PythonColouriser::Next PythonColouriser::Comment() {
    if (sc.atLineStart) {
        sc.SetState(PythonDefault);
        return Next::Reexamine;
    }
    // Only a run of capitals can be a task marker.
    if (IsAsciiUpper(sc.currentChar) && HighlightTaskMarker(sc, nonBlank, commentStart, PythonTaskMarker))
        return Next::Reexamine;
    // Past its first few characters a comment can hold no task marker.
    if (nonBlank > commentStart + 3 && !IsLineEndChar(sc.currentChar))
        SkipRun(PythonRunComment);
    return Next::Step;
}

PythonColouriser::Next PythonColouriser::StartPrefixedString() {
    const int c = AsciiLowerOf(sc.currentChar);
    const int n = AsciiLowerOf(sc.nextChar);
    const Position here = sc.currentPosition;
    auto baseOf = [](int letter) {
        switch (letter) {
        case 'b':
            return PythonBytes;
        case 'f':
        case 't':
            return PythonFormattedString;
        case 'r':
            return PythonRawString;
        default:
            return PythonString;
        }
    };
    int base = 0;
    Position quoteAt = 0;
    if (c == 'r' && IsCharOneOf(n, "bftu")) {
        if (!IsQuote(chars.At(here + 2))) {
            sc.SetState(PythonIdentifier);
            sc.Advance();
            return Next::Step;
        }
        base = baseOf(n) | PythonStringRaw;
        quoteAt = here + 2;
    } else if (c != 'r' && n == 'r') {
        if (!IsQuote(chars.At(here + 2))) {
            sc.SetState(PythonIdentifier);
            sc.Advance();
            return Next::Step;
        }
        base = baseOf(c) | PythonStringRaw;
        quoteAt = here + 2;
    } else if (IsQuote(sc.nextChar)) {
        base = baseOf(c);
        quoteAt = here + 1;
    } else {
        sc.SetState(PythonIdentifier);
        return Next::Step;
    }
    const int quote = chars.At(quoteAt);
    int style = base + (quote == '"' ? PythonStringDoubleQuote : 0);
    if (chars.At(quoteAt + 1) == quote && chars.At(quoteAt + 2) == quote) {
        style += PythonStringTriple;
        quoteAt += 2;
    }
    inUrl = false;
    stringLine = sc.currentLine;
    // A u-prefixed string is a plain string, so it can be a dictionary key.
    if (style == PythonString || style == PythonString + PythonStringDoubleQuote)
        charBeforeString = lastSignificant;
    if (((style - PythonString) & PythonStringFormatted) && !fields.empty())
        fields.push_back({.stringStyle = style, .braceDepth = 1, .bracketDepth = 0});
    sc.SetState(style);
    MoveTo(quoteAt);
    return Next::Step;
}

PythonColouriser::Next PythonColouriser::CloseString(int quotes) {
    const int style = sc.state;
    if (quotes > 1)
        sc.Advance(quotes - 1);
    if (!fields.empty() && fields.back().stringStyle == style)
        fields.pop_back();
    if ((style == PythonString || style == PythonString + PythonStringDoubleQuote) &&
        (charBeforeString == ',' || charBeforeString == '{') && stringLine == sc.currentLine &&
        sc.NextNonBlankOnLine(true) == ':')
        sc.ChangeState(PythonKey);
    afterStep = PythonDefault;
    return Next::Step;
}

PythonColouriser::Next PythonColouriser::OpenField() {
    if (fields.empty()) {
        fields.push_back({.stringStyle = sc.state, .braceDepth = 1, .bracketDepth = 0});
        fieldMode = 0;
    } else {
        fields.back().braceDepth++;
    }
    sc.SetState(PythonFieldOperator);
    afterStep = PythonDefault;
    return Next::Step;
}

PythonColouriser::Next PythonColouriser::Escape() {
    const bool bytes = ((sc.state - PythonString) & PythonStringBytes) != 0;
    const int n = sc.nextChar;
    int counter = 1;
    bool hex = false;
    bool octal = false;
    if (n == 'x') {
        counter = 3;
        hex = true;
    } else if (IsOctalDigit(n)) {
        counter = 3;
        octal = true;
    } else if (!bytes && n == 'u') {
        counter = 5;
        hex = true;
    } else if (!bytes && n == 'U') {
        counter = 9;
        hex = true;
    }
    Position end = NextCharacterPosition();
    if (end < atDocumentEnd) {
        end += sc.nextWidth;
        for (;;) {
            counter--;
            const int ch = chars.At(end);
            if (counter <= 0 || !((octal && IsOctalDigit(ch)) || (hex && IsHexDigit(ch))))
                break;
            end++;
        }
    }
    return StringRun(PythonEscapeSequence, end);
}

PythonColouriser::Next PythonColouriser::Placeholder() {
    Position p = NextCharacterPosition();
    for (;;) {
        int width = 1;
        const int ch = chars.At(p, width);
        if (IsIdentifierOrHighChar(ch)) {
            p += width;
        } else if (ch == '.' && IsIdentifierOrHighChar(chars.At(p + 1))) {
            p++;
        } else {
            break;
        }
    }
    if (chars.At(p) == '[') {
        Position q = p + 1;
        while (IsAsciiDigit(chars.At(q)))
            q++;
        if (q == p + 1 || chars.At(q) != ']' || !IsCharOneOf(chars.At(q + 1), "!:}"))
            return Next::Step;
        p = q + 1;
    }
    const int ch = chars.At(p);
    if (ch == '}')
        return StringRun(PythonPlaceholder, p + 1);
    if (ch == '!' || ch == ':') {
        const Position spec = PythonFormatSpecLength(chars, p);
        if (spec > 0 && chars.At(p + spec) == '}') {
            return StringRuns(
                {{PythonPlaceholder, p}, {PythonFormatSpecifier, p + spec}, {PythonPlaceholder, p + spec + 1}});
        }
    }
    return Next::Step;
}

PythonColouriser::Next PythonColouriser::DocTag() {
    Position p = NextCharacterPosition();
    while (IsAsciiLower(sc.accessor.CharAt(p)))
        p++;
    const int ch = sc.accessor.CharAt(p);
    if (ch == ' ')
        return StringRun(PythonDocCommentTag, p);
    if (ch == ':')
        return StringRun(PythonDocCommentTag, p + 1);
    return Next::Step;
}

PythonColouriser::Next PythonColouriser::InString() {
    const int style = sc.state;
    const int bits = style - PythonString;
    const bool triple = (bits & PythonStringTriple) != 0;
    const bool formatted = (bits & PythonStringFormatted) != 0;
    const bool bytes = (bits & PythonStringBytes) != 0;
    if (sc.atLineStart && !triple && !previousBackslash && fieldMode == 0) {
        sc.SetState(PythonDefault);
        return Next::Reexamine;
    }
    const int ch = sc.currentChar;
    if (inUrl && (ch <= ' ' || ch == 0x7F || IsCharOneOf(ch, "\"<>\\^`{|}")))
        inUrl = false;
    if (ch < 0x100 && (PythonRuns.kinds[ch] & PythonRunString) && !inUrl) {
        SkipRun(PythonRunString);
        return Next::Step;
    }
    const int quote = (bits & PythonStringDoubleQuote) ? '"' : '\'';
    if (ch == quote) {
        if (!triple)
            return CloseString(1);
        if (sc.nextChar == quote && CharAfterNext() == quote)
            return CloseString(3);
        return Next::Step;
    }
    switch (ch) {
    case '\\':
        if (IsLineEndChar(sc.nextChar))
            return Next::Step;
        if (bits & PythonStringRaw) {
            if (sc.nextChar == '\\' || IsQuote(sc.nextChar))
                sc.Advance();
            return Next::Step;
        }
        return Escape();
    case '{':
        if (bytes)
            return Next::Step;
        if (sc.nextChar == '{') {
            if (fieldMode == 0)
                return StringRun(PythonEscapeSequence, NextCharacterPosition() + 1);
            return formatted ? OpenField() : Next::Step;
        }
        if (formatted)
            return OpenField();
        if (IsCharOneOf(sc.nextChar, "}!:_") || IsAsciiLetter(sc.nextChar) || IsAsciiDigit(sc.nextChar) ||
            sc.nextChar > 0x7F)
            return Placeholder();
        return Next::Step;
    case '}':
        if (bytes)
            return Next::Step;
        if (formatted && !fields.empty()) {
            PythonFieldFrame &top = fields.back();
            if (top.braceDepth <= 1) {
                fields.pop_back();
                fieldMode = 0;
            } else {
                top.braceDepth--;
            }
            return StringRun(PythonFieldOperator, NextCharacterPosition());
        }
        if (sc.nextChar == '}')
            return StringRun(PythonEscapeSequence, NextCharacterPosition() + 1);
        if (formatted)
            return StringRun(PythonFieldOperator, NextCharacterPosition());
        return Next::Step;
    case '!':
    case ':':
        if (fieldMode == 1) {
            const Position spec = PythonFormatSpecLength(chars, sc.currentPosition);
            if (spec > 0)
                return StringRun(PythonFormatSpecifier, sc.currentPosition + spec);
        }
        if (ch == ':') {
            if (IsAsciiLower(sc.previousChar) && sc.nextChar == '/' && CharAfterNext() == '/') {
                inUrl = true;
                return Next::Step;
            }
            if (nonBlank == 0 && triple && !bytes && IsCharOneOf(sc.nextChar, "prt"))
                return DocTag();
        }
        return Next::Step;
    case '@':
        if (nonBlank == 0 && triple && !bytes && IsCharOneOf(sc.nextChar, "prt"))
            return DocTag();
        return Next::Step;
    case '%': {
        Position keyLength = 0;
        const Position directive =
            PythonPercentFormatLength(chars, sc.currentPosition, sc.previousChar, inUrl, keyLength);
        if (directive == 0)
            return Next::Step;
        const Position start = sc.currentPosition;
        if (keyLength == 0)
            return StringRun(PythonFormatSpecifier, start + directive);
        if (keyLength == directive)
            return StringRuns({{PythonFormatSpecifier, start + 1}, {PythonPlaceholder, start + keyLength}});
        return StringRuns({{PythonFormatSpecifier, start + 1},
                           {PythonPlaceholder, start + keyLength},
                           {PythonFormatSpecifier, start + directive}});
    }
    case '$': {
        if (bytes)
            return Next::Step;
        if (sc.nextChar == '$')
            return StringRun(PythonEscapeSequence, NextCharacterPosition() + 1);
        Position p = NextCharacterPosition();
        bool braced = false;
        if (!formatted && sc.nextChar == '{' && (IsAsciiLetter(CharAfterNext()) || CharAfterNext() == '_')) {
            braced = true;
            p++;
        } else if (!(IsAsciiLetter(sc.nextChar) || sc.nextChar == '_')) {
            return Next::Step;
        }
        while (IsAsciiIdentifierChar(sc.accessor.CharAt(p)))
            p++;
        if (braced && sc.accessor.CharAt(p) == '}')
            p++;
        return StringRun(PythonDollarPlaceholder, p);
    }
    default:
        return Next::Step;
    }
}

} // namespace

void LexPython(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor) {
    if (start > 0)
        BacktrackToSafeLine(accessor, PythonLineInField, start, length, initialStyle);
    // A line ends in the default, comment or a string style; anything else
    // cannot be carried into a line and starts afresh.
    if (initialStyle != PythonComment && !IsPythonString(initialStyle))
        initialStyle = PythonDefault;
    ScanContext context(start, length, initialStyle, accessor);
    PythonColouriser colouriser(context, keywordLists);
    colouriser.Resume(start);
    colouriser.Run();
}

extern const LexerRecord LexerRecordPython{2, LexPython, FoldByLineStateIndent, nullptr, "python"};

} // namespace Tessera::Internal
