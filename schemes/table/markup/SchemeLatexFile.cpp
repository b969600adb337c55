// The scheme "LaTeX File": lexer "latex", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes LaTeX sources and their companion files, such as styles, classes and bibliographies.
// Document commands and math environments are kept in two lists, and the style table below gives
// sectioning levels, math and verbatim text looks of their own. Commands are stored without their
// leading backslash, so a new one should be added as "textsc", not with the backslash in front.
constexpr const char *LatexFileKeywords[2] = {
    // 0: commands
    "addbibresource author begin bibliography bibliographystyle caption chapter cite cleardoublepage "
    "clearpage date documentclass emph end footnote hline hspace include includegraphics input item "
    "label large maketitle newcommand newenvironment newpage noindent par paragraph part ref "
    "renewcommand section subsection subsubsection tableofcontents textbf textit texttt title url "
    "usepackage vspace",
    // 1: math environments
    "align alignat displaymath eqnarray equation flalign gather math multline",
};

// The entries cover 0 to 22 without a gap or a repeat, though groups need not be adjacent:
// Verbatim Segment takes 3 and 5, with List Code at 4 between them. Headings come in two tiers of
// default colour, with title and chapter sharing one and the three section levels sharing the
// other.
constexpr StyleEntry LatexFileEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3, 5), .stringId = 63375, .name = u"Verbatim Segment", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(4),
     .stringId = 63376,
     .name = u"List Code",
     .defaultValue = u"fore:#006633; back:#F4F4F4; eolfilled"},
    {.styleNumbers = Styles(6), .stringId = 63325, .name = u"Command", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(7), .stringId = 63253, .name = u"Macro", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(8, 9), .stringId = 63377, .name = u"Tag", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(10), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(11, 12), .stringId = 63378, .name = u"Special Character", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(13, 14), .stringId = 63379, .name = u"Math", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(15, 16), .stringId = 63326, .name = u"Parameter", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(17, 18), .stringId = 63380, .name = u"Title", .defaultValue = u"bold; fore:#FF0080"},
    {.styleNumbers = Styles(19), .stringId = 63381, .name = u"Chapter", .defaultValue = u"bold; fore:#FF0080"},
    {.styleNumbers = Styles(20), .stringId = 63336, .name = u"Section", .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(21), .stringId = 63382, .name = u"Subection", .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(22), .stringId = 63383, .name = u"Subsubection", .defaultValue = u"bold; fore:#B000B0"},
};

} // namespace

// Both numbers of the Special Character entry are used here, in different roles: 11 is escapeStyle
// and 12 is noPairAfterStyle, so splitting or renumbering that entry affects both fields. The
// string fields stay 0 because no entry is named for strings. The two hex digits of
// keywordAttributes, 4 and 4, line up with the two keyword lists.
extern const SchemeRecord SchemeLatexFile{
    .lexerId = 14,
    .stringId = 63042,
    .attributes = 0x0400,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x07,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 11,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 12,
    .operatorStyles = {10, 0},
    .keywordAttributes = 0x0000000000000044,
    .lastCommentStyle = 2,
    .firstStringStyle = 0,
    .lastStringStyle = 0,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"LaTeX File",
    .defaultExtensions =
        u"tex; latex; sty; cls; tpx; bbl; bib; bst; ltx; dtx; ins; info; isty; fd; rd; aux; toc; lof; lot; idx; ind",
    .keywordLists = LatexFileKeywords,
    .styles = LatexFileEntries,
};

} // namespace Korvelin::Schemes
