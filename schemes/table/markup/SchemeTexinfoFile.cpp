// The scheme "Texinfo File": lexer "texi", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

constexpr const char *Keywords[4] = {
    // 0: commands
    "anchor appendix b bye c center chapter cindex code command comment copying dfn email emph end "
    "enumerate example file findex heading include item itemize kbd key node noindent option page "
    "printindex ref samp section setfilename settitle strong subsection table tex titlepage top uref url "
    "var verbatim xref",
    // 1: conditionals
    "ifclear ifdocbook ifhtml ifinfo ifnotdocbook ifnothtml ifnotinfo ifnotplaintext ifnottex ifnotxml "
    "ifplaintext ifset iftex ifxml",
    // 2: completion-only extras
    "",
    // 3: completion-only extras
    "",
};

constexpr StyleEntry Entries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3, 4), .stringId = 63375, .name = u"Verbatim Segment", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(5, 6, 7), .stringId = 63325, .name = u"Command", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(8), .stringId = 63253, .name = u"Macro", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(9), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(10), .stringId = 63378, .name = u"Special Character", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(11), .stringId = 63380, .name = u"Title", .defaultValue = u"bold; fore:#FF0080"},
    {.styleNumbers = Styles(12), .stringId = 63381, .name = u"Chapter", .defaultValue = u"bold; fore:#FF0080"},
    {.styleNumbers = Styles(13), .stringId = 63336, .name = u"Section", .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(14), .stringId = 63382, .name = u"Subection", .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(15), .stringId = 63383, .name = u"Subsubection", .defaultValue = u"bold; fore:#B000B0"},
};

} // namespace

extern const SchemeRecord SchemeTexinfoFile{
    .lexerId = 202,
    .stringId = 63057,
    .attributes = 0x0400,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x07,
    .definitionStyle = 0,
    .escapeChar = '@',
    .escapeStyle = 10,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {9, 0},
    .keywordAttributes = 0x0000000000004422,
    .lastCommentStyle = 2,
    .firstStringStyle = 0,
    .lastStringStyle = 0,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Texinfo File",
    .defaultExtensions = u"texi; texinfo; txi",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
