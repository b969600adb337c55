// The scheme "Mathematica": lexer "mathematica", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// The two literals form one list; the space after "If" keeps it from merging with "Interrupt" into
// IfInterrupt. The capitals matter, because symbol names in this language are case-sensitive.
constexpr const char *MathematicaKeywords[1] = {
    // 0: control words
    "Abort Begin BeginPackage Block Break Catch Continue Do End EndPackage False For Function If "
    "Interrupt Module Nest Null Return Switch Table Throw True Until Which While With",
};

// Numbers 6 and 8 have no row, so Placeholder, at index 5, carries number 7. Comment covers both 1
// and 2 with one look.
constexpr StyleEntry MathematicaEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(4), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(5), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(7), .stringId = 63258, .name = u"Placeholder", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(9), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
};

} // namespace

// Number 4, the Operator row, is used twice, in operatorStyles and in noPairAfterStyle, so
// renumbering it means changing both. The string range runs from 5 to 6, although only 5 has a
// row.
extern const SchemeRecord SchemeMathematica{
    .lexerId = 225,
    .stringId = 63064,
    .attributes = 0x0404,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 81,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 4,
    .operatorStyles = {4, 0},
    .keywordAttributes = 0x0000000000000002,
    .lastCommentStyle = 2,
    .firstStringStyle = 5,
    .lastStringStyle = 6,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Mathematica",
    .defaultExtensions = u"nb; wl; wls",
    .keywordLists = MathematicaKeywords,
    .styles = MathematicaEntries,
};

} // namespace Korvelin::Schemes
