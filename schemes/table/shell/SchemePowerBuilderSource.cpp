// The scheme "PowerBuilder Source": lexer "powerbuilder", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Entries are in lower case throughout, and PowerScript itself ignores case, so new words should
// be added in lower case too. List 0 mixes language words with those of embedded SQL, such as
// "cursor", "fetch" and "rollback". Type names are kept apart in list 1 because they have a style
// of their own, Type Keyword, beside Keyword.
constexpr const char *PowerBuilderSourceKeywords[3] = {
    // 0: keywords
    "alias and autoinstantiate call case catch choose close commit connect constant continue create "
    "cursor debug declare delete describe descriptor destroy disconnect do dynamic else elseif end "
    "enumerated event execute exit external false fetch finally first for forward from function global "
    "goto halt if immediate indirect insert into intrinsic is last library loop next not of on open or "
    "parent post prepare prior private privateread privatewrite procedure protected protectedread "
    "protectedwrite prototypes public readonly ref return rollback rpcfunc select selectblob shared "
    "static step subroutine super system systemread systemwrite then this throw throws to trigger true "
    "try type until update updateblob using variables while with within xor",
    // 1: type names
    "any blob boolean byte char character date datetime dec decimal double int integer long longlong "
    "longptr real string time uint ulong unsignedint unsignedinteger unsignedlong",
    // 2: completion-only extras
    "",
};

// Numbers 10 and 16 have no row, so the last row, Label, sits at index 13 but has number 19.
// Number and DateTime share red, and Parameter and Variable share #808000; they remain separate
// rows because their style numbers differ. A row added between others needs no renumbering of its
// neighbours, since the numbers are written out in each one.
constexpr StyleEntry PowerBuilderSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3, 4), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(5), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(6), .stringId = 63438, .name = u"DateTime", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(7, 8), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(9), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(11), .stringId = 63326, .name = u"Parameter", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(12), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(13, 14), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(15), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(17), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(18), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(19), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
};

} // namespace

// The escape character is the tilde, as in "~n" for a new line in PowerScript, and not the
// backslash. Its style 9 closes the string range 7 to 9, so the escapes count as string text along
// with the two String numbers. foldLevelMask is 0x02, with only bit 1 set, so don't copy 0x03 over
// from another scheme without checking how this one folds.
extern const SchemeRecord SchemePowerBuilderSource{
    .lexerId = 214,
    .stringId = 63020,
    .attributes = 0x0130,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x02,
    .definitionStyle = 0,
    .escapeChar = '~',
    .escapeStyle = 9,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {4, 0},
    .keywordAttributes = 0x0000000000000C33,
    .lastCommentStyle = 2,
    .firstStringStyle = 7,
    .lastStringStyle = 9,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"PowerBuilder Source",
    .defaultExtensions = u"sra; srd; srf; srj; srm; srp; srq; srs; sru; srw",
    .keywordLists = PowerBuilderSourceKeywords,
    .styles = PowerBuilderSourceEntries,
};

} // namespace Korvelin::Schemes
