// The Markdown colouriser's scanning context: the shared scanning loop with
// the Markdown state (open inline spans, the enclosing list item, fence and
// code-span lengths, the flavour) and the per-line values of the main loop.
// Its members live in four files: the main loop and block states
// (LexMarkdown.cpp), the block tests (MarkdownBlockTests.cpp), the inline spans
// (MarkdownInlineSpans.cpp) and the embedded HTML (MarkdownEmbeddedHtml.cpp).
#pragma once

#include <vector>

#include "document/basics/Positions.h"
#include "lexers/framework/CharacterReader.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/markup/LexMarkdown.h"

namespace Tessera::Internal {

// What the main loop keeps about the line it is on; an open inline construct
// remembers it from its opener, so that taking the construct back (possibly to
// an earlier line) resumes with the values that held there.
struct MarkdownLineValues {
    int lineState = 0;           // the running line state
    int containerIndent = 0;     // content indent of the enclosing list item
    int lastNonBlankIndent = 0;  // indentation of the last non-blank line; -1 when no block
                                 // could start on it, so that its container was not looked up
    int indent = 0;              // indentation column of the line
    int listContentIndent = 0;   // recorded by a list marker on the line
    int headingRank = 0;         // for folding; 0 when none
    int pendingConstruct = 0;    // 1 a tag or destination, 2 a title goes on
    int runLength = 0;           // fence length or open code span's backticks
    int foldLevel = 0;           // the running fold level
    bool contentSeen = false;    // a non-blank character came before
    bool containerTaken = false; // a block could start on the line: its container is known
};

// An open inline span or inline HTML construct: the style to return to and
// where it opened.
struct SpanStackEntry {
    int style = 0;
    Position position = 0;
    bool html = false; // inline HTML, whose opener is never returned to
    MarkdownLineValues values;
};

class MarkdownScanContext : public StateScanner<MarkdownScanContext> {
public:
    MarkdownScanContext(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                        TextAccessor &accessor);

    void StartLine();
    void EndLine();
    Step Dispatch();

    // Main loop (LexMarkdown.cpp).
    Step DefaultCharacter();
    Step BlockStart();
    Step ListSetextAndTableRules(int c, int n);
    Step DefinitionRule(int c, int n);
    Step BlockState();
    Step ListMarkerEnd();
    void WriteFoldLevel();
    void PrepareCharacter();
    void PassOver(int count = 1);
    void SetMarker(int style);
    int EffectiveState() const noexcept { return resumeState >= 0 ? resumeState : context.state; }

    // Block tests (MarkdownBlockTests.cpp).
    bool MdIsThematicBreak(Position position, int marker) const;
    int MdAtxHeadingLevel(Position position) const;
    int MdSetextUnderlineKind(Position lineStart) const;
    int MdListMarkerKind(Position position, int c, int n) const;
    bool MdLineInterruptsParagraph(Position position, int lineState);
    int MdFindContainerIndent(int indentation);
    int MdIndentedLineStart(int lineState, int columns);
    bool MdNextLineIsShallow() const;
    void MdScanTableDelimiterRow();
    bool MdPandocDefinitionFollowsTerm(Position position, int lineState);
    int MdLineFirstContentStyle(Line line, int lineState);
    int StyleAssignedAt(Position position) const;
    Step IndentedCode();

    // Inline spans (MarkdownInlineSpans.cpp).
    Step MdScanInline(bool contentSeenBefore);
    int MdDelimiterRun(int &before, int &after) const;
    Step MdEmphasisState();
    Step MdLinkTextState();
    Step MdLinkDestinationState();
    Step InlineState();
    Step OpenSpan(int style, int characters);
    Step OpenShort(int style, int characters);
    Step CloseSpan(int characters);
    Step TakeBack(int openerCharacters);
    Step LineEndRule(int openerCharacters);
    bool SpanEndsAtLineEnd();
    bool HeadingAtStackBottom() const noexcept;
    Step OpenDestination();
    Step DestinationBack();
    Step DestinationFinish();
    Step TitleCheck();
    Step DestinationLineEndRule();
    Step AfterTitle();
    Step CodeAndMathState();
    Step ShortState();
    Step GitLabSpanState();
    void PushSpan(int returnStyle, Position position, bool html = false);
    SpanStackEntry PopSpan();
    int CharacterClassAt(Position position) const;
    int CharacterClassBefore(Position position) const;
    int ClassOfCharacter(int ch) const;

    // Embedded HTML (MarkdownEmbeddedHtml.cpp).
    bool MdStartHtml(int mode);
    int MdHtmlTagKind(Position position, Position limit, int next, bool quick) const;
    Step MdEndHtmlConstruct();
    Step HtmlState();
    Step DropTag(bool restyle);
    int HtmlClosingScan(Position from, Position limit) const;

    // The fields the Markdown rules share.
    std::vector<SpanStackEntry> spanStack;
    int returnStyle = 0;
    int bracketDepth = 0;
    int parenDepth = 0;
    Position abandonLimit = -1;
    int flavour = MarkdownGitHub;
    const KeywordSet &blockTags;
    MarkdownLineValues line;
    bool folding = false;
    bool contentSeenHere = false; // content-seen as it stood before the current character
    Position preparedAt = -1;     // the position whose per-character step has run
    Position markerStart = 0;     // where the current list marker began
    Position shortOpener = 0;     // where the current emoji, example or script span began
    bool documentStart = false;   // the range begins at the document start
    bool htmlPushed = false;      // the open HTML construct pushed a stack entry (inline HTML)
    Position documentLength = 0;
    CharacterReader reader;
};

// Markdown block styles 40-64 and the HTML block styles.
constexpr bool IsMarkdownBlockStyle(int style) noexcept {
    return style >= MarkdownHeader1 && style <= MarkdownMetadataTitle;
}
constexpr bool IsHtmlBlockStyle(int style) noexcept {
    return style == MarkdownHtmlComment || style == MarkdownHtmlBlockTag || style == MarkdownHtmlCdata ||
           style == MarkdownHtmlProcessing || style == MarkdownSgml || style == MarkdownSgmlKeyword ||
           style == MarkdownHtmlProcessingBody;
}

} // namespace Tessera::Internal
