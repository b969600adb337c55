// The scheme "CSS Style Sheet": lexer "css", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

constexpr const char *Keywords[7] = {
    // list 0
    "",
    // list 1
    "",
    // list 2
    "",
    // list 3
    "",
    // list 4
    "",
    // list 5
    "",
    // list 6
    "",
};

constexpr StyleEntry Entries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3, 5), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 4), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(6, 7), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(8, 9, 16), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(10), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(11, 12, 13), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(14), .stringId = 63262, .name = u"Value", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(15), .stringId = 63263, .name = u"Important", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(17), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(18), .stringId = 63265, .name = u"At Rule", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(20), .stringId = 63266, .name = u"Pseudo Class", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(21), .stringId = 63267, .name = u"Pseudo Element", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(22), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(23), .stringId = 63268, .name = u"Property", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(24), .stringId = 63269, .name = u"Unknown Property", .defaultValue = u"fore:#C80000"},
    {.styleNumbers = Styles(25), .stringId = 63270, .name = u"Unknown Pseudo Class", .defaultValue = u"fore:#C80000"},
    {.styleNumbers = Styles(26), .stringId = 63271, .name = u"Unknown Pseudo Element", .defaultValue = u"fore:#C80000"},
    {.styleNumbers = Styles(27), .stringId = 63272, .name = u"HTML Tag", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(28), .stringId = 63273, .name = u"Tag Id", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(29), .stringId = 63274, .name = u"Tag Class", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(30), .stringId = 63275, .name = u"Tag Attribute", .defaultValue = u"fore:#FF4000"},
    {.styleNumbers = Styles(31), .stringId = 63258, .name = u"Placeholder", .defaultValue = u"fore:#7C5AF3"},
};

} // namespace

extern const SchemeRecord SchemeCssStyleSheet{
    .lexerId = 38,
    .stringId = 63027,
    .attributes = 0x1003,
    .tabWidth = 2,
    .indentWidth = 2,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 10,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {6, 7},
    .keywordAttributes = 0x0000000004422222,
    .lastCommentStyle = 5,
    .firstStringStyle = 10,
    .lastStringStyle = 13,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"CSS Style Sheet",
    .defaultExtensions = u"css; scss; less; hss; wxss",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
