// The Markdown colouriser's main loop: where a call restarts, the document
// start's front matter, the block start rules of a line's first non-blank
// character, the block states, the line state and the heading fold levels.
#include "lexers/markup/LexMarkdown.h"

#include <algorithm>
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/markup/MarkdownScanContext.h"

namespace Tessera::Internal {

namespace {

// An info string is compared on its first 7 characters.
constexpr std::size_t InfoStringBuffer = 8;
// Fences shorter than this are no fences.
constexpr int FenceMinimum = 3;

} // namespace

MarkdownScanContext::MarkdownScanContext(Position start, Position length, int initialStyle,
                                         const KeywordLists &keywordLists, TextAccessor &accessor_)
    : StateScanner(start, length, initialStyle, accessor_, MarkdownFieldMask), blockTags(keywordLists[0]),
      reader(accessor_) {
    flavour = accessor.PropertyNumber("lexer.lang", 10, MarkdownGitHub);
    folding = (accessor.PropertyNumber("fold", 4, 0) & 1) != 0;
    documentLength = accessor.Length();
    documentStart = start == 0;
    line.foldLevel = FoldLevelBase;
    if (context.currentLine > 0) {
        LexerDocument &document = accessor.Document();
        line.foldLevel = document.FoldLevelOfLine(context.currentLine - 1);
        line.lineState = document.LineStateOfLine(context.currentLine - 1);
        // The length of the fence that opened the block lives in the line state. A call starting
        // inside a fenced block needs it in BlockState to tell a closing fence from a shorter run.
        line.runLength = (line.lineState >> MarkdownRunLengthShift) & MarkdownFieldMask;
        line.lastNonBlankIndent = std::max(MdFindContainerIndent(-1), 0);
    }
}

// Resets the per-line fields. At this point lineState still describes the line before, so a block
// whose closing marker stood there ends here: its style covers the rest of the closing line, and
// the new line begins in the default state.
void MarkdownScanContext::StartLine() {
    if (line.lineState & MarkdownBlockEnds) {
        line.lineState &= ~MarkdownBlockEnds;
        line.runLength = 0;
        context.SetState(MarkdownDefault);
    }
    line.indent = 0;
    line.contentSeen = false;
    line.headingRank = 0;
    line.listContentIndent = 0;
    line.containerTaken = false;
}

// Does the once-per-character bookkeeping; preparedAt lets Dispatch and PassOver both ask for it
// without counting an indent twice. contentSeenHere keeps the value from before this character, so
// on a line's first non-blank character it is still false while line.contentSeen is already true.
void MarkdownScanContext::PrepareCharacter() {
    preparedAt = context.currentPosition;
    contentSeenHere = line.contentSeen;
    if (line.contentSeen)
        return;
    const int ch = context.currentChar;
    // The indent saturates at MarkdownFieldMask because EndLine packs it into a field of the line
    // state.
    if (ch == ' ')
        line.indent = std::min(line.indent + 1, MarkdownFieldMask);
    else if (ch == '\t')
        line.indent = std::min((line.indent / 4 + 1) * 4, MarkdownFieldMask);
    else if (!IsAsciiWhitespace(ch) && context.currentPosition < documentLength)
        line.contentSeen = true;
}

// Passes characters inside one dispatch step and does for them the preparation and line starts a
// rule would otherwise skip. It stops early at the end of the range and leaves the character it
// lands on prepared, so callers can read the indent and content fields at once.
void MarkdownScanContext::PassOver(int count) {
    for (int i = 0; i < count && context.More(); i++) {
        if (context.currentPosition != preparedAt)
            PrepareCharacter();
        PassWithTail();
        if (context.atLineStart && context.More())
            StartLine();
    }
    if (context.currentPosition != preparedAt && context.More())
        PrepareCharacter();
}

// Remembers where the marker begins, since ListMarkerEnd derives the marker's length from it once
// the blank after the marker is reached.
void MarkdownScanContext::SetMarker(int style) {
    markerStart = context.currentPosition;
    context.SetState(style);
}

// Routes a character by its state: front matter first, then default text, then the inline, HTML
// and block handlers. The routing compares style numbers, so the order of the style enumeration
// and the order of these tests belong together; a renumbered style can land in another handler.
Step MarkdownScanContext::Dispatch() {
    if (context.currentPosition != preparedAt)
        PrepareCharacter();
    // Front matter has to be tried before the block rules, which would take a leading "---" for a
    // thematic break. Returning Done for the first character also keeps the opening line from
    // being seen by the closing test in BlockState, which looks at line starts.
    if (documentStart && context.currentPosition == 0) {
        documentStart = false;
        int metadata = 0;
        if (context.StartsWith("---"))
            metadata = MarkdownMetadataYaml;
        else if (flavour == MarkdownGitLab && context.StartsWith("+++"))
            metadata = MarkdownMetadataToml;
        else if (flavour == MarkdownGitLab && context.StartsWith(";;;"))
            metadata = MarkdownMetadataJson;
        else if (flavour == MarkdownPandoc && context.currentChar == '%')
            metadata = MarkdownMetadataTitle;
        if (metadata != 0) {
            context.SetState(metadata);
            return Step::Done;
        }
        if (context.state != MarkdownDefault)
            return Step::Done;
    }
    const int state = context.state;
    if (state == MarkdownDefault)
        return DefaultCharacter();
    // This list style and the HTML entity style are picked out by value before the range tests
    // below can claim them.
    if (state == MarkdownOrderedListOther)
        return BlockState();
    if (state == MarkdownHtmlEntity || state >= MarkdownEmphasisStar)
        return InlineState();
    if (state < MarkdownHeader1)
        return HtmlState();
    if (IsMarkdownBlockStyle(state))
        return BlockState();
    return Step::Done;
}

// Lets a line's first non-blank character through to BlockStart and sends blanks and later
// characters to the inline scan. Control bytes, tabs and line ends among them, just pass.
Step MarkdownScanContext::DefaultCharacter() {
    const int ch = context.currentChar;
    if (ch < ' ')
        return Step::Done;
    if (ch == ' ' || contentSeenHere)
        return MdScanInline(contentSeenHere);
    return BlockStart();
}

// Decides which block a line opens. The container's indent is settled first, because the indented
// code test, the closing fence test and the heading rank are all measured against it.
Step MarkdownScanContext::BlockStart() {
    // After a line inside a block (a comment, a fence), the container comes
    // from the lines above as a restart here finds it, not from the one the
    // block opened in.
    if (line.lastNonBlankIndent < 0)
        line.lastNonBlankIndent = std::max(MdFindContainerIndent(-1), 0);
    line.containerTaken = true;
    // With the same indent as the last non-blank line the container already found still holds, and
    // the search is saved.
    if (line.indent != line.lastNonBlankIndent)
        MdFindContainerIndent(line.indent);
    // Up to 3 columns past the container a line may still open a block. In a container at 2, an
    // indent of 5 gives 3 and goes on to the rules below, while 6 gives 4 and is handled as an
    // indented line.
    const int beyond = line.indent - line.containerIndent;
    if (beyond > 3) {
        line.lineState = MdIndentedLineStart(line.lineState, beyond);
        return context.state == MarkdownDefault ? MdScanInline(true) : Step::Done;
    }
    const int c = context.currentChar;
    const int n = context.nextChar;
    const Position position = context.currentPosition;
    // A heading inside a container is coloured but gets rank 0, which WriteFoldLevel takes as no
    // heading, so it opens no fold.
    const auto heading = [this](int style, int rank) {
        context.SetState(style);
        line.headingRank = line.containerIndent != 0 ? 0 : rank;
        return Step::Done;
    };
    switch (c) {
    case '#':
        if (IsAsciiWhitespace(n))
            return heading(MarkdownHeader1, 1);
        if (n == '#') {
            // The heading styles are consecutive: level 3 gives MarkdownHeader1 - 1 + 3, two past
            // the first.
            if (const int level = MdAtxHeadingLevel(position); level != 0)
                return heading(MarkdownHeader1 - 1 + level, level);
        }
        return ListSetextAndTableRules(c, n);
    case '$':
        if (n == '$') {
            context.SetState(MarkdownDisplayMath);
            return Step::Done;
        }
        return ListSetextAndTableRules(c, n);
    case '*':
    case '-':
    case '_':
        // Must come before the bullet test, or "* * *" would open a list item. A "---" that
        // underlines a setext heading does not get here, since the text line above has already
        // switched to the setext state.
        if (MdIsThematicBreak(position, c)) {
            context.SetState(MarkdownHorizontalRule);
            return Step::Done;
        }
        if (c == '_')
            return ListSetextAndTableRules(c, n);
        [[fallthrough]];
    case '+':
        if (IsAsciiWhitespace(n)) {
            SetMarker(MarkdownUnorderedList);
            return Step::Done;
        }
        return ListSetextAndTableRules(c, n);
    case ':':
        if (flavour == MarkdownPandoc)
            return DefinitionRule(c, n);
        return ListSetextAndTableRules(c, n);
    case '<':
        if (MdStartHtml(1))
            return Step::Done;
        return ListSetextAndTableRules(c, n);
    case '>':
        // The fenced quote is opened at indent 0, matching its closing test, which wants ">>>" at
        // the very start of a line.
        if (flavour == MarkdownGitLab && line.indent == 0 && n == '>' && context.CharAtOffset(2) == '>')
            context.SetState(MarkdownBlockQuoteFenced);
        else
            context.SetState(MarkdownBlockQuote);
        return Step::Done;
    case '`':
    case '~':
        if (n == c) {
            // The first two characters are known to match, so counting goes on from offset 2. The
            // run is stored for the closing test: a block opened by four backticks is not closed
            // by three.
            int run = 2;
            while (context.CharAtOffset(run) == c)
                run++;
            if (run >= FenceMinimum) {
                line.runLength = std::min(run, MarkdownFieldMask);
                int style = c == '`' ? MarkdownCodeBlockBacktick : MarkdownCodeBlockTilde;
                const Position info = position + run;
                // The word is read directly after the fence, so a blank in between leaves the
                // block plain code. It is compared by prefix, in lower case. style++ relies on
                // each display math style following its code block style.
                if (IsCharOneOf(accessor.CharAt(info), "LMlm")) {
                    char word[InfoStringBuffer] = {};
                    accessor.CopyRangeLower(info, context.nextLineStart, word, sizeof(word));
                    if (std::strncmp(word, "math", 4) == 0 || std::strncmp(word, "latex", 5) == 0)
                        style++;
                }
                context.SetState(style);
                return Step::Done;
            }
            return ListSetextAndTableRules(c, n);
        }
        if (c == '~' && flavour == MarkdownPandoc)
            return DefinitionRule(c, n);
        return ListSetextAndTableRules(c, n);
    default:
        return ListSetextAndTableRules(c, n);
    }
}

// A ':' or '~' marks a definition when a blank follows and a term precedes it; otherwise the
// character is still offered to the remaining rules.
Step MarkdownScanContext::DefinitionRule(int c, int n) {
    if (IsSpaceOrTab(n) && MdPandocDefinitionFollowsTerm(context.currentPosition, line.lineState)) {
        SetMarker(MarkdownDefinitionList);
        return Step::Done;
    }
    return ListSetextAndTableRules(c, n);
}

// The last block rules, in order of precedence: sure list markers, setext headings, weaker list
// markers, then tables. What none of them claims is scanned as inline text.
Step MarkdownScanContext::ListSetextAndTableRules(int c, int n) {
    const int kind = MdListMarkerKind(context.currentPosition, c, n);
    if (kind == 1 || (kind != 0 && flavour == MarkdownPandoc)) {
        SetMarker(MarkdownOrderedList);
        return Step::Done;
    }
    // The underline is looked for from the text line, so that the text gets the heading's style at
    // once. Kind 1 or 2 selects the style after MarkdownHeader6 and serves as the fold rank.
    if (const int underline = MdSetextUnderlineKind(context.nextLineStart); underline != 0) {
        context.SetState(MarkdownHeader6 + underline);
        // Marks this as the text line. EndLine does not carry the flag over, and its absence tells
        // BlockState that the next line is the underline.
        line.lineState |= MarkdownSetextTextLine;
        line.headingRank = line.containerIndent != 0 ? 0 : underline;
        return MdScanInline(false);
    }
    if (kind != 0) {
        SetMarker(MarkdownOrderedListOther);
        return Step::Done;
    }
    if (c == '-' || c == ':' || c == '|' || (flavour == MarkdownPandoc && (c == '+' || c == '='))) {
        MdScanTableDelimiterRow();
    } else if (c == '~' && IsSpaceOrTab(n)) {
        returnStyle = MarkdownDefault;
        context.SetState(MarkdownDelimiter);
    }
    // The table scan may have changed the state, in which case the character already has its
    // style.
    if (context.state != MarkdownDefault)
        return Step::Done;
    return MdScanInline(true);
}

// Continues or ends an open block. A block closed by a marker sets MarkdownBlockEnds and keeps its
// style up to the line end, where StartLine drops it; a block ended by the line that follows it
// switches to default and returns Again, so that line goes through the block rules.
Step MarkdownScanContext::BlockState() {
    const int state = context.state;
    const int ch = context.currentChar;
    const bool firstNonBlank = !contentSeenHere && !IsAsciiWhitespace(ch) && context.currentPosition < documentLength;
    if (state <= MarkdownHeader6) {
        if (context.atLineStart) {
            context.SetState(MarkdownDefault);
            return Step::Again;
        }
        return MdScanInline(false);
    }
    switch (state) {
    case MarkdownSetextHeader1:
    case MarkdownSetextHeader2:
        if (line.lineState & MarkdownSetextTextLine)
            return MdScanInline(false);
        if (firstNonBlank && ch == (state == MarkdownSetextHeader1 ? '=' : '-'))
            line.lineState |= MarkdownBlockEnds;
        return Step::Done;
    case MarkdownHorizontalRule:
    case MarkdownDelimiterRow:
        if (context.atLineStart) {
            context.SetState(MarkdownDefault);
            return Step::Again;
        }
        if (ch == '|' || ch == '+') {
            returnStyle = MarkdownDelimiterRow;
            context.SetState(MarkdownDelimiter);
        }
        return Step::Done;
    case MarkdownCodeBlockIndented:
        // Decided one line ahead: when the line after this one is not indented enough, this is the
        // block's last.
        if (context.atLineStart && MdNextLineIsShallow())
            line.lineState |= MarkdownBlockEnds;
        return Step::Done;
    case MarkdownCodeBlockBacktick:
    case MarkdownDisplayMathBacktick:
    case MarkdownCodeBlockTilde:
    case MarkdownDisplayMathTilde: {
        // Relies on both backtick styles being numbered before both tilde styles.
        const int fence = state <= MarkdownDisplayMathBacktick ? '`' : '~';
        if (firstNonBlank && line.indent <= line.containerIndent + 3 && ch == fence) {
            int run = 1;
            while (context.CharAtOffset(run) == fence)
                run++;
            // The run is cut to the same limit as the stored length, so a fence longer than the
            // field can hold can still be closed.
            if (std::min(run, MarkdownFieldMask) >= line.runLength)
                line.lineState |= MarkdownBlockEnds;
        }
        return Step::Done;
    }
    case MarkdownDisplayMath:
        // Passes the backslash here and the escaped character through Done, so an escaped '$'
        // cannot begin the closing pair.
        if (ch == '\\') {
            PassOver();
            return Step::Done;
        }
        if (ch == '$' && context.nextChar == '$')
            line.lineState |= MarkdownBlockEnds;
        return Step::Done;
    case MarkdownBlockQuote:
        // A quote runs on over following lines, with or without their own '>', until one starts
        // that would interrupt a paragraph.
        if (context.atLineStart && MdLineInterruptsParagraph(context.currentPosition, line.lineState)) {
            context.SetState(MarkdownDefault);
            return Step::Again;
        }
        return MdScanInline(false);
    case MarkdownBlockQuoteFenced:
        if (context.atLineStart && context.StartsWith(">>>")) {
            line.lineState |= MarkdownBlockEnds;
            return Step::Done;
        }
        return MdScanInline(false);
    case MarkdownUnorderedList:
    case MarkdownOrderedList:
    case MarkdownDefinitionList:
    case MarkdownOrderedListOther:
        if (ch > ' ')
            return Step::Done;
        return ListMarkerEnd();
    case MarkdownMetadataYaml:
    case MarkdownMetadataToml:
    case MarkdownMetadataJson:
        if (context.atLineStart) {
            const bool closes = state == MarkdownMetadataYaml   ? context.StartsWith("---") || context.StartsWith("...")
                                : state == MarkdownMetadataToml ? context.StartsWith("+++")
                                                                : context.StartsWith(";;;");
            if (closes)
                line.lineState |= MarkdownBlockEnds;
        }
        return Step::Done;
    case MarkdownMetadataTitle:
        // A title block goes on over lines that begin with '%' and over non-empty lines that begin
        // with a space.
        if (context.atLineStart && ch != '%' && !(ch == ' ' && context.NextNonBlankOnLine(true) != 0)) {
            context.SetState(MarkdownDefault);
            return Step::Again;
        }
        return MdScanInline(false);
    default:
        return Step::Done;
    }
}

// Runs at the first blank or line end after a marker and works out the column where the item's
// content begins, which later lines are compared with. For "  - text" that is indent 2 + marker 1
// + gap 1 = 4. The other ordered markers record no column.
Step MarkdownScanContext::ListMarkerEnd() {
    if (context.state != MarkdownOrderedListOther) {
        const Position lineStart = accessor.Document().StartOfLine(context.currentLine);
        // The maximum keeps the length within this line if markerStart lies on an earlier one.
        const Position markerLength = context.currentPosition - std::max(markerStart, lineStart);
        int gap = 0;
        // A tab counts as 4 columns, spaces as their number up to 4, and a marker at the line's
        // end as 0.
        if (context.currentChar == '\t') {
            gap = 4;
        } else if (context.currentChar == ' ') {
            gap = 1;
            while (gap < 4 && context.CharAtOffset(gap) == ' ')
                gap++;
        }
        line.listContentIndent =
            static_cast<int>(std::min<Position>(line.indent + markerLength + gap, MarkdownFieldMask));
        // The old indent bits are cleared first, as OR alone would blend two indents.
        const unsigned packed = (static_cast<unsigned>(line.lineState) & ~(0xFFu << MarkdownListIndentShift)) |
                                (static_cast<unsigned>(line.listContentIndent) << MarkdownListIndentShift) |
                                MarkdownListItem;
        line.lineState = static_cast<int>(packed);
    }
    context.SetState(MarkdownDefault);
    return Step::Again;
}

// Must run before EndLine rebuilds lineState, because the blank flag tested here is the one of the
// line before. A rank 2 heading gets base + 1 with the header flag, the next line base + 2, and
// that level holds until another heading.
void MarkdownScanContext::WriteFoldLevel() {
    LexerDocument &document = accessor.Document();
    const Line current = context.currentLine;
    int level = line.foldLevel;
    if (line.headingRank != 0) {
        const int heading = FoldLevelBase + line.headingRank - 1;
        const int value = heading | FoldLevelHeaderFlag;
        // Pulls the line before up to the heading's level without a header flag: a blank line then
        // stays outside the section above, and a heading directly followed by one of the same rank
        // has nothing to fold.
        if (current > 0 && (level == value || (level != FoldLevelBase && (line.lineState & MarkdownBlankLine) != 0))) {
            // The line before takes its level from this one, so it is no
            // place to restart after: a call starting here goes back to it.
            document.SetFoldLevelOfLine(current - 1, heading);
            document.SetLineStateOfLine(current - 1, document.LineStateOfLine(current - 1) | MarkdownContinues);
        }
        level = value;
    } else if (level & FoldLevelHeaderFlag) {
        level = FoldLevelNumber(level) + 1;
    }
    line.foldLevel = level;
    document.SetFoldLevelOfLine(current, level);
}

void MarkdownScanContext::EndLine() {
    if (folding)
        WriteFoldLevel();
    // A heading ends with its line, so spans still open in it are dropped and the heading's style
    // restored; otherwise they would run on into the next line.
    if (!spanStack.empty() && spanStack.front().style >= MarkdownHeader1 &&
        spanStack.front().style <= MarkdownSetextHeader2) {
        const int heading = spanStack.front().style;
        spanStack.clear();
        htmlPushed = false;
        line.pendingConstruct = 0;
        if (resumeState >= 0)
            resumeState = heading;
        else
            context.SetState(heading);
    }
    const int state = EffectiveState();
    const bool blank = !line.contentSeen;
    unsigned packed = static_cast<unsigned>(std::min(line.runLength, MarkdownFieldMask)) << MarkdownRunLengthShift;
    // Of the old line state just the block end flag is kept, for StartLine to act on.
    packed |=
        static_cast<unsigned>(line.pendingConstruct) | (static_cast<unsigned>(line.lineState) & MarkdownBlockEnds);
    if (blank) {
        packed |= MarkdownBlankLine;
    } else {
        packed |= static_cast<unsigned>(line.indent) << MarkdownIndentShift;
        // -1 makes the next BlockStart search for the container again. Blank lines leave the value
        // alone, so the comparison there is with the last line that had content.
        line.lastNonBlankIndent = line.containerTaken ? line.indent : -1;
    }
    if (line.listContentIndent != 0)
        packed |= static_cast<unsigned>(line.listContentIndent) << MarkdownListIndentShift | MarkdownListItem;
    // A line styled by what follows it (a span opened on it was taken back
    // further on) is no place to restart either.
    if (line.pendingConstruct != 0 || state == MarkdownSetextHeader1 || state == MarkdownSetextHeader2 ||
        !spanStack.empty() || context.lookedTo >= context.nextLineStart)
        packed |= MarkdownContinues;
    // Kept here as well as in the document, since the next line reads it as the state of the line
    // before.
    line.lineState = static_cast<int>(packed);
    accessor.Document().SetLineStateOfLine(context.currentLine, line.lineState);
}

void LexMarkdown(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                 TextAccessor &accessor) {
    // Has to happen before the scanner is built, whose constructor reads the fold level and line
    // state of the line before the start.
    if (start > 0)
        BacktrackToSafeLine(accessor, MarkdownRestartMask, start, length, initialStyle);
    MarkdownScanContext scanner(start, length, initialStyle, keywordLists, accessor);
    scanner.Run();
}

// Has no folder of its own, because the colouriser writes the fold levels in EndLine when folding
// is on.
extern const LexerRecord LexerRecordMarkdown{98, LexMarkdown, nullptr, nullptr, "markdown"};

} // namespace Tessera::Internal
