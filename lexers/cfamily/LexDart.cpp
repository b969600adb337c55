// The Dart colouriser: one pass with a ScanContext. Block comments nest, raw
// strings take no escapes, and "${ ... }" interpolations nest through a stack
// of the states to return to; its innermost four entries and the comment
// nesting level are kept in the line state, so styling restarts at any line.
#include "lexers/cfamily/LexDart.h"

#include <cstring>
#include <vector>

#include "lexers/framework/CharacterPredicates.h"
#include "lexers/framework/CharacterReader.h"
#include "lexers/framework/CharacterSets.h"
#include "lexers/framework/KeywordSet.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateStack.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

namespace {

// Keyword lists.
constexpr int ListKeywords = 0;
constexpr int ListTypes = 1;
constexpr int ListClasses = 2;
constexpr int ListEnumerations = 3;

// Line-state layout; the nesting level is capped at its field's maximum.
constexpr int LineTypeComment = 1;
constexpr int LineTypeImport = 2;
constexpr int LevelShift = 2;
constexpr int LevelMax = 63;
constexpr int StackShift = 8;

// Pending kind after "return", "await", "yield" and "else".
constexpr int PendingAfterReturn = 64;

constexpr int WordCapacity = 20;
constexpr int LastCommentStyle = DartTaskMarker;
constexpr const char *OperatorSymbolChars = "%&*+-/<=>|~[]^";

bool IsNameStart(int ch) noexcept {
    return IsAsciiLetter(ch) || ch == '_' || ch == '$';
}

bool IsInterpolating(int state) noexcept {
    return state >= DartStringSingle && state <= DartTripleDouble;
}

bool IsTriple(int state) noexcept {
    return state == DartTripleSingle || state == DartTripleDouble || state == DartRawTripleSingle ||
           state == DartRawTripleDouble;
}

int QuoteOf(int state) noexcept {
    return (state & 1) != 0 ? '\'' : '"';
}

class DartColouriser {
public:
    DartColouriser(ScanContext &sc_, const KeywordLists &lists_)
        : sc(sc_), lists(lists_), document(sc_.accessor.Document()) {}

    void Run(Position start, int initialStyle);

private:
    enum class Next {
        Step,
        Reexamine
    };

    // The end-of-character work, then one character forward.
    void Pass() {
        const int ch = sc.currentChar;
        if (!IsAsciiWhitespace(ch)) {
            visible++;
            if (sc.state > LastCommentStyle)
                previousVisible = ch;
        }
        const bool lineEnd = sc.atLineEnd;
        if (lineEnd) {
            int state = lineType | (level << LevelShift);
            if (!stack.empty())
                state |= PackStateStack(stack) << StackShift;
            document.SetLineStateOfLine(sc.currentLine, state);
            visible = 0;
        }
        sc.Advance();
        if (lineEnd) {
            visibleAtComment = 0;
            pending = 0;
            lineType = 0;
        }
    }
    void Pass(int count) {
        for (int i = 0; i < count && sc.More(); i++)
            Pass();
    }

    Next Default();
    Next Comment();
    Next String();
    Next Escape();
    Next Name();
    void Classify(const char *word, int after);
    void Check() {
        const int n = sc.NextNonBlankOnLine(false);
        if (!IsNameStart(n))
            pending = 0;
    }
    bool Pending() const noexcept { return pending >= 1 && pending < PendingAfterReturn; }

    ScanContext &sc;
    const KeywordLists &lists;
    LexerDocument &document;

    int visible = 0;
    int visibleAtComment = 0;
    int previousVisible = 0;
    int beforeName = 0;
    int beforeChain = 0;
    int lineType = 0;
    int level = 0;
    int pending = 0;
    int escapeDigits = 0;
    bool escapeBraced = false;
    int returnState = 0;
    std::vector<int> stack;
};

void DartColouriser::Run(Position start, int initialStyle) {
    const Line line = document.LineOfPosition(start);
    if (line > 0) {
        const int state = document.LineStateOfLine(line - 1);
        level = (state >> LevelShift) & LevelMax;
        if (state > 255)
            UnpackStateStack(state >> StackShift, stack);
    }
    if (start == 0 && sc.StartsWith("#!")) {
        sc.SetState(DartCommentLine);
        lineType = LineTypeComment;
        Pass();
    } else if (start > 0) {
        // The last visible character before the start outside comments, as a
        // pass from the top would have kept.
        Position at = start;
        while (at > 0) {
            at--;
            const int ch = sc.accessor.CharAt(at);
            if (!IsAsciiWhitespace(ch) && sc.accessor.StyleAt(at) > LastCommentStyle) {
                // The whole character, never a double-byte character's trail byte.
                previousVisible = CharacterReader(sc.accessor).Holding(at);
                break;
            }
        }
    }
    // Escapes and interpolated names never outlive their line.
    if (initialStyle == DartEscape || initialStyle == DartInterpolatedName || initialStyle > DartOperatorSymbol)
        sc.ChangeState(DartDefault);

    while (sc.More()) {
        Next next = Next::Step;
        switch (sc.state) {
        case DartDefault:
            next = Default();
            break;
        case DartOperator:
        case DartInterpolationOperator:
            sc.SetState(DartDefault);
            next = Next::Reexamine;
            break;
        case DartOperatorSymbol:
            if (!IsCharOneOf(sc.currentChar, OperatorSymbolChars)) {
                sc.SetState(DartDefault);
                next = Next::Reexamine;
            }
            break;
        case DartNumber:
            if (IsAsciiIdentifierChar(sc.currentChar) ||
                ((sc.currentChar == '+' || sc.currentChar == '-') &&
                 (sc.previousChar == 'e' || sc.previousChar == 'E')) ||
                (sc.currentChar == '.' && sc.nextChar != '.'))
                break;
            sc.SetState(DartDefault);
            next = Next::Reexamine;
            break;
        case DartCommentLine:
        case DartCommentLineDoc:
        case DartCommentBlock:
        case DartCommentBlockDoc:
            next = Comment();
            break;
        case DartEscape:
            next = Escape();
            break;
        case DartInterpolatedName:
        case DartIdentifier:
        case DartSymbol:
        case DartMetadata:
            next = Name();
            break;
        default:
            if (sc.state >= DartStringSingle && sc.state <= DartRawTripleDouble) {
                next = String();
            } else {
                sc.SetState(DartDefault);
                next = Next::Reexamine;
            }
            break;
        }
        if (next == Next::Step)
            Pass();
    }
    sc.Complete();
}

DartColouriser::Next DartColouriser::Default() {
    const int ch = sc.currentChar;
    const int after = sc.nextChar;
    if (ch == '/' && (after == '/' || after == '*')) {
        visibleAtComment = visible;
        if (after == '/' && visible == 0)
            lineType = LineTypeComment;
        if (after == '*')
            level = 1;
        sc.SetState(after == '/' ? DartCommentLine : DartCommentBlock);
        sc.Advance(2); // the opening characters count as nothing visible
        if (sc.currentChar == after && sc.nextChar != after)
            sc.ChangeState(after == '/' ? DartCommentLineDoc : DartCommentBlockDoc);
        return Next::Reexamine;
    }
    if (ch == 'r' && (after == '\'' || after == '"')) {
        sc.SetState(after == '\'' ? DartRawSingle : DartRawDouble);
        Pass();
        if (sc.nextChar == after && sc.CharAtOffset(2) == after) {
            sc.ChangeState(sc.state + 2);
            Pass(2);
        }
        return Next::Step;
    }
    if (ch == '\'' || ch == '"') {
        beforeName = previousVisible;
        sc.SetState(ch == '\'' ? DartStringSingle : DartStringDouble);
        if (after == ch && sc.CharAtOffset(2) == ch) {
            sc.ChangeState(sc.state + 2);
            Pass(2);
        }
        return Next::Step;
    }
    if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(after))) {
        sc.SetState(DartNumber);
        return Next::Step;
    }
    if ((ch == '@' || ch == '#') && IsNameStart(after)) {
        sc.SetState(ch == '@' ? DartMetadata : DartSymbol);
        return Next::Step;
    }
    if (ch == '#' && IsCharOneOf(after, OperatorSymbolChars)) {
        sc.SetState(DartOperatorSymbol);
        return Next::Step;
    }
    if (IsNameStart(ch)) {
        sc.SetState(DartIdentifier);
        beforeName = previousVisible;
        if (previousVisible != '.')
            beforeChain = previousVisible;
        return Next::Step;
    }
    if (ch >= 33 && ch <= 126) {
        if (stack.empty()) {
            sc.SetState(DartOperator);
            return Next::Step;
        }
        sc.SetState(DartInterpolationOperator);
        if (ch == '{') {
            stack.push_back(DartDefault);
        } else if (ch == '}') {
            const int resume = stack.back();
            stack.pop_back();
            Pass();
            sc.SetState(resume);
            return Next::Reexamine;
        }
    }
    return Next::Step;
}

DartColouriser::Next DartColouriser::Comment() {
    const int state = sc.state;
    const int ch = sc.currentChar;
    if (state == DartCommentLine || state == DartCommentLineDoc) {
        if (sc.atLineStart) {
            sc.SetState(DartDefault);
            return Next::Reexamine;
        }
    } else if (ch == '*' && sc.nextChar == '/') {
        level--;
        if (level <= 0) {
            level = 0;
            sc.Advance(2);
            sc.SetState(DartDefault);
            return Next::Reexamine;
        }
        sc.Advance();
        return Next::Step;
    } else if (ch == '/' && sc.nextChar == '*') {
        if (level < LevelMax)
            level++;
        sc.Advance();
        return Next::Step;
    }
    if (HighlightTaskMarker(sc, visible, visibleAtComment, DartTaskMarker))
        return Next::Reexamine;
    return Next::Step;
}

DartColouriser::Next DartColouriser::String() {
    const int state = sc.state;
    const int ch = sc.currentChar;
    if (sc.atLineStart && !IsTriple(state)) {
        sc.SetState(DartDefault);
        return Next::Reexamine;
    }
    if (IsInterpolating(state)) {
        if (ch == '\\' && !IsLineEndChar(sc.nextChar)) {
            returnState = state;
            escapeBraced = false;
            escapeDigits = sc.nextChar == 'x' ? 3 : sc.nextChar == 'u' ? 5 : 1;
            sc.SetState(DartEscape);
            sc.Advance();
            if (sc.currentChar == 'u' && sc.nextChar == '{') {
                sc.Advance();
                escapeBraced = true;
                escapeDigits = 7;
            }
            return Next::Step;
        }
        if (ch == '$') {
            sc.SetState(DartInterpolationOperator);
            Pass();
            if (sc.currentChar == '{') {
                stack.push_back(state);
                return Next::Step;
            }
            if (IsAsciiLetter(sc.currentChar) || sc.currentChar == '_') {
                returnState = state;
                sc.SetState(DartInterpolatedName);
                return Next::Step;
            }
            sc.SetState(state);
            return Next::Reexamine;
        }
    }
    const int quote = QuoteOf(state);
    if (ch != quote)
        return Next::Step;
    if (IsTriple(state)) {
        if (sc.nextChar != quote || sc.CharAtOffset(2) != quote)
            return Next::Step;
        Pass(3);
    } else {
        Pass();
        if ((state == DartStringSingle || state == DartStringDouble) && (beforeName == ',' || beforeName == '{') &&
            sc.NextNonBlankOnLine(false) == ':')
            sc.ChangeState(DartProperty);
    }
    sc.SetState(DartDefault);
    return Next::Reexamine;
}

DartColouriser::Next DartColouriser::Escape() {
    escapeDigits--;
    if (escapeDigits >= 1 && IsHexDigit(sc.currentChar))
        return Next::Step;
    if (escapeBraced && sc.currentChar == '}')
        Pass();
    sc.SetState(returnState);
    return Next::Reexamine;
}

DartColouriser::Next DartColouriser::Name() {
    const int state = sc.state;
    const int ch = sc.currentChar;
    if (IsAsciiIdentifierChar(ch) || (ch == '$' && state != DartInterpolatedName))
        return Next::Step;
    if (state == DartSymbol || state == DartMetadata) {
        if (ch == '.') {
            sc.SetState(DartOperator);
            Pass();
            sc.SetState(state);
            return Next::Reexamine;
        }
        sc.SetState(DartDefault);
        return Next::Reexamine;
    }
    char word[WordCapacity];
    sc.CopyToken(word, sizeof(word));
    Classify(word, ch);
    return Next::Reexamine;
}

void DartColouriser::Classify(const char *word, int after) {
    const bool inString = sc.state == DartInterpolatedName;
    int style = inString ? DartInterpolatedName : DartIdentifier;
    const auto is = [word](const char *keyword) { return std::strcmp(word, keyword) == 0; };
    if (lists[ListKeywords].Contains(word)) {
        style = DartKeyword;
        if (inString) {
            pending = 0;
        } else if (is("import") || is("part")) {
            if (visible == static_cast<int>(std::strlen(word)))
                lineType = LineTypeImport;
            if (Pending())
                Check();
        } else if (is("class") || is("extends") || is("implements") || is("new") || is("throw") || is("with") ||
                   is("as") || is("is") || is("on")) {
            pending = DartClass;
            Check();
        } else if (is("enum")) {
            pending = DartEnumeration;
            Check();
        } else if (is("break") || is("continue")) {
            pending = DartLabel;
            Check();
        } else if (is("return") || is("await") || is("yield") || is("else")) {
            pending = PendingAfterReturn;
        } else if (Pending()) {
            Check();
        }
    } else if (lists[ListTypes].Contains(word) || lists[ListClasses].Contains(word) ||
               lists[ListEnumerations].Contains(word)) {
        style = lists[ListTypes].Contains(word)     ? DartTypeKeyword
                : lists[ListClasses].Contains(word) ? DartClass
                                                    : DartEnumeration;
        if (after != '.')
            pending = 0;
    } else if (inString) {
        if (after != '.')
            pending = 0;
    } else if (after == ':') {
        if (IsCharOneOf(beforeName, "(,{"))
            style = DartProperty;
        else if (beforeName == ';' || beforeName == '}')
            style = DartLabel;
        pending = 0;
    } else if (after == '.') {
        // The pending kind waits for the name after the dot.
    } else if (Pending()) {
        style = pending;
        pending = 0;
    } else {
        const int c = sc.NextNonBlankOnLine(after == '?');
        if (c == '(') {
            if (after == '?')
                style = DartIdentifier;
            else if (pending == PendingAfterReturn ||
                     !(IsAsciiLetter(beforeName) || IsAsciiDigit(beforeName) || IsCharOneOf(beforeName, "]_$")))
                style = DartFunction;
            else
                style = DartFunctionDefinition;
        } else if ((beforeChain == '<' && (c == '<' || c == '>')) || IsNameStart(c)) {
            style = DartClass;
        }
        pending = 0;
    }
    sc.ChangeState(style);
    sc.SetState(inString ? returnState : DartDefault);
}

} // namespace

void LexDart(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    ScanContext context(start, length, initialStyle, accessor);
    DartColouriser colouriser(context, keywordLists);
    colouriser.Run(start, initialStyle);
}

const LexerRecord LexerRecordDart{138, LexDart, FoldDart, nullptr, "dart"};

} // namespace Tessera::Internal
