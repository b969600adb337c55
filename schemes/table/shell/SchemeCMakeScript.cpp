// The scheme "CMake Script": lexer "cmake", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

constexpr const char *Keywords[8] = {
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
};

constexpr StyleEntry Entries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(5), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(6), .stringId = 63325, .name = u"Command", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(7), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(8), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(9), .stringId = 63346, .name = u"Bracket Argument", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(10, 11, 13), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(12), .stringId = 63326, .name = u"Parameter", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(14), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(15), .stringId = 63253, .name = u"Macro", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(16), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(17), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(19), .stringId = 63268, .name = u"Property", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(20), .stringId = 63262, .name = u"Value", .defaultValue = u"fore:#648000"},
};

} // namespace

extern const SchemeRecord SchemeCMakeScript{
    .lexerId = 80,
    .stringId = 63046,
    .attributes = 0x0480,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 17,
    .formatStyle = 0,
    .blockKeywordStyle = 5,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {7, 0},
    .keywordAttributes = 0x0000000044222222,
    .lastCommentStyle = 3,
    .firstStringStyle = 8,
    .lastStringStyle = 9,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"CMake Script",
    .defaultExtensions = u"cmake; ctest",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
