// The scheme "SQL Query": lexer "sql", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

constexpr const char *Keywords[6] = {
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
};

constexpr StyleEntry Entries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2, 3, 4), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(5), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(6, 7, 8), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(9), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(10, 12), .stringId = 63294, .name = u"Hex String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(11, 13), .stringId = 63295, .name = u"Bit Field", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(14), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(17), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(18), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(19), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(20), .stringId = 63296, .name = u"Basic Function", .defaultValue = u"fore:#A46000"},
};

} // namespace

extern const SchemeRecord SchemeSqlQuery{
    .lexerId = 7,
    .stringId = 63028,
    .attributes = 0x0200,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x01,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 9,
    .formatStyle = 0,
    .blockKeywordStyle = 18,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {14, 0},
    .keywordAttributes = 0x0000000000444222,
    .lastCommentStyle = 4,
    .firstStringStyle = 6,
    .lastStringStyle = 13,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"SQL Query",
    .defaultExtensions = u"sql; mysql; hsql",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
