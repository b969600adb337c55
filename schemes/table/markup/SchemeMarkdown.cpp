// The scheme "Markdown": lexer "markdown", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes Markdown text, where nearly all of the work is in the style table and the only
// vocabulary is a list of HTML tag names. Those names are stored bare, without angle brackets, and
// in lowercase. The style table has no entry named for them, so this list and the visible styles
// are not paired one to one as they are in some keyword-driven schemes. The record at the end
// joins the two tables and picks out the few style numbers that have a special role.
constexpr const char *MarkdownKeywords[1] = {
    // 0: HTML block tags
    "address article aside base basefont blockquote body caption center col colgroup dd details dialog "
    "dir div dl dt fieldset figcaption figure footer form frame frameset h1 h2 h3 h4 h5 h6 head header "
    "hr html iframe legend li link main menu menuitem nav noframes ol optgroup option p param pre script "
    "search section style summary table tbody td textarea tfoot th thead title tr track ul",
};

// Apart from Default, the numbers run from 40 to 96, with 71, 72 and 73 left without an entry.
// Levels 1 and 2 of the headers each have a second number, six higher than the first: 40 with 46,
// and 41 with 47. Some groups interleave, so they cannot be written as ranges: Code Block takes
// 50, 51 and 53, while Display Math takes 52, 54 and 55. When adding a number, check that no other
// entry already has it. Entries with eolfilled also set a back colour, and headers fall into two
// colour tiers, 1 to 2 and 3 to 6.
constexpr StyleEntry MarkdownEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(40, 46), .stringId = 63389, .name = u"Header 1", .defaultValue = u"bold; fore:#FF0080"},
    {.styleNumbers = Styles(41, 47), .stringId = 63390, .name = u"Header 2", .defaultValue = u"bold; fore:#FF0080"},
    {.styleNumbers = Styles(42), .stringId = 63391, .name = u"Header 3", .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(43), .stringId = 63392, .name = u"Header 4", .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(44), .stringId = 63393, .name = u"Header 5", .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(45), .stringId = 63394, .name = u"Header 6", .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(48), .stringId = 63395, .name = u"Horizontal Rule", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(49), .stringId = 63396, .name = u"Delimiter Row", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(50, 51, 53),
     .stringId = 63397,
     .name = u"Code Block",
     .defaultValue = u"fore:#006633; back:#F4F4F4; eolfilled"},
    {.styleNumbers = Styles(52, 54, 55), .stringId = 63398, .name = u"Display Math", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(56, 57), .stringId = 63399, .name = u"Block Quote", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(58), .stringId = 63400, .name = u"Unordered List", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(59, 84), .stringId = 63401, .name = u"Ordered List", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(60), .stringId = 63402, .name = u"Definition List", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(61, 62, 63, 64), .stringId = 63327, .name = u"Metadata", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(65, 66), .stringId = 63403, .name = u"Emphasis", .defaultValue = u"italic; fore:#808000"},
    {.styleNumbers = Styles(67, 68), .stringId = 63404, .name = u"Strong", .defaultValue = u"bold; fore:#808000"},
    {.styleNumbers = Styles(69), .stringId = 63405, .name = u"Strikethrough", .defaultValue = u"strike; fore:#808080"},
    {.styleNumbers = Styles(70, 74, 75, 76),
     .stringId = 63406,
     .name = u"Link Text",
     .defaultValue = u"underline; fore:#0000FF"},
    {.styleNumbers = Styles(77),
     .stringId = 63407,
     .name = u"Inline Code",
     .defaultValue = u"fore:#006633; back:#F4F4F4; eolfilled"},
    {.styleNumbers = Styles(78, 79, 80), .stringId = 63408, .name = u"Inline Math", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(81), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(82), .stringId = 63357, .name = u"Delimiter", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(83), .stringId = 63409, .name = u"Task List", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(85), .stringId = 63410, .name = u"Emoji", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(86), .stringId = 63411, .name = u"Example List", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(87), .stringId = 63412, .name = u"Citation", .defaultValue = u"underline; fore:#0000FF"},
    {.styleNumbers = Styles(88, 89), .stringId = 63413, .name = u"Superscript", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(90, 91), .stringId = 63414, .name = u"Subscript", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(92, 93),
     .stringId = 63364,
     .name = u"Line Addition",
     .defaultValue = u"fore:#008000; back:#E6FFE6; eolfilled"},
    {.styleNumbers = Styles(94, 95),
     .stringId = 63363,
     .name = u"Line Removal",
     .defaultValue = u"fore:#C80000; back:#FFE6E6; eolfilled"},
    {.styleNumbers = Styles(96), .stringId = 63415, .name = u"Hard Line Break", .defaultValue = u"fore:#B000B0"},
};

} // namespace

// Of the style fields only escapeStyle is set, to 81, the Escape Sequence entry. Comment, string
// and operator fields are 0, as the table has no entries with those names; Delimiter at 82 is not
// given as an operator style. keywordAttributes holds the single digit A, which lines up with the
// one keyword list. If a list is added, its digit belongs to the left of that one, as in the
// schemes with several lists.
extern const SchemeRecord SchemeMarkdown{
    .lexerId = 98,
    .stringId = 63092,
    .attributes = 0x0404,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x07,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 81,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {0, 0},
    .keywordAttributes = 0x000000000000000A,
    .lastCommentStyle = 0,
    .firstStringStyle = 0,
    .lastStringStyle = 0,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Markdown",
    .defaultExtensions = u"md; markdown; mdown; mkdn; mkd; litcoffee; rmd; jmd",
    .keywordLists = MarkdownKeywords,
    .styles = MarkdownEntries,
};

} // namespace Korvelin::Schemes
