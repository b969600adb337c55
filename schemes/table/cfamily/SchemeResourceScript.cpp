// The scheme "Resource Script": lexer "cpp", its named styles and keyword lists.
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
    {.styleNumbers = Styles(1, 2, 3, 4), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(8), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(10), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(12), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(13, 14, 15), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(17), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(18), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
};

} // namespace

extern const SchemeRecord SchemeResourceScript{
    .lexerId = 3,
    .stringId = 63005,
    .attributes = 0x0340,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 17,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 13,
    .noPairAfterStyle = 18,
    .operatorStyles = {12, 0},
    .keywordAttributes = 0x0000000000000800,
    .lastCommentStyle = 6,
    .firstStringStyle = 13,
    .lastStringStyle = 17,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Resource Script",
    .defaultExtensions = u"rc; rc2; rct; rh; dlg",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
