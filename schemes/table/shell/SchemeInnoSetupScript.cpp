// The scheme "Inno Setup Script": lexer "inno", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

constexpr const char *Keywords[13] = {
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
    // list 10
    "",
    // list 11
    "",
    // list 12
    "",
};

constexpr StyleEntry Entries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2, 3, 4), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(6), .stringId = 63336, .name = u"Section", .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(7, 8), .stringId = 63326, .name = u"Parameter", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(10), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(11), .stringId = 63372, .name = u"Inline Expansion", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(13, 24), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(14), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(15, 16), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(17), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(18), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(19, 20, 21, 22), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(23), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
};

} // namespace

extern const SchemeRecord SchemeInnoSetupScript{
    .lexerId = 76,
    .stringId = 63047,
    .attributes = 0x0100,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = 0,
    .escapeStyle = 0,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {23, 0},
    .keywordAttributes = 0x00043432432C2444,
    .lastCommentStyle = 5,
    .firstStringStyle = 19,
    .lastStringStyle = 22,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Inno Setup Script",
    .defaultExtensions = u"iss; isl; islu",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
