// The scheme "Asymptote Code": lexer "asymptote", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes Asymptote as constant data, with a keyword array and a style array that are joined in
// the record at the end. Lists 0 to 4 run in step with style numbers 10 to 14 below: list 0 holds
// the keywords and 10 is Keyword, list 4 holds the functions and 14 is Function. Reordering the
// lists would break that match. Single letters such as E, N and S are real words of list 3, not
// leftovers.
constexpr const char *AsymptoteCodeKeywords[6] = {
    // 0: keywords
    "access and as break case continue default do else for from if import include new operator quote "
    "return static struct unravel while",
    // 1: types
    "bool bool3 bounds coord file frame guide int pair path path3 pen picture real string transform "
    "transform3 triple void",
    // 2: structures
    "Label arrowhead light marker object projection revolution surface tree",
    // 3: constants
    "E I N NE NW S SE SW W black blue currentpen currentpicture cyan green inf infinity magenta nan pi "
    "red unitcircle unitsquare white yellow",
    // 4: functions
    "abs arc arrow axes circle cos cross dot draw exp fill filldraw label layer log max min sin size "
    "sqrt unitsize write xaxis yaxis",
    // 5: completion-only extras
    "",
};

// Numbers 3 and 6 have no entry of their own. Both comment numbers, 1 and 2, share one value, as
// do the two string numbers, 7 and 8, so neither pair can be coloured apart without splitting its
// entry.
constexpr StyleEntry AsymptoteCodeEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(4), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(5), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(7, 8), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(9), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(10), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(11), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(12), .stringId = 63246, .name = u"Structure", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(13), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(14), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(15),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
};

} // namespace

// The string bounds 7 to 9 include Escape Sequence (9), which is also escapeStyle, so an escape
// still counts as inside the string range. Comments end at 3, one past the last number in the
// Comment entry. Only one operator number exists here, 4, and the second slot holds 0. Designated
// initializers must follow the order in which the fields are declared, so these lines cannot be
// rearranged freely.
extern const SchemeRecord SchemeAsymptoteCode{
    .lexerId = 85,
    .stringId = 63008,
    .attributes = 0x0000,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 15,
    .escapeChar = '\\',
    .escapeStyle = 9,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {4, 0},
    .keywordAttributes = 0x0000000000442222,
    .lastCommentStyle = 3,
    .firstStringStyle = 7,
    .lastStringStyle = 9,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Asymptote Code",
    .defaultExtensions = u"asy",
    .keywordLists = AsymptoteCodeKeywords,
    .styles = AsymptoteCodeEntries,
};

} // namespace Korvelin::Schemes
