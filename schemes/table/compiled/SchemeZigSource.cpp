// The scheme "Zig Source": lexer "zig", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

constexpr const char *Keywords[4] = {
    // list 0
    "",
    // list 1
    "",
    // list 2
    "",
    // list 3
    "",
};

constexpr StyleEntry Entries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 3), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(5), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(6), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(7, 8, 9), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(10), .stringId = 63239, .name = u"Raw String", .defaultValue = u"fore:#008080"},
    {.styleNumbers = Styles(11), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(12), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(13), .stringId = 63258, .name = u"Placeholder", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(15), .stringId = 63285, .name = u"Built-in Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(16), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(17), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(18), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(19),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
};

} // namespace

extern const SchemeRecord SchemeZigSource{
    .lexerId = 139,
    .stringId = 63082,
    .attributes = 0x0008,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 19,
    .escapeChar = '\\',
    .escapeStyle = 11,
    .formatStyle = 12,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 7,
    .noPairAfterStyle = 0,
    .operatorStyles = {6, 0},
    .keywordAttributes = 0x0000000000004422,
    .lastCommentStyle = 4,
    .firstStringStyle = 7,
    .lastStringStyle = 12,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Zig Source",
    .defaultExtensions = u"zig",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
