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

#include "lexers/framework/CharacterReader.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/folding/FoldByLineStateIndent.h"
#include "lexers/framework/keywords/KeywordListFilter.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/framework/keywords/WordMatch.h"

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
    // Starts at 1 for the frame itself. f"{x:{w}}" raises it to 2 at the inner "{"; the first "}"
    // brings it back to 1 and the second removes the frame.
    int braceDepth;
    int bracketDepth;
};

// The string styles are contiguous, and the distance from PythonString is a set of bits (double
// quote, triple, raw, bytes, formatted). Both this test and the bit tests below depend on that
// layout.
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

// The order of the tests matters: prefix letters are also word starts, and "#", quotes, digits,
// letters, "." and "@" all lie within the range of the operator test, which therefore comes last.
// A backslash is left in Other.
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

// Values above 0xFF are decoded double-byte characters. They have no place in the table and count
// as parts of words.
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
        // Starts at 1, so NUL belongs to no kind and ends a run.
        for (int ch = 1; ch < 256; ch++) {
            unsigned char kind = 0;
            if (!IsLineEndChar(ch)) {
                kind |= PythonRunComment;
                // These are the characters InString reacts to. One that gains a case there must be
                // excluded here as well, or a run would pass over it unseen.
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
    // A conversion without a spec, as in {x!r}, has length 2; with a ":" after it the spec is
    // measured too.
    if (chars.At(p) == '!') {
        if (!IsCharOneOf(chars.At(p + 1), "rsa"))
            return 0;
        p += 2;
        if (chars.At(p) != ':')
            return 2;
    }
    Position q = p + 1;
    int ch = chars.At(q);
    // A date directive is taken on its own: ":%H" gives 3. A "%" without such a letter goes on and
    // can still match as the percent type at the end.
    if (ch == '%') {
        if (IsCharOneOf(chars.At(q + 1), "abcdfjmpuwxyzABGHIMSUVWXYZ"))
            return q + 2 - start;
    } else if (IsLineEndChar(ch) || ch == '{' || ch == '}') {
        return q - start;
    }
    // The fill may be any character, even one of the alignment signs, so the pair of fill and
    // alignment is tried before a lone alignment. ":*>10" takes "*>" and then the width, 5 in all;
    // ":>8.2f" has no fill and gives 6.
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
    // Inside a URL, "%20" is an encoded byte and not a directive.
    if (inUrl && IsHexDigit(next))
        return 0;
    // Keeps prose such as "50% of" plain: a blank is a valid flag, but not after a digit.
    if (next == '\t' || (next == ' ' && IsAsciiDigit(previous)))
        return 0;
    if (IsCharOneOf(next, "ABabcdfjmMHIpuwxyzGSUVWXYZ")) {
        // Tried before the single letter, as "%prog" would otherwise end after "%p" and "%default"
        // after "%d". The equal key and directive lengths tell InString that no conversion follows
        // the key.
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
            // Quotes and control characters stop the key, so an unclosed "(" cannot carry the
            // search past the string's closing quote or the line.
            if (ch < 0x20 || ch == 0x7F || ch == ')' || IsCharOneOf(ch, "\"'$%({}\\"))
                break;
            q += width;
        }
        if (chars.At(q) != ')')
            return 0;
        q++;
        // For "%(name)s" the key covers 7 characters and the whole directive 8.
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
    // Flags, width and precision mean nothing without a conversion letter, so the "%" is plain
    // text then. The key length is set after this test and stays 0 on failure.
    if (!IsCharOneOf(chars.At(q), "abcdefgiorsuxXEFG"))
        return 0;
    keyLength = key;
    return q + 1 - start;
}

class PythonColouriser : public StateScanner<PythonColouriser> {
public:
    PythonColouriser(Position start, Position length, int initialStyle, TextAccessor &accessor_,
                     const KeywordLists &keywordLists_)
        : StateScanner(start, length, initialStyle, accessor_, PythonTaskMarker), lists(keywordLists_),
          chars(accessor_), atDocumentEnd(accessor_.Length()) {}

    void Resume(Position start);
    Step Dispatch();
    void EndLine();
    // No rule reads past a line end.
    static constexpr bool MarksLookAhead = false;

private:
    // Step lets the loop count and pass the current character. Reexamine means the state has
    // changed and the same character must be tested again under the new one.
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
    // A blank before the line's first other character adds to its
    // indentation.
    void Indent(int ch) {
        // A tab goes to the next multiple of 4: from 5 to 8, and from 4 also to 8.
        indentation = ch == ' ' ? indentation + 1 : (indentation / 4 + 1) * 4;
        if (indentation > PythonMaxIndentation)
            indentation = PythonMaxIndentation;
    }
    // Counts a character of the line as the loop's step would: blanks before
    // the first other character as indentation, the others as visible (and,
    // when significant, as the last significant character).
    void Count(int ch) {
        if (visible == 0 && IsSpaceOrTab(ch)) {
            Indent(ch);
        } else if (!IsAsciiWhitespace(ch)) {
            visible++;
            NoteSignificant(ch, context.state);
        }
    }
    void SkipRun(unsigned char kind);

    // Moves forward until the current character starts at the position.
    void MoveTo(Position position) {
        while (context.currentPosition < position && context.More())
            context.Advance();
    }
    // Styles consecutive runs from the current character, each (style, end),
    // and makes the last run's last character the current one; the loop's step
    // then moves past it and the string resumes in its own style.
    struct StyleRun {
        int style;
        Position end;
    };
    Next StringRuns(std::initializer_list<StyleRun> runs) {
        const int stringStyle = context.state;
        std::size_t index = 0;
        for (const StyleRun &run : runs) {
            context.SetState(run.style);
            // Earlier runs stop on the first character after them, where the next style begins.
            // The last run stops one character short, because the loop's step still has to pass
            // its final character.
            if (++index < runs.size()) {
                while (context.currentPosition < run.end && context.More())
                    context.Advance();
            } else {
                while (context.currentPosition + context.width < run.end && context.More())
                    context.Advance();
            }
        }
        // The state is now the last run's style; the string's own returns after the step.
        resumeState = stringStyle;
        return Next::Step;
    }
    Next StringRun(int style, Position end) { return StringRuns({{style, end}}); }
    Position NextCharacterPosition() const noexcept { return context.currentPosition + context.width; }
    int CharAfterNext() const { return chars.At(context.currentPosition + context.width + context.nextWidth); }

    const KeywordLists &lists;
    CharacterReader chars;
    const Position atDocumentEnd;

    // Empty while no field is open. The frames are not kept in the line state, so a call cannot
    // start on a line inside a field; PythonLineInField marks such lines.
    std::vector<PythonFieldFrame> fields;
    int fieldMode = 0; // 0 string text, 1 conversion or spec, 2 back at a field's "}"
    // Set at "://" and cleared at the first character that cannot belong to a URL, so that "%"
    // followed by hexadecimal digits stays text.
    bool inUrl = false;

    int indentation = 0;
    int lineFlags = 0;
    // The value of visible at the "#", from which Comment measures how far into the comment it is.
    int commentStart = 0;
    // The style for the next name found in no list, set by words such as "def" and "class"; 0 when
    // nothing is expected. An operator or the line's end cancels it.
    int nextIdentifierKind = 0;
    int previousIndentation = 0;
    bool previousBackslash = false;
    bool earlierBackslash = false;
    // The character before the previous one at the step before the current
    // one, and the previous one at that step.
    int beforePrevious = 0;
    int stepPrevious = 0;
    // The significant character before a plain string's opening quote. Together with the line on
    // which the string began it decides whether the string can be a dictionary key.
    int charBeforeString = 0;
    Line stringLine = -1;
};

// Rebuilds what a pass from the document start would know at this position: the previous line's
// indentation, the backslashes that ended the two lines before, and the last significant
// character. Must run before the loop.
void PythonColouriser::Resume(Position start) {
    LexerDocument &document = context.accessor.Document();
    if (context.currentLine > 0) {
        const int previousState = document.LineStateOfLine(context.currentLine - 1);
        // The indentation is the upper half of the state word; the cast to short restores its
        // sign.
        previousIndentation = static_cast<short>(static_cast<unsigned>(previousState) >> 16);
        previousBackslash = (previousState & PythonLineBackslash) != 0;
        earlierBackslash = (document.LineStateOfLine(context.currentLine - 2) & PythonLineBackslash) != 0;
    }
    // The last visible character styled above the default styles, as the
    // loop's step would have recorded it on a pass from the document start.
    for (Position p = start - 1; p >= 0; p--) {
        // Without this, a string that opens the range would not be seen as a key when the "," or
        // "{" before it lies on an earlier line.
        const int byte = context.accessor.CharAt(p);
        if (IsAsciiWhitespace(byte) || context.accessor.StyleAt(p) <= PythonTaskMarker)
            continue;
        previousSignificant = chars.Holding(p);
        break;
    }
}

// Operators, escapes and the other short styles have no branch here: they are set together with a
// resumeState and are left again after the step.
Step PythonColouriser::Dispatch() {
    Next next = Next::Step;
    const int state = context.state;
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
    // Returns before the counting below, so a character tested under two states adds to the
    // indentation once.
    if (next == Next::Reexamine)
        return Step::Again;
    // What the loop's step does not: indentation, and the character before
    // the previous one for the backslash test at the line end.
    if (visible == 0 && IsSpaceOrTab(context.currentChar))
        Indent(context.currentChar);
    beforePrevious = stepPrevious;
    stepPrevious = context.previousChar;
    return Step::Done;
}

// Passes over the run of bytes of the kind that starts at the current
// character, counting them as the loop's step would, and stops on the run's
// last byte (which the step then counts and passes).
void PythonColouriser::SkipRun(unsigned char kind) {
    // Reads bytes, so in a double-byte document a run ends at any byte above
    // 0x7F (which may lead a pair whose trail byte is a quote or backslash).
    const int highLimit = context.multiByte ? 0x7F : 0xFF;
    if (context.currentChar > highLimit)
        return;
    const TextAccessor &accessor = context.accessor;
    // The range's last byte: a run stops there at the latest, and it is the loop's step that
    // leaves the range.
    const Position limit = context.endPosition - 1;
    const Position first = context.currentPosition;
    if (first >= limit)
        return;
    // The run's last byte: the one before the first byte after the current
    // one that is not of the kind, at most the range's last.
    const Position last = accessor.SkipBytesWhile(first + 1, limit + 1, [&](int next) {
        return next <= highLimit && (PythonRuns.kinds[next] & kind) != 0;
    }) - 1;
    // The loop's step counts the run's last character and moves past it; the
    // character before it only matters before a line end, which ends a run.
    if (last > first) {
        // Only blanks before the line's first visible byte set its
        // indentation; after that a byte is only counted, in locals.
        const Position indented = accessor.SkipBytesWhile(first, last, [&](int ch) {
            if (visible != 0)
                return false;
            Count(ch);
            return true;
        });
        if (const VisibleBytes passed = CountVisibleBytes(accessor, indented, last); passed.count > 0) {
            visible += passed.count;
            NoteSignificant(passed.last, context.state);
        }
        context.JumpTo(last);
    }
}

// Builds the line's state word for the folder and for a later Resume, then resets what belongs to
// one line. Backslash, open field, triple-quoted string and blank line are told apart here from
// the state at the line's end.
void PythonColouriser::EndLine() {
    int lineIndentation = indentation;
    // A line continued by a backslash ignores its own blanks and lies one level below the line
    // that began it; further ones stay at that level. After a line at 4 ending in a backslash, the
    // next two both get 5.
    if (previousBackslash)
        lineIndentation = previousIndentation + (earlierBackslash ? 0 : 1);
    if (lineIndentation > PythonMaxIndentation)
        lineIndentation = PythonMaxIndentation;
    int word = IndentLineState(lineIndentation, lineFlags);
    // A backslash at the end of a comment does not continue the line. With "\r\n" the previous
    // character is the "\r", so the one before it is tested.
    if (context.state != PythonComment) {
        const bool crlf = context.currentChar == '\n' && context.previousChar == '\r';
        if (context.previousChar == '\\' || (crlf && beforePrevious == '\\'))
            word |= PythonLineBackslash;
    }
    if (!fields.empty()) {
        word |= PythonLineInField;
        // The front frame belongs to the outermost f-string. Its quotes decide whether the line is
        // continued, whatever strings are open inside its fields.
        if ((fields.front().stringStyle - PythonString) & PythonStringTriple)
            word |= IndentStateContinued;
    } else if (IsPythonString(context.state) && ((context.state - PythonString) & PythonStringTriple)) {
        word |= IndentStateContinued;
    } else if (visible == (context.currentPosition < atDocumentEnd ? 0 : 1)) {
        // The step after the text's last character counts that position's 0.
        word |= IndentStateSkipped;
    }
    context.accessor.Document().SetLineStateOfLine(context.currentLine, word);
    indentation = 0;
    lineFlags = 0;
    commentStart = 0;
    nextIdentifierKind = 0;
    fieldMode = 0;
    previousIndentation = lineIndentation;
    // Must come before the next assignment, which overwrites the value passed on here.
    earlierBackslash = previousBackslash;
    previousBackslash = (word & PythonLineBackslash) != 0;
}

PythonColouriser::Next PythonColouriser::Default() {
    const int ch = context.currentChar;
    switch (PythonCharClassOf(ch)) {
    case PythonCharClass::Hash:
        context.SetState(PythonComment);
        // A comment with nothing visible before it makes the whole line a comment line for the
        // folder.
        if (visible == 0)
            lineFlags = IndentStateComment;
        commentStart = visible;
        return Next::Step;
    case PythonCharClass::Quote: {
        inUrl = false;
        stringLine = context.currentLine;
        const int doubleBit = ch == '"' ? PythonStringDoubleQuote : 0;
        // Moves to the third quote, which the loop's step then passes; otherwise the second and
        // third would be read as closing quotes. Two quotes alone open a plain string that the
        // second one closes.
        if (context.nextChar == ch && CharAfterNext() == ch) {
            context.SetState(PythonTripleQuotedString + doubleBit);
            context.Advance(2);
        } else {
            context.SetState(PythonString + doubleBit);
            charBeforeString = previousSignificant;
        }
        return Next::Step;
    }
    case PythonCharClass::Digit:
        context.SetState(PythonNumber);
        return Next::Step;
    case PythonCharClass::Prefix:
        return StartPrefixedString();
    case PythonCharClass::Word:
        context.SetState(PythonIdentifier);
        return Next::Step;
    case PythonCharClass::Dot:
        // A number may begin with its point, as in .5.
        if (IsAsciiDigit(context.nextChar)) {
            context.SetState(PythonNumber);
            return Next::Step;
        }
        return Operator();
    case PythonCharClass::At:
        // "@" starts a decorator only as the line's first visible character with a name right
        // after it; elsewhere, as in a @ b, it is an operator.
        if (visible == 0 && IsIdentifierStartOrHighChar(context.nextChar)) {
            context.SetState(PythonDecorator);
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
    const int ch = context.currentChar;
    // In except (A, B) the "(" ends the expectation of a class name, so A is styled by the
    // ordinary rules.
    nextIdentifierKind = 0;
    if (fields.empty()) {
        if (visible == 0 && (ch == ')' || ch == ']' || ch == '}'))
            lineFlags |= IndentStateAttached;
        context.SetState(PythonOperator);
    } else {
        PythonFieldFrame &top = fields.back();
        if (ch == '(' || ch == '[' || ch == '{') {
            top.bracketDepth++;
        } else if (ch == ')' || ch == ']') {
            if (top.bracketDepth > 0)
                top.bracketDepth--;
        } else if (ch == '}') {
            // A "}" that matches a bracket of the expression, such as the end of a dictionary,
            // belongs to it. One at depth 0 closes the field and is handed to InString, which owns
            // the frames.
            if (top.bracketDepth > 0) {
                top.bracketDepth--;
            } else {
                // Besides saying where the string resumes, a mode other than 0 keeps InString from
                // dropping a single-quoted f-string when this "}" is the first character of a
                // line.
                fieldMode = 2;
                context.SetState(top.stringStyle);
                return Next::Reexamine;
            }
        }
        // Outside brackets these start the conversion or format spec: the ":" in {d[1:2]} is a
        // slice and stays in the expression, while the one in {x:>8} ends it. "!=" is an operator,
        // and so is a "=" that completes a comparison.
        if (top.bracketDepth == 0 && (ch == ':' || (ch == '!' && context.nextChar != '=') ||
                                      (ch == '=' && !IsCharOneOf(context.previousChar, "!<=>")))) {
            fieldMode = 1;
            context.SetState(top.stringStyle);
            return Next::Reexamine;
        }
        context.SetState(PythonFieldOperator);
    }
    resumeState = PythonDefault;
    return Next::Step;
}

// Decides from the text after the word whether a soft keyword is meant. A name after a blank
// settles it, as in match x or type X; a value or an opening bracket is enough for "match" and
// "case". Examined when the current character is the one just after the word.
bool PythonColouriser::SoftKeywordApplies(const char *word) const {
    Position position = context.currentPosition;
    int c = context.currentChar;
    if (c == ' ' || c == '\t') {
        c = context.NextNonBlankOnLineAt(position, false);
        if (IsIdentifierStartOrHighChar(c))
            return true;
    }
    // "type" and "lazy" need a following name, so type(x) is left to be a call.
    if (word[0] == 't' || word[0] == 'l')
        return false;
    int width = 1;
    chars.At(position, width);
    const int d = chars.At(position + width);
    if (IsQuote(c) || IsAsciiDigit(c))
        return true;
    if (c == '.')
        return d == '.' || d == '/' || IsAsciiDigit(d);
    // An augmented assignment such as match -= 1 uses the word as a variable, though "-" alone
    // could begin a value.
    if (d == '=')
        return false;
    return IsCharOneOf(c, "[(*+-{~");
}

// Passes the word in runs, and styles it at the first character that does not belong to it. The
// keyword list comes first, then the other lists in table order, then the kind a keyword
// announced, then the test for a call.
PythonColouriser::Next PythonColouriser::Identifier() {
    if (IsIdentifierOrHighChar(context.currentChar)) {
        SkipRun(PythonRunWord);
        return Next::Step;
    }
    char word[PythonWordBuffer];
    context.CopyToken(word, sizeof(word));
    const Position wordLength = context.TokenLength();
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
        } else if (visible == wordLength && SoftKeywordApplies(word)) {
            style = PythonKeyword;
        } else {
            // Of the four soft words "type" alone begins with "t". Remembered so that a call
            // type(x) gets the built-in function's style.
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
        // The first list that holds the word wins, so the order of the table settles words found
        // in several. Entries of the lists with a marker are compared up to their "(".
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
        // Used up by this name: in class Foo the name gets the class style, and what follows is
        // judged anew.
        if (nextIdentifierKind != 0) {
            style = nextIdentifierKind;
            nextIdentifierKind = 0;
        } else if (context.NextNonBlankOnLine(false) == '(') {
            style = softType ? PythonBuiltinFunction : PythonFunction;
        } else {
            style = PythonIdentifier;
        }
    }
    // ChangeState restyles the word just read; SetState then starts a new token at the current
    // character, which has not been handled yet.
    context.ChangeState(style);
    context.SetState(PythonDefault);
    return Next::Reexamine;
}

PythonColouriser::Next PythonColouriser::Number() {
    const int ch = context.currentChar;
    // Letters and "_" keep the number going, which covers 0x1F, 1_000 and 2j without separate
    // rules.
    if (IsAsciiIdentifierChar(ch))
        return Next::Step;
    // The sign of an exponent, as in 1e-5, belongs to the number.
    if ((ch == '+' || ch == '-') && (context.previousChar == 'e' || context.previousChar == 'E'))
        return Next::Step;
    if (ch == '.' && context.nextChar != '.')
        return Next::Step;
    context.SetState(PythonDefault);
    return Next::Reexamine;
}

PythonColouriser::Next PythonColouriser::Decorator() {
    const int ch = context.currentChar;
    if (IsIdentifierOrHighChar(ch))
        return Next::Step;
    // The dots of @app.route are operators; resumeState returns to the decorator for the name
    // after each.
    if (ch == '.') {
        context.SetState(PythonOperator);
        resumeState = PythonDecorator;
        return Next::Step;
    }
    context.SetState(PythonDefault);
    return Next::Reexamine;
}

PythonColouriser::Next PythonColouriser::Comment() {
    // A comment lasts to the end of its line and is left at the next line's start, so that the
    // line end is still styled and counted as comment.
    if (context.atLineStart) {
        context.SetState(PythonDefault);
        return Next::Reexamine;
    }
    // Only a run of capitals can be a task marker.
    if (IsAsciiUpper(context.currentChar) && HighlightTaskMarker(context, visible, commentStart, PythonTaskMarker))
        return Next::Reexamine;
    // Past its first few characters a comment can hold no task marker.
    if (visible > commentStart + 3 && !IsLineEndChar(context.currentChar))
        SkipRun(PythonRunComment);
    return Next::Step;
}

// Checks whether one or two prefix letters are followed by a quote; otherwise they begin an
// identifier. The letters are ASCII, so fixed offsets from the current position reach the quote.
PythonColouriser::Next PythonColouriser::StartPrefixedString() {
    const int c = AsciiLowerOf(context.currentChar);
    const int n = AsciiLowerOf(context.nextChar);
    const Position here = context.currentPosition;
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
            // The letters begin a name such as "rb". The second is made current at once, so the
            // step passes both.
            context.SetState(PythonIdentifier);
            context.Advance();
            return Next::Step;
        }
        base = baseOf(n) | PythonStringRaw;
        quoteAt = here + 2;
    } else if (c != 'r' && n == 'r') {
        if (!IsQuote(chars.At(here + 2))) {
            context.SetState(PythonIdentifier);
            context.Advance();
            return Next::Step;
        }
        base = baseOf(c) | PythonStringRaw;
        quoteAt = here + 2;
    } else if (IsQuote(context.nextChar)) {
        base = baseOf(c);
        quoteAt = here + 1;
    } else {
        context.SetState(PythonIdentifier);
        return Next::Step;
    }
    const int quote = chars.At(quoteAt);
    int style = base + (quote == '"' ? PythonStringDoubleQuote : 0);
    // For f""" the opening quote is at offset 1, and adding 2 gives the last of the three, which
    // becomes the current character below.
    if (chars.At(quoteAt + 1) == quote && chars.At(quoteAt + 2) == quote) {
        style += PythonStringTriple;
        quoteAt += 2;
    }
    inUrl = false;
    stringLine = context.currentLine;
    // A u-prefixed string is a plain string, so it can be a dictionary key.
    if (style == PythonString || style == PythonString + PythonStringDoubleQuote)
        charBeforeString = previousSignificant;
    // An f-string inside a field needs its own frame, as its braces must not change the outer
    // count. In f'{f"{x}"}' the inner frame goes from 1 to 2 and back to 1, and its closing quote
    // removes it.
    if (((style - PythonString) & PythonStringFormatted) && !fields.empty())
        fields.push_back({.stringStyle = style, .braceDepth = 1, .bracketDepth = 0});
    // Set before the move, so that the prefix and the quotes share the string's style.
    context.SetState(style);
    MoveTo(quoteAt);
    return Next::Step;
}

PythonColouriser::Next PythonColouriser::CloseString(int quotes) {
    const int style = context.state;
    if (quotes > 1)
        context.Advance(quotes - 1);
    // Removes the frame the string still owns, so that the enclosing field's frame is on top
    // again.
    if (!fields.empty() && fields.back().stringStyle == style)
        fields.pop_back();
    // A plain string is a key when it follows "," or "{", begins and ends on one line, and is
    // followed by ":". In {"a": 1, "b": 2} both strings qualify; the test waits until the string
    // closes, and ChangeState then restyles it.
    if ((style == PythonString || style == PythonString + PythonStringDoubleQuote) &&
        (charBeforeString == ',' || charBeforeString == '{') && stringLine == context.currentLine &&
        context.NextNonBlankOnLine(true) == ':')
        context.ChangeState(PythonKey);
    resumeState = PythonDefault;
    return Next::Step;
}

// The first "{" of an outermost f-string creates the frame. A "{" inside a format spec, or in a
// nested f-string whose frame already exists, only deepens it. The expression itself is then
// scanned in the default state.
PythonColouriser::Next PythonColouriser::OpenField() {
    if (fields.empty()) {
        fields.push_back({.stringStyle = context.state, .braceDepth = 1, .bracketDepth = 0});
        fieldMode = 0;
    } else {
        fields.back().braceDepth++;
    }
    context.SetState(PythonFieldOperator);
    resumeState = PythonDefault;
    return Next::Step;
}

PythonColouriser::Next PythonColouriser::Escape() {
    const bool bytes = ((context.state - PythonString) & PythonStringBytes) != 0;
    const int n = context.nextChar;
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
        end += context.nextWidth;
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

// Recognises a str.format field in a string that is not an f-string: a name or number, dotted
// attributes, one numeric index and an optional spec. It is looked at as a whole before anything
// is styled, so an unfinished one stays plain text.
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
        // The index must be digits closed by "]" and lead on to the rest of the field: {0[1]}
        // passes, {0[a]} does not.
        if (q == p + 1 || chars.At(q) != ']' || !IsCharOneOf(chars.At(q + 1), "!:}"))
            return Next::Step;
        p = q + 1;
    }
    const int ch = chars.At(p);
    if (ch == '}')
        return StringRun(PythonPlaceholder, p + 1);
    if (ch == '!' || ch == ':') {
        const Position spec = PythonFormatSpecLength(chars, p);
        // The measured spec must end exactly at the "}". In {x:>8} the runs are "{x", ":>8" and
        // "}".
        if (spec > 0 && chars.At(p + spec) == '}') {
            return StringRuns(
                {{PythonPlaceholder, p}, {PythonFormatSpecifier, p + spec}, {PythonPlaceholder, p + spec + 1}});
        }
    }
    return Next::Step;
}

PythonColouriser::Next PythonColouriser::DocTag() {
    Position p = NextCharacterPosition();
    while (IsAsciiLower(context.accessor.CharAt(p)))
        p++;
    // The character after the lower-case word decides: ":param x" is styled up to the blank,
    // ":return:" with its second colon, and anything else is no tag.
    const int ch = context.accessor.CharAt(p);
    if (ch == ' ')
        return StringRun(PythonDocCommentTag, p);
    if (ch == ':')
        return StringRun(PythonDocCommentTag, p + 1);
    return Next::Step;
}

PythonColouriser::Next PythonColouriser::InString() {
    const int style = context.state;
    const int bits = style - PythonString;
    const bool triple = (bits & PythonStringTriple) != 0;
    const bool formatted = (bits & PythonStringFormatted) != 0;
    const bool bytes = (bits & PythonStringBytes) != 0;
    // An unclosed single-quoted string ends with its line, so a forgotten quote does not colour
    // the rest of the text. A backslash at the previous line's end carries it on.
    if (context.atLineStart && !triple && !previousBackslash && fieldMode == 0) {
        context.SetState(PythonDefault);
        return Next::Reexamine;
    }
    const int ch = context.currentChar;
    if (inUrl && (ch <= ' ' || ch == 0x7F || IsCharOneOf(ch, "\"<>\\^`{|}")))
        inUrl = false;
    // The limit on the value keeps the table index in range. Runs are not skipped within a URL,
    // since its characters must be tested one by one for its end.
    if (ch < 0x100 && (PythonRuns.kinds[ch] & PythonRunString) && !inUrl) {
        SkipRun(PythonRunString);
        return Next::Step;
    }
    const int quote = (bits & PythonStringDoubleQuote) ? '"' : '\'';
    if (ch == quote) {
        if (!triple)
            return CloseString(1);
        // One or two quotes in a row are ordinary text in a triple-quoted string.
        if (context.nextChar == quote && CharAfterNext() == quote)
            return CloseString(3);
        return Next::Step;
    }
    switch (ch) {
    case '\\':
        // A backslash before the line end is left as text; EndLine records it, and the next line's
        // start reads that flag.
        if (IsLineEndChar(context.nextChar))
            return Next::Step;
        // A raw string has no escapes to style, but a quote after a backslash still does not close
        // it, so both are passed together.
        if (bits & PythonStringRaw) {
            if (context.nextChar == '\\' || IsQuote(context.nextChar))
                context.Advance();
            return Next::Step;
        }
        return Escape();
    case '{':
        if (bytes)
            return Next::Step;
        // "{{" is an escaped brace in the string's text; inside a format spec the first one opens
        // a nested field instead.
        if (context.nextChar == '{') {
            if (fieldMode == 0)
                return StringRun(PythonEscapeSequence, NextCharacterPosition() + 1);
            return formatted ? OpenField() : Next::Step;
        }
        if (formatted)
            return OpenField();
        if (IsCharOneOf(context.nextChar, "}!:_") || IsAsciiLetter(context.nextChar) ||
            IsAsciiDigit(context.nextChar) || context.nextChar > 0x7F)
            return Placeholder();
        return Next::Step;
    case '}':
        if (bytes)
            return Next::Step;
        // Must come before the test for "}}": in f"{x:{w}}" the two braces close two fields and
        // are not an escape.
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
        if (context.nextChar == '}')
            return StringRun(PythonEscapeSequence, NextCharacterPosition() + 1);
        if (formatted)
            return StringRun(PythonFieldOperator, NextCharacterPosition());
        return Next::Step;
    case '!':
    case ':':
        if (fieldMode == 1) {
            const Position spec = PythonFormatSpecLength(chars, context.currentPosition);
            if (spec > 0)
                return StringRun(PythonFormatSpecifier, context.currentPosition + spec);
        }
        if (ch == ':') {
            if (IsAsciiLower(context.previousChar) && context.nextChar == '/' && CharAfterNext() == '/') {
                inUrl = true;
                return Next::Step;
            }
            // Doc tags count only as the first visible thing on a line of a triple-quoted string
            // that is not bytes.
            if (visible == 0 && triple && !bytes && IsCharOneOf(context.nextChar, "prt"))
                return DocTag();
        }
        return Next::Step;
    case '@':
        if (visible == 0 && triple && !bytes && IsCharOneOf(context.nextChar, "prt"))
            return DocTag();
        return Next::Step;
    case '%': {
        Position keyLength = 0;
        const Position directive =
            PythonPercentFormatLength(chars, context.currentPosition, context.previousChar, inUrl, keyLength);
        if (directive == 0)
            return Next::Step;
        const Position start = context.currentPosition;
        if (keyLength == 0)
            return StringRun(PythonFormatSpecifier, start + directive);
        // "%prog" and "%default" have no conversion letter, so there is no third run.
        if (keyLength == directive)
            return StringRuns({{PythonFormatSpecifier, start + 1}, {PythonPlaceholder, start + keyLength}});
        return StringRuns({{PythonFormatSpecifier, start + 1},
                           {PythonPlaceholder, start + keyLength},
                           {PythonFormatSpecifier, start + directive}});
    }
    case '$': {
        if (bytes)
            return Next::Step;
        if (context.nextChar == '$')
            return StringRun(PythonEscapeSequence, NextCharacterPosition() + 1);
        Position p = NextCharacterPosition();
        bool braced = false;
        // In an f-string "${" is a plain "$" before a replacement field, so the braced form is
        // left out there.
        if (!formatted && context.nextChar == '{' && (IsAsciiLetter(CharAfterNext()) || CharAfterNext() == '_')) {
            braced = true;
            p++;
        } else if (!(IsAsciiLetter(context.nextChar) || context.nextChar == '_')) {
            return Next::Step;
        }
        while (IsAsciiIdentifierChar(context.accessor.CharAt(p)))
            p++;
        if (braced && context.accessor.CharAt(p) == '}')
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
    // The frames of open fields are not stored, so the start moves back to a line that does not
    // depend on them.
    if (start > 0)
        BacktrackToSafeLine(accessor, PythonLineInField, start, length, initialStyle);
    // A line ends in the default, comment or a string style; anything else
    // cannot be carried into a line and starts afresh.
    if (initialStyle != PythonComment && !IsPythonString(initialStyle))
        initialStyle = PythonDefault;
    PythonColouriser colouriser(start, length, initialStyle, accessor, keywordLists);
    // Resume needs the line context the constructor has set up, and Run needs the values Resume
    // restores, so the order is fixed.
    colouriser.Resume(start);
    colouriser.Run();
}

extern const LexerRecord LexerRecordPython{2, LexPython, FoldByLineStateIndent, nullptr, "python"};

} // namespace Tessera::Internal
