// The scheme "SAS File": lexer "sas", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

constexpr const char *Keywords[3] = {
    // list 0
    "",
    // list 1
    "",
    // list 2
    "",
};

constexpr StyleEntry Entries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(4), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(5, 6), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(8), .stringId = 63253, .name = u"Macro", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(9), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(10), .stringId = 63450, .name = u"Macro Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(11), .stringId = 63451, .name = u"Macro Function", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(12), .stringId = 63296, .name = u"Basic Function", .defaultValue = u"fore:#A46000"},
};

} // namespace

extern const SchemeRecord SchemeSasFile{
    .lexerId = 125,
    .stringId = 63065,
    .attributes = 0x0034,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x02,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 0,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {4, 0},
    .keywordAttributes = 0x00000000000002A2,
    .lastCommentStyle = 2,
    .firstStringStyle = 5,
    .lastStringStyle = 6,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"SAS File",
    .defaultExtensions = u"sas; sps",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
