// The scheme "PHP Script": lexer "php", its named styles and keyword lists.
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
    {.styleNumbers = Styles(127, 128), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(129), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(130), .stringId = 63232, .name = u"Doc Comment Tag", .defaultValue = u"fore:#408080"},
    {.styleNumbers = Styles(131), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(132), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(133, 134), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(135), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(136), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(137, 139), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(138), .stringId = 63345, .name = u"Backticks", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(140, 142), .stringId = 63435, .name = u"Heredoc String", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(141, 143), .stringId = 63436, .name = u"Nowdoc String", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(144, 146), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(148), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(149), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(150), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(151), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(152), .stringId = 63248, .name = u"Interface", .defaultValue = u"bold; fore:#1E90FF"},
    {.styleNumbers = Styles(153), .stringId = 63359, .name = u"Trait", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(154), .stringId = 63250, .name = u"Enumeration", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(155), .stringId = 63287, .name = u"Magic Method", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(156), .stringId = 63437, .name = u"Magic Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(157), .stringId = 63340, .name = u"Predefined Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(158),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(159), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(160), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(161), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
};

} // namespace

extern const SchemeRecord SchemePhpScript{
    .lexerId = 69,
    .stringId = 63029,
    .attributes = 0x0040,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x06,
    .definitionStyle = 158,
    .escapeChar = '\\',
    .escapeStyle = 135,
    .formatStyle = 136,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {133, 134},
    .keywordAttributes = 0x4CAAAA44432A3322,
    .lastCommentStyle = 0,
    .firstStringStyle = 135,
    .lastStringStyle = 143,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"PHP Script",
    .defaultExtensions = u"php; phps; phpt; phtml; php_cs; eyecode",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
