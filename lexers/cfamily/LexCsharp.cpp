// The C# colouriser: one pass with a ScanContext. Strings are the intricate
// part: regular, verbatim, interpolated, raw (any number of quotes) and
// interpolated raw (any number of '$'), with interpolation holes that nest and
// may span lines. The holes live on a stack of this call only; the line state
// records whether one is open at a line end, and a call starts at a line
// before which none was open.
#include "lexers/cfamily/LexCsharp.h"

#include <cstring>
#include <vector>

#include "lexers/framework/CharacterPredicates.h"
#include "lexers/framework/CharacterReader.h"
#include "lexers/framework/CharacterSets.h"
#include "lexers/framework/KeywordSet.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

namespace {

// Keyword lists.
constexpr int ListKeywords = 0;
constexpr int ListTypes = 1;
constexpr int ListMoreTypes = 2;
constexpr int ListAttributes = 4;
constexpr int ListClasses = 5;
constexpr int ListStructures = 6;
constexpr int ListInterfaces = 7;
constexpr int ListEnumerations = 8;
constexpr int ListConstants = 9;

// Line-state layout; counts and the depth are capped at their field's maximum.
constexpr int LineTypeMask = 0x3;
constexpr int LineTypeComment = 1;
constexpr int LineTypeUsing = 2;
constexpr int HoleOpenFlag = 0x4;
constexpr int QuoteShift = 4;
constexpr int DollarShift = 12;
constexpr int CountMax = 0xFF;
constexpr int DepthShift = 20;
constexpr int DepthMax = 0x7FF;

// Pending word kinds beyond the styles a name may take.
constexpr int PendingAfterReturn = 64; // return, await, yield, else
constexpr int PendingAfterIf = 65;     // if, while

// Preprocessor sub-states.
constexpr int DirectiveNone = 0;
constexpr int DirectiveHash = 1;
constexpr int DirectiveWordNext = 2;
constexpr int DirectiveMessage = 3;
constexpr int DirectiveOther = 4;

// Doc-tag kinds.
constexpr int TagNone = 0;
constexpr int TagOpening = 1;

constexpr int WordCapacity = 24;
constexpr int FormatScanLimit = 32;
constexpr int LastCommentStyle = CsharpTaskMarker;

bool IsInterpolated(int state) noexcept {
    return state == CsharpInterpolatedString || state == CsharpInterpolatedRawString ||
           state == CsharpInterpolatedRawStringMultiLine || state == CsharpInterpolatedVerbatimString;
}

bool IsRaw(int state) noexcept {
    return state >= CsharpRawString && state <= CsharpInterpolatedRawStringMultiLine;
}

bool IsMultiLineRaw(int state) noexcept {
    return state == CsharpRawStringMultiLine || state == CsharpInterpolatedRawStringMultiLine;
}

bool IsVerbatim(int state) noexcept {
    return state == CsharpVerbatimString || state == CsharpInterpolatedVerbatimString;
}

bool IsStringState(int state) noexcept {
    return state >= CsharpString && state <= CsharpInterpolatedVerbatimString;
}

// An open interpolation hole: the string to resume and the hole's own depth.
struct Hole {
    int stringState = 0;
    int depth = 0;
    int quoteCount = 0;
    int dollarCount = 0;
};

class CsharpColouriser {
public:
    CsharpColouriser(ScanContext &sc_, const KeywordLists &lists_)
        : sc(sc_), lists(lists_), document(sc_.accessor.Document()), reader(sc_.accessor) {}

    void Run(Position start, int initialStyle);

private:
    enum class Next {
        Step,
        Reexamine
    };

    // The end-of-character work: visible count, previous significant
    // character, the line state at a line end, then one character forward.
    void Pass() {
        const int ch = sc.currentChar;
        if (!IsAsciiWhitespace(ch)) {
            visible++;
            if (sc.state > LastCommentStyle)
                previousSignificant = ch;
        }
        const bool lineEnd = sc.atLineEnd;
        if (lineEnd) {
            WriteLineState();
            visible = 0;
        }
        sc.Advance();
        if (lineEnd) {
            docTag = TagNone;
            visibleAtComment = 0;
            directive = DirectiveNone;
            pending = 0;
            lineType = 0;
        }
    }
    void Pass(int count) {
        for (int i = 0; i < count && sc.More(); i++)
            Pass();
    }
    void WriteLineState() {
        int state = lineType;
        if (!holes.empty())
            state |= HoleOpenFlag;
        state |= (quoteCount > CountMax ? CountMax : quoteCount) << QuoteShift;
        state |= (dollarCount > CountMax ? CountMax : dollarCount) << DollarShift;
        state |= (bracketDepth > DepthMax ? DepthMax : bracketDepth) << DepthShift;
        document.SetLineStateOfLine(sc.currentLine, state);
    }

    Next Default();
    Next OpenString();
    void Operator();
    Next Comment();
    Next DocTagName();
    Next Character();
    Next String();
    Next Word();
    void Escape(int returnState);
    bool Placeholder();
    void ClassifyWord(const char *word, int after);
    void StyleWord(int style) {
        sc.ChangeState(style);
        sc.SetState(CsharpDefault);
    }
    int RunLength(Position from, int ch) const {
        int count = 0;
        while (sc.accessor.CharAt(from + count) == ch)
            count++;
        return count;
    }

    ScanContext &sc;
    const KeywordLists &lists;
    LexerDocument &document;
    CharacterReader reader;

    int visible = 0;
    int visibleAtComment = 0;
    int previousSignificant = 0;
    int beforeName = 0;
    int beforeChain = 0;
    int lineType = 0;
    int bracketDepth = 0;
    int quoteCount = 0;
    int dollarCount = 0;
    int directive = DirectiveNone;
    int pending = 0;
    int docTag = TagNone;
    int returnState = 0;
    bool holeReopened = false;
    std::vector<Hole> holes;
};

void CsharpColouriser::Run(Position start, int initialStyle) {
    const Line line = document.LineOfPosition(start);
    if (line > 0) {
        const int state = document.LineStateOfLine(line - 1);
        quoteCount = (state >> QuoteShift) & CountMax;
        dollarCount = (state >> DollarShift) & CountMax;
        bracketDepth = (state >> DepthShift) & DepthMax;
    }
    if (start > 0) {
        // The last non-blank character before the start that was not in a
        // comment or default text, as a pass from the top would have kept.
        Position at = start;
        while (at > 0) {
            at--;
            const int ch = sc.accessor.CharAt(at);
            if (!IsAsciiWhitespace(ch) && sc.accessor.StyleAt(at) > LastCommentStyle) {
                previousSignificant = reader.Holding(at);
                break;
            }
        }
    } else if (sc.StartsWith("#!")) {
        sc.SetState(CsharpCommentLine);
        lineType = LineTypeComment;
        Pass(); // past the line start, where a line comment would end
    }
    if (initialStyle == CsharpDocTag)
        sc.ChangeState(CsharpCommentBlockDoc);

    while (sc.More()) {
        Next next = Next::Step;
        switch (sc.state) {
        case CsharpDefault:
            next = Default();
            break;
        case CsharpOperator:
        case CsharpHoleOperator:
            sc.SetState(CsharpDefault);
            next = Next::Reexamine;
            break;
        case CsharpNumber:
            if (IsAsciiIdentifierChar(sc.currentChar) ||
                ((sc.currentChar == '+' || sc.currentChar == '-') &&
                 (sc.previousChar == 'e' || sc.previousChar == 'E')) ||
                (sc.currentChar == '.' && sc.nextChar != '.'))
                break;
            sc.SetState(CsharpDefault);
            next = Next::Reexamine;
            break;
        case CsharpCommentLine:
        case CsharpCommentLineDoc:
        case CsharpCommentBlock:
        case CsharpCommentBlockDoc:
            next = Comment();
            break;
        case CsharpDocTag:
            next = DocTagName();
            break;
        case CsharpMessage:
            if (sc.atLineStart) {
                sc.SetState(CsharpDefault);
                next = Next::Reexamine;
            }
            break;
        case CsharpCharacter:
            next = Character();
            break;
        case CsharpIdentifier:
        case CsharpPreprocessor:
            next = Word();
            break;
        case CsharpFormatItem:
            if (sc.currentChar < 32 || sc.currentChar == '"' || sc.currentChar == '{' || sc.currentChar == '}') {
                sc.SetState(returnState);
                next = Next::Reexamine;
            }
            break;
        default:
            if (IsStringState(sc.state)) {
                next = String();
            } else {
                // Escapes and placeholders never outlive their line; any other
                // carried state restarts in the default one.
                sc.SetState(CsharpDefault);
                next = Next::Reexamine;
            }
            break;
        }
        if (next == Next::Step)
            Pass();
    }
    sc.Complete();
}

CsharpColouriser::Next CsharpColouriser::Default() {
    const int ch = sc.currentChar;
    if (directive == DirectiveMessage) {
        if (!IsAsciiWhitespace(ch))
            sc.SetState(CsharpMessage);
        return Next::Step;
    }
    if (ch == '/' && (sc.nextChar == '/' || sc.nextChar == '*')) {
        const int second = sc.nextChar;
        visibleAtComment = visible;
        if (second == '/' && visible == 0)
            lineType = LineTypeComment;
        sc.SetState(second == '/' ? CsharpCommentLine : CsharpCommentBlock);
        docTag = TagNone;
        Pass(2);
        if (sc.currentChar == second && sc.nextChar != second)
            sc.ChangeState(second == '/' ? CsharpCommentLineDoc : CsharpCommentBlockDoc);
        return Next::Reexamine;
    }
    if (ch == '"' || ch == '$' || ch == '@')
        return OpenString();
    if (ch == '\'') {
        sc.SetState(CsharpCharacter);
        return Next::Step;
    }
    if (ch == '#' && visible == 0) {
        sc.SetState(CsharpPreprocessor);
        directive = DirectiveHash;
        return Next::Step;
    }
    if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(sc.nextChar))) {
        sc.SetState(CsharpNumber);
        return Next::Step;
    }
    if (IsIdentifierStartOrHighChar(ch) || (ch == '\\' && (sc.nextChar == 'u' || sc.nextChar == 'U'))) {
        sc.SetState(CsharpIdentifier);
        beforeName = previousSignificant;
        if (previousSignificant != '.')
            beforeChain = previousSignificant;
        return Next::Step;
    }
    if (ch >= 33 && ch <= 126) {
        Operator();
        return Next::Reexamine;
    }
    return Next::Step;
}

CsharpColouriser::Next CsharpColouriser::OpenString() {
    const int ch = sc.currentChar;
    if (ch == '@') {
        if (sc.nextChar == '"') {
            sc.SetState(CsharpVerbatimString);
            quoteCount = dollarCount = 0;
            Pass(2);
            return Next::Reexamine;
        }
        if (sc.nextChar == '$' && sc.CharAtOffset(2) == '"') {
            sc.SetState(CsharpInterpolatedVerbatimString);
            dollarCount = 1;
            quoteCount = 0;
            Pass(3);
            return Next::Reexamine;
        }
        if (IsIdentifierStartOrHighChar(sc.nextChar) ||
            (sc.nextChar == '\\' && (sc.CharAtOffset(2) == 'u' || sc.CharAtOffset(2) == 'U'))) {
            sc.SetState(CsharpIdentifier);
            beforeName = previousSignificant;
            if (previousSignificant != '.')
                beforeChain = previousSignificant;
            return Next::Step;
        }
        return Next::Step;
    }
    if (ch == '$' && sc.nextChar == '@' && sc.CharAtOffset(2) == '"') {
        sc.SetState(CsharpInterpolatedVerbatimString);
        dollarCount = 1;
        quoteCount = 0;
        Pass(3);
        return Next::Reexamine;
    }
    const int dollars = RunLength(sc.currentPosition, '$');
    if (sc.accessor.CharAt(sc.currentPosition + dollars) != '"')
        return Next::Step;
    const Position quotesAt = sc.currentPosition + dollars;
    const int quotes = RunLength(quotesAt, '"');
    if (quotes >= 3) {
        const bool lineEnds = IsRestOfLineBlank(sc.accessor, quotesAt + quotes);
        const int raw = lineEnds ? CsharpRawStringMultiLine : CsharpRawString;
        sc.SetState(dollars > 0 ? raw + 1 : raw);
        quoteCount = quotes;
        dollarCount = dollars;
        Pass(dollars + quotes);
    } else {
        // Only one quote opens: the second of "" closes the empty string.
        // More than one '$' before a short string is not C#; it is read as
        // an interpolated string so that the scan goes on.
        sc.SetState(dollars > 0 ? CsharpInterpolatedString : CsharpString);
        quoteCount = 0;
        dollarCount = dollars > 0 ? 1 : 0;
        Pass(dollars + 1);
    }
    return Next::Reexamine;
}

void CsharpColouriser::Operator() {
    const int ch = sc.currentChar;
    if (holes.empty()) {
        sc.SetState(CsharpOperator);
        if (ch == '(' || ch == '[') {
            if (bracketDepth < DepthMax)
                bracketDepth++;
            if (pending == CsharpAttribute && ch == '(') {
                pending = 0;
            } else if (pending == 0 && ch == '[') {
                const int p = previousSignificant;
                if (visible == 0 ||
                    !(p == ']' || p == '_' || p == ')' || IsAsciiLetter(p) || IsAsciiDigit(p) || p > 0x7F))
                    pending = CsharpAttribute;
            }
        } else if (ch == ')' || ch == ']') {
            if (bracketDepth > 0)
                bracketDepth--;
            if (pending == CsharpAttribute && ch == ']')
                pending = 0;
        }
        Pass();
        return;
    }
    Hole &top = holes.back();
    if (ch == '(' || ch == '[')
        top.depth++;
    else if (ch == ')' || ch == ']')
        top.depth--;
    if (top.depth <= 0) {
        const bool alignment =
            ch == ',' && (IsAsciiDigit(sc.nextChar) || (sc.nextChar == '-' && IsAsciiDigit(sc.CharAtOffset(2))));
        if (ch == '}' || ch == ':' || alignment) {
            quoteCount = top.quoteCount;
            dollarCount = top.dollarCount;
            if (ch == '}') {
                sc.SetState(top.stringState);
                holeReopened = true;
                return;
            }
            returnState = top.stringState;
            sc.SetState(CsharpFormatItem);
            Pass();
            return;
        }
    }
    sc.SetState(CsharpHoleOperator);
    Pass();
}

CsharpColouriser::Next CsharpColouriser::Comment() {
    const int state = sc.state;
    const bool doc = state == CsharpCommentLineDoc || state == CsharpCommentBlockDoc;
    if (sc.atLineStart && (state == CsharpCommentLine || state == CsharpCommentLineDoc)) {
        sc.SetState(CsharpDefault);
        return Next::Reexamine;
    }
    if (docTag != TagNone) {
        if (sc.currentChar == '>' || (sc.currentChar == '/' && sc.nextChar == '>')) {
            sc.SetState(CsharpDocTag);
            Pass(sc.currentChar == '/' ? 2 : 1);
            sc.SetState(state);
            docTag = TagNone;
            return Next::Reexamine;
        }
    }
    if ((state == CsharpCommentBlock || state == CsharpCommentBlockDoc) && sc.currentChar == '*' &&
        sc.nextChar == '/') {
        Pass(2);
        sc.SetState(CsharpDefault);
        docTag = TagNone;
        return Next::Reexamine;
    }
    if (docTag != TagNone)
        return Next::Step;
    if (doc && sc.currentChar == '<') {
        const bool closing = sc.nextChar == '/' && IsAsciiLetter(sc.CharAtOffset(2));
        if (IsAsciiLetter(sc.nextChar) || closing) {
            returnState = state;
            sc.SetState(CsharpDocTag);
            docTag = closing ? TagOpening + 1 : TagOpening;
            Pass(closing ? 2 : 1);
            return Next::Reexamine;
        }
    }
    if (IsAsciiUpper(sc.currentChar) && HighlightTaskMarker(sc, visible, visibleAtComment, CsharpTaskMarker))
        return Next::Reexamine;
    return Next::Step;
}

CsharpColouriser::Next CsharpColouriser::DocTagName() {
    const int ch = sc.currentChar;
    if (IsAsciiIdentifierChar(ch) || ch == ':' || ch == '-')
        return Next::Step;
    sc.SetState(returnState);
    return Next::Reexamine;
}

CsharpColouriser::Next CsharpColouriser::Character() {
    if (sc.atLineStart) {
        sc.SetState(CsharpDefault);
        return Next::Reexamine;
    }
    if (sc.currentChar == '\\') {
        if (IsLineEndChar(sc.nextChar))
            return Next::Step;
        Escape(CsharpCharacter);
        return Next::Reexamine;
    }
    if (sc.currentChar == '\'') {
        Pass();
        sc.SetState(CsharpDefault);
        return Next::Reexamine;
    }
    return Next::Step;
}

// Styles the escape sequence that starts at the current backslash and
// returns to the string state after it.
void CsharpColouriser::Escape(int stringState) {
    sc.SetState(CsharpEscape);
    Pass();
    int digits = 0;
    if (sc.currentChar == 'x' || sc.currentChar == 'u')
        digits = 4;
    else if (sc.currentChar == 'U')
        digits = 8;
    while (digits > 0 && IsHexDigit(sc.nextChar) && sc.More()) {
        Pass();
        digits--;
    }
    Pass();
    sc.SetState(stringState);
}

CsharpColouriser::Next CsharpColouriser::String() {
    const int state = sc.state;
    const int ch = sc.currentChar;
    if (sc.atLineStart && state <= CsharpInterpolatedRawString && !holeReopened) {
        quoteCount = dollarCount = 0;
        sc.SetState(CsharpDefault);
        return Next::Reexamine;
    }
    if (ch == '\\') {
        if ((state == CsharpString || state == CsharpInterpolatedString) && !IsLineEndChar(sc.nextChar)) {
            Escape(state);
            return Next::Reexamine;
        }
        return Next::Step;
    }
    if (ch == '"') {
        if (IsVerbatim(state) && sc.nextChar == '"') {
            sc.SetState(CsharpEscape);
            Pass(2);
            sc.SetState(state);
            return Next::Reexamine;
        }
        int closing = 1;
        if (IsRaw(state)) {
            const int run = RunLength(sc.currentPosition, '"');
            if (run < quoteCount || (IsMultiLineRaw(state) && visible != 0))
                return Next::Step;
            Pass(run - quoteCount);
            closing = quoteCount;
        }
        Pass(closing);
        if ((sc.currentChar == 'u' || sc.currentChar == 'U') && sc.nextChar == '8')
            Pass(2);
        quoteCount = dollarCount = 0;
        sc.SetState(CsharpDefault);
        return Next::Reexamine;
    }
    if (ch == '{') {
        if (sc.nextChar == '{' && (state <= CsharpInterpolatedString || IsVerbatim(state))) {
            sc.SetState(CsharpEscape);
            Pass(2);
            sc.SetState(state);
            return Next::Reexamine;
        }
        if (sc.nextChar == '{' && (state == CsharpRawString || state == CsharpRawStringMultiLine)) {
            Pass(2);
            return Next::Reexamine;
        }
        if (IsInterpolated(state)) {
            const int run = RunLength(sc.currentPosition, '{');
            const int needed = (state == CsharpInterpolatedString || IsVerbatim(state)) ? 1 : dollarCount;
            if (run >= needed) {
                holes.push_back(Hole{state, 0, quoteCount, dollarCount});
                Pass(run - needed);
                sc.SetState(CsharpHoleOperator);
                Pass(needed);
                sc.SetState(CsharpDefault);
                quoteCount = dollarCount = 0;
                return Next::Reexamine;
            }
        }
        const int after = sc.nextChar;
        if ((IsIdentifierStartOrHighChar(after) || IsAsciiDigit(after) || after == '@' || after == '$') &&
            Placeholder())
            return Next::Reexamine;
        return Next::Step;
    }
    if (ch == '}') {
        const bool reopened = holeReopened;
        holeReopened = false;
        if (state == CsharpString || state == CsharpVerbatimString) {
            if (sc.nextChar == '}') {
                sc.SetState(CsharpEscape);
                Pass(2);
                sc.SetState(state);
                return Next::Reexamine;
            }
            return Next::Step;
        }
        if (state == CsharpInterpolatedString || state == CsharpInterpolatedVerbatimString) {
            if (holes.empty() && sc.nextChar == '}') {
                sc.SetState(CsharpEscape);
                Pass(2);
                sc.SetState(state);
                return Next::Reexamine;
            }
            if (!holes.empty())
                holes.pop_back();
            sc.SetState(CsharpHoleOperator);
            Pass();
            sc.SetState(state);
            return Next::Reexamine;
        }
        if (state == CsharpInterpolatedRawString || state == CsharpInterpolatedRawStringMultiLine) {
            const int run = RunLength(sc.currentPosition, '}');
            if (!holes.empty() && run >= dollarCount) {
                holes.pop_back();
                sc.SetState(CsharpHoleOperator);
                Pass(dollarCount);
                sc.SetState(state);
                Pass(run - dollarCount);
                return Next::Reexamine;
            }
        }
        (void)reopened;
        return Next::Step;
    }
    return Next::Step;
}

// A composite-format placeholder at the current '{': "{name}", "{name,-5}",
// "{name:fmt}" or "{name,5:fmt}" on one line. Styles it and returns true, or
// returns false leaving the '{' to the string.
bool CsharpColouriser::Placeholder() {
    const int state = sc.state;
    Position at = sc.currentPosition + 1;
    int width = 1;
    int ch = reader.At(at, width);
    if (ch == '@' || ch == '$') {
        at += width;
        ch = reader.At(at, width);
    }
    while (IsIdentifierOrHighChar(ch)) {
        at += width;
        ch = reader.At(at, width);
    }
    const Position nameEnd = at;
    if (ch == ',') {
        at++;
        if (sc.accessor.CharAt(at) == '-')
            at++;
        while (IsAsciiDigit(sc.accessor.CharAt(at)))
            at++;
        ch = sc.accessor.CharAt(at);
        if (ch != ':' && ch != '}')
            return false;
    }
    if (ch == ':') {
        at++;
        int scanned = 0;
        for (;; scanned++) {
            ch = reader.At(at, width);
            if (ch == '{' || ch == '}')
                break;
            if (scanned >= FormatScanLimit || ch < 32 || ch == '"')
                return false;
            at += width;
        }
        if (ch != '}')
            return false;
    } else if (ch != '}') {
        return false;
    }
    sc.SetState(CsharpPlaceholder);
    while (sc.currentPosition < nameEnd && sc.More())
        Pass();
    if (nameEnd < at) {
        sc.SetState(CsharpFormatItem);
        while (sc.currentPosition < at && sc.More())
            Pass();
    }
    sc.SetState(CsharpPlaceholder);
    Pass();
    sc.SetState(state);
    return true;
}

CsharpColouriser::Next CsharpColouriser::Word() {
    const int ch = sc.currentChar;
    if (IsIdentifierOrHighChar(ch) || (ch == '\\' && (sc.nextChar == 'u' || sc.nextChar == 'U')))
        return Next::Step;
    char word[WordCapacity];
    sc.CopyToken(word, sizeof(word));
    ClassifyWord(word, ch);
    return Next::Reexamine;
}

void CsharpColouriser::ClassifyWord(const char *word, int after) {
    if (directive == DirectiveHash) {
        const char *name = word[0] == '#' ? word + 1 : word;
        if (name[0] == '\0' && IsSpaceOrTab(after)) {
            // "#" alone: the directive name follows the blanks.
        } else if (std::strcmp(name, "pragma") == 0 || std::strcmp(name, "line") == 0 ||
                   std::strcmp(name, "nullable") == 0) {
            directive = DirectiveWordNext;
        } else if (std::strcmp(name, "error") == 0 || std::strcmp(name, "warning") == 0 ||
                   std::strcmp(name, "region") == 0 || std::strcmp(name, "endregion") == 0) {
            directive = DirectiveMessage;
        } else {
            directive = DirectiveOther;
        }
        StyleWord(CsharpPreprocessor);
        return;
    }
    if (directive == DirectiveWordNext) {
        directive = DirectiveOther;
        StyleWord(CsharpPreprocessorWord);
        return;
    }
    if (directive != DirectiveNone) {
        StyleWord(CsharpIdentifier);
        return;
    }

    int style = CsharpIdentifier;
    bool keepPending = after == '.';
    const bool verbatim = word[0] == '@';
    const auto nameFollows = [this] {
        const int n = sc.NextNonBlank(false);
        return IsAsciiLetter(n) || n == '_' || n > 0x7F;
    };
    if (!verbatim && lists[ListKeywords].Contains(word)) {
        style = CsharpKeyword;
        int kind = 0;
        if (std::strcmp(word, "using") == 0) {
            if (visible == static_cast<int>(std::strlen(word)))
                lineType = LineTypeUsing;
        } else if (std::strcmp(word, "class") == 0 || std::strcmp(word, "new") == 0 || std::strcmp(word, "as") == 0 ||
                   std::strcmp(word, "is") == 0) {
            kind = CsharpClass;
        } else if (std::strcmp(word, "struct") == 0) {
            kind = CsharpStructure;
        } else if (std::strcmp(word, "interface") == 0) {
            kind = CsharpInterface;
        } else if (std::strcmp(word, "enum") == 0) {
            kind = CsharpEnumeration;
        } else if (std::strcmp(word, "record") == 0) {
            kind = CsharpRecord;
        } else if (std::strcmp(word, "goto") == 0) {
            kind = CsharpLabel;
        } else if (std::strcmp(word, "return") == 0 || std::strcmp(word, "await") == 0 ||
                   std::strcmp(word, "yield") == 0 || std::strcmp(word, "else") == 0) {
            kind = PendingAfterReturn;
        } else if (std::strcmp(word, "if") == 0 || std::strcmp(word, "while") == 0) {
            kind = PendingAfterIf;
        }
        if (kind != 0)
            pending = kind;
        if (pending >= CsharpClass && pending <= CsharpLabel && !nameFollows())
            pending = 0;
        keepPending = true;
    } else if (!verbatim && (lists[ListTypes].Contains(word) || lists[ListMoreTypes].Contains(word))) {
        style = CsharpTypeKeyword;
    } else if (!verbatim && lists[ListClasses].Contains(word)) {
        style = CsharpClass;
    } else if (!verbatim && lists[ListStructures].Contains(word)) {
        style = CsharpStructure;
    } else if (!verbatim && lists[ListInterfaces].Contains(word)) {
        style = CsharpInterface;
    } else if (!verbatim && lists[ListEnumerations].Contains(word)) {
        style = CsharpEnumeration;
    } else if (!verbatim && lists[ListAttributes].Contains(word)) {
        style = CsharpAttribute;
    } else if (!verbatim && lists[ListConstants].Contains(word)) {
        style = CsharpConstant;
    } else if (after == ':') {
        if (bracketDepth > 0) {
            if (beforeName == '[') {
                style = CsharpAttribute;
                pending = CsharpAttribute;
                keepPending = true;
            }
        } else if (holes.empty() && (beforeName == ';' || beforeName == '{' || beforeName == '}')) {
            // Inside an interpolation hole "{x:" starts a format item, not a label.
            style = CsharpLabel;
        } else if (beforeName == '[') {
            style = CsharpAttribute;
            pending = CsharpAttribute;
            keepPending = true;
        }
    } else if (after == '.') {
        style = CsharpIdentifier;
    } else if (pending > 0 && pending < PendingAfterReturn) {
        style = pending;
        keepPending = pending == CsharpAttribute;
    } else {
        const int n = sc.NextNonBlank(after == ')' || after == '?');
        if (after == ')' && beforeChain == '(') {
            if (n == '(' || (pending != PendingAfterIf && IsIdentifierOrHighChar(n)))
                style = CsharpClass;
        } else if (n == '(') {
            if (after == '?')
                style = CsharpIdentifier;
            else if (pending == PendingAfterReturn)
                style = CsharpMethod;
            else if (IsIdentifierOrHighChar(beforeName) || beforeName == ']')
                style = CsharpMethodDefinition;
            else
                style = CsharpMethod;
        } else if ((after == '[' && (sc.nextChar == ']' || sc.nextChar == ',')) ||
                   (beforeChain == '<' && (n == '<' || n == '>')) || IsIdentifierStartOrHighChar(n)) {
            style =
                (word[0] == 'I' && IsAsciiUpper(static_cast<unsigned char>(word[1]))) ? CsharpInterface : CsharpClass;
        }
    }
    if (!keepPending)
        pending = 0;
    StyleWord(style);
}

} // namespace

void LexCsharp(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor) {
    if (start > 0)
        BacktrackToSafeLine(accessor, HoleOpenFlag, start, length, initialStyle);
    ScanContext context(start, length, initialStyle, accessor);
    CsharpColouriser colouriser(context, keywordLists);
    colouriser.Run(start, initialStyle);
}

const LexerRecord LexerRecordCsharp{203, LexCsharp, FoldCsharp, nullptr, "csharp"};

} // namespace Tessera::Internal
