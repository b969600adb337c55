// The scheme "Android Smali": lexer "smali", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

constexpr const char *Keywords[12] = {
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
};

constexpr StyleEntry Entries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63328, .name = u"Field", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(4), .stringId = 63260, .name = u"Method", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(5, 17), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
    {.styleNumbers = Styles(8), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(9), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(11), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(12), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(13, 14), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(16), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(18), .stringId = 63243, .name = u"Instruction", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(19), .stringId = 63244, .name = u"Register", .defaultValue = u"fore:#0A246A"},
};

} // namespace

extern const SchemeRecord SchemeAndroidSmali{
    .lexerId = 205,
    .stringId = 63055,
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
    .operatorStyles = {12, 0},
    .keywordAttributes = 0x0000000000000000,
    .lastCommentStyle = 2,
    .firstStringStyle = 13,
    .lastStringStyle = 14,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Android Smali",
    .defaultExtensions = u"smali; ddx",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
