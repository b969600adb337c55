// The scheme "AutoHotkey Script": lexer "ahk", its named styles and keyword lists.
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
    {.styleNumbers = Styles(1, 2, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(4, 9), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(6), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(7), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(10), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(11, 12, 13, 14),
     .stringId = 63336,
     .name = u"Section",
     .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(15, 16, 23), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(17), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(18), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(19), .stringId = 63337, .name = u"Send Key", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(20), .stringId = 63338, .name = u"HotKey", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(21, 22), .stringId = 63339, .name = u"HotString", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(24), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
    {.styleNumbers = Styles(25), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(26), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(27), .stringId = 63340, .name = u"Predefined Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(28), .stringId = 63285, .name = u"Built-in Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(29), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(30), .stringId = 63288, .name = u"Key", .defaultValue = u"fore:#648000"},
};

} // namespace

extern const SchemeRecord SchemeAutoHotkeyScript{
    .lexerId = 200,
    .stringId = 63095,
    .attributes = 0x0040,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '`',
    .escapeStyle = 17,
    .formatStyle = 18,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {6, 0},
    .keywordAttributes = 0x0000000043333CC3,
    .lastCommentStyle = 5,
    .firstStringStyle = 12,
    .lastStringStyle = 18,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"AutoHotkey Script",
    .defaultExtensions = u"ahk; ia; scriptlet",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
