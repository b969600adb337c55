// The scheme "AutoIt3 Script": lexer "au3", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

constexpr const char *Keywords[10] = {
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
    // list 7
    "",
    // list 8
    "",
    // list 9
    "",
};

constexpr StyleEntry Entries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(4, 15), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(5), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(6), .stringId = 63253, .name = u"Macro", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(7), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(8), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(9), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(10), .stringId = 63337, .name = u"Send Key", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(11, 12), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
};

} // namespace

extern const SchemeRecord SchemeAutoIt3Script{
    .lexerId = 60,
    .stringId = 63039,
    .attributes = 0x0000,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 0,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {8, 0},
    .keywordAttributes = 0x0000004443BB3333,
    .lastCommentStyle = 2,
    .firstStringStyle = 7,
    .lastStringStyle = 7,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"AutoIt3 Script",
    .defaultExtensions = u"au3",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
