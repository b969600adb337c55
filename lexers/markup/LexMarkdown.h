// The Markdown lexer ("markdown", language id 98): block structure, inline
// spans and embedded HTML in the GitHub, GitLab and Pandoc flavours, in one
// colouriser that also writes the fold levels of the headings.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexMarkdown, named after the scheme's entries (the
// HTML ones after the web scheme's, whose numbering embedded HTML keeps).
enum MarkdownStyle : int {
    MarkdownDefault = 0,
    MarkdownHtmlTag = 1,
    MarkdownHtmlAttribute = 3,
    MarkdownHtmlDoubleString = 6,
    MarkdownHtmlSingleString = 7,
    MarkdownHtmlInsideTag = 8,
    MarkdownHtmlComment = 9,
    MarkdownHtmlEntity = 10,
    MarkdownHtmlBlockTag = 11,
    MarkdownHtmlCdata = 15,
    MarkdownHtmlProcessing = 16,
    MarkdownHtmlValue = 17,
    MarkdownSgml = 21,
    MarkdownSgmlKeyword = 22,
    MarkdownSgmlWord = 23,
    MarkdownSgmlDoubleString = 24,
    MarkdownSgmlSingleString = 25,
    MarkdownSgmlComment = 29,
    MarkdownHtmlProcessingBody = 31,
    MarkdownHeader1 = 40, // "Header 1" to "Header 6": 40-45
    MarkdownHeader6 = 45,
    MarkdownSetextHeader1 = 46,
    MarkdownSetextHeader2 = 47,
    MarkdownHorizontalRule = 48,
    MarkdownDelimiterRow = 49,
    MarkdownCodeBlockIndented = 50,
    MarkdownCodeBlockBacktick = 51,
    MarkdownDisplayMathBacktick = 52,
    MarkdownCodeBlockTilde = 53,
    MarkdownDisplayMathTilde = 54,
    MarkdownDisplayMath = 55,
    MarkdownBlockQuote = 56,
    MarkdownBlockQuoteFenced = 57,
    MarkdownUnorderedList = 58,
    MarkdownOrderedList = 59,
    MarkdownDefinitionList = 60,
    MarkdownMetadataYaml = 61,
    MarkdownMetadataToml = 62,
    MarkdownMetadataJson = 63,
    MarkdownMetadataTitle = 64,
    MarkdownEmphasisStar = 65,
    MarkdownEmphasisUnderscore = 66,
    MarkdownStrongStar = 67,
    MarkdownStrongUnderscore = 68,
    MarkdownStrikethrough = 69,
    MarkdownLinkText = 70,
    MarkdownLinkAngleDestination = 71,
    MarkdownLinkReferenceDestination = 72,
    MarkdownLinkDestination = 73,
    MarkdownLinkTitleParenthesis = 74,
    MarkdownLinkTitleSingleQuote = 75,
    MarkdownLinkTitleDoubleQuote = 76,
    MarkdownInlineCode = 77,
    MarkdownInlineMathBacktick = 78,
    MarkdownInlineMathDouble = 79,
    MarkdownInlineMath = 80,
    MarkdownEscapeSequence = 81,
    MarkdownDelimiter = 82,
    MarkdownTaskList = 83,
    MarkdownOrderedListOther = 84,
    MarkdownEmoji = 85,
    MarkdownExampleList = 86,
    MarkdownCitation = 87,
    MarkdownSuperscript = 88,
    MarkdownSubscript = 89,
    MarkdownSuperscriptShort = 90,
    MarkdownSubscriptShort = 91,
    MarkdownAdditionBrace = 92,
    MarkdownAdditionBracket = 93,
    MarkdownRemovalBrace = 94,
    MarkdownRemovalBracket = 95,
    MarkdownHardLineBreak = 96,
};

// The flavours "lexer.lang" selects.
enum MarkdownFlavour : int {
    MarkdownGitHub = 0,
    MarkdownGitLab = 1,
    MarkdownPandoc = 2,
};

// Line-state bits (the running value holds the previous line's at a line's
// first character).
inline constexpr int MarkdownPendingMask = 0x3;     // a tag, destination or title goes on
inline constexpr int MarkdownBlankLine = 0x4;       // only blanks before the line end
inline constexpr int MarkdownContinues = 0x8;       // a construct continues on the next line
inline constexpr int MarkdownListItem = 0x10;       // a list marker; bits 24-31 its content indent
inline constexpr int MarkdownBlockEnds = 0x20;      // the block ends at the next line's start
inline constexpr int MarkdownSetextTextLine = 0x40; // running value only
inline constexpr int MarkdownRunLengthShift = 8;    // bits 8-15: fence or code-span run length
inline constexpr int MarkdownIndentShift = 16;      // bits 16-23: the line's indentation
inline constexpr int MarkdownListIndentShift = 24;  // bits 24-31: list content indent
inline constexpr int MarkdownFieldMask = 0xFF;      // each packed field is 8 bits
// Where a call restarts: at least one line back, two after a blank line, and
// on past every line whose previous line has a construct going on.
inline constexpr int MarkdownRestartMask = static_cast<int>(0x80000408u);

void LexMarkdown(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                 TextAccessor &accessor);

} // namespace Tessera::Internal
