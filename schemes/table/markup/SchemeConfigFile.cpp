// The scheme "Config File": lexer "conf", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Provides the look of general configuration files: a keyword array of one list, a short style
// table and the record that joins them to lexer 17. The table has no Keyword row, so the colours
// come from comments, numbers, strings, operators, directives and sections.
constexpr const char *ConfigFileKeywords[1] = {
    // list 0
    "",
};

// Styles 2 and 11 are distinct to the lexer but share the Number row, so they cannot be coloured
// apart from here. Numbers 3, 4, 5 and 8 have no row.
constexpr StyleEntry ConfigFileEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 11), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(6), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(7), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(9), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(10), .stringId = 63336, .name = u"Section", .defaultValue = u"bold; fore:#B000B0"},
};

} // namespace

// The backslash is set as escapeChar, yet escapeStyle is 0 and the table has no escape row, so
// escapes have no style of their own. The first and last string style are both 6, a range of one.
// New extensions go into defaultExtensions with a semicolon between them.
extern const SchemeRecord SchemeConfigFile{
    .lexerId = 17,
    .stringId = 63049,
    .attributes = 0x0008,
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
    .operatorStyles = {7, 0},
    .keywordAttributes = 0x0000000000000004,
    .lastCommentStyle = 1,
    .firstStringStyle = 6,
    .lastStringStyle = 6,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Config File",
    .defaultExtensions = u"conf; cfg; cnf; htaccess; properties; prefs; iface; prop; po; te",
    .keywordLists = ConfigFileKeywords,
    .styles = ConfigFileEntries,
};

} // namespace Korvelin::Schemes
