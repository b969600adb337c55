// The scheme "Typst File": lexer "typst", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes Typst, a language that mixes markup with code, to an editor as constant data. The
// style table therefore holds both document parts, such as headers and lists, and code parts, such
// as keywords and functions. The exported record joins it to the word list and singles out some
// styles by number. Words are stored bare: what markup writes as #let is let here.
constexpr const char *TypstFileKeywords[1] = {
    // 0: keywords
    "and as auto break context continue else false for if import in include let none not or return set "
    "show true while",
};

// Six header levels have a row each, but just two default looks: 1 and 2 share one colour, 3 to 6
// the other. Rows need not follow numeric order, since each carries its own numbers; Ordered List,
// for example, covers 16 and 20, with other styles between them. Numbers 24 and 25 have no row.
// Keep a number in one row, as it is now, so that its look is not defined twice.
constexpr StyleEntry TypstFileEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63389, .name = u"Header 1", .defaultValue = u"bold; fore:#FF0080"},
    {.styleNumbers = Styles(4), .stringId = 63390, .name = u"Header 2", .defaultValue = u"bold; fore:#FF0080"},
    {.styleNumbers = Styles(5), .stringId = 63391, .name = u"Header 3", .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(6), .stringId = 63392, .name = u"Header 4", .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(7), .stringId = 63393, .name = u"Header 5", .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(8), .stringId = 63394, .name = u"Header 6", .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(9), .stringId = 63404, .name = u"Strong", .defaultValue = u"bold; fore:#808000"},
    {.styleNumbers = Styles(10), .stringId = 63403, .name = u"Emphasis", .defaultValue = u"italic; fore:#808000"},
    {.styleNumbers = Styles(11),
     .stringId = 63407,
     .name = u"Inline Code",
     .defaultValue = u"fore:#006633; back:#F4F4F4; eolfilled"},
    {.styleNumbers = Styles(12),
     .stringId = 63397,
     .name = u"Code Block",
     .defaultValue = u"fore:#006633; back:#F4F4F4; eolfilled"},
    {.styleNumbers = Styles(13), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(14), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(15), .stringId = 63400, .name = u"Unordered List", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(16, 20), .stringId = 63401, .name = u"Ordered List", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(17), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(18), .stringId = 63379, .name = u"Math", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(19), .stringId = 63415, .name = u"Hard Line Break", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(21), .stringId = 63402, .name = u"Definition List", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(22, 23), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(26), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
    {.styleNumbers = Styles(27), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(28), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(29), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(30), .stringId = 63268, .name = u"Property", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(31), .stringId = 63360, .name = u"Symbol", .defaultValue = u"fore:#808000"},
};

} // namespace

// Style 17, Operator, is named twice, in noPairAfterStyle and in operatorStyles, so a renumbering
// has to reach both fields as well as the row. The string range 13 to 14 is String followed by
// Escape Sequence, and 14 is also escapeStyle. lastCommentStyle 2 matches the upper number of the
// Comment row. The single digit 2 in keywordAttributes corresponds to the single word list.
extern const SchemeRecord SchemeTypstFile{
    .lexerId = 217,
    .stringId = 63017,
    .attributes = 0x0400,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x07,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 14,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 17,
    .operatorStyles = {17, 0},
    .keywordAttributes = 0x0000000000000002,
    .lastCommentStyle = 2,
    .firstStringStyle = 13,
    .lastStringStyle = 14,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Typst File",
    .defaultExtensions = u"typ",
    .keywordLists = TypstFileKeywords,
    .styles = TypstFileEntries,
};

} // namespace Korvelin::Schemes
