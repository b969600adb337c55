// The D colouriser: one pass with a ScanContext. Besides comments, strings,
// numbers and names it handles nesting comments, the D string forms (wysiwyg,
// backquoted, hexadecimal and delimited, each with an optional postfix),
// escapes and format specifiers in strings, doc-comment section names and
// inline assembler blocks. A delimited string's delimiter is not kept in the
// line state: a call starts at a line before which none was open.
#include "lexers/cfamily/LexD.h"

#include <cstring>
#include <string>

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
constexpr int ListClasses = 4;
constexpr int ListStructures = 5;
constexpr int ListUnions = 6;
constexpr int ListInterfaces = 7;
constexpr int ListTraits = 8;
constexpr int ListEnumerations = 9;
constexpr int ListConstants = 10;
constexpr int ListAsmKeywords = 11;
constexpr int ListAsmRegisters = 12;

// Line-state layout; the depth is capped at its field's maximum.
constexpr int LineTypeComment = 1;
constexpr int LineTypeImport = 2;
constexpr int DelimitedOpenFlag = 0x4;
constexpr int AsmShift = 3;
constexpr int AsmMask = 0x3;
constexpr int DepthShift = 8;
constexpr int DepthMax = 0xFF;

// Assembler states.
constexpr int AsmNone = 0;
constexpr int AsmAfterKeyword = 1;
constexpr int AsmBlock = 2;
constexpr int AsmStringBlock = 3;

// Pending kind after "return" and "else".
constexpr int PendingAfterReturn = 45;

constexpr int WordCapacity = 24;
constexpr int LastCommentStyle = DTaskMarker;

bool IsPostfix(int ch) noexcept {
    return ch == 'c' || ch == 'w' || ch == 'd';
}

class DColouriser {
public:
    DColouriser(ScanContext &sc_, const KeywordLists &lists_)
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
            int state = lineType | (asmState << AsmShift) | ((depth > DepthMax ? DepthMax : depth) << DepthShift);
            if (sc.state == DDelimitedString || sc.state == DDelimiterName)
                state |= DelimitedOpenFlag;
            document.SetLineStateOfLine(sc.currentLine, state);
            insideAddress = false;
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
    // Closes a string: passes the closing text and a postfix, then state 0.
    void CloseString(int closingLength) {
        Pass(closingLength);
        if (IsPostfix(sc.currentChar))
            Pass();
        sc.SetState(DDefault);
    }

    Next Default();
    Next Comment();
    bool DocSection();
    Next Literal();
    Next Delimited();
    bool EscapeOrFormat();
    Position FormatSpecifierEnd() const;
    Next Escape();
    void ClassifyWord(const char *word, int after);
    void StyleWord(int style) {
        sc.ChangeState(style);
        sc.SetState(DDefault);
    }
    void RaiseDepth() {
        if (depth < DepthMax)
            depth++;
    }

    ScanContext &sc;
    const KeywordLists &lists;
    LexerDocument &document;

    int visible = 0;
    int visibleAtComment = 0;
    int previousVisible = 0;
    int beforeName = 0;
    int lineType = 0;
    int asmState = AsmNone;
    int depth = 0;
    int pending = 0;
    bool insideAddress = false;
    // Escape sequence being styled.
    int escapeReturn = 0;
    int escapeDigits = 0;
    bool escapeHex = false;
    // Delimiter of the open delimited string.
    int delimiterOpen = 0;
    int delimiterClose = 0;
    std::string delimiterName;
};

void DColouriser::Run(Position start, int initialStyle) {
    const Line line = document.LineOfPosition(start);
    if (line > 0) {
        const int state = document.LineStateOfLine(line - 1);
        depth = (state >> DepthShift) & DepthMax;
        asmState = (state >> AsmShift) & AsmMask;
    }
    if (start == 0 && sc.StartsWith("#!")) {
        sc.SetState(DCommentLine);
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
    // Escapes, sections and markers never outlive their line.
    if (initialStyle == DEscape || initialStyle == DDocSection || initialStyle == DTaskMarker ||
        initialStyle == DFormatSpecifier || initialStyle > DDelimitedString)
        sc.ChangeState(DDefault);

    while (sc.More()) {
        Next next = Next::Step;
        switch (sc.state) {
        case DDefault:
            next = Default();
            break;
        case DOperator:
            sc.SetState(DDefault);
            next = Next::Reexamine;
            break;
        case DNumber:
            if (IsAsciiIdentifierChar(sc.currentChar) ||
                ((sc.currentChar == '+' || sc.currentChar == '-') && IsCharOneOf(sc.previousChar, "eEpP")) ||
                (sc.currentChar == '.' && sc.nextChar != '.'))
                break;
            sc.SetState(DDefault);
            next = Next::Reexamine;
            break;
        case DCommentLine:
        case DCommentLineDoc:
        case DCommentBlock:
        case DCommentBlockDoc:
        case DCommentNested:
        case DCommentNestedDoc:
            next = Comment();
            break;
        case DCharacter:
        case DString:
        case DHexString:
        case DWysiwygString:
        case DBackquotedString:
            next = Literal();
            break;
        case DDelimiterName:
        case DDelimitedString:
            next = Delimited();
            break;
        case DEscape:
            next = Escape();
            break;
        case DPreprocessor:
        case DAttribute:
            if (!IsIdentifierOrHighChar(sc.currentChar)) {
                sc.SetState(DDefault);
                next = Next::Reexamine;
            }
            break;
        case DIdentifier:
            if (!IsIdentifierOrHighChar(sc.currentChar)) {
                char word[WordCapacity];
                sc.CopyToken(word, sizeof(word));
                ClassifyWord(word, sc.currentChar);
                next = Next::Reexamine;
            }
            break;
        default:
            sc.SetState(DDefault);
            next = Next::Reexamine;
            break;
        }
        if (next == Next::Step)
            Pass();
    }
    sc.Complete();
}

DColouriser::Next DColouriser::Default() {
    const int ch = sc.currentChar;
    const int after = sc.nextChar;
    if (ch == '/' && (after == '/' || after == '*')) {
        visibleAtComment = visible;
        if (after == '/' && visible == 0)
            lineType = LineTypeComment;
        sc.SetState(after == '/' ? DCommentLine : DCommentBlock);
        sc.Advance(2); // the opening characters count as nothing visible
        if (sc.currentChar == after)
            sc.ChangeState(after == '/' ? DCommentLineDoc : DCommentBlockDoc);
        return Next::Reexamine;
    }
    if (ch == '/' && after == '+') {
        visibleAtComment = visible;
        sc.SetState(DCommentNested);
        sc.Advance();
        if (sc.nextChar == '+')
            sc.ChangeState(DCommentNestedDoc);
        depth = 1;
        return Next::Step;
    }
    if (ch == '"' || ch == '`' || ((ch == 'r' || ch == 'x') && after == '"')) {
        sc.SetState(ch == '"' ? DString : ch == '`' ? DBackquotedString : ch == 'r' ? DWysiwygString : DHexString);
        insideAddress = false;
        if (ch == 'r' || ch == 'x')
            Pass();
        return Next::Step;
    }
    if (ch == '\'') {
        sc.SetState(DCharacter);
        return Next::Step;
    }
    if (ch == 'q' && after == '"') {
        sc.SetState(DDelimitedString);
        Pass(2);
        insideAddress = false;
        delimiterName.clear();
        const int open = sc.currentChar;
        if (IsCharOneOf(open, "(<[{")) {
            delimiterOpen = open;
            delimiterClose = open == '(' ? ')' : open == '<' ? '>' : open == '[' ? ']' : '}';
            depth = 1;
        } else if (IsIdentifierOrHighChar(open)) {
            delimiterOpen = delimiterClose = 0;
            sc.SetState(DDelimiterName);
        } else {
            delimiterOpen = delimiterClose = open;
            depth = 0;
        }
        return Next::Step;
    }
    if ((ch == '#' || ch == '@') && IsIdentifierStartOrHighChar(after)) {
        sc.SetState(ch == '#' ? DPreprocessor : DAttribute);
        return Next::Step;
    }
    if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(after))) {
        sc.SetState(DNumber);
        return Next::Step;
    }
    if (IsIdentifierStartOrHighChar(ch)) {
        sc.SetState(DIdentifier);
        beforeName = previousVisible;
        return Next::Step;
    }
    if (ch >= 33 && ch <= 126) {
        sc.SetState(DOperator);
        if (ch == '{' && asmState == AsmAfterKeyword)
            asmState = sc.NextNonBlank(true) == '"' ? AsmStringBlock : AsmBlock;
        else if (ch == '}' && asmState >= AsmBlock)
            asmState = AsmNone;
    }
    return Next::Step;
}

DColouriser::Next DColouriser::Comment() {
    const int state = sc.state;
    const int ch = sc.currentChar;
    if (state == DCommentLine || state == DCommentLineDoc) {
        if (sc.atLineStart) {
            sc.SetState(DDefault);
            return Next::Reexamine;
        }
    } else if (state == DCommentBlock || state == DCommentBlockDoc) {
        if (ch == '*' && sc.nextChar == '/') {
            sc.Advance(2);
            sc.SetState(DDefault);
            return Next::Reexamine;
        }
    } else if (ch == '+' && sc.nextChar == '/') {
        depth--;
        if (depth <= 0) {
            depth = 0;
            sc.Advance(2);
            sc.SetState(DDefault);
            return Next::Reexamine;
        }
        sc.Advance();
        return Next::Step;
    } else if (ch == '/' && sc.nextChar == '+') {
        RaiseDepth();
        sc.Advance();
        return Next::Step;
    }
    if (HighlightTaskMarker(sc, visible, visibleAtComment, DTaskMarker))
        return Next::Reexamine;
    if ((state == DCommentLineDoc || state == DCommentBlockDoc || state == DCommentNestedDoc) && DocSection())
        return Next::Reexamine;
    return Next::Step;
}

// A section name at the start of a doc-comment line, such as "Params:" or
// "NAME=": styled with its ':' or '='; true when styled.
bool DColouriser::DocSection() {
    if (visible > 3)
        return false;
    if (visible > 0 && !IsCharOneOf(sc.previousChar, " *+/"))
        return false;
    if (!IsAsciiLetter(sc.currentChar))
        return false;
    Position at = sc.currentPosition + 1;
    for (;; at++) {
        const int ch = sc.accessor.CharAt(at);
        if (ch == ':' || ch == '=')
            break;
        if (!IsAsciiLetter(ch) && ch != '_')
            return false;
    }
    const int state = sc.state;
    sc.SetState(DDocSection);
    Pass(static_cast<int>(at + 1 - sc.currentPosition));
    sc.SetState(state);
    return true;
}

DColouriser::Next DColouriser::Literal() {
    const int state = sc.state;
    const int ch = sc.currentChar;
    if (state == DCharacter) {
        if (sc.atLineStart) {
            sc.SetState(DDefault);
            return Next::Reexamine;
        }
        if (ch == '\'') {
            Pass();
            sc.SetState(DDefault);
            return Next::Reexamine;
        }
    } else if (ch == (state == DBackquotedString ? '`' : '"')) {
        CloseString(1);
        return Next::Reexamine;
    }
    return EscapeOrFormat() ? Next::Reexamine : Next::Step;
}

DColouriser::Next DColouriser::Delimited() {
    const int ch = sc.currentChar;
    if (sc.state == DDelimiterName) {
        if (IsIdentifierOrHighChar(ch))
            return Next::Step;
        sc.accessor.CopyRangeToString(sc.accessor.StyledEnd(), sc.currentPosition, delimiterName);
        sc.ChangeState(DDelimitedString);
        return Next::Step;
    }
    if (!delimiterName.empty()) {
        if (sc.atLineStart && sc.StartsWith(delimiterName.c_str()) &&
            sc.CharAtOffset(static_cast<Position>(delimiterName.size())) == '"') {
            CloseString(static_cast<int>(delimiterName.size()) + 1);
            return Next::Reexamine;
        }
    } else if (ch == delimiterClose && ch != 0) {
        bool closes = sc.nextChar == '"';
        if (delimiterOpen != delimiterClose) {
            if (depth > 0)
                depth--;
            closes = closes && depth == 0;
        }
        if (closes) {
            CloseString(2);
            return Next::Reexamine;
        }
        return Next::Step;
    } else if (ch == delimiterOpen && ch != 0) {
        RaiseDepth();
        return Next::Step;
    }
    return EscapeOrFormat() ? Next::Reexamine : Next::Step;
}

// Escapes and format specifiers inside literals: true when a format specifier
// was styled and passed; an escape leaves the state 12 after the backslash.
bool DColouriser::EscapeOrFormat() {
    const int state = sc.state;
    const int ch = sc.currentChar;
    const int after = sc.nextChar;
    if (ch == '\\') {
        if (state == DWysiwygString || state == DBackquotedString || IsLineEndChar(after))
            return false;
        escapeReturn = state;
        escapeDigits = 1;
        escapeHex = true;
        if (after == 'U')
            escapeDigits = 9;
        else if (after == 'u')
            escapeDigits = 5;
        else if (after == 'x')
            escapeDigits = 3;
        else if (IsOctalDigit(after)) {
            escapeDigits = 3;
            escapeHex = false;
        }
        sc.SetState(DEscape);
        sc.Advance();
        return false;
    }
    if (state == DCharacter)
        return false;
    if (ch == ':' && after == '/' && sc.CharAtOffset(2) == '/' && IsAsciiLower(sc.previousChar)) {
        insideAddress = true;
        return false;
    }
    if (ch == '%') {
        const Position end = FormatSpecifierEnd();
        if (end == 0)
            return false;
        sc.SetState(DFormatSpecifier);
        Pass(static_cast<int>(end - sc.currentPosition));
        sc.SetState(state);
        return true;
    }
    if (insideAddress && (ch <= 32 || IsCharOneOf(ch, "\"<>{|}^`") || ch == 127))
        insideAddress = false;
    return false;
}

// The position after the format specifier that starts at the current '%', or
// 0 when there is none. Only ASCII bytes are read, so a double-byte
// character's trail byte is never reached.
Position DColouriser::FormatSpecifierEnd() const {
    const TextAccessor &text = sc.accessor;
    Position at = sc.currentPosition + 1;
    const int first = text.CharAt(at);
    if (IsCharOneOf(first, "%|()"))
        return at + 1;
    if (first == '-' && text.CharAt(at + 1) == '(')
        return at + 2;
    if (insideAddress && IsHexDigit(first))
        return 0;
    if (IsSpaceOrTab(first) && IsAsciiDigit(sc.previousChar))
        return 0;
    const auto digits = [&text](Position &p) {
        while (IsAsciiDigit(text.CharAt(p)))
            p++;
    };
    const auto skip = [&text](Position &p, int ch) {
        if (text.CharAt(p) != ch)
            return false;
        p++;
        return true;
    };
    // The width form: '*' or digits, an optional second '*', digits and '$'.
    const auto width = [&](Position &p) {
        if (IsAsciiDigit(text.CharAt(p)) || text.CharAt(p) == '*') {
            if (!skip(p, '*'))
                digits(p);
            skip(p, '*');
            digits(p);
        }
        skip(p, '$');
    };
    // Position: digits, then ':' and digits, then '$'.
    if (IsAsciiDigit(text.CharAt(at))) {
        digits(at);
        if (skip(at, ':'))
            digits(at);
        skip(at, '$');
    }
    while (IsCharOneOf(text.CharAt(at), " #+-0="))
        at++;
    width(at);
    if (skip(at, '.'))
        width(at);
    if (skip(at, ',')) {
        if (!skip(at, '*'))
            digits(at);
        skip(at, '?');
    }
    if (IsCharOneOf(text.CharAt(at), "abcdefgiorsuAEFGxX"))
        return at + 1;
    return 0;
}

DColouriser::Next DColouriser::Escape() {
    const int ch = sc.currentChar;
    const int count = escapeDigits--;
    if (count >= 2 && (IsOctalDigit(ch) || (escapeHex && IsHexDigit(ch))))
        return Next::Step;
    sc.SetState(escapeReturn);
    return Next::Reexamine;
}

void DColouriser::ClassifyWord(const char *word, int after) {
    const auto nameFollowsOnLine = [this](bool skipCurrent) {
        const int n = sc.NextNonBlankOnLine(skipCurrent);
        return IsIdentifierStartOrHighChar(n);
    };
    if (lists[ListKeywords].Contains(word)) {
        if (asmState == AsmNone) {
            const bool isAsm = std::strcmp(word, "asm") == 0;
            int kind = 0;
            if (std::strcmp(word, "import") == 0)
                lineType = LineTypeImport;
            if (std::strcmp(word, "class") == 0 || std::strcmp(word, "new") == 0)
                kind = DClass;
            else if (std::strcmp(word, "struct") == 0)
                kind = DStructure;
            else if (std::strcmp(word, "union") == 0)
                kind = DUnion;
            else if (std::strcmp(word, "interface") == 0)
                kind = DInterface;
            else if (std::strcmp(word, "__traits") == 0)
                kind = DTrait;
            else if (std::strcmp(word, "enum") == 0)
                kind = DEnumeration;
            else if (std::strcmp(word, "break") == 0 || std::strcmp(word, "goto") == 0)
                kind = DLabel;
            if (std::strcmp(word, "return") == 0 || std::strcmp(word, "else") == 0) {
                pending = PendingAfterReturn;
            } else if (kind == 0 && !(pending >= 1 && pending <= DLabel)) {
                asmState = isAsm ? AsmAfterKeyword : AsmNone;
            } else {
                if (kind != 0)
                    pending = kind;
                if (!nameFollowsOnLine(pending == DTrait && after == '('))
                    pending = 0;
                asmState = isAsm ? AsmAfterKeyword : AsmNone;
            }
        }
        StyleWord(DKeyword);
        return;
    }
    int style = DIdentifier;
    bool clearPending = true;
    if (lists[ListTypes].Contains(word)) {
        style = DTypeKeyword;
    } else if (lists[ListClasses].Contains(word)) {
        style = DClass;
    } else if (lists[ListStructures].Contains(word)) {
        style = DStructure;
    } else if (lists[ListUnions].Contains(word)) {
        style = DUnion;
    } else if (lists[ListInterfaces].Contains(word)) {
        style = DInterface;
    } else if (after == '!' && lists[ListTraits].Contains(word)) {
        style = DTrait;
    } else if (lists[ListEnumerations].Contains(word)) {
        style = DEnumeration;
    } else if (lists[ListConstants].Contains(word)) {
        style = DConstant;
    } else if (asmState == AsmBlock) {
        if (lists[ListAsmKeywords].Contains(word)) {
            style = DKeyword;
            clearPending = false;
        } else if (lists[ListAsmRegisters].Contains(word)) {
            style = DAsmRegister;
        } else if (visible == static_cast<int>(std::strlen(word)) || IsCharOneOf(beforeName, "{:;")) {
            style = after == ':' ? DLabel : DAsmInstruction;
        }
    } else if (after == ':') {
        if (IsCharOneOf(beforeName, ";{}"))
            style = DLabel;
        pending = 0;
        clearPending = false;
    } else if (after == '.') {
        clearPending = false;
    } else if (pending >= 1 && pending <= DLabel) {
        style = pending;
        pending = 0;
        clearPending = false;
    } else {
        const int n = sc.NextNonBlank(after == '!');
        if (n == '(') {
            if (pending == PendingAfterReturn)
                style = DFunction;
            else if (IsIdentifierOrHighChar(beforeName) || beforeName == ']')
                style = DFunctionDefinition;
            else
                style = DFunction;
        } else if ((after == '[' && sc.nextChar == ']') || IsIdentifierStartOrHighChar(n)) {
            style = (word[0] == 'I' && IsAsciiUpper(static_cast<unsigned char>(word[1]))) ? DInterface : DClass;
        }
    }
    if (clearPending && after != '.')
        pending = 0;
    StyleWord(style);
}

} // namespace

void LexD(Position start, Position length, int initialStyle, const KeywordLists &keywordLists, TextAccessor &accessor) {
    if (start > 0)
        BacktrackToSafeLine(accessor, DelimitedOpenFlag, start, length, initialStyle);
    ScanContext context(start, length, initialStyle, accessor);
    DColouriser colouriser(context, keywordLists);
    colouriser.Run(start, initialStyle);
}

const LexerRecord LexerRecordD{79, LexD, FoldD, nullptr, "d"};

} // namespace Tessera::Internal
