// The scheme "TOML File": lexer "toml", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes TOML to an editor as constant data: a word list and a style table, private to this
// translation unit, which the exported record joins. The record picks out styles by number, so its
// values must follow the rows. TOML is case-sensitive, so the words stay in lower case.
constexpr const char *TomlFileKeywords[1] = {
    // 0: keywords
    "false inf nan true",
};

// Numbers 2 and 7 have no row. The string styles 9 to 12 and the escape style 13 are consecutive,
// which lets the record describe them as one range.
constexpr StyleEntry TomlFileEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(4), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(5), .stringId = 63455, .name = u"Table", .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(6), .stringId = 63288, .name = u"Key", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(8), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(9, 10), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(11, 12),
     .stringId = 63289,
     .name = u"Triple Quoted String",
     .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(13), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(14), .stringId = 63438, .name = u"DateTime", .defaultValue = u"fore:#FF0000"},
};

} // namespace

// The range 9 to 13 takes in String, Triple Quoted String and Escape Sequence, so a style of
// another kind must not be numbered between them. Entries in defaultExtensions have no leading
// dot; pylintrc therefore fits a file named .pylintrc.
extern const SchemeRecord SchemeTomlFile{
    .lexerId = 136,
    .stringId = 63071,
    .attributes = 0x000B,
    .tabWidth = 2,
    .indentWidth = 2,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 13,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {8, 0},
    .keywordAttributes = 0x0000000000000002,
    .lastCommentStyle = 1,
    .firstStringStyle = 9,
    .lastStringStyle = 13,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"TOML File",
    .defaultExtensions = u"toml; pylintrc",
    .keywordLists = TomlFileKeywords,
    .styles = TomlFileEntries,
};

} // namespace Korvelin::Schemes
