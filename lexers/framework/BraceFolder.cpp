/*
 * Computes fold levels for a family of brace languages from text that has already been coloured.
 * Each public fold function passes its language's parameter table to FoldBraces, which walks the
 * range byte by byte, raises or lowers a running level by style and character, and stores a pair
 * of levels at each line end. Styles and line states must therefore be written before folding
 * starts. The level stored for the line above is the starting point of a new range, so lines have
 * to be folded from top to bottom.
 */
#include "lexers/framework/BraceFolder.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

namespace {

// Per-style roles of one member, looked up once per byte.
struct StyleRoles {
    std::array<bool, 256> isOperator{};
    std::array<bool, 256> isRun{};
    std::array<bool, 256> isNestedComment{};

    explicit StyleRoles(const BraceFoldParameters &parameters) {
        // A -1 in this list only fills an unused slot and is skipped.
        for (int style : parameters.operatorStyles) {
            if (style >= 0 && style < 256)
                isOperator[static_cast<std::size_t>(style)] = true;
        }
        for (int style : parameters.runStyles) {
            // The first negative entry ends the list. The slots after it are zero-filled, and
            // reading on would turn style 0 into a run style.
            if (style < 0)
                break;
            if (style < 256)
                isRun[static_cast<std::size_t>(style)] = true;
        }
        for (int style : parameters.nestedCommentStyles) {
            if (style >= 0 && style < 256)
                isNestedComment[static_cast<std::size_t>(style)] = true;
        }
    }
};

bool Opens(int ch) noexcept {
    return ch == '(' || ch == '[' || ch == '{';
}

bool Closes(int ch) noexcept {
    return ch == ')' || ch == ']' || ch == '}';
}

// These numbers must agree with the styles the matching colourisers write, since FoldBraces
// compares them with the stored styles directly.
constexpr int CsharpPreprocessorStyle = 25;
constexpr int HaxeConditionalStyle = 18;
constexpr int JsTagStyle = 24;

// Text of a C# preprocessor run, at most its first 11 bytes.
struct DirectiveText {
    char bytes[12] = {};
    int length = 0;

    void Add(int ch) noexcept {
        // Further bytes are dropped, leaving room for the terminator. Every word LevelChange looks
        // for fits within the limit, so a cut text cannot be mistaken for one of them.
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
        // The '#' is optional. "#if" gives +1, "#endif" and "#endregion" both give -1 through
        // their first three letters, and "#else" gives 0.
        const char *word = bytes[0] == '#' ? bytes + 1 : bytes;
        if (std::strcmp(word, "if") == 0 || std::strcmp(word, "region") == 0)
            return 1;
        if (std::strncmp(word, "end", 3) == 0)
            return -1;
        return 0;
    }
};

} // namespace

// Expects the start to be the beginning of a line, as nothing earlier on that line is counted.
// "current" is the level the line begins with and "next" the level it hands on; bytes change only
// "next".
void FoldBraces(Position start, Position length, int initialStyle, TextAccessor &accessor,
                const BraceFoldParameters &parameters) {
    LexerDocument &document = accessor.Document();
    const StyleRoles roles(parameters);
    // Only the first operator style is used to look for a brace on the next line, so the order in
    // the table matters.
    const int operatorStyle = parameters.operatorStyles[0];
    const int limit = parameters.ignorableLimit;
    const int flagMask = parameters.lineFlags;
    auto lineFlags = [&](Line line) { return document.LineStateOfLine(line) & flagMask; };
    // Gives the position of a brace that opens the following line, or 0 for none; no following
    // line can start at 0, so the value is free for that.
    auto nextLineBrace = [&](Line line) {
        return NextLineOpensBrace(accessor, line, operatorStyle, limit, parameters.excludedStyle);
    };

    const Position end = start + length;
    Line line = document.LineOfPosition(start);
    Position position = start;
    int current = FoldLevelBase;
    int previousFlags = 0;
    if (line > 0) {
        // The first line of the document has nothing above it and keeps the base level and no
        // flags.
        current = CarriedFoldLevel(document.FoldLevelOfLine(line - 1));
        previousFlags = lineFlags(line - 1);
        // A brace on this line that opened the previous line's fold is counted there.
        const Position brace = nextLineBrace(line - 1);
        if (brace != 0)
            position = std::max(position, brace + 1);
    }
    int currentFlags = lineFlags(line);
    Position nextLineStart = document.StartOfLine(line + 1);
    int next = current;
    int previousStyle = initialStyle;
    bool hasCode = false;
    DirectiveText directive;

    while (position < end) {
        const int style = accessor.StyleAt(position);
        const int styleAfter = accessor.StyleAt(position + 1);
        const int ch = accessor.CharAt(position);
        Position step = 1;

        // A run adds a level at its first byte and removes it at its last, so one that stays
        // within a line cancels out, even at one byte long. Because previousStyle begins as
        // initialStyle, a run already open before the range is not counted a second time.
        if (roles.isRun[static_cast<std::size_t>(style)]) {
            if (style != previousStyle)
                next++;
            if (style != styleAfter)
                next--;
            if (parameters.runStylesAreCode)
                hasCode = true;
        }
        // Brackets count only in an operator style, which keeps those inside strings and comments
        // out of the level.
        if (roles.isOperator[static_cast<std::size_t>(style)]) {
            if (Opens(ch))
                next++;
            else if (Closes(ch))
                next--;
            hasCode = true;
        }
        if (roles.isNestedComment[static_cast<std::size_t>(style)]) {
            const int chNext = accessor.CharAt(position + 1);
            if (ch == static_cast<unsigned char>(parameters.nestedOpen[0]) &&
                chNext == static_cast<unsigned char>(parameters.nestedOpen[1])) {
                next++;
                step = 2;
            } else if (ch == static_cast<unsigned char>(parameters.nestedClose[0]) &&
                       chNext == static_cast<unsigned char>(parameters.nestedClose[1])) {
                next--;
                step = 2;
            }
        }
        switch (parameters.rule) {
        case BraceFoldRule::None:
            break;
        case BraceFoldRule::CsharpPreprocessor:
            if (style == CsharpPreprocessorStyle) {
                directive.Add(ch);
                hasCode = true;
                // The directive's text is complete only when its run of styled bytes ends, so the
                // level changes there and the buffer is emptied for the next one.
                if (styleAfter != CsharpPreprocessorStyle) {
                    next += directive.LevelChange();
                    directive.Clear();
                }
            }
            break;
        case BraceFoldRule::HaxeConditional:
            if (style == HaxeConditionalStyle && ch == '#') {
                // The word must start right behind the '#', so "#if" and "#end" count while
                // "#elseif" and "#else" leave the level alone.
                if (accessor.MatchesAt(position + 1, "if"))
                    next++;
                else if (accessor.MatchesAt(position + 1, "end"))
                    next--;
                hasCode = true;
            }
            break;
        case BraceFoldRule::JsTag:
            if (style == JsTagStyle) {
                const int chNext = accessor.CharAt(position + 1);
                // "<div>" adds a level, "</div>" removes one, and "<br/>" does both and cancels
                // out. Passing two bytes for "</" keeps the slash of "</>" from being read again
                // as "/>", which would remove a second level.
                if (ch == '<' && chNext == '/') {
                    next--;
                    step = 2;
                } else if (ch == '<') {
                    next++;
                } else if (ch == '/' && chNext == '>') {
                    next--;
                }
                hasCode = true;
            }
            break;
        }
        // Styles up to the limit do not make a line count as code, so such a line never claims the
        // brace below it.
        if (style > limit)
            hasCode = true;
        previousStyle = style;
        position += step;

        // Reached once per line; a two-byte step may land beyond the line start, hence the
        // comparison with >=.
        if (position >= nextLineStart) {
            const int nextFlags = lineFlags(line + 1);
            // Surplus closing brackets cannot pull the level below the base.
            next = std::max(next, FoldLevelBase);
            const auto has = [](int flags, int bit) { return (flags & bit) ? 1 : 0; };
            // A run of marked lines folds under its first line. For three comment lines the
            // changes are 1-0, 1-1 and 0-1, so +1, 0 and -1; a lone comment line gets 0-0 and does
            // not fold.
            if (currentFlags & BraceLineComment) {
                next += has(nextFlags, BraceLineComment) - has(previousFlags, BraceLineComment);
            } else if (currentFlags & BraceLineImport) {
                next += has(nextFlags, BraceLineImport) - has(previousFlags, BraceLineImport);
            } else if ((currentFlags | previousFlags) & BraceLineContinued) {
                // Compares this line with the one before, not the one after, because the line
                // following a backslash still belongs to the statement. With two continued lines
                // and a final one the changes are +1, 0 and -1.
                next += has(currentFlags, BraceLineContinued) - has(previousFlags, BraceLineContinued);
            } else if (hasCode) {
                // A brace alone below a header is counted on the header's line, so the fold starts
                // at the code and not at the brace. The scan resumes behind the brace to avoid
                // counting it twice, and previousStyle is set as if the brace had just been read.
                const Position brace = nextLineBrace(line);
                if (brace != 0) {
                    next++;
                    position = brace + 1;
                    previousStyle = operatorStyle;
                }
            }
            // Keeps both levels: the one the line starts with and the one a later call picks up
            // through CarriedFoldLevel.
            document.SetFoldLevelOfLine(line, PackFoldLevels(current, next));
            line++;
            nextLineStart = document.StartOfLine(line + 1);
            current = next;
            previousFlags = currentFlags;
            currentFlags = nextFlags;
            hasCode = false;
        }
    }
}

namespace {

// Masks for the line state: a bit missing from a language's mask is ignored even if its colouriser
// sets it.
constexpr int Comment = BraceLineComment;
constexpr int CommentImport = BraceLineComment | BraceLineImport;

// A -1 in the operator or nested-comment pair matches no style. The mask has no import bit, so
// import lines do not fold here.
constexpr BraceFoldParameters GoParameters{{11, -1}, 4,      0,      {3, 7, -1}, false,
                                           {-1, -1}, {0, 0}, {0, 0}, Comment,    BraceFoldRule::None};
constexpr BraceFoldParameters AsymptoteParameters{{4, -1},  3,      0,      {2, 7, 8, -1}, false,
                                                  {-1, -1}, {0, 0}, {0, 0}, CommentImport, BraceFoldRule::None};
constexpr BraceFoldParameters JavaParameters{{8, 9},   7,      0,      {3, 4, 12, 13, -1}, false,
                                             {-1, -1}, {0, 0}, {0, 0}, CommentImport,      BraceFoldRule::None};
// Java's table with two more run styles, 14 and 16.
constexpr BraceFoldParameters GroovyParameters{
    {8, 9}, 7, 0, {3, 4, 12, 13, 14, 16, -1}, false, {-1, -1}, {0, 0}, {0, 0}, CommentImport, BraceFoldRule::None};
// Comment styles 3 and 4 fold by counting their delimiters, so nested comments add levels of their
// own. They must stay out of the run list, or each comment would be counted twice.
constexpr BraceFoldParameters KotlinParameters{{8, 9}, 6,          0,          {12, -1},      true,
                                               {3, 4}, {'/', '*'}, {'*', '/'}, CommentImport, BraceFoldRule::None};
// Shared by FoldCj and FoldDart, so a change here affects both languages.
constexpr BraceFoldParameters CjDartParameters{
    {20, 21}, 5, 0, {13, 14, 17, 18, -1}, true, {3, 4}, {'/', '*'}, {'*', '/'}, CommentImport, BraceFoldRule::None};
// Only styles 5 and 6 nest, with "/+" and "+/"; styles 3 and 4 fold as plain runs.
constexpr BraceFoldParameters DParameters{
    {21, -1},           9, 0, {3, 4, 15, 16, 17, 18, 19, -1}, false, {5, 6}, {'/', '+'}, {'+', '/'}, CommentImport,
    BraceFoldRule::None};
constexpr BraceFoldParameters CsharpParameters{{8, 9},
                                               6,
                                               25,
                                               {3, 4, 15, 16, 17, 18, -1},
                                               false,
                                               {-1, -1},
                                               {0, 0},
                                               {0, 0},
                                               CommentImport,
                                               BraceFoldRule::CsharpPreprocessor};
constexpr BraceFoldParameters HaxeParameters{
    {8, 9},   6,      18,     {3, 4, 10, 11, 13, -1}, false,
    {-1, -1}, {0, 0}, {0, 0}, CommentImport,          BraceFoldRule::HaxeConditional};
// The only table whose mask lets the continued-line bit through.
constexpr BraceFoldParameters JsParameters{{21, 22},
                                           8,
                                           0,
                                           {3, 4, 13, -1},
                                           false,
                                           {-1, -1},
                                           {0, 0},
                                           {0, 0},
                                           CommentImport | BraceLineContinued,
                                           BraceFoldRule::JsTag};

} // namespace

// This and the wrappers below share one signature with the lexers; folding needs no keywords, so
// that parameter stays unnamed.
void FoldAsymptote(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, AsymptoteParameters);
}

void FoldCsharp(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, CsharpParameters);
}

void FoldCj(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, CjDartParameters);
}

void FoldD(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, DParameters);
}

void FoldDart(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, CjDartParameters);
}

void FoldGo(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, GoParameters);
}

void FoldGroovy(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, GroovyParameters);
}

void FoldHaxe(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, HaxeParameters);
}

void FoldJava(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, JavaParameters);
}

void FoldJs(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, JsParameters);
}

void FoldKotlin(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, KotlinParameters);
}

} // namespace Tessera::Internal
