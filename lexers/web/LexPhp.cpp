// The PHP colouriser: one state machine over markup (states 0-29), script
// content (47-93), style content (94-125) and PHP code (126-161). Nested
// contexts (interpolations, template substitutions, PHP blocks opened inside
// markup or script) live on a stack for one call; lines after which the stack
// or another unstored context is needed carry the context bit, so a later call
// never starts there.
#include "lexers/web/LexPhp.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "document/lexing/LexerDocument.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordListFilter.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/framework/keywords/WordMatch.h"

namespace Tessera::Internal {
namespace {

// Keyword list roles.
constexpr int PhpKeywordList = 0;
constexpr int PhpTypeList = 1;
constexpr int PhpClassList = 2;
constexpr int PhpInterfaceList = 3;
constexpr int PhpPredefinedVariableList = 4;
constexpr int PhpMagicConstantList = 5;
constexpr int PhpMagicMethodList = 6;
constexpr int VoidElementList = 10;
constexpr int JsKeywordList = 11;
constexpr int JsModuleList = 12;
constexpr int JsBuiltInClassList = 13;

// Line-state layout.
constexpr int PhpLineCommentFlag = 0x1;
constexpr int PhpUseLineFlag = 0x2;
constexpr int ContextFlag = 0x4;
constexpr int BracketFlag = 0x8;
constexpr int JsContinuationFlag = 0x10;
constexpr int CssDeclarationFlag = 0x20;
constexpr int CssParenShift = 8;
constexpr int CssParenMax = 0xFF;
constexpr int PseudoParenShift = 16;
constexpr int PseudoParenMax = 0xFFFF;
constexpr int UnicodeRangeDigits = 6;

// Kinds of stack entries.
constexpr int EntryVariable = 1;    // "$name" interpolated in a string
constexpr int EntryBraces = 2;      // "{$" or "${" interpolation
constexpr int EntryTemplate = 3;    // "${" substitution of a script template
constexpr int EntryNestedBlock = 4; // PHP block opened from a non-zero state

// Tag modes.
constexpr int TagUnclassified = 0;
constexpr int TagOrdinary = 1;
constexpr int TagVoid = 2;
constexpr int TagInstruction = 3;
constexpr int TagScript = 4;
constexpr int TagStyle = 5;

constexpr std::size_t PhpWordCapacity = 40;
constexpr std::size_t TagNameCapacity = 16;
constexpr std::size_t ScriptWordCapacity = 32;

struct StackEntry {
    int returnState;
    int kind;
    int depth;
};

constexpr bool IsBlank(int ch) noexcept {
    return ch == ' ' || (ch >= 9 && ch <= 13);
}

constexpr bool IsNameStart(int ch) noexcept {
    return IsIdentifierStartOrHighChar(ch);
}

constexpr bool IsNameChar(int ch) noexcept {
    return IsIdentifierOrHighChar(ch);
}

// Comment bytes that need no look at the rules of a comment: no end, tag,
// task marker or PHP close tag can start there.
constexpr bool IsPlainCommentByte(int ch) noexcept {
    return IsAsciiLower(ch) || IsAsciiDigit(ch) || ch == ' ' || ch == '\t' || ch == ',' || ch == '.' || ch == '\'' ||
           ch == '(' || ch == ')' || ch == '$' || ch == '-' || ch == '_' || ch == '=';
}

// String bytes that need no look at the rules of a string.
constexpr bool IsPlainStringByte(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || ch == ' ' || ch == ',' || ch == '.' || ch == '(' || ch == ')' || ch == '-' ||
           ch == '=' || ch == ';' || ch == '/';
}

// Line comment bytes that need no look at the rules of a line comment: no
// close tag, task marker capital or line end.
constexpr bool IsPlainLineCommentByte(int ch) noexcept {
    return ch != 0 && ch != '?' && !IsAsciiUpper(ch) && !IsLineEndChar(ch);
}

// Bytes whose last-significant bookkeeping is skipped: blanks and comments
// of each language. A call that starts later finds the same character by
// walking back over these styles.
constexpr bool IsQuietState(int state) noexcept {
    return (state >= 47 && state <= 55) || (state >= 94 && state <= 99) || (state >= 126 && state <= 131);
}

// Bytes that a markup state's rule passes over with no more than the
// per-character book-keeping, as bit flags: never a line end nor '<' (which
// may open a PHP block), so the loop may pass a run of them at once.
enum PhpPlainClass : unsigned char {
    PhpPlainText = 1,
    PhpPlainDoubleString = 2,
    PhpPlainSingleString = 4,
    PhpPlainComment = 8,
    PhpPlainCdata = 16,
    PhpPlainValue = 32,
    PhpPlainAttribute = 64,
};

constexpr std::array<unsigned char, 256> PhpPlainClasses = ByteFlagsOf([](int ch) {
    if (ch == '<' || IsLineEndChar(ch))
        return 0;
    int bits = 0;
    if (ch != '&')
        bits |= PhpPlainText;
    if (ch != '"')
        bits |= PhpPlainDoubleString;
    if (ch != '\'')
        bits |= PhpPlainSingleString;
    if (ch != '-')
        bits |= PhpPlainComment;
    if (ch != ']')
        bits |= PhpPlainCdata;
    if (!IsBlank(ch) && !IsCharOneOf(ch, "\"'=>\\`"))
        bits |= PhpPlainValue;
    if (IsAsciiIdentifierChar(ch) || ch == ':' || ch == '-' || ch == '.')
        bits |= PhpPlainAttribute;
    return bits;
});

// The plain-byte class of a markup state, 0 for the others.
constexpr unsigned PhpPlainClassOf(int state) noexcept {
    switch (state) {
    case PhpHtmlText:
        return PhpPlainText;
    case PhpHtmlDoubleString:
        return PhpPlainDoubleString;
    case PhpHtmlSingleString:
        return PhpPlainSingleString;
    case PhpHtmlComment:
        return PhpPlainComment;
    case PhpCdata:
        return PhpPlainCdata;
    case PhpHtmlValue:
        return PhpPlainValue;
    case PhpHtmlAttribute:
        return PhpPlainAttribute;
    default:
        return 0;
    }
}

constexpr bool IsDefaultState(int state) noexcept {
    return state == PhpHtmlText || state == PhpJsDefault || state == PhpCssDefault || state == PhpDefault;
}

constexpr bool IsLowerLetter(int ch) noexcept {
    return ch >= 'a' && ch <= 'z';
}

constexpr bool HasLowerLetter(const char *word) noexcept {
    for (; *word; word++)
        if (IsLowerLetter(static_cast<unsigned char>(*word)))
            return true;
    return false;
}

constexpr bool IsConversionLetter(int ch) noexcept {
    return ch != 0 && std::strchr("bcdefghosuxXEFGH", ch) != nullptr;
}

class PhpColouriser {
public:
    PhpColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                  TextAccessor &accessor)
        : keywords(keywordLists), filter(keywordLists.Filter()), document(accessor.Document()),
          sc(start, length, initialStyle, accessor) {
        const Line line = sc.currentLine;
        if (line > 0) {
            const int previous = document.LineStateOfLine(line - 1);
            bracket = (previous & BracketFlag) != 0;
            jsContinuation = (previous & JsContinuationFlag) != 0;
            cssDeclaration = (previous & CssDeclarationFlag) != 0;
            cssParens = (previous >> CssParenShift) & CssParenMax;
            pseudoParens = (previous >> PseudoParenShift) & PseudoParenMax;
        }
        if (start > 0) {
            int lower = -1;
            int upper = -1;
            if (initialStyle >= 47 && initialStyle <= 55) {
                lower = 47;
                upper = 55;
            } else if (initialStyle >= 94 && initialStyle <= 99) {
                lower = 94;
                upper = 99;
            } else if (initialStyle >= 126 && initialStyle <= 131) {
                lower = 126;
                upper = 131;
            }
            if (lower >= 0)
                FindPreviousSignificant(accessor, start, upper | lower << 8, lastChar, lastStyle);
        } else if (accessor.CharAt(0) == '#' && accessor.CharAt(1) == '!') {
            sc.state = PhpLineComment;
            shebang = true;
        }
    }

    void Run() {
        while (sc.More()) {
            PassPlainMarkup();
            ProcessCharacter();
        }
        sc.Complete();
    }

private:
    int Ch() const noexcept { return sc.currentChar; }
    int Next() const noexcept { return sc.nextChar; }
    int At(Position offset) const noexcept { return sc.CharAtOffset(offset); }
    Position StyledEnd() const noexcept { return sc.accessor.StyledEnd(); }

    // One character through the book-keeping, then forward.
    void Step() {
        const int ch = Ch();
        if (!IsBlank(ch)) {
            significant++;
            if (!IsQuietState(sc.state)) {
                lastChar = ch;
                lastStyle = sc.state;
            }
        }
        if (sc.atLineEnd)
            EndLine();
        sc.Advance();
    }
    void Steps(int count) {
        for (int i = 0; i < count && sc.More(); i++)
            Step();
    }
    // The current character and the plain bytes of its markup state after it
    // (PhpPlainClasses), short of the line's last byte and the range's last
    // position, each with what Step does for it; the character where this
    // stops is left to the state's rule. Only where a character is one byte.
    void PassPlainMarkup() {
        const unsigned plain = PhpPlainClassOf(sc.state);
        const auto isPlain = [plain](int ch) { return (PhpPlainClasses[static_cast<std::size_t>(ch)] & plain) != 0; };
        if (plain == 0 || sc.multiByte || sc.atLineEnd || !isPlain(Ch() & 0xFF))
            return;
        const Position last = sc.LastOfRunOnLine(isPlain);
        if (last == sc.currentPosition)
            return;
        NotePassedBytes(sc.currentPosition, last);
        sc.MoveOnLine(last);
    }
    // The per-character step's book-keeping for the bytes of [first, last)
    // passed at once: its blanks are the white bytes.
    void NotePassedBytes(Position first, Position last) {
        if (const VisibleBytes passed = CountVisibleBytes(sc.accessor, first, last); passed.count > 0) {
            significant += passed.count;
            if (!IsQuietState(sc.state)) {
                lastChar = passed.last;
                lastStyle = sc.state;
            }
        }
    }
    // Steps the current character, then those after it while the test
    // holds for them, within the line and the range and, when
    // shortOfLineEnd, short of the line's last byte: what a loop of Step
    // does, with the bytes counted at once where a character is one byte.
    // With NotesSpace, true when a space was among the characters stepped
    // (only a string asks: the others are spared a second look at the run).
    template <bool NotesSpace = false, typename Test>
    [[gnu::always_inline]] bool StepRun(Test test, bool shortOfLineEnd) {
        if (sc.multiByte) {
            bool space = false;
            do {
                space = space || (NotesSpace && Ch() == ' ');
                Step();
            } while (test(Ch()) && (!shortOfLineEnd || !sc.atLineEnd) && sc.More());
            return space;
        }
        const Position first = sc.currentPosition;
        Position last = sc.LastOfRunOnLine(test);
        if (last > first) {
            sc.MoveOnLine(last);
            if (shortOfLineEnd && sc.atLineEnd) {
                last--;
                sc.MoveOnLine(last);
            }
        }
        const bool space =
            NotesSpace && sc.accessor.SkipBytesWhile(first, last + 1, [](int ch) { return ch != ' '; }) <= last;
        if (last > first)
            NotePassedBytes(first, last);
        Step();
        return space;
    }

    // Forward over a number of bytes (which may hold double-byte characters).
    void StepBytes(Position count) {
        const Position end = sc.currentPosition + count;
        while (sc.currentPosition < end && sc.More())
            Step();
    }

    void EndLine() {
        int lineState = lineFlags;
        if ((lineFlags & ContextFlag) != 0 || tagMode >= TagVoid || !stack.empty() ||
            (sc.state >= PhpHeredocString && sc.state <= PhpNowdocLabel))
            lineState |= ContextFlag;
        if (bracket)
            lineState |= BracketFlag;
        if (jsContinuation)
            lineState |= JsContinuationFlag;
        if (cssDeclaration)
            lineState |= CssDeclarationFlag;
        lineState |= std::min(cssParens, CssParenMax) << CssParenShift;
        lineState |= std::min(pseudoParens, PseudoParenMax) << PseudoParenShift;
        document.SetLineStateOfLine(sc.currentLine, lineState);
        sc.MarkLineReadsAhead();
        lineFlags = 0;
        pending = 0;
        significant = 0;
        commentStart = 0;
        inlineTag = false;
    }

    void ProcessCharacter() {
        // A PHP block may open anywhere outside PHP code.
        if (sc.state < PhpDefault && Ch() == '<' && Next() == '?' && OpenPhpBlock())
            return;
        for (int guard = 0; guard < 8; guard++) {
            if (HandleState())
                return;
            if (IsDefaultState(sc.state))
                break;
        }
        switch (sc.state) {
        case PhpHtmlText:
            TextStart();
            break;
        case PhpJsDefault:
            ScriptStart();
            break;
        case PhpCssDefault:
            StyleStart();
            break;
        case PhpDefault:
            PhpStart();
            break;
        default:
            Step();
            break;
        }
    }

    // The handler of the current state: true when it consumed the character,
    // false when it switched state and leaves the character to the new one.
    bool HandleState() {
        const int s = sc.state;
        if (s >= PhpDefault)
            return PhpState(s);
        if (s >= PhpCssDefault)
            return StyleState(s);
        if (s >= PhpJsDefault)
            return ScriptState(s);
        return MarkupState(s);
    }

    // ---- Opening and closing PHP ----

    bool OpenPhpBlock() {
        const bool php = At(2) == 'p' && At(3) == 'h' && At(4) == 'p';
        if (php || At(2) == '=') {
            const int before = sc.state;
            sc.SetState(PhpTag);
            Steps(php ? 5 : 3);
            sc.SetState(PhpDefault);
            if (before != PhpHtmlText)
                stack.push_back({before, EntryNestedBlock, 0});
            return true;
        }
        if (sc.state == PhpHtmlText || sc.state == PhpHtmlOtherTag) {
            sc.SetState(PhpTag);
            tagMode = TagInstruction;
            Steps(2);
            return true;
        }
        return false;
    }

    void ClosePhpBlock() {
        pending = 0;
        lineFlags &= ContextFlag;
        int back = PhpHtmlText;
        if (!stack.empty() && stack.back().kind != EntryTemplate) {
            back = stack.back().returnState;
            lineFlags |= ContextFlag;
            while (!stack.empty() && stack.back().kind != EntryTemplate)
                stack.pop_back();
        }
        sc.SetState(PhpTag);
        Steps(2);
        sc.SetState(back);
    }

    // "</" in script (kind 2, "script") or style content (kind 3, "style").
    bool CloseScriptOrStyle(const char *name) {
        const std::size_t length = std::strlen(name);
        for (std::size_t i = 0; i < length; i++)
            if ((At(static_cast<Position>(i) + 2) | 0x20) != name[i])
                return false;
        if (!stack.empty() || cssDeclaration || cssParens != 0 || pseudoParens != 0 || bracket)
            lineFlags |= ContextFlag;
        stack.clear();
        cssDeclaration = false;
        cssParens = 0;
        pseudoParens = 0;
        bracket = false;
        pending = 0;
        tagMode = TagUnclassified;
        sc.SetState(PhpHtmlTag);
        Steps(2);
        return true;
    }

    // ---- Markup ----

    void TextStart() {
        const int ch = Ch();
        const int next = Next();
        if (ch == '<') {
            if (next == '!' && At(2) == '-' && At(3) == '-') {
                sc.SetState(PhpHtmlComment);
                Steps(4); // the second "-" is the previous byte of the next one
                return;
            }
            if (next == '!' && sc.StartsWith("<![CDATA[")) {
                sc.SetState(PhpCdata);
                Steps(9);
                return;
            }
            if (next == '!' && IsAsciiLetter(At(2))) {
                sc.SetState(PhpXmlIdentifier);
                Steps(2);
                return;
            }
            if (IsAsciiLetter(next) || (next == '/' && IsAsciiLetter(At(2)))) {
                sc.SetState(PhpHtmlTag);
                tagMode = TagUnclassified;
                Steps(next == '/' ? 2 : 1);
                return;
            }
        } else if (ch == '&' && (IsAsciiLetter(next) || next == '#')) {
            sc.SetState(PhpHtmlEntity);
            Steps(next == '#' ? 2 : 1);
            return;
        }
        Step();
    }

    void ClassifyTagName() {
        char name[TagNameCapacity];
        sc.CopyTokenLower(name, sizeof name);
        if (sc.state == PhpTag) {
            tagMode = TagInstruction;
            return;
        }
        if (std::strcmp(name, "<script") == 0) {
            tagMode = TagScript;
            return;
        }
        if (std::strcmp(name, "<style") == 0) {
            tagMode = TagStyle;
            return;
        }
        tagMode = TagOrdinary;
        const char *bare = name[0] == '<' ? name + 1 : name;
        if (*bare == '/')
            bare++;
        if (keywords[VoidElementList].Contains(bare)) {
            tagMode = TagVoid;
            sc.ChangeState(PhpHtmlVoidTag);
        }
    }

    bool AtTagEnd() const noexcept {
        const int ch = Ch();
        return ch == '>' || ((ch == '/' || ch == '?') && Next() == '>');
    }

    // The tag-end bytes in the tag's own state; the content that follows.
    void TagEnd() {
        const bool selfClosing = Ch() != '>';
        // The end takes the style of the tag's name: a void element's "/>"
        // styled as an ordinary tag would close a fold it never opened.
        if (sc.state == PhpHtmlOtherTag)
            sc.SetState(tagMode == TagInstruction ? PhpTag : tagMode == TagVoid ? PhpHtmlVoidTag : PhpHtmlTag);
        Steps(selfClosing ? 2 : 1);
        int after = PhpHtmlText;
        if (!selfClosing && tagMode == TagScript)
            after = PhpJsDefault;
        else if (!selfClosing && tagMode == TagStyle)
            after = PhpCssDefault;
        sc.SetState(after);
        tagMode = TagUnclassified;
    }

    bool MarkupState(int s) {
        const int ch = Ch();
        switch (s) {
        case PhpHtmlTag:
        case PhpHtmlVoidTag:
        case PhpTag:
            if (AtTagEnd()) {
                if (tagMode == TagUnclassified)
                    ClassifyTagName();
                TagEnd();
                return true;
            }
            if (IsBlank(ch)) {
                if (tagMode == TagUnclassified)
                    ClassifyTagName();
                sc.SetState(PhpHtmlOtherTag);
            }
            Step();
            return true;
        case PhpHtmlOtherTag:
            if (AtTagEnd()) {
                TagEnd();
                return true;
            }
            if (ch == '<') {
                sc.SetState(PhpHtmlText);
                tagMode = TagUnclassified;
                return false;
            }
            if (ch == '"' || ch == '\'') {
                sc.SetState(ch == '"' ? PhpHtmlDoubleString : PhpHtmlSingleString);
            } else if (ch == ':' || ch == '_' || IsAsciiLetter(ch)) {
                sc.SetState(PhpHtmlAttribute);
            } else if (!(ch == '=' || ch == '\\' || ch == '`' || IsBlank(ch))) {
                sc.SetState(PhpHtmlValue);
            }
            Step();
            return true;
        case PhpHtmlAttribute:
            if (IsAsciiIdentifierChar(ch) || ch == ':' || ch == '-' || ch == '.') {
                Step();
                return true;
            }
            sc.SetState(PhpHtmlOtherTag);
            return false;
        case PhpHtmlDoubleString:
        case PhpHtmlSingleString:
            if (ch == (s == PhpHtmlDoubleString ? '"' : '\'')) {
                Step();
                sc.SetState(PhpHtmlOtherTag);
                return true;
            }
            Step();
            return true;
        case PhpHtmlValue:
            if (IsBlank(ch) || ch == '"' || ch == '\'' || ch == '<' || ch == '=' || ch == '>' || ch == '\\' ||
                ch == '`') {
                sc.SetState(PhpHtmlOtherTag);
                return false;
            }
            Step();
            return true;
        case PhpHtmlComment:
            if (ch == '-' && sc.previousChar == '-' && Next() == '>') {
                Steps(2);
                sc.SetState(PhpHtmlText);
                return true;
            }
            if (ch == '-' && sc.previousChar == '-' && Next() == '!' && At(2) == '>') {
                Steps(3);
                sc.SetState(PhpHtmlText);
                return true;
            }
            Step();
            return true;
        case PhpHtmlEntity:
            if (IsAsciiLetter(ch) || IsAsciiDigit(ch)) {
                Step();
                return true;
            }
            if (ch == ';') {
                Step();
                sc.SetState(PhpHtmlText);
                return true;
            }
            sc.ChangeState(PhpHtmlUnknownTag);
            sc.SetState(PhpHtmlText);
            return false;
        case PhpCdata:
            if (ch == ']' && sc.previousChar == ']' && Next() == '>') {
                Steps(2);
                sc.SetState(PhpHtmlText);
                return true;
            }
            Step();
            return true;
        default:
            return SgmlState(s);
        }
    }

    bool SgmlState(int s) {
        const int ch = Ch();
        const int prev = sc.previousChar;
        switch (s) {
        case PhpSgml:
            if (ch == '>') {
                sc.SetState(PhpXmlIdentifier);
                Step();
                sc.SetState(PhpHtmlText);
                return true;
            }
            if (ch == '"' || ch == '\'') {
                sc.SetState(ch == '"' ? PhpSgmlDoubleString : PhpSgmlSingleString);
                Step();
                return true;
            }
            if (ch == '-' && Next() == '-') {
                sc.SetState(PhpSgmlComment);
                Steps(2);
                return true;
            }
            if (IsBlank(prev)) {
                if (IsAsciiUpper(ch) || (ch == '#' && IsAsciiUpper(Next()))) {
                    sc.SetState(PhpXmlIdentifier);
                } else if (!(IsBlank(ch) || ch == '<' || ch == '=' || ch == '\\' || ch == '`')) {
                    sc.SetState(PhpSgmlOtherTag);
                }
            }
            Step();
            return true;
        case PhpXmlIdentifier:
            if (ch == '>') {
                Step();
                sc.SetState(PhpHtmlText);
                return true;
            }
            if (IsBlank(ch))
                sc.SetState(PhpSgml);
            Step();
            return true;
        case PhpSgmlOtherTag:
            if (IsBlank(ch) || ch == '"' || ch == '\'' || ch == '<' || ch == '=' || ch == '>' || ch == '\\' ||
                ch == '`') {
                sc.SetState(PhpSgml);
                return false;
            }
            Step();
            return true;
        case PhpSgmlDoubleString:
        case PhpSgmlSingleString:
            Step();
            if (ch == (s == PhpSgmlDoubleString ? '"' : '\''))
                sc.SetState(PhpSgml);
            return true;
        case PhpSgmlComment:
            if (ch == '-' && Next() == '-') {
                Steps(2);
                sc.SetState(PhpSgml);
                return true;
            }
            Step();
            return true;
        default:
            // A style no state of the markup scans (a restart after a
            // style the lexer never leaves at a line end): text again.
            sc.ChangeState(PhpHtmlText);
            return false;
        }
    }

    // ---- Shared rules: numbers, escapes, doc-comment tags ----

    // A number of PHP (back 126), script (47) or style content (94).
    bool NumberState(int back) {
        const int ch = Ch();
        const int prev = sc.previousChar;
        if (sc.state == PhpCssNumber) {
            if (ch == '%') {
                Step();
                sc.SetState(back);
                return true;
            }
            if ((ch == '-' && (Next() == '-' || IsNameStart(Next()))) || ch > 0x7F) {
                sc.ChangeState(PhpCssDimension);
                return false;
            }
        }
        if (IsAsciiIdentifierChar(ch) ||
            ((ch == '+' || ch == '-') && (prev == 'e' || prev == 'E' || prev == 'p' || prev == 'P')) ||
            (ch == '.' && Next() != '.')) {
            Step();
            return true;
        }
        sc.SetState(back);
        return false;
    }

    void StartEscape(int escapeState, int returnState) {
        sc.SetState(escapeState);
        escapeReturn = returnState;
        const int kind = Next();
        hexAllowed = false;
        braceEscape = false;
        if (kind == 'x') {
            escapeCount = 2;
            hexAllowed = true;
        } else if (IsOctalDigit(kind)) {
            escapeCount = 2;
        } else if (kind == 'u' && At(2) == '{') {
            escapeCount = 8;
            hexAllowed = true;
            braceEscape = true;
        } else if (kind == 'u') {
            escapeCount = 4;
            hexAllowed = true;
        } else {
            escapeCount = 0;
        }
        Steps(braceEscape ? 3 : 2);
        // The counter counts the bytes after the escape's leading part.
        escapeCount++;
    }

    bool EscapeState() {
        const int ch = Ch();
        escapeCount--;
        if (escapeCount > 0 && (IsOctalDigit(ch) || (hexAllowed && IsHexDigit(ch)))) {
            Step();
            return true;
        }
        const bool closesBrace = braceEscape && ch == '}';
        if (closesBrace)
            Step();
        braceEscape = false;
        sc.SetState(escapeReturn);
        return closesBrace;
    }

    // Doc-comment tags: true when the character started one.
    bool DocCommentTag(int tagState) {
        const int ch = Ch();
        const int prev = sc.previousChar;
        if (ch == '@' && IsAsciiLetter(Next()) && (IsBlank(prev) || prev == '!' || prev == '*' || prev == '/')) {
            docReturn = sc.state;
            sc.SetState(tagState);
            Step();
            return true;
        }
        if (ch == '{' && Next() == '@' && IsAsciiLetter(At(2))) {
            docReturn = sc.state;
            sc.SetState(tagState);
            inlineTag = true;
            Steps(2);
            return true;
        }
        if (ch == '}' && inlineTag) {
            inlineTag = false;
            sc.SetState(tagState);
            Step();
            sc.SetState(docReturn);
            return true;
        }
        return false;
    }

    bool DocTagState() {
        const int ch = Ch();
        if (IsAsciiIdentifierChar(ch) || ch == '-') {
            Step();
            return true;
        }
        sc.SetState(docReturn);
        return false;
    }

    // ---- PHP ----

    void PhpStart() {
        const int ch = Ch();
        const int next = Next();
        if (ch == ' ' || ch == '\t') {
            StepRun(IsSpaceOrTab, false);
            return;
        }
        if (ch == '?' && next == '>') {
            ClosePhpBlock();
            return;
        }
        if (ch == '#' && next == '[') {
            bracket = true;
            sc.SetState(PhpAttribute);
            Step();
            sc.SetState(PhpDefault);
            StyleOperator();
            return;
        }
        if (ch == '#' || (ch == '/' && next == '/')) {
            StartLineComment(PhpLineComment);
            return;
        }
        if (ch == '/' && next == '*') {
            sc.SetState(At(2) == '*' && At(3) != '*' ? PhpDocComment : PhpComment);
            commentStart = significant;
            Steps(2);
            return;
        }
        if (ch == '\'' || ch == '"' || ch == '`') {
            charBefore = lastChar;
            url = false;
            sc.SetState(ch == '\'' ? PhpSingleString : ch == '"' ? PhpDoubleString : PhpBackticks);
            Step();
            return;
        }
        if (ch == '<' && next == '<') {
            if (At(2) == '<') {
                const int quote = At(3);
                if (quote == '\'' || quote == '"' || IsNameStart(quote)) {
                    const bool nowdoc = quote == '\'';
                    sc.SetState(nowdoc ? PhpNowdocString : PhpHeredocString);
                    Steps(quote == '\'' || quote == '"' ? 4 : 3);
                    sc.SetState(nowdoc ? PhpNowdocLabel : PhpHeredocLabel);
                    return;
                }
            }
            sc.SetState(PhpOperator);
            Steps(2);
            sc.SetState(PhpDefault);
            pending = 0;
            return;
        }
        if (ch == '$') {
            if (IsNameStart(next)) {
                charBefore = lastChar;
                sc.SetState(PhpVariable);
                Step();
                return;
            }
            StyleOperator();
            return;
        }
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
            sc.SetState(PhpNumber);
            Step();
            return;
        }
        if (IsNameStart(ch)) {
            charBefore = lastChar;
            sc.SetState(PhpIdentifier);
            Step();
            return;
        }
        if (ch >= 0x21 && ch <= 0x7E) {
            StyleOperator();
            return;
        }
        Step();
    }

    void StartLineComment(int commentState) {
        if (significant == 0)
            lineFlags |= PhpLineCommentFlag;
        commentStart = significant;
        sc.SetState(commentState);
        Step();
    }

    void StyleOperator() {
        const int ch = Ch();
        pending = 0;
        sc.SetState(stack.empty() ? PhpOperator : PhpInterpolationOperator);
        int back = PhpDefault;
        if (ch == ']') {
            if (bracket) {
                bracket = false;
            } else if (!stack.empty() && stack.back().kind == EntryVariable) {
                back = stack.back().returnState;
                stack.pop_back();
            }
        } else if ((ch == '{' || ch == '}') && !stack.empty() && stack.back().kind == EntryBraces) {
            StackEntry &top = stack.back();
            top.depth += ch == '{' ? 1 : -1;
            if (top.depth <= 0) {
                back = top.returnState;
                stack.pop_back();
            }
        }
        Step();
        sc.SetState(back);
    }

    bool PhpState(int s) {
        const int ch = Ch();
        const int next = Next();
        switch (s) {
        case PhpDefault:
            return false;
        case PhpLineComment:
            if (ch == '?' && next == '>') {
                ClosePhpBlock();
                return true;
            }
            if (sc.atLineEnd) {
                // The "#!" line of a script file precedes its first PHP
                // block: markup follows it, as it followed the file start.
                sc.SetState(shebang ? PhpHtmlText : PhpDefault);
                shebang = false;
                Step();
                return true;
            }
            if (IsAsciiUpper(ch) && HighlightTaskMarker(sc, significant, commentStart, PhpTaskMarker))
                return true;
            if (IsPlainLineCommentByte(ch))
                StepRun(IsPlainLineCommentByte, true);
            else
                Step();
            return true;
        case PhpComment:
        case PhpDocComment:
            if (IsPlainCommentByte(ch)) {
                // Most of a comment: bytes that end nothing and start no tag.
                StepRun(IsPlainCommentByte, true);
                return true;
            }
            if (ch == '*' && next == '/') {
                inlineTag = false;
                Steps(2);
                sc.SetState(PhpDefault);
                return true;
            }
            if (s == PhpDocComment && DocCommentTag(PhpDocCommentTag))
                return true;
            if (IsAsciiUpper(ch) && HighlightTaskMarker(sc, significant, commentStart, PhpTaskMarker))
                return true;
            Step();
            return true;
        case PhpDocCommentTag:
            return DocTagState();
        case PhpNumber:
            return NumberState(PhpDefault);
        case PhpOperator:
        case PhpInterpolationOperator:
            sc.SetState(PhpDefault);
            return false;
        case PhpEscapeSequence:
            return EscapeState();
        case PhpSingleString:
        case PhpBackticks:
        case PhpDoubleString: {
            const int quote = s == PhpSingleString ? '\'' : s == PhpBackticks ? '`' : '"';
            if (ch == quote) {
                Step();
                sc.SetState(PhpDefault);
                return true;
            }
            if (IsPlainStringByte(ch)) {
                // Most of a string: bytes that start no escape, specifier or
                // interpolation; a blank among them ends a URL.
                if (StepRun<true>(IsPlainStringByte, false))
                    url = false;
                return true;
            }
            if (!StringCharacter(s))
                Step();
            return true;
        }
        case PhpHeredocString:
        case PhpNowdocString:
            if (AtClosingLabel()) {
                StepBytes(static_cast<Position>(delimiter.size()));
                sc.SetState(PhpDefault);
                return true;
            }
            if (!StringCharacter(s))
                Step();
            return true;
        case PhpHeredocLabel:
        case PhpNowdocLabel:
        case PhpInterpolatedVariable:
        case PhpInterpolatedProperty:
        case PhpVariable:
        case PhpIdentifier:
            if (IsNameChar(ch)) {
                StepRun(IsNameChar, false);
                return true;
            }
            return ClassifyWord(s);
        default:
            // Styles only written as whole tokens (classified words): PHP
            // code goes on.
            sc.ChangeState(PhpDefault);
            return false;
        }
    }

    // The label is compared byte by byte: it may hold double-byte
    // characters, which the context reads whole.
    bool AtClosingLabel() const {
        if (significant != 0 || delimiter.empty())
            return false;
        for (std::size_t i = 0; i < delimiter.size(); i++)
            if (At(static_cast<Position>(i)) != static_cast<unsigned char>(delimiter[i]))
                return false;
        const Position after = sc.currentPosition + static_cast<Position>(delimiter.size());
        int width = 1;
        return !IsNameChar(sc.accessor.CharacterAt(after, width));
    }

    // A byte of a PHP string that is not its closing quote or label: true when
    // it consumed bytes or switched into an interpolation or escape.
    bool StringCharacter(int s) {
        const int ch = Ch();
        const int next = Next();
        const bool interpolates = s == PhpBackticks || s == PhpDoubleString || s == PhpHeredocString;
        if (interpolates && ((ch == '$' && next == '{') || (ch == '{' && next == '$'))) {
            stack.push_back({s, EntryBraces, ch == '{' ? 1 : 0});
            sc.SetState(PhpInterpolationOperator);
            Step();
            return true;
        }
        if (interpolates && ch == '$' && IsNameStart(next)) {
            stack.push_back({s, EntryVariable, 0});
            sc.SetState(PhpInterpolatedVariable);
            Step();
            return true;
        }
        if (ch == '\\') {
            if (s == PhpDoubleString || s == PhpHeredocString) {
                if (next == '\r' || next == '\n' || next == 0)
                    return false;
                StartEscape(PhpEscapeSequence, s);
                return true;
            }
            if ((s == PhpSingleString || s == PhpBackticks) &&
                (next == '\\' || next == (s == PhpSingleString ? '\'' : '`'))) {
                escapeCount = 0;
                escapeReturn = s;
                sc.SetState(PhpEscapeSequence);
                Steps(2);
                escapeCount = 1;
                hexAllowed = false;
                return true;
            }
            return false;
        }
        if (ch == '%' && s != PhpBackticks)
            return FormatSpecifier(s);
        if (ch == ':' && next == '/' && At(2) == '/' && IsLowerLetter(sc.previousChar))
            url = true;
        else if (ch <= ' ' || ch == '"' || ch == '<' || ch == '>' || ch == '^' || ch == '`' || ch == '{' || ch == '|' ||
                 ch == '}' || ch == 0x7F)
            url = false;
        return false;
    }

    bool FormatSpecifier(int s) {
        const int next = Next();
        if (next == '%') {
            sc.SetState(PhpFormatSpecifier);
            Steps(2);
            sc.SetState(s);
            return true;
        }
        if ((url && IsHexDigit(next)) || ((next == ' ' || next == '\t') && IsAsciiDigit(sc.previousChar)))
            return false;
        Position i = 1;
        Position digits = i;
        while (IsAsciiDigit(At(digits)))
            digits++;
        if (digits > i && At(digits) == '$')
            i = digits + 1;
        for (;;) {
            const int c = At(i);
            if (c == ' ' || c == '+' || c == '-' || c == '0') {
                i++;
            } else if (c == '\'') {
                if (s == PhpSingleString)
                    return false;
                const int fill = At(i + 1);
                if (fill < 0x20 || (s == PhpDoubleString && fill == '"') || (sc.multiByte && fill > 0x7F))
                    return false;
                i += 2;
            } else {
                break;
            }
        }
        while (IsAsciiDigit(At(i)))
            i++;
        if (At(i) == '.') {
            i++;
            while (IsAsciiDigit(At(i)))
                i++;
        }
        if (!IsConversionLetter(At(i)))
            return false;
        sc.SetState(PhpFormatSpecifier);
        StepBytes(i + 1);
        sc.SetState(s);
        return true;
    }

    // The end of a label, variable or identifier: classified and styled.
    // False when the current byte must be examined by another state.
    bool ClassifyWord(int s) {
        const int ch = Ch();
        if (s == PhpHeredocLabel || s == PhpNowdocLabel) {
            sc.accessor.CopyRangeToString(StyledEnd(), sc.currentPosition, delimiter);
            sc.SetState(s == PhpHeredocLabel ? PhpHeredocString : PhpNowdocString);
            return false;
        }
        if (!stack.empty() && stack.back().kind == EntryVariable && stack.back().depth == 0) {
            sc.ChangeState(s == PhpInterpolatedVariable ? PhpInterpolatedVariable : PhpInterpolatedProperty);
            if (ch == '[') {
                stack.back().depth = 1;
                sc.SetState(PhpDefault);
            } else if (ch == '-' && Next() == '>') {
                sc.SetState(PhpDefault);
            } else {
                const int back = stack.back().returnState;
                stack.pop_back();
                sc.SetState(back);
            }
            return false;
        }
        char word[PhpWordCapacity];
        sc.CopyToken(word, sizeof word);
        int style = s;
        if (s == PhpVariable || s == PhpInterpolatedVariable) {
            style = InCandidateList(keywords, filter.ListsThatMayContain(word + 1), PhpPredefinedVariableList, word + 1)
                        ? PhpPredefinedVariable
                        : PhpVariable;
        } else if (InCandidateList(keywords, filter.ListsThatMayContain(word), PhpMagicConstantList, word)) {
            style = PhpMagicConstant;
        } else {
            style = ClassifyIdentifier(word, ch);
        }
        if (ch != '\\' && pending != PhpConstant && style != PhpKeyword)
            pending = 0;
        sc.ChangeState(style);
        sc.SetState(PhpDefault);
        return false;
    }

    int ClassifyIdentifier(const char *asWritten, int ch) {
        char word[PhpWordCapacity];
        std::size_t n = 0;
        for (; asWritten[n] && n + 1 < sizeof word; n++)
            word[n] = static_cast<char>(IsAsciiUpper(static_cast<unsigned char>(asWritten[n])) ? asWritten[n] | 0x20
                                                                                               : asWritten[n]);
        word[n] = '\0';
        const unsigned candidates = filter.ListsThatMayContain(word, n);
        if (InCandidateListUpToParenthesis(keywords, candidates, PhpKeywordList, word)) {
            if (IsWord(word, "use") && significant == 3)
                lineFlags |= PhpUseLineFlag;
            pending = PendingAfterKeyword(word);
            if (!IsNameStart(sc.NextNonBlankOnLine(false)))
                pending = 0;
            return PhpKeyword;
        }
        if (InCandidateList(keywords, candidates, PhpTypeList, word))
            return PhpTypeKeyword;
        if (InCandidateList(keywords, candidates, PhpInterfaceList, word))
            return PhpInterface;
        if (ch == ':' && Next() == ':')
            return PhpClass;
        if (InCandidateList(keywords, candidates, PhpClassList, word))
            return PhpClass;
        const int b = sc.NextNonBlank(false);
        if (bracket) {
            if (b == '$')
                return PhpClass;
            if (b == '(' || b == ']')
                return PhpAttribute;
        }
        if (b == '(') {
            if (InCandidateListUpToParenthesis(keywords, candidates, PhpMagicMethodList, word))
                return PhpMagicMethod;
            return pending == PhpFunctionDefinition ? PhpFunctionDefinition : PhpFunction;
        }
        if (b == '$')
            return PhpClass;
        if (ch == ':' && (charBefore == ';' || charBefore == '{' || charBefore == '}'))
            return PhpLabel;
        if (pending == 0)
            return HasLowerLetter(asWritten) ? PhpIdentifier : PhpConstant;
        if (pending == PhpTypeKeyword) {
            if (b == '=')
                return PhpConstant;
            if (IsNameStart(b))
                pending = PhpConstant;
            return PhpIdentifier;
        }
        const int style = pending;
        pending = 0;
        return style;
    }

    static int PendingAfterKeyword(const char *word) noexcept {
        struct Pending {
            const char *word;
            int kind;
        };
        static constexpr Pending table[] = {
            {.word = "class", .kind = PhpClass},         {.word = "new", .kind = PhpClass},
            {.word = "extends", .kind = PhpClass},       {.word = "instanceof", .kind = PhpClass},
            {.word = "interface", .kind = PhpInterface}, {.word = "implements", .kind = PhpInterface},
            {.word = "enum", .kind = PhpEnumeration},    {.word = "const", .kind = PhpTypeKeyword},
            {.word = "trait", .kind = PhpTrait},         {.word = "function", .kind = PhpFunctionDefinition},
            {.word = "goto", .kind = PhpLabel},
        };
        for (const Pending &entry : table)
            if (IsWord(word, entry.word))
                return entry.kind;
        return 0;
    }

    // ---- Script content ----

    void ScriptStart() {
        const int ch = Ch();
        const int next = Next();
        if (ch == '<' && next == '/' && CloseScriptOrStyle("script"))
            return;
        if (ch == '/' && next == '/') {
            StartLineComment(PhpJsLineComment);
            return;
        }
        if ((ch == '<' && next == '!' && At(2) == '-' && At(3) == '-') || (ch == '-' && next == '-' && At(2) == '>')) {
            StartLineComment(PhpJsLineComment);
            return;
        }
        if (ch == '/' && next != '*' && StartsRegex()) {
            regexClass = false;
            sc.SetState(PhpJsRegex);
            Step();
            return;
        }
        if (ch == '/' && next == '*') {
            sc.SetState(At(2) == '*' && At(3) != '*' ? PhpJsDocComment : PhpJsComment);
            commentStart = significant;
            Steps(2);
            return;
        }
        if (ch == '\'' || ch == '"') {
            charBefore = lastChar;
            sc.SetState(ch == '"' ? PhpJsDoubleString : PhpJsSingleString);
            Step();
            return;
        }
        if (ch == '`') {
            sc.SetState(PhpJsTemplateLiteral);
            Step();
            return;
        }
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
            sc.SetState(PhpJsNumber);
            Step();
            return;
        }
        if (IsNameStart(ch) || ch == '$') {
            charBefore = lastChar;
            sc.SetState(PhpJsIdentifier);
            Step();
            return;
        }
        if (ch >= 0x21 && ch <= 0x7E) {
            pending = 0;
            int style = PhpJsOperator;
            int back = PhpJsDefault;
            if ((ch == '{' || ch == '}') && !stack.empty() && stack.back().kind == EntryTemplate) {
                style = PhpJsTemplateOperator;
                StackEntry &top = stack.back();
                top.depth += ch == '{' ? 1 : -1;
                if (top.depth <= 0) {
                    back = top.returnState;
                    stack.pop_back();
                }
            }
            const bool pair = (ch == '+' || ch == '-') && next == ch;
            sc.SetState(pair ? PhpJsOperatorPair : style);
            Steps(pair ? 2 : 1);
            sc.SetState(back);
            return;
        }
        Step();
    }

    // A "/" after a keyword, an operator other than ")" and "]", or at the
    // start of the script begins a regular expression; after a number,
    // string or name it divides.
    bool StartsRegex() const noexcept {
        if (lastStyle == PhpJsKeyword)
            return true;
        if ((lastStyle >= PhpJsNumber && lastStyle <= PhpJsOperatorPair) || lastStyle > PhpJsTemplateOperator)
            return false;
        return lastChar != ')' && lastChar != ']';
    }

    bool RegexState() {
        const int ch = Ch();
        if (sc.atLineEnd) {
            sc.SetState(PhpJsDefault);
            return false;
        }
        if (ch == '\\' && Next() >= 0x21 && Next() <= 0x7E) {
            Steps(2);
            return true;
        }
        if (ch == '[')
            regexClass = true;
        else if (ch == ']')
            regexClass = false;
        Step();
        if (ch == '/' && !regexClass) {
            while (IsAsciiLower(Ch()) && sc.More())
                Step();
            sc.SetState(PhpJsDefault);
        }
        return true;
    }

    bool ScriptState(int s) {
        const int ch = Ch();
        const int next = Next();
        switch (s) {
        case PhpJsDefault:
            return false;
        case PhpJsLineComment:
            if (ch == '<' && next == '/' && CloseScriptOrStyle("script"))
                return true;
            if (sc.atLineEnd) {
                sc.SetState(PhpJsDefault);
                Step();
                return true;
            }
            if (IsAsciiUpper(ch) && HighlightTaskMarker(sc, significant, commentStart, PhpJsTaskMarker))
                return true;
            Step();
            return true;
        case PhpJsComment:
        case PhpJsDocComment:
            if (ch == '*' && next == '/') {
                inlineTag = false;
                Steps(2);
                sc.SetState(PhpJsDefault);
                return true;
            }
            if (s == PhpJsDocComment && DocCommentTag(PhpJsDocCommentTag))
                return true;
            if (IsAsciiUpper(ch) && HighlightTaskMarker(sc, significant, commentStart, PhpJsTaskMarker))
                return true;
            Step();
            return true;
        case PhpJsDocCommentTag:
            return DocTagState();
        case PhpJsNumber:
            if (ch > 0x7F) {
                sc.SetState(PhpJsDefault);
                return false;
            }
            return NumberState(PhpJsDefault);
        case PhpJsEscapeSequence:
            return EscapeState();
        case PhpJsRegex:
            return RegexState();
        case PhpJsSingleString:
        case PhpJsDoubleString:
            return ScriptStringCharacter(s);
        case PhpJsTemplateLiteral:
            if (ch == '\\') {
                if (next == '\r' || next == '\n') {
                    Steps(2);
                    return true;
                }
                StartEscape(PhpJsEscapeSequence, s);
                return true;
            }
            if (ch == '`') {
                Step();
                sc.SetState(PhpJsDefault);
                return true;
            }
            if (ch == '$' && next == '{') {
                stack.push_back({PhpJsTemplateLiteral, EntryTemplate, 1});
                sc.SetState(PhpJsTemplateOperator);
                Steps(2);
                sc.SetState(PhpJsDefault);
                return true;
            }
            Step();
            return true;
        case PhpJsIdentifier:
            if (IsNameChar(ch) || ch == '$') {
                Step();
                return true;
            }
            ClassifyScriptWord();
            return false;
        default:
            sc.ChangeState(PhpJsDefault);
            return false;
        }
    }

    bool ScriptStringCharacter(int s) {
        const int ch = Ch();
        const int next = Next();
        if (sc.atLineStart) {
            if (jsContinuation) {
                jsContinuation = false;
            } else {
                sc.SetState(PhpJsDefault);
                return false;
            }
        }
        if (ch == '\\') {
            if (next == '\r' || next == '\n') {
                jsContinuation = true;
                Step();
                return true;
            }
            StartEscape(PhpJsEscapeSequence, s);
            return true;
        }
        if (ch == (s == PhpJsDoubleString ? '"' : '\'')) {
            Step();
            if ((charBefore == '{' || charBefore == ',') && sc.NextNonBlankOnLine(false) == ':')
                sc.ChangeState(PhpJsProperty);
            sc.SetState(PhpJsDefault);
            return true;
        }
        Step();
        return true;
    }

    void ClassifyScriptWord() {
        char word[ScriptWordCapacity];
        sc.CopyToken(word, sizeof word);
        int style = PhpJsIdentifier;
        int newPending = 0;
        if (keywords[JsModuleList].Contains(word)) {
            style = PhpJsDirective;
        } else if (keywords[JsKeywordList].Contains(word)) {
            if (charBefore == '.') {
                style = PhpJsReservedWord;
            } else {
                style = PhpJsKeyword;
                if (std::strcmp(word, "function") == 0)
                    newPending = PhpJsFunctionDefinition;
                else if (std::strcmp(word, "new") == 0)
                    newPending = PhpJsClass;
            }
        } else if (keywords[JsBuiltInClassList].Contains(word)) {
            style = PhpJsClass;
        } else if (Ch() == ':') {
            if (charBefore == ',' || charBefore == '{')
                style = PhpJsProperty;
            else if (charBefore == ';' || charBefore == ']' || charBefore == '}' || charBefore == ')')
                style = PhpJsLabel;
        } else if (sc.NextNonBlank(false) == '(') {
            style = pending != 0 && IsLowerLetter(charBefore) ? pending : PhpJsFunction;
        }
        pending = newPending;
        lastStyle = style;
        sc.ChangeState(style);
        sc.SetState(PhpJsDefault);
    }

    // ---- Style content ----

    void StyleStart() {
        const int ch = Ch();
        const int next = Next();
        if (ch == '<' && next == '/' && CloseScriptOrStyle("style"))
            return;
        if (ch == '/' && next == '*') {
            sc.SetState(PhpCssComment);
            Steps(2);
            return;
        }
        if (ch == '\'' || ch == '"') {
            sc.SetState(ch == '"' ? PhpCssDoubleString : PhpCssSingleString);
            Step();
            return;
        }
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
            sc.SetState(PhpCssNumber);
            Step();
            return;
        }
        // "<!--" and "-->" hide a style sheet from very old browsers.
        const int delimiter = ch == '<' && sc.StartsWith("<!--") ? 4 : ch == '-' && sc.StartsWith("-->") ? 3 : 0;
        if (delimiter != 0) {
            sc.SetState(PhpCssMarkupComment);
            Steps(delimiter);
            sc.SetState(PhpCssDefault);
            return;
        }
        // A colour in a value: "#" and hexadecimal digits.
        if (ch == '#' && IsHexDigit(next) && (cssDeclaration || cssParens > pseudoParens)) {
            sc.SetState(PhpCssNumber);
            Step();
            return;
        }
        if ((ch == 'u' || ch == 'U') && next == '+' && cssDeclaration && (lastChar == ':' || lastChar == ',') &&
            (IsHexDigit(At(2)) || At(2) == '?')) {
            sc.SetState(PhpCssUnicodeRange);
            unicodeCount = UnicodeRangeDigits + 1;
            Steps(2);
            return;
        }
        if (IsNameStart(ch) || (ch == '-' && (IsNameStart(next) || next == '-')) || (ch == '@' && IsNameStart(next))) {
            charBefore = lastChar;
            sc.SetState(ch == '@' ? PhpCssAtRule : PhpCssName);
            Step();
            return;
        }
        if (ch == ':') {
            // A pseudo-class (":hover") or pseudo-element ("::before") of a
            // selector, styled with its colons.
            const bool element = next == ':';
            const int first = element ? At(2) : next;
            if ((IsNameStart(first) || first == '-') && (element || lastStyle != PhpCssProperty)) {
                sc.SetState(element ? PhpCssPseudoElement : PhpCssPseudoClass);
                Steps(element ? 2 : 1);
                while ((IsNameChar(Ch()) || Ch() == '-') && sc.More())
                    Step();
                // ":not(" and its kind: names inside are still selectors.
                if (!element && Ch() == '(' && pseudoParens < PseudoParenMax)
                    pseudoParens++;
                sc.SetState(PhpCssDefault);
                return;
            }
        }
        if (ch >= 0x21 && ch <= 0x7E) {
            switch (ch) {
            case '{':
            case '}':
                // A rule body starts or ends: nothing inside a selector or a
                // value runs on past it.
                cssDeclaration = false;
                bracket = false;
                cssParens = 0;
                pseudoParens = 0;
                break;
            case '(':
                cssParens = std::min(cssParens + 1, CssParenMax);
                break;
            case ')':
                cssParens = std::max(cssParens - 1, 0);
                pseudoParens = std::max(pseudoParens - 1, 0);
                break;
            case '[':
                bracket = true;
                break;
            case ']':
                bracket = false;
                break;
            case ':':
                // A colon after no property still starts a value ("{ x :").
                if (cssParens == 0 && lastStyle != PhpCssProperty)
                    cssDeclaration = true;
                break;
            case ';':
                if (cssParens == 0 && !bracket)
                    cssDeclaration = false;
                break;
            default:
                break;
            }
            sc.SetState(PhpCssOperator);
            Step();
            sc.SetState(PhpCssDefault);
            return;
        }
        Step();
    }

    bool StyleState(int s) {
        const int ch = Ch();
        const int next = Next();
        switch (s) {
        case PhpCssDefault:
            return false;
        case PhpCssComment:
            if (ch == '*' && next == '/') {
                Steps(2);
                sc.SetState(PhpCssDefault);
                return true;
            }
            Step();
            return true;
        case PhpCssNumber:
            return NumberState(PhpCssDefault);
        case PhpCssEscapeSequence:
            return EscapeState();
        case PhpCssSingleString:
        case PhpCssDoubleString:
            if (ch == '\\' && next != '\r' && next != '\n' && next != 0) {
                StartEscape(PhpCssEscapeSequence, s);
                return true;
            }
            Step();
            if (ch == (s == PhpCssDoubleString ? '"' : '\''))
                sc.SetState(PhpCssDefault);
            return true;
        case PhpCssUnicodeRange:
            return UnicodeRangeState();
        case PhpCssUrl:
            if (ch == '\\' && next >= 0x20) {
                StartEscape(PhpCssEscapeSequence, s);
                return true;
            }
            if (ch == ')') {
                sc.SetState(PhpCssDefault);
                return false;
            }
            Step();
            return true;
        case PhpCssValue:
        case PhpCssDimension:
        case PhpCssAtRule:
        case PhpCssName:
            if (IsNameChar(ch) || ch == '-') {
                Step();
                return true;
            }
            if (s == PhpCssName && ch == '(')
                return FunctionName();
            if (s == PhpCssName) {
                lastStyle = ClassifyCssName(ch);
                sc.ChangeState(lastStyle);
            }
            sc.SetState(PhpCssDefault);
            return false;
        default:
            sc.ChangeState(PhpCssDefault);
            return false;
        }
    }

    // A range such as "U+0025-00FF" or "u+4??": up to six digits or "?" on
    // each side of one "-".
    bool UnicodeRangeState() {
        const int ch = Ch();
        const int next = Next();
        if (ch == '-' && (IsHexDigit(next) || next == '?')) {
            unicodeCount = UnicodeRangeDigits + 1;
            Step();
            return true;
        }
        if (ch != '-' && (IsHexDigit(ch) || ch == '?') && unicodeCount >= 2) {
            unicodeCount--;
            Step();
            return true;
        }
        sc.SetState(PhpCssDefault);
        return false;
    }

    // A name directly followed by "(": a function, and for "url(" with a bare
    // argument the argument is a string of its own up to the ")".
    bool FunctionName() {
        char name[4] = {};
        const bool url =
            sc.TokenLength() == 3 && (sc.CopyTokenLower(name, sizeof name), std::string_view(name) == "url");
        sc.ChangeState(PhpCssFunction);
        lastStyle = PhpCssFunction;
        const int argument = url ? sc.NextNonBlank(true) : 0;
        if (!url || argument == '"' || argument == '\'' || argument == ')') {
            sc.SetState(PhpCssDefault);
            return false;
        }
        sc.SetState(PhpCssOperator);
        cssParens = std::min(cssParens + 1, CssParenMax);
        Step();
        sc.SetState(PhpCssUrl);
        return true;
    }

    // The class of a name from the bytes around it: the character before it
    // and the first non-blank after it, inside or outside a declaration, a
    // "[...]" or parentheses.
    int ClassifyCssName(int ch) {
        const int after = IsBlank(ch) ? sc.NextNonBlank(false) : ch;
        const int before = charBefore;
        if (before == '!') {
            char name[16] = {};
            sc.CopyTokenLower(name, sizeof name);
            if (std::string_view(name) == "important")
                return PhpCssImportant;
        }
        // A feature inside parentheses, as in "@media (min-width: 2em)".
        if (after == ':' && cssParens > 0)
            return PhpCssProperty;
        if (before == '!' && after == ':') {
            if (cssDeclaration)
                return PhpCssValue;
            if (bracket)
                return PhpCssAttribute;
            return SelectorName();
        }
        if (before == ':' || before == '=')
            return PhpCssValue;
        if (cssDeclaration)
            return cssParens == 0 ? PhpCssValue : PhpCssName;
        if (bracket)
            return PhpCssAttribute;
        if (before == '.')
            return PhpCssTagClass;
        if (before == '#')
            return PhpCssTagId;
        if (after == '(')
            return PhpCssName;
        if (after == ':' && (before == ';' || before == '{')) {
            cssDeclaration = true;
            return PhpCssProperty;
        }
        return SelectorName();
    }

    // Inside ":not(...)" names are still elements; inside other parentheses
    // of a selector they are plain names.
    int SelectorName() const noexcept { return cssParens == pseudoParens ? PhpCssHtmlTag : PhpCssName; }

    const KeywordLists &keywords;
    const KeywordListFilter &filter;
    LexerDocument &document;
    ScanContext sc;

    std::vector<StackEntry> stack;
    int lineFlags = 0;
    int significant = 0;
    int commentStart = 0;
    int lastChar = 0;
    int lastStyle = 0;
    int charBefore = 0;
    int pending = 0;
    int tagMode = TagUnclassified;
    bool bracket = false;
    bool jsContinuation = false;
    bool cssDeclaration = false;
    int cssParens = 0;
    int pseudoParens = 0;
    int unicodeCount = 0;
    std::string delimiter;
    int escapeCount = 0;
    int escapeReturn = PhpDoubleString;
    bool hexAllowed = false;
    bool braceEscape = false;
    bool url = false;
    bool inlineTag = false;
    int docReturn = PhpDocComment;
    bool shebang = false;
    bool regexClass = false;
};

} // namespace

void LexPhp(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor) {
    if (start > 0)
        BacktrackToSafeLine(accessor, ContextFlag, start, length, initialStyle);
    PhpColouriser colouriser(start, length, initialStyle, keywordLists, accessor);
    colouriser.Run();
}

extern const LexerRecord LexerRecordPhp{69, LexPhp, FoldPhp, nullptr, "php"};

} // namespace Tessera::Internal
