// The scheme "Makefile": lexer "makefile", its named styles and keyword lists.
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
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(4), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(5), .stringId = 63388, .name = u"Target", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(7), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(10, 11, 12), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
};

} // namespace

extern const SchemeRecord SchemeMakefile{
    .lexerId = 11,
    .stringId = 63045,
    .attributes = 0x000A,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = 0,
    .escapeStyle = 0,
    .formatStyle = 0,
    .blockKeywordStyle = 2,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {4, 0},
    .keywordAttributes = 0x0000000000000000,
    .lastCommentStyle = 1,
    .firstStringStyle = 0,
    .lastStringStyle = 0,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Makefile",
    .defaultExtensions = u"mak; make; mk; dsp; dsw; am; pro; pri; gmk; ninja",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
