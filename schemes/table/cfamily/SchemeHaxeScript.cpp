// The scheme "Haxe Script": lexer "haxe", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Supplies constant data for colouring and completing Haxe source; no logic runs here. The record
// at the end ties together the keyword array and the style table, which are both private to this
// file, and is the one object other files can link to. Its style fields repeat numbers from the
// table, so a renumbering has to be made in both places. A list is known by its position, so
// inserting or removing one shifts all that follow.
constexpr const char *HaxeScriptKeywords[10] = {
    // 0: keywords
    "abstract break case cast catch class continue default do dynamic else enum extends extern false "
    "final for function if implements import in inline interface macro new null operator overload "
    "override package private public return static super switch this throw true try typedef untyped "
    "using var while",
    // 1: conditional-compilation directives
    "else elseif end error if",
    // 2: classes
    "Any Array Bool Class Date DateTools Dynamic EReg Enum Float Int Lambda Map Math Null Reflect Std "
    "String StringBuf StringTools Sys Type UInt Void Xml",
    // 3: interfaces
    "IMap Iterable Iterator KeyValueIterable KeyValueIterator",
    // 4: enumerations
    "EnumValue ValueType",
    // 5: constants
    "Math.NaN Math.PI",
    // 6: metadata
    ":access :allow :build :enum :final :generic :keep :native :noCompletion :overload :private :using",
    // 7: empty
    "",
    // 8: doc-comment tags, completed after "@" in doc comments
    "author deprecated param return see since throws",
    // 9: completion-only extras
    "",
};

// Each entry gives one label and one default look to one or more lexer style numbers: 1 and 3 are
// both Comment, 14 and 17 both Variable. Entries are not in strict numeric order, so 17 comes
// before 15, and numbers 2 and 16 have no entry. Function Definition looks like Function plus
// bold, so a new colour in place of #A46000 has to be set on both lines.
constexpr StyleEntry HaxeScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(4), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(5), .stringId = 63232, .name = u"Doc Comment Tag", .defaultValue = u"fore:#408080"},
    {.styleNumbers = Styles(6), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(7), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(8, 9), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(10, 11), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(12), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(13), .stringId = 63279, .name = u"Regex", .defaultValue = u"fore:#006633; back:#FFF1A8"},
    {.styleNumbers = Styles(14, 17), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(15), .stringId = 63327, .name = u"Metadata", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(18), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(19), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(20), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(21), .stringId = 63248, .name = u"Interface", .defaultValue = u"bold; fore:#1E90FF"},
    {.styleNumbers = Styles(22), .stringId = 63250, .name = u"Enumeration", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(23), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(24),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(25), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
};

} // namespace

// The extern matters because a const object at namespace scope otherwise has internal linkage,
// unless an earlier declaration made it extern. Style fields point into the table above:
// definitionStyle 24 is Function Definition and escapeStyle 12 is Escape Sequence. The comment
// limit 6 is Task Marker, and the string range 10 to 13 takes in String, Escape Sequence and
// Regex. Designated initializers must stay in the member order of SchemeRecord.
extern const SchemeRecord SchemeHaxeScript{
    .lexerId = 219,
    .stringId = 63012,
    .attributes = 0x0180,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 24,
    .escapeChar = '\\',
    .escapeStyle = 12,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {8, 9},
    .keywordAttributes = 0x0000004C000222A2,
    .lastCommentStyle = 6,
    .firstStringStyle = 10,
    .lastStringStyle = 13,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Haxe Script",
    .defaultExtensions = u"hx",
    .keywordLists = HaxeScriptKeywords,
    .styles = HaxeScriptEntries,
};

} // namespace Korvelin::Schemes
