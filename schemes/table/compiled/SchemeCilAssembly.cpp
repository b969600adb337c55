// The scheme "CIL Assembly": lexer "cil", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

constexpr const char *Keywords[16] = {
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
    // list 13
    "",
    // list 14
    "",
    // list 15
    "",
};

constexpr StyleEntry Entries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(4), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(5, 6), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(8), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(9), .stringId = 63243, .name = u"Instruction", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(10), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(11), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(12), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
};

} // namespace

extern const SchemeRecord SchemeCilAssembly{
    .lexerId = 127,
    .stringId = 63009,
    .attributes = 0x0100,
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
    .operatorStyles = {4, 0},
    .keywordAttributes = 0x0000000000000000,
    .lastCommentStyle = 2,
    .firstStringStyle = 5,
    .lastStringStyle = 6,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"CIL Assembly",
    .defaultExtensions = u"il",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
