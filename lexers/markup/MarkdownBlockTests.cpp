// The Markdown block tests: what a line starts (breaks, headings, underlines,
// list markers, table delimiter rows, definitions, indented code), whether it
// ends a paragraph, and which list item contains it. They look ahead in the
// text and back at the line states and styles already written.
#include <algorithm>

#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/markup/MarkdownScanContext.h"

namespace Tessera::Internal {

namespace {

// Line-state bits that end a container walk or make a line "not plain".
constexpr int BlockBitsWithList = 0x77;
// Differs from the mask above only in leaving out the 0x10 bit.
constexpr int BlockBits = 0x67;
// List marker kinds.
constexpr int MarkerDecimal = 1;
constexpr int MarkerLowerRoman = 2;
constexpr int MarkerUpperRoman = 3;
constexpr int MarkerLowerLetter = 4;
constexpr int MarkerUpperLetter = 5;
constexpr int MarkerHash = 6;
// Added to one of the kinds above, which stay below 8, so the sum keeps both facts: `(iv) ` gives
// 8 + 2 = 10.
constexpr int MarkerParenthesised = 8;
// A marker's run of digits or roman letters is at most this long.
constexpr int MarkerRunLimit = 9;

// Accepts both cases; MdListMarkerKind adds its own case test, so a run such as `iV` does not
// count as one numeral.
constexpr bool IsRomanLetter(int ch) noexcept {
    return IsCharOneOf(AsciiLowerOf(ch), "cdilmvx") && IsAsciiLetter(ch);
}

} // namespace

// Blanks may stand between the markers but nothing else may: `* * *` counts three and passes, `--`
// counts two and fails, and `**a` stops at the letter.
bool MarkdownScanContext::MdIsThematicBreak(Position position, int marker) const {
    int count = 0;
    for (;; position++) {
        const int ch = accessor.CharAt(position);
        if (ch == marker)
            count++;
        else if (!IsSpaceOrTab(ch))
            return IsLineEndChar(ch) && count >= 3;
    }
}

// Returns 0 for no heading. `### x` gives 3, `#x` lacks the whitespace, and seven signs exceed the
// limit of six.
int MarkdownScanContext::MdAtxHeadingLevel(Position position) const {
    int level = 0;
    while (accessor.CharAt(position + level) == '#')
        level++;
    return level <= 6 && IsAsciiWhitespace(accessor.CharAt(position + level)) ? level : 0;
}

// Returns 1 for equals signs, 2 for dashes and 0 for neither. The markers must form one unbroken
// run with only blanks after it, so `- -` fails, and a fourth leading space is itself read as the
// marker and rejected.
int MarkdownScanContext::MdSetextUnderlineKind(Position lineStart) const {
    if (lineStart >= documentLength)
        return 0;
    Position p = lineStart;
    for (int spaces = 0; spaces < 3 && accessor.CharAt(p) == ' '; spaces++)
        p++;
    const int marker = accessor.CharAt(p);
    if (marker != '-' && marker != '=')
        return 0;
    while (accessor.CharAt(p) == marker)
        p++;
    while (IsSpaceOrTab(accessor.CharAt(p)))
        p++;
    if (!IsLineEndChar(accessor.CharAt(p)))
        return 0;
    return marker == '=' ? 1 : 2;
}

// Expects c and n to be the characters at the position and right after it. The result is 0 unless
// a run, its closing character and whitespace all follow each other, as in `12. ` (1) or `a) `
// (4).
int MarkdownScanContext::MdListMarkerKind(Position position, int c, int n) const {
    if (c == '#')
        return n == '.' && IsAsciiWhitespace(accessor.CharAt(position + 2)) ? MarkerHash : 0;
    int added = 0;
    // Steps over the parenthesis so that the tests below see the marker's own first two
    // characters.
    if (c == '(') {
        added = MarkerParenthesised;
        position++;
        c = n;
        n = accessor.CharAt(position + 1);
    }
    int kind = 0;
    Position after = position + 1;
    // Moves `after` to the end of the run and reports whether it is short enough: nine digits pass
    // and ten do not.
    const auto run = [&](auto test) {
        Position p = position;
        while (test(accessor.CharAt(p)))
            p++;
        after = p;
        return p - position <= MarkerRunLimit;
    };
    if (IsAsciiDigit(c)) {
        if (!run(IsAsciiDigit))
            return 0;
        kind = MarkerDecimal;
    } else if (IsAsciiLower(c)) {
        // Two roman letters of the same case are needed for a numeral, so `iv.` is roman while a
        // lone `i.` counts as a letter.
        if (IsRomanLetter(c) && IsRomanLetter(n) && IsAsciiLower(n)) {
            if (!run([](int ch) { return IsAsciiLower(ch) && IsRomanLetter(ch); }))
                return 0;
            kind = MarkerLowerRoman;
        } else {
            kind = MarkerLowerLetter;
        }
    } else if (IsAsciiUpper(c)) {
        if (IsRomanLetter(c) && IsRomanLetter(n) && IsAsciiUpper(n)) {
            if (!run([](int ch) { return IsAsciiUpper(ch) && IsRomanLetter(ch); }))
                return 0;
            kind = MarkerUpperRoman;
        } else {
            kind = MarkerUpperLetter;
        }
    } else {
        return 0;
    }
    const int closer = accessor.CharAt(after);
    // An opening parenthesis demands a closing one; without it a full stop will do as well.
    if (added != 0 ? closer != ')' : closer != '.' && closer != ')')
        return 0;
    const int following = accessor.CharAt(after + 1);
    if (!IsAsciiWhitespace(following))
        return 0;
    // A capital with a full stop needs two blanks behind it, so that a line starting with an
    // initial, as in `A. Smith`, is not taken for a list item; `A.  Smith` is.
    if (kind == MarkerUpperLetter && closer == '.' &&
        !(IsSpaceOrTab(following) && IsAsciiWhitespace(accessor.CharAt(after + 2))))
        return 0;
    return kind + added;
}

bool MarkdownScanContext::MdLineInterruptsParagraph(Position position, int lineState) {
    // The end of the document ends every paragraph.
    if (position >= documentLength)
        return true;
    // The budget is the container's indentation plus four columns. With no container, three spaces
    // leave 1, four spaces or one tab leave exactly 0, and two spaces and a tab leave -2. The
    // three branches below depend on whether it is positive, zero or negative.
    int budget = ((lineState & MarkdownListItem) ? (lineState >> MarkdownListIndentShift) & MarkdownFieldMask
                                                 : line.containerIndent) +
                 4;
    Position p = position;
    while (budget > 0) {
        const int ch = accessor.CharAt(p);
        if (ch == ' ')
            budget -= 1;
        else if (ch == '\t')
            budget -= 4;
        else
            break;
        p++;
    }
    int width = 1;
    const int c = reader.At(p, width);
    const int n = reader.At(p + width);
    const bool pandoc = flavour == MarkdownPandoc;
    const auto listTest = [&] {
        const int kind = MdListMarkerKind(p, c, n);
        // A plain decimal marker interrupts in every flavour. The other kinds, `(1)` among them
        // because it yields 9, do so only for Pandoc.
        return kind == 1 || (kind != 0 && pandoc);
    };
    const auto definitionTest = [&] {
        return pandoc && IsSpaceOrTab(n) && MdPandocDefinitionFollowsTerm(p, lineState);
    };
    if (budget > 0) {
        switch (c) {
        case '\r':
        case '\n':
        case '>':
            return true;
        case '#':
            if (IsAsciiWhitespace(n))
                return true;
            // A second sign can only mean a heading, so the level decides; a single sign without
            // whitespace may still be the `#.` list marker.
            if (n == '#')
                return MdAtxHeadingLevel(p) != 0;
            return listTest();
        case '*':
        case '-':
            return MdIsThematicBreak(p, c) || IsAsciiWhitespace(n);
        case '_':
            return MdIsThematicBreak(p, c);
        case '+':
            return IsAsciiWhitespace(n);
        case '=':
            return MdSetextUnderlineKind(p) != 0;
        case '`':
        case '~':
            // A fence needs three equal characters. A lone tilde may instead open a Pandoc
            // definition, which a backtick cannot.
            if (n == c)
                return accessor.CharAt(p + 2) == c;
            if (c == '`')
                return false;
            return definitionTest();
        case ':':
            return definitionTest();
        case '[':
            return line.containerIndent == 0 && !IsLineEndChar(n);
        case '$':
            return n == '$' && flavour != MarkdownGitLab;
        case '<':
            if (n == '?')
                return true;
            if (n == '!')
                return accessor.MatchesAt(p, "<!--") || accessor.MatchesAt(p, "<![CDATA[") ||
                       IsAsciiLetter(accessor.CharAt(p + 2));
            if (IsAsciiLetter(n) || n == '/')
                return MdHtmlTagKind(p, documentLength, n, true) == 1;
            return false;
        default:
            return listTest();
        }
    }
    // Exactly four columns past the container is too deep for a new block, except that inside a
    // list a nested marker or definition can still start there.
    if (budget == 0 && c > ' ') {
        if (line.containerIndent == 0 && (lineState & MarkdownListItem) == 0)
            return false;
        if (c == '*' || c == '+' || c == '-')
            return IsAsciiWhitespace(n);
        if (c == ':' || c == '~')
            return definitionTest();
        return listTest();
    }
    // At any greater depth the line is more paragraph text, unless nothing but blanks is on it.
    while (IsSpaceOrTab(accessor.CharAt(p)))
        p++;
    return IsLineEndChar(accessor.CharAt(p));
}

// Walks up from the line above until a line settles the container, stores that in
// line.containerIndent and returns the indentation. A negative argument means it is not known yet
// and is filled in from the lines above; if none supplies it, the negative value is returned.
int MarkdownScanContext::MdFindContainerIndent(int indentation) {
    LexerDocument &document = accessor.Document();
    int tracked = indentation;
    int result = indentation;
    for (Line above = context.currentLine - 1; above >= 0; above--) {
        const int state = document.LineStateOfLine(above);
        if (state & MarkdownPendingMask)
            continue;
        if (state & MarkdownBlankLine) {
            // tracked is the indentation of the nearest line already examined below the blank one.
            // At 0 or 1 that line stands outside any item, so the blank line ends the search; a
            // deeper line may still belong to an item further up.
            if (tracked < 0 || tracked > 1)
                continue;
            line.containerIndent = 0;
            return result;
        }
        const int lineIndent = (state >> MarkdownIndentShift) & MarkdownFieldMask;
        tracked = lineIndent;
        const bool listItem = (state & MarkdownListItem) != 0;
        if (result < 0) {
            // A restart takes the line above's indentation and its container
            // as found from the lines above it, as a whole pass found them
            // when it styled that line.
            result = lineIndent;
            continue;
        }
        if (listItem) {
            // An item indented less than the line contains it. With an item at 0 and a line at 2,
            // the container's indentation is read from the item's state.
            if (lineIndent < result) {
                line.containerIndent = (state >> MarkdownListIndentShift) & MarkdownFieldMask;
                return result;
            }
            // An item at the same depth or deeper is no container, but from column 2 on it may
            // share an outer one, so the walk goes on.
            if (lineIndent >= 2)
                continue;
            line.containerIndent = 0;
            return result;
        }
        if (lineIndent >= 2)
            continue;
        if (state & BlockBitsWithList) {
            line.containerIndent = 0;
            return result;
        }
        // An unindented line that starts a block of its own cuts the list off. Ordinary text there
        // does not, and the walk passes over it.
        const int style = MdLineFirstContentStyle(above, state);
        if (IsMarkdownBlockStyle(style) || (style <= 31 && IsHtmlBlockStyle(style))) {
            line.containerIndent = 0;
            return result;
        }
    }
    line.containerIndent = 0;
    return result;
}

// Changes line.lineState, so callers must have stored the current value there first, as
// MdIndentedLineStart does.
Step MarkdownScanContext::IndentedCode() {
    context.SetState(MarkdownCodeBlockIndented);
    if (MdNextLineIsShallow())
        line.lineState |= MarkdownBlockEnds;
    return Step::Done;
}

// Chooses between a nested marker, item text, HTML, indented code and continued text, and returns
// the resulting line state. The indentation held in lineState is used to find the first content of
// the line above.
int MarkdownScanContext::MdIndentedLineStart(int lineState, int columns) {
    const int c = context.currentChar;
    const int n = context.nextChar;
    const Position position = context.currentPosition;
    const bool pandoc = flavour == MarkdownPandoc;
    if (columns == 4 && line.containerIndent != 0) {
        if ((c == '*' || c == '+' || c == '-') && IsAsciiWhitespace(n)) {
            SetMarker(MarkdownUnorderedList);
            return lineState;
        }
        if (pandoc && (c == ':' || c == '~') && IsSpaceOrTab(n) && MdPandocDefinitionFollowsTerm(position, lineState)) {
            SetMarker(MarkdownDefinitionList);
            return lineState;
        }
        const int kind = MdListMarkerKind(position, c, n);
        if (kind == 1 || (kind != 0 && pandoc)) {
            SetMarker(MarkdownOrderedList);
            return lineState;
        }
    }
    // Inside a list item the deep indentation belongs to the item's text, so no code block is
    // started.
    if (lineState & MarkdownListItem)
        return lineState;
    line.lineState = lineState;
    // The first line has no line above whose style could be read.
    if (context.currentLine == 0) {
        IndentedCode();
        return line.lineState;
    }
    const int style = MdLineFirstContentStyle(context.currentLine - 1, lineState);
    const bool htmlOrTag = style <= 31 && (IsHtmlBlockStyle(style) || style == MarkdownHtmlTag);
    if ((lineState & BlockBitsWithList) == 0) {
        // With none of the block bits set, the line may be continuing a paragraph. It becomes code
        // only if the line above starts with a block style such as a heading.
        if (c != '<') {
            if (IsMarkdownBlockStyle(style) || (style <= 31 && IsHtmlBlockStyle(style)))
                IndentedCode();
            return line.lineState;
        }
        if (style > 31) {
            if (IsMarkdownBlockStyle(style))
                IndentedCode();
            return line.lineState;
        }
        // HTML is tried first. Code is the fallback only behind a real HTML block, not behind an
        // inline tag.
        if (htmlOrTag && !MdStartHtml(2) && IsHtmlBlockStyle(style))
            IndentedCode();
        return line.lineState;
    }
    if (c == '<' && htmlOrTag && MdStartHtml(2))
        return line.lineState;
    IndentedCode();
    return line.lineState;
}

// Tells whether an indented code block ends here. One blank line is skipped, but a second one, or
// the end of the document, leaves the answer at false.
bool MarkdownScanContext::MdNextLineIsShallow() const {
    Position p = context.nextLineStart;
    // Also moves its argument to the first character that is not a blank. A tab goes to the next
    // multiple of four: from column 1 it gives (1 / 4 + 1) * 4 = 4.
    const auto count = [this](Position &q) {
        int column = 0;
        for (;; q++) {
            const int ch = accessor.CharAt(q);
            if (ch == ' ')
                column++;
            else if (ch == '\t')
                column = (column / 4 + 1) * 4;
            else
                return column;
        }
    };
    if (p >= documentLength)
        return false;
    int column = count(p);
    int ch = accessor.CharAt(p);
    if (IsLineEndChar(ch) || p >= documentLength) {
        if (p >= documentLength)
            return false;
        // A carriage return and line feed together are one line end; stepping over just the first
        // would make the second look like another blank line.
        p += (ch == '\r' && accessor.CharAt(p + 1) == '\n') ? 2 : 1;
        if (p >= documentLength)
            return false;
        column = count(p);
        ch = accessor.CharAt(p);
        if (IsLineEndChar(ch) || p >= documentLength)
            return false;
    }
    if (p >= documentLength - 1)
        return false;
    // Without a container, columns 0 to 3 are shallow, and column 4 is deep enough to continue the
    // code.
    return column <= line.containerIndent + 3;
}

void MarkdownScanContext::MdScanTableDelimiterRow() {
    bool dash = false;
    bool equals = false;
    bool plus = false;
    bool pipe = false;
    const Position end = context.nextLineStart;
    for (Position p = context.currentPosition; p < end;) {
        int width = 1;
        const int ch = reader.At(p, width);
        if (ch == '-') {
            dash = true;
        } else if (ch == '=') {
            equals = true;
        } else if (ch == '+') {
            plus = true;
        } else if (ch == '|') {
            pipe = true;
        } else if (ch != ':' && !IsAsciiWhitespace(ch)) {
            // A foreign character rules out a delimiter row, but a leading colon followed by
            // another colon or a blank is still styled as a delimiter.
            const int next = context.nextChar;
            if (context.currentChar == ':' && (next == ':' || IsSpaceOrTab(next))) {
                returnStyle = MarkdownDefault;
                context.SetState(MarkdownDelimiter);
            }
            return;
        }
        p += width;
    }
    // `|---|:--|` qualifies in every flavour and `+===+` only for Pandoc. A row of dashes alone
    // qualifies in none, which leaves it to the other tests.
    const bool qualifies = flavour == MarkdownPandoc ? (dash || equals) && (pipe || plus) : dash && pipe;
    if (!qualifies)
        return;
    if (context.currentChar == '|' || context.currentChar == '+') {
        // A leading bar or plus is styled on its own, and returnStyle names the row style to go on
        // with after it.
        returnStyle = MarkdownDelimiterRow;
        context.SetState(MarkdownDelimiter);
    } else {
        context.SetState(MarkdownDelimiterRow);
    }
}

// The marker may be on the current line, with its term on the line above, or on a line being
// looked ahead to, with the current line as the term.
bool MarkdownScanContext::MdPandocDefinitionFollowsTerm(Position position, int lineState) {
    if (lineState & BlockBits)
        return false;
    LexerDocument &document = accessor.Document();
    const Line markerLine = document.LineOfPosition(position);
    Line termLine = context.currentLine;
    if (markerLine == context.currentLine) {
        if (markerLine == 0)
            return false;
        termLine = markerLine - 1;
    }
    const Position end = document.StartOfLine(markerLine + 1);
    bool text = false;
    // Starts two characters on, past the marker and the blank after it, because a definition
    // without any text does not count.
    for (Position p = position + 2; p < end; p++) {
        const int ch = accessor.CharAt(p);
        if (ch == 0)
            return false;
        if (!IsAsciiWhitespace(ch)) {
            text = true;
            break;
        }
    }
    if (!text)
        return false;
    const int style = MdLineFirstContentStyle(termLine, lineState);
    // The line above may itself be a definition, which lets one term have several. This comes
    // before the general block test so that its answer does not matter here.
    if (style == MarkdownDefinitionList)
        return true;
    if (IsMarkdownBlockStyle(style))
        return false;
    if (style > 31)
        return true;
    return !IsHtmlBlockStyle(style);
}

int MarkdownScanContext::StyleAssignedAt(Position position) const {
    if (position < 0 || position >= documentLength)
        return 0;
    // Nothing has been written from this position on, so the state of the run being scanned stands
    // in for its style.
    if (position >= accessor.StyledEnd())
        return context.state;
    return accessor.AssignedStyleAt(position);
}

int MarkdownScanContext::MdLineFirstContentStyle(Line lineNumber, int lineState) {
    Position p = accessor.Document().StartOfLine(lineNumber);
    const int indentation = (lineState >> MarkdownIndentShift) & MarkdownFieldMask;
    // Small indentations are taken as that many characters. From four columns on a tab may be
    // involved, where columns and characters differ, so the blanks are skipped one by one.
    if (indentation < 4) {
        p += indentation;
    } else {
        while (IsSpaceOrTab(accessor.CharAt(p)))
            p++;
    }
    const int style = StyleAssignedAt(p);
    // The bracket has the general tag style even when the name after it is a block tag. The name
    // is one character on in `<div` and two in `</div`, hence the two probes.
    if (style == MarkdownHtmlTag) {
        const int after = StyleAssignedAt(p + 1);
        if (after == MarkdownHtmlBlockTag ||
            (after == MarkdownHtmlTag && StyleAssignedAt(p + 2) == MarkdownHtmlBlockTag))
            return MarkdownHtmlBlockTag;
    }
    return style;
}

} // namespace Tessera::Internal
