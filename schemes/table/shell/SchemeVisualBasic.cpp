// The scheme "Visual Basic": lexer "vb", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

constexpr const char *Keywords[11] = {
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
};

constexpr StyleEntry Entries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 3, 4), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(5), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(6, 7), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(9), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(12), .stringId = 63438, .name = u"DateTime", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(14, 16), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(15), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(17), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(18), .stringId = 63248, .name = u"Interface", .defaultValue = u"bold; fore:#1E90FF"},
    {.styleNumbers = Styles(19), .stringId = 63250, .name = u"Enumeration", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(20), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(21), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(22), .stringId = 63296, .name = u"Basic Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(23),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(25, 26), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(27), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
};

} // namespace

extern const SchemeRecord SchemeVisualBasic{
    .lexerId = 8,
    .stringId = 63021,
    .attributes = 0x0108,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x07,
    .definitionStyle = 23,
    .escapeChar = 0,
    .escapeStyle = 8,
    .formatStyle = 9,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 1,
    .operatorStyles = {3, 4},
    .keywordAttributes = 0x000004333133B333,
    .lastCommentStyle = 1,
    .firstStringStyle = 6,
    .lastStringStyle = 10,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Visual Basic",
    .defaultExtensions = u"vb; bas; frm; cls; ctl; pag; dsr; dob",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
