// The scheme "D Source": lexer "d", its named styles and keyword lists.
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
    {.styleNumbers = Styles(1, 3, 5), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 4, 6), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(7), .stringId = 63232, .name = u"Doc Comment Tag", .defaultValue = u"fore:#408080"},
    {.styleNumbers = Styles(9), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(10), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(11, 15), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(12), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(13), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(14, 19), .stringId = 63358, .name = u"Delimited String", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(16), .stringId = 63294, .name = u"Hex String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(17, 18), .stringId = 63239, .name = u"Raw String", .defaultValue = u"fore:#008080"},
    {.styleNumbers = Styles(21), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(23), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(24), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(25), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(26), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(27), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(28), .stringId = 63246, .name = u"Structure", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(29), .stringId = 63247, .name = u"Union", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(30), .stringId = 63248, .name = u"Interface", .defaultValue = u"bold; fore:#1E90FF"},
    {.styleNumbers = Styles(31), .stringId = 63359, .name = u"Trait", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(40), .stringId = 63250, .name = u"Enumeration", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(41), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(42), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(43),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(44), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
    {.styleNumbers = Styles(45), .stringId = 63243, .name = u"Instruction", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(46), .stringId = 63244, .name = u"Register", .defaultValue = u"fore:#0A246A"},
};

} // namespace

extern const SchemeRecord SchemeDSource{
    .lexerId = 79,
    .stringId = 63007,
    .attributes = 0x0140,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 43,
    .escapeChar = '\\',
    .escapeStyle = 12,
    .formatStyle = 13,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 11,
    .noPairAfterStyle = 0,
    .operatorStyles = {21, 0},
    .keywordAttributes = 0x448AA2020022CC22,
    .lastCommentStyle = 9,
    .firstStringStyle = 11,
    .lastStringStyle = 19,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"D Source",
    .defaultExtensions = u"d; di; dd",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
