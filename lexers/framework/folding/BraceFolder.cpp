#include "lexers/framework/folding/BraceFolder.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

namespace {

constexpr int CsharpPreprocessorStyle = 25;
constexpr int HaxeConditionalStyle = 18;
constexpr int JsTagStyle = 24;
constexpr int SwiftDirectiveStyle = 17;

// The style the member's own rule looks at, or -1.
constexpr int MemberRuleStyle(BraceFoldRule rule) noexcept {
    switch (rule) {
    case BraceFoldRule::CsharpPreprocessor:
        return CsharpPreprocessorStyle;
    case BraceFoldRule::HaxeConditional:
        return HaxeConditionalStyle;
    case BraceFoldRule::JsTag:
        return JsTagStyle;
    case BraceFoldRule::SwiftConditional:
        return SwiftDirectiveStyle;
    case BraceFoldRule::None:
        break;
    }
    return -1;
}

// Per-style roles of one member, looked up once per byte.
struct StyleRoles {
    std::array<bool, 256> isOperator{};
    std::array<bool, 256> isRun{};
    std::array<bool, 256> isNestedComment{};
    // No rule looks at a byte of the style: a run of it only counts as code
    // or not.
    std::array<bool, 256> isInert{};
    // Only the run rule looks at a byte of the style: a run of it passes
    // whole, its first and last bytes moving the level.
    std::array<bool, 256> isRunOnly{};
    // Only the bracket rule looks at a byte of the style.
    std::array<bool, 256> isOperatorOnly{};

    explicit StyleRoles(const BraceFoldParameters &parameters) {
        for (int style : parameters.operatorStyles) {
            if (style >= 0 && style < 256)
                isOperator[static_cast<std::size_t>(style)] = true;
        }
        for (int style : parameters.runStyles) {
            if (style < 0)
                break;
            if (style < 256)
                isRun[static_cast<std::size_t>(style)] = true;
        }
        for (int style : parameters.nestedCommentStyles) {
            if (style >= 0 && style < 256)
                isNestedComment[static_cast<std::size_t>(style)] = true;
        }
        const int memberStyle = MemberRuleStyle(parameters.rule);
        for (std::size_t style = 0; style < isInert.size(); style++) {
            const bool general = isNestedComment[style] || static_cast<int>(style) == memberStyle;
            isInert[style] = !isOperator[style] && !isRun[style] && !general;
            isRunOnly[style] = isRun[style] && !isOperator[style] && !general;
            isOperatorOnly[style] = isOperator[style] && !isRun[style] && !general;
        }
    }
};

// The end of the run of one style that starts at position in a style array
// indexed by position: the first position after it, up to limit, whose style
// differs (limit when none). Eight bytes are compared at a time after the
// first, for long comments and strings.
[[gnu::always_inline]] inline Position RunEndIn(const unsigned char *styles, Position position,
                                                Position limit) noexcept {
    const unsigned char style = styles[position];
    Position p = position + 1;
    if (p < limit && styles[p] == style) {
        const std::uint64_t pattern = 0x0101010101010101ULL * style;
        while (p + 8 <= limit) {
            std::uint64_t block;
            std::memcpy(&block, styles + p, sizeof block);
            if (block != pattern)
                break;
            p += 8;
        }
    }
    while (p < limit && styles[p] == style)
        ++p;
    return p;
}

bool Opens(int ch) noexcept {
    return ch == '(' || ch == '[' || ch == '{';
}

bool Closes(int ch) noexcept {
    return ch == ')' || ch == ']' || ch == '}';
}

// Text of a C# preprocessor run, at most its first 11 bytes.
struct DirectiveText {
    char bytes[12] = {};
    int length = 0;

    void Add(int ch) noexcept {
        if (length < 11)
            bytes[length++] = static_cast<char>(ch);
        bytes[length] = '\0';
    }
    void Clear() noexcept {
        length = 0;
        bytes[0] = '\0';
    }
    // +1 for "if" or "region", -1 for a word that begins with "end".
    int LevelChange() const noexcept {
        const char *word = bytes[0] == '#' ? bytes + 1 : bytes;
        if (std::strcmp(word, "if") == 0 || std::strcmp(word, "region") == 0)
            return 1;
        if (std::strncmp(word, "end", 3) == 0)
            return -1;
        return 0;
    }
};

// The fold pass of one brace-folder call. It walks the range's bytes with
// the member's parameters and writes a level word at each line end.
class BraceFolder {
public:
    BraceFolder(Position start, Position length, int initialStyle, TextAccessor &accessor,
                const BraceFoldParameters &parameters);

    void Run();

private:
    // Passes the bytes before limit on the current line reading the style and
    // text bytes straight from their arrays; false, with nothing passed, when
    // the line's bytes (and the one after them) do not lie in one segment.
    bool PassLineDirect(Position limit);
    // One byte, given its style, the next byte's style and its character:
    // its level changes and whether it is code; returns the bytes it took
    // (2 for a consumed delimiter pair).
    Position Step(Position position, int style, int styleAfter, int ch);
    void RunStyleStep(int style, int styleAfter) noexcept;
    [[gnu::always_inline]] void OperatorStep(int ch) noexcept;
    Position NestedCommentStep(Position position, int ch) noexcept;
    Position MemberRuleStep(Position position, int style, int styleAfter, int ch) noexcept;
    // At the end of a line: the runs of like lines, a brace that opens the
    // next line, the level word; then on to the next line.
    void FinishLine();
    // What the folder carries at a resume point where it stands.
    void MarkResumeState();
    int LineRunChange(int nextFlags) const noexcept;
    // Whether a line with these flags, after one with previousFlags, belongs
    // to a run of comment, import or continued lines (which never takes a
    // brace from the next line).
    bool InLineRun(int flags, int flagsBefore) const noexcept {
        return (flags & (BraceLineComment | BraceLineImport)) != 0 ||
               ((flags | flagsBefore) & parameters.continuedFlag) != 0;
    }
    Position NextLineBrace(Line of) const {
        return NextLineOpensBrace(accessor, of, operatorStyle, parameters.ignorableLimit, parameters.excludedStyle);
    }
    int LineFlags(Line of) const { return document.LineStateOfLine(of) & parameters.lineFlags; }
    // Debug builds: the level carried to the next line is one a word can hold
    // (the runs of like lines may leave it one below the base).
    void CheckInvariants() const noexcept { assert(current >= FoldLevelBase - 1 && current <= FoldLevelNumberMask); }

    TextAccessor &accessor;
    LexerDocument &document;
    const BraceFoldParameters &parameters;
    const StyleRoles roles;
    const int operatorStyle;
    const Position end;

    Line line;
    Position position;
    Position nextLineStart = 0;
    int current = FoldLevelBase;
    int next = FoldLevelBase;
    int previousFlags = 0;
    int currentFlags = 0;
    int previousStyle;
    bool hasCode = false;
    DirectiveText directive;
};

BraceFolder::BraceFolder(Position start, Position length, int initialStyle, TextAccessor &accessor_,
                         const BraceFoldParameters &parameters_)
    : accessor(accessor_), document(accessor_.Document()), parameters(parameters_), roles(parameters_),
      operatorStyle(parameters_.operatorStyles[0]), end(start + length), line(document.LineOfPosition(start)),
      position(start), previousStyle(initialStyle) {
    if (line > 0) {
        current = CarriedFoldLevel(document.FoldLevelOfLine(line - 1));
        previousFlags = LineFlags(line - 1);
        // A brace on this line that opened the previous line's fold is
        // counted there: FinishLine takes it for a line outside the runs of
        // like lines that has code, and a brace is only found after code.
        const int flagsBefore = line > 1 ? LineFlags(line - 2) : 0;
        if (!InLineRun(previousFlags, flagsBefore)) {
            const Position brace = NextLineBrace(line - 1);
            if (brace != 0) {
                position = std::max(position, brace + 1);
                previousStyle = operatorStyle;
            }
        }
    }
    currentFlags = LineFlags(line);
    nextLineStart = accessor.StartOfLine(line + 1);
    next = current;
    // Inside a line, at a resume point this folder passed before: the level
    // reached there and whether code came before it on the line.
    if (FoldResumeState resumed; start > accessor.StartOfLine(line) && document.FoldResumeStateAt(start, &resumed)) {
        next = resumed.words[0];
        hasCode = resumed.words[1] != 0;
    }
}

// The line's level at its start is carried from the line before, read again
// when the folder resumes; it is kept too because the line's level word holds
// it: a place reached at the same level from another start gives the line
// another word.
void BraceFolder::MarkResumeState() {
    document.MarkFoldResumeState(position, {.words = {next, hasCode ? 1 : 0, current}});
}

void BraceFolder::Run() {
    // The resume points of the lines passed get this folder's part.
    Position nextMark = document.NextResumePoint(position);
    while (position < end) {
        if (position >= nextMark) {
            if (position == nextMark && directive.length == 0)
                MarkResumeState();
            nextMark = document.NextResumePoint(position);
        }
        const Position limit = std::min({end, nextLineStart, nextMark});
        if (PassLineDirect(limit)) {
            if (position >= nextLineStart)
                FinishLine();
            continue;
        }
        const int style = accessor.StyleAt(position);
        if (roles.isInert[static_cast<std::size_t>(style)]) {
            // Bytes no rule looks at pass a run of one style at a time.
            position = accessor.StyleRunEnd(position, limit);
            if (style > parameters.ignorableLimit)
                hasCode = true;
            previousStyle = style;
        } else {
            position += Step(position, style, accessor.StyleAt(position + 1), accessor.CharAt(position));
        }
        if (position >= nextLineStart)
            FinishLine();
    }
    // A range that ends at a resume point (where the colouriser's pass may
    // have ended) gives it this folder's part too.
    if (position == nextMark && directive.length == 0)
        MarkResumeState();
    // A last line that held nothing but the brace counted on the line before
    // was passed whole without being finished.
    if (position >= nextLineStart && accessor.StartOfLine(line) < nextLineStart)
        FinishLine();
}

bool BraceFolder::PassLineDirect(Position limit) {
    // The byte after the last one is read as the style after it.
    const unsigned char *styles = TextAccessor::SegmentHolding(accessor.StyleView(), position, limit + 1);
    const unsigned char *text = TextAccessor::SegmentHolding(accessor.TextView(), position, limit + 1);
    if (styles == nullptr || text == nullptr)
        return false;
    Position at = position;
    while (at < limit) {
        const int style = styles[at];
        if (roles.isInert[static_cast<std::size_t>(style)]) {
            // Bytes no rule looks at pass a run of one style at a time.
            at = RunEndIn(styles, at, limit);
            if (style > parameters.ignorableLimit)
                hasCode = true;
            previousStyle = style;
        } else if (roles.isOperatorOnly[static_cast<std::size_t>(style)]) {
            OperatorStep(text[at]);
            if (style > parameters.ignorableLimit)
                hasCode = true;
            previousStyle = style;
            at++;
        } else if (roles.isRunOnly[static_cast<std::size_t>(style)]) {
            // What Step does byte by byte: the first byte opens when the style
            // before differs, the last closes when the style after differs
            // (one-sided: unless it is also the first).
            const Position runEnd = RunEndIn(styles, at, limit);
            const bool first = style != previousStyle;
            if (first)
                next++;
            if (style != styles[runEnd] && (parameters.runRule == BraceRunRule::TwoSided || !first || runEnd - at > 1))
                next--;
            if (parameters.runStylesAreCode || style > parameters.ignorableLimit)
                hasCode = true;
            previousStyle = style;
            at = runEnd;
        } else {
            at += Step(at, style, styles[at + 1], text[at]);
        }
    }
    position = at;
    return true;
}

Position BraceFolder::Step(Position at, int style, int styleAfter, int ch) {
    const auto index = static_cast<std::size_t>(style);
    Position taken = 1;
    if (roles.isRun[index])
        RunStyleStep(style, styleAfter);
    if (roles.isOperator[index])
        OperatorStep(ch);
    if (roles.isNestedComment[index])
        taken = NestedCommentStep(at, ch);
    taken = std::max(taken, MemberRuleStep(at, style, styleAfter, ch));
    if (style > parameters.ignorableLimit)
        hasCode = true;
    previousStyle = style;
    return taken;
}

// Every maximal run of a run style folds as one block.
void BraceFolder::RunStyleStep(int style, int styleAfter) noexcept {
    if (style != previousStyle)
        next++;
    if (style != styleAfter && (parameters.runRule == BraceRunRule::TwoSided || style == previousStyle))
        next--;
    if (parameters.runStylesAreCode)
        hasCode = true;
}

inline void BraceFolder::OperatorStep(int ch) noexcept {
    if (Opens(ch))
        next++;
    else if (Closes(ch))
        next--;
    hasCode = true;
}

// Each opening delimiter inside a nested-comment style raises the level and
// each closing one lowers it; both bytes of the pair are taken.
Position BraceFolder::NestedCommentStep(Position at, int ch) noexcept {
    const int chNext = accessor.CharAt(at + 1);
    const auto matches = [&](const char(&pair)[2]) {
        return ch == static_cast<unsigned char>(pair[0]) && chNext == static_cast<unsigned char>(pair[1]);
    };
    if (matches(parameters.nestedOpen)) {
        next++;
        return 2;
    }
    if (matches(parameters.nestedClose)) {
        next--;
        return 2;
    }
    return 1;
}

// The rules that only one member has.
Position BraceFolder::MemberRuleStep(Position at, int style, int styleAfter, int ch) noexcept {
    switch (parameters.rule) {
    case BraceFoldRule::None:
        break;
    case BraceFoldRule::CsharpPreprocessor:
        if (style == CsharpPreprocessorStyle) {
            directive.Add(ch);
            hasCode = true;
            if (styleAfter != CsharpPreprocessorStyle) {
                next += directive.LevelChange();
                directive.Clear();
            }
        }
        break;
    case BraceFoldRule::HaxeConditional:
        if (style == HaxeConditionalStyle && ch == '#') {
            if (accessor.MatchesAt(at + 1, "if"))
                next++;
            else if (accessor.MatchesAt(at + 1, "end"))
                next--;
            hasCode = true;
        }
        break;
    case BraceFoldRule::SwiftConditional:
        if (style == SwiftDirectiveStyle && ch == '#') {
            if (accessor.MatchesAt(at + 1, "if"))
                next++;
            else if (accessor.MatchesAt(at + 1, "endif"))
                next--;
        }
        break;
    case BraceFoldRule::JsTag:
        if (style == JsTagStyle) {
            hasCode = true;
            const int chNext = accessor.CharAt(at + 1);
            if (ch == '<' && chNext == '/') {
                next--;
                return 2;
            }
            if (ch == '<')
                next++;
            else if (ch == '/' && chNext == '>')
                next--;
        }
        break;
    }
    return 1;
}

// Runs of comment lines, of import lines and (for members that read it) of
// continued lines fold from their first line to their last.
int BraceFolder::LineRunChange(int nextFlags) const noexcept {
    const auto has = [](int flags, int bit) { return (flags & bit) ? 1 : 0; };
    if (currentFlags & BraceLineComment)
        return has(nextFlags, BraceLineComment) - has(previousFlags, BraceLineComment);
    if (currentFlags & BraceLineImport)
        return has(nextFlags, BraceLineImport) - has(previousFlags, BraceLineImport);
    if ((currentFlags | previousFlags) & parameters.continuedFlag)
        return has(currentFlags, parameters.continuedFlag) - has(previousFlags, parameters.continuedFlag);
    return 0;
}

void BraceFolder::FinishLine() {
    const int nextFlags = LineFlags(line + 1);
    next = LimitFoldLevel(next);
    if (InLineRun(currentFlags, previousFlags)) {
        next += LineRunChange(nextFlags);
    } else if (hasCode) {
        const Position brace = NextLineBrace(line);
        if (brace != 0) {
            next++;
            position = brace + 1;
            previousStyle = operatorStyle;
        }
    }
    // The runs may take a level one below the base, never above the largest.
    next = std::min(next, FoldLevelNumberMask);
    document.SetFoldLevelOfLine(line, PackFoldLevels(current, next));
    line++;
    nextLineStart = accessor.StartOfLine(line + 1);
    current = next;
    previousFlags = currentFlags;
    currentFlags = nextFlags;
    hasCode = false;
    CheckInvariants();
}

} // namespace

void FoldBraces(Position start, Position length, int initialStyle, TextAccessor &accessor,
                const BraceFoldParameters &parameters) {
    BraceFolder folder(start, length, initialStyle, accessor, parameters);
    folder.Run();
}

} // namespace Tessera::Internal
