// The C/C++ folder: one fold level per line from the styles LexCpp wrote.
// Brackets in the operator style, block comments, runs of line comments and
// of like preprocessor and using lines, backslash-continued lines, #if and
// region directives, Objective-C @interface ... @end blocks and, in resource
// scripts, BEGIN ... END open and close folds; a brace alone at the start of
// the line after a header folds from the header line.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/cfamily/LexCpp.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"

namespace Tessera::Internal {

namespace {

constexpr bool IsBlockCommentStyle(int style) noexcept {
    return style == CppComment || style == CppCommentDoc || style == CppDocTag || style == CppDocMarkup;
}

// Everything the folder asks about one line, read once from the line's start
// and end.
struct CppFoldLine {
    Position start = 0;
    Position next = 0;         // the start of the following line
    Position firstVisible = 0; // the first byte that is neither space nor tab
    int firstChar = 0;
    int firstStyle = 0;
    bool commentLine = false; // begins with a line comment
    bool endsWithContinuation = false;
    unsigned kinds = 0; // bit k set when the line is of kind k
    CppDefineLine define;
};

bool HasKind(const CppFoldLine &info, int kind) noexcept {
    return (info.kinds & (1u << kind)) != 0;
}

int KindValue(const CppFoldLine &info, int kind) noexcept {
    return HasKind(info, kind) ? 1 : 0;
}

// The line's description, its start given when the caller knows it.
CppFoldLine DescribeLine(const TextAccessor &accessor, Line line, Position knownStart = -1) {
    CppFoldLine info;
    if (line < 0)
        return info;
    LexerDocument &document = accessor.Document();
    info.start = knownStart >= 0 ? knownStart : document.StartOfLine(line);
    info.next = document.StartOfLine(line + 1);
    Position first = info.start;
    while (first < info.next && IsSpaceOrTab(accessor.CharAt(first)))
        ++first;
    info.firstVisible = first;
    info.firstChar = accessor.CharAt(first);
    info.firstStyle = accessor.StyleAt(first);

    // The line end is the line's last byte; a comment line has its comment
    // start before it.
    const Position lineEnd = info.next - 1;
    info.commentLine = first < lineEnd && info.firstChar != '\r' && info.firstChar != '\n' &&
                       (info.firstStyle == CppCommentLine || info.firstStyle == CppCommentLineDoc);

    // A backslash character before the LF (directly or through a CR); a lone
    // CR never counts. A trail byte that equals a backslash is no backslash.
    if (lineEnd >= info.start && accessor.CharAt(lineEnd) == '\n') {
        const Position beforeLineEnd = accessor.CharAt(lineEnd - 1) == '\r' ? lineEnd - 1 : lineEnd;
        info.endsWithContinuation = accessor.CharacterBefore(info.start, beforeLineEnd) == '\\';
    }

    // The words below differ in their first letters: that letter picks the
    // ones worth comparing.
    if (info.firstStyle == CppKeyword) {
        const char *word = info.firstChar == 'u' ? "using" : info.firstChar == 'i' ? "import" : "typedef";
        if (accessor.MatchesAt(first, word))
            info.kinds |= 1u << CppLineUsing;
    } else if (info.firstChar == '#' && info.firstStyle == CppPreprocessor) {
        Position text = first + 1;
        while (IsSpaceOrTab(accessor.CharAt(text)))
            ++text;
        switch (accessor.CharAt(text)) {
        case 'i':
            if (accessor.MatchesAt(text, "include") || accessor.MatchesAt(text, "import"))
                info.kinds |= 1u << CppLineInclude;
            break;
        case 'u':
            if (accessor.MatchesAt(text, "using"))
                info.kinds |= 1u << CppLineInclude;
            else if (accessor.MatchesAt(text, "undef"))
                info.kinds |= 1u << CppLineUndef;
            break;
        case 'd':
            if (accessor.MatchesAt(text, "define")) {
                if (!info.endsWithContinuation)
                    info.kinds |= 1u << CppLineDefine;
                if (IsSpaceOrTab(accessor.CharAt(text + 6))) {
                    info.define.isDefine = true;
                    info.define.afterDefine = text + 6;
                }
            }
            break;
        default:
            break;
        }
    }
    return info;
}

// Whether the line continues a #define through backslash line ends.
bool InDefineBodyByContinuation(const TextAccessor &accessor, Line line) {
    for (Line previous = line - 1; previous >= 0; --previous) {
        const CppFoldLine info = DescribeLine(accessor, previous);
        if (!info.endsWithContinuation)
            return false;
        if (info.define.isDefine)
            return true;
    }
    return false;
}

// The part of CppBraceFollowsHeader that looks at the header line, given
// that the line after it starts with a '{' operator.
bool IsHeaderCandidate(const TextAccessor &accessor, const CppFoldLine &header) {
    if (header.firstVisible >= header.next || header.firstChar == '\r' || header.firstChar == '\n' ||
        header.firstStyle <= CppDocMarkup || header.firstStyle == CppPreprocessor)
        return false;
    Position last = header.next - 1;
    while (last > header.firstVisible && IsAsciiWhitespace(accessor.CharAt(last)))
        --last;
    if (accessor.StyleAt(last) != CppOperator)
        return true;
    const int lastChar = accessor.CharAt(last);
    return lastChar != 0 && std::strchr(").:;=>]^", lastChar) != nullptr;
}

bool OpensWithBraceOperator(const CppFoldLine &info) noexcept {
    return info.firstVisible < info.next && info.firstChar == '{' && info.firstStyle == CppOperator;
}

// The fold pass of one FoldCpp call. It walks the range's characters with
// the descriptions of the previous, current and next line at hand and writes
// a level word at each line end (and at the range end).
class CppFolder {
public:
    CppFolder(Position start, Position length, int initialStyle, TextAccessor &accessor);

    void Run();

private:
    // What a style's characters take part in.
    static constexpr unsigned char RuleFlag = 1;         // a character rule
    static constexpr unsigned char BlockCommentFlag = 2; // the block-comment rule

    // Up to stopAt at the latest.
    Position PassUnchangingBytes(Position i);
    void CharacterRules(Position i, int style);
    void DirectiveRule(Position i);
    void ResourceKeywordRule(Position i);
    void ObjectiveCDirectiveRule(Position i, int ch);
    void BracketRule(Position i, int ch);
    void BlockCommentRule(int styleBefore, int styleAfter) noexcept;
    void LineEndRules(int style, unsigned char flags);
    void FinishLine(Position i, int style);
    // At stopAt, after its byte: the line's end or the range's, or the byte
    // before a resume point.
    void Stop(Position i, int style);
    void PlaceStop() noexcept { stopAt = std::min(writeAt, nextMark - 1); }
    // This folder's part at a resume point: the level reached, an open
    // protocol and whether text came before it on the line.
    void MarkResumeState(Position position);
    void PlaceLine() noexcept;
    // Debug builds: the level carried to the next line is one a word can hold,
    // and the line's write position lies within the range.
    void CheckInvariants() const noexcept {
        assert(levelCurrent >= FoldLevelBase && levelCurrent <= FoldLevelNumberMask);
        assert(writeAt < end);
    }
    bool InDefineBody(Position position) const noexcept;
    bool VisibleBefore(Position position);

    TextAccessor &accessor;
    LexerDocument &document;
    const SplitTextView &styleView;
    const bool resourceScript;
    const Position start;
    const Position end;
    std::array<unsigned char, 256> styleFlags{};

    Line line;
    int levelCurrent = FoldLevelBase;
    int levelNext = FoldLevelBase;
    // The previous, current and next line's descriptions slide along.
    CppFoldLine previousLine;
    CppFoldLine currentLine;
    CppFoldLine nextLine;
    bool continuesDefine = false; // the current line continues a #define
    int stylePrevious;
    int styleNext = 0;
    int previousLineLastStyle;
    bool protocolPending = false;
    // The current line's line-end character (LF, or a CR not followed by
    // LF), or -1 for a last line without one; and where its level is written.
    Position lineEnd = -1;
    Position writeAt = 0;
    // The next resume point, and the first byte after which the loop stops:
    // writeAt, or the byte before that point.
    Position nextMark = LexerDocument::NoResumePoint;
    Position stopAt = 0;
    // The current line's first non-white position, looked up when first asked.
    Position firstNonWhite = -1;
};

constexpr std::array<bool, 256> BlockCommentStyles = [] {
    std::array<bool, 256> styles{};
    for (const int style : {CppComment, CppCommentDoc, CppDocTag, CppDocMarkup})
        styles[static_cast<std::size_t>(style)] = true;
    return styles;
}();

CppFolder::CppFolder(Position start_, Position length, int initialStyle, TextAccessor &accessor_)
    : accessor(accessor_), document(accessor_.Document()), styleView(accessor_.StyleView()),
      resourceScript(CppDialectOf(accessor_) == CppDialectResource), start(start_), end(start_ + length),
      line(document.LineOfPosition(start_)), stylePrevious(initialStyle), previousLineLastStyle(initialStyle) {
    levelNext = LimitFoldLevel(line == 0 ? FoldLevelBase : CarriedFoldLevel(document.FoldLevelOfLine(line - 1)));
    levelCurrent = levelNext;
    previousLine = DescribeLine(accessor, line - 1);
    currentLine = DescribeLine(accessor, line);
    nextLine = DescribeLine(accessor, line + 1, currentLine.next);
    continuesDefine = InDefineBodyByContinuation(accessor, line);
    styleFlags[CppPreprocessor] = RuleFlag;
    styleFlags[CppOperator] = RuleFlag;
    styleFlags[resourceScript ? CppKeyword : CppObjcDirective] = RuleFlag;
    styleFlags[CppComment] = BlockCommentFlag;
    styleFlags[CppCommentDoc] = BlockCommentFlag;
    styleNext = accessor.StyleAt(start);
    PlaceLine();
    // Inside a line, at a resume point this folder passed before: the level
    // reached there, an open protocol and whether text came before it; the
    // line before ended in the style before the line.
    if (FoldResumeState resumed; start > currentLine.start && document.FoldResumeStateAt(start, &resumed)) {
        levelNext = resumed.words[0];
        protocolPending = resumed.words[1] != 0;
        if (resumed.words[2] != 0)
            firstNonWhite = start - 1;
        previousLineLastStyle = currentLine.start > 0 ? accessor.StyleAt(currentLine.start - 1) : 0;
    }
}

void CppFolder::Run() {
    // The resume points of the lines passed get this folder's part.
    nextMark = document.NextResumePoint(start);
    PlaceStop();
    for (Position i = start; i < end; ++i) {
        i = PassUnchangingBytes(i);
        const int style = styleNext;
        styleNext = accessor.StyleAt(i + 1);
        const unsigned char flags = styleFlags[static_cast<std::size_t>(style)];
        if (flags == RuleFlag)
            CharacterRules(i, style);
        else if (flags == BlockCommentFlag && i != lineEnd && !currentLine.commentLine)
            BlockCommentRule(stylePrevious, styleNext);
        if (i == stopAt)
            Stop(i, style);
        stylePrevious = style;
    }
}

void CppFolder::Stop(Position i, int style) {
    const bool markAfter = i + 1 == nextMark;
    // A range that ends inside a line at a resume point (where the
    // colouriser's pass may have ended) gives it this folder's part; the
    // pass that reaches the line's end finishes the line.
    if (i == writeAt && !(markAfter && i != lineEnd))
        FinishLine(i, style);
    if (markAfter) {
        MarkResumeState(i + 1);
        nextMark = document.NextResumePoint(i + 1);
    }
    PlaceStop();
}

// The line's level at its start is carried from the line before, read again
// when the folder resumes; it is kept too because the line's level word
// holds it: a place reached at the same level from another start (a brace
// taken away above the line, one taken away in it before the place) gives
// the line another word.
void CppFolder::MarkResumeState(Position position) {
    document.MarkFoldResumeState(
        position, {.words = {levelNext, protocolPending ? 1 : 0, VisibleBefore(position) ? 1 : 0, levelCurrent}});
}

// Most bytes change nothing: those of styles without a rule, the bytes of a
// directive other than its '#', and the inside of a block comment (both
// neighbours in block-comment styles). They are
// passed in a tight loop up to the line's write position, reading the style
// bytes straight from the segment that holds i + 1 (positions up to writeAt
// are inside the text). Returns the first position that needs a look.
Position CppFolder::PassUnchangingBytes(Position i) {
    const Position until = stopAt;
    while (i < until) {
        const bool inFront = i + 1 < styleView.frontLength;
        const char *segment = inFront ? styleView.front : styleView.back;
        const Position limit = inFront ? std::min(until, styleView.frontLength - 1) : until;
        while (i < limit) {
            const unsigned char skipFlags = styleFlags[static_cast<std::size_t>(styleNext)];
            if (skipFlags == RuleFlag) {
                // Of a directive's bytes only its '#' has a rule: the others
                // are passed one at a time (a run might hold another '#').
                if (styleNext != CppPreprocessor || accessor.CharAt(i) == '#')
                    break;
                stylePrevious = styleNext;
                styleNext = static_cast<unsigned char>(segment[i + 1]);
                ++i;
                continue;
            }
            if (skipFlags == BlockCommentFlag && !IsBlockCommentStyle(stylePrevious))
                break;
            const int after = static_cast<unsigned char>(segment[i + 1]);
            if (after == styleNext) {
                // A run of one style: every byte followed by the same style
                // is passed, the last one is looked at again.
                const Position last = accessor.StyleRunEnd(i + 1, limit + 1) - 1;
                stylePrevious = styleNext;
                i = last;
                continue;
            }
            if (skipFlags == BlockCommentFlag && !BlockCommentStyles[static_cast<std::size_t>(after)])
                break;
            stylePrevious = styleNext;
            styleNext = after;
            ++i;
        }
        if (i < limit)
            break;
    }
    return i;
}

void CppFolder::CharacterRules(Position i, int style) {
    const int ch = accessor.CharAt(i);
    if (ch == '#' && style == CppPreprocessor)
        DirectiveRule(i);
    else if (style == CppKeyword)
        ResourceKeywordRule(i);
    else if (style == CppObjcDirective)
        ObjectiveCDirectiveRule(i, ch);
    else if (style == CppOperator && !InDefineBody(i))
        BracketRule(i, ch);
}

// #if..., #region and #pragma region open; #end... and #pragma endregion close.
void CppFolder::DirectiveRule(Position i) {
    Position text = i + 1;
    while (IsSpaceOrTab(accessor.CharAt(text)))
        ++text;
    if (accessor.MatchesAt(text, "if") || accessor.MatchesAt(text, "region")) {
        ++levelNext;
    } else if (accessor.MatchesAt(text, "end")) {
        --levelNext;
    } else if (accessor.MatchesAt(text, "pragma")) {
        Position word = text + 7;
        while (IsSpaceOrTab(accessor.CharAt(word)))
            ++word;
        if (accessor.StyleAt(word) == CppPreprocessor) {
            if (accessor.MatchesAt(word, "region"))
                ++levelNext;
            else if (accessor.MatchesAt(word, "endregion"))
                --levelNext;
        }
    }
}

// Resource scripts: BEGIN ... END at the start of a keyword.
void CppFolder::ResourceKeywordRule(Position i) {
    if (stylePrevious == CppKeyword)
        return;
    if (accessor.MatchesAt(i, "BEGIN"))
        ++levelNext;
    else if (accessor.MatchesAt(i, "END"))
        --levelNext;
}

// @interface, @implementation and @protocol (not a protocol expression or a
// forward declaration) open; @end closes.
void CppFolder::ObjectiveCDirectiveRule(Position i, int ch) {
    if (ch != '@')
        return;
    if (accessor.MatchesAt(i + 1, "interface") || accessor.MatchesAt(i + 1, "implementation")) {
        ++levelNext;
    } else if (accessor.MatchesAt(i + 1, "end")) {
        --levelNext;
        protocolPending = false;
    } else if (accessor.MatchesAt(i + 1, "protocol")) {
        const Position after = SkipWhitespace(accessor, i + 9, accessor.Length());
        if (accessor.CharAt(after) != '(') {
            ++levelNext;
            protocolPending = true;
        }
    }
}

void CppFolder::BracketRule(Position i, int ch) {
    switch (ch) {
    case '{':
        // A brace that follows a header alone was counted on the header line.
        if (line == 0 || VisibleBefore(i) || !OpensWithBraceOperator(currentLine) ||
            !IsHeaderCandidate(accessor, previousLine))
            ++levelNext;
        break;
    case '[':
    case '(':
        ++levelNext;
        break;
    case '}':
    case ']':
    case ')':
        --levelNext;
        break;
    case ';':
        // "@protocol X;" opens and closes on one line.
        if (protocolPending) {
            --levelNext;
            protocolPending = false;
        }
        break;
    default:
        break;
    }
}

// At a block-comment character: a comment opens or closes here.
void CppFolder::BlockCommentRule(int styleBefore, int styleAfter) noexcept {
    if (!IsBlockCommentStyle(styleBefore))
        ++levelNext;
    else if (!IsBlockCommentStyle(styleAfter))
        --levelNext;
}

// The rules of a line's line-end character: runs of comment lines and of
// like lines, continued lines and a brace that opens the next line.
void CppFolder::LineEndRules(int style, unsigned char flags) {
    if (currentLine.commentLine)
        levelNext += (nextLine.commentLine ? 1 : 0) - (previousLine.commentLine ? 1 : 0);
    else if (flags == BlockCommentFlag)
        BlockCommentRule(stylePrevious, styleNext);
    if (HasKind(currentLine, CppLineUsing))
        levelNext += KindValue(nextLine, CppLineUsing) - KindValue(previousLine, CppLineUsing);
    for (const int kind : {CppLineInclude, CppLineDefine, CppLineUndef}) {
        if (HasKind(currentLine, kind)) {
            levelNext += KindValue(nextLine, kind) - KindValue(previousLine, kind);
            break;
        }
    }
    if (style != CppComment && style != CppCommentDoc && previousLineLastStyle != CppComment &&
        previousLineLastStyle != CppCommentDoc)
        levelNext += (currentLine.endsWithContinuation ? 1 : 0) - (previousLine.endsWithContinuation ? 1 : 0);
    if (!InDefineBody(lineEnd) && OpensWithBraceOperator(nextLine) && IsHeaderCandidate(accessor, currentLine))
        ++levelNext;
}

// Writes the current line's level word and moves on to the next line.
void CppFolder::FinishLine(Position i, int style) {
    if (i == lineEnd)
        LineEndRules(style, styleFlags[static_cast<std::size_t>(style)]);
    levelNext = LimitFoldLevel(levelNext);
    document.SetFoldLevelOfLine(line, PackFoldLevels(levelCurrent, levelNext));
    const bool nextContinuesDefine =
        currentLine.endsWithContinuation && (currentLine.define.isDefine || continuesDefine);
    ++line;
    previousLine = currentLine;
    currentLine = nextLine;
    if (i + 1 < end) {
        nextLine = DescribeLine(accessor, line + 1, currentLine.next);
        PlaceLine();
    }
    continuesDefine = nextContinuesDefine;
    levelCurrent = levelNext;
    previousLineLastStyle = style;
    protocolPending = false;
    firstNonWhite = -1;
    CheckInvariants();
}

void CppFolder::PlaceLine() noexcept {
    lineEnd = -1;
    if (currentLine.next > currentLine.start) {
        const int last = accessor.CharAt(currentLine.next - 1);
        if (IsLineEndChar(last))
            lineEnd = currentLine.next - 1;
    }
    writeAt = lineEnd >= 0 ? std::min(lineEnd, end - 1) : end - 1;
}

bool CppFolder::InDefineBody(Position position) const noexcept {
    return continuesDefine || (currentLine.define.isDefine && currentLine.define.afterDefine < position);
}

// Whether a non-white character comes before the position on its line.
bool CppFolder::VisibleBefore(Position position) {
    if (firstNonWhite < 0) {
        firstNonWhite = std::max(currentLine.start, start);
        while (firstNonWhite < currentLine.next && IsAsciiWhitespace(accessor.CharAt(firstNonWhite)))
            ++firstNonWhite;
    }
    return firstNonWhite < position;
}

} // namespace

CppDefineLine CppIsDefineLine(const TextAccessor &accessor, Line line) {
    return DescribeLine(accessor, line).define;
}

bool CppInDefineBody(const TextAccessor &accessor, Position position) {
    const Line line = accessor.Document().LineOfPosition(position);
    const CppDefineLine define = CppIsDefineLine(accessor, line);
    if (define.isDefine && define.afterDefine < position)
        return true;
    return InDefineBodyByContinuation(accessor, line);
}

bool CppBraceFollowsHeader(const TextAccessor &accessor, Line line) {
    if (line <= 0)
        return false;
    const CppFoldLine info = DescribeLine(accessor, line);
    return OpensWithBraceOperator(info) && IsHeaderCandidate(accessor, DescribeLine(accessor, line - 1));
}

bool CppIsLineOfKind(const TextAccessor &accessor, Line line, int kind) {
    return line >= 0 && kind >= 0 && kind < 32 && HasKind(DescribeLine(accessor, line), kind);
}

void FoldCpp(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    CppFolder folder(start, length, initialStyle, accessor);
    folder.Run();
}

} // namespace Tessera::Internal
