// The scheme "Dart Source": lexer "dart", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes Dart to the editor as constant data: word lists, a style table, and a record that
// joins both to lexer 138. The record refers to styles by number and to lists by position, so the
// parts have to change together, and the empty list 3 keeps later lists at their index. A word may
// sit in two lists, as dynamic does in 0 and 1. The bound is explicit: a seventh list would not
// compile, while a missing one would leave a null pointer at the end.
constexpr const char *DartSourceKeywords[6] = {
    // 0: keywords
    "abstract as assert async await base break case catch class const continue covariant default "
    "deferred do dynamic else enum export extends extension external factory false final finally for get "
    "hide if implements import in interface is late library mixin new null of on operator part required "
    "rethrow return sealed set show static super switch sync this throw true try type typedef var when "
    "while with yield",
    // 1: types
    "Function Never bool double dynamic int num void",
    // 2: library classes
    "BigInt Comparable DateTime Deprecated Duration Enum Error Exception Expando Future Iterable "
    "Iterator List Map MapEntry Null Object Pattern Record RegExp Runes Set Sink StackTrace Stopwatch "
    "Stream StreamController String StringBuffer Symbol Type Uri",
    // 3: empty
    "",
    // 4: metadata
    "Deprecated override pragma",
    // 5: function names
    "identical identityHashCode main print",
};

// Entries group by look rather than by number order: Symbol covers 9 and 22, which lie on either
// side of the string styles. Four raw string styles, 15 to 18, share one entry, so a user's change
// to Raw String would reach all of them. Each name keeps the same stringId as in the neighbouring
// schemes, for example 63226 for Default, so a new entry should reuse the existing pair.
constexpr StyleEntry DartSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 4), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(5), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(6), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(9, 22), .stringId = 63360, .name = u"Symbol", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(10), .stringId = 63327, .name = u"Metadata", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(11, 12), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(13, 14),
     .stringId = 63289,
     .name = u"Triple Quoted String",
     .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(15, 16, 17, 18), .stringId = 63239, .name = u"Raw String", .defaultValue = u"fore:#008080"},
    {.styleNumbers = Styles(19), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(20, 21), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(23), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
    {.styleNumbers = Styles(24), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(25),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(26), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(27), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(28), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(29), .stringId = 63250, .name = u"Enumeration", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(30), .stringId = 63268, .name = u"Property", .defaultValue = u"fore:#648000"},
};

} // namespace

// The string range 11 to 19 takes in plain, triple quoted and raw strings and ends with Escape
// Sequence, so escapeStyle 19 lies inside it; moving that style would affect both fields. Both
// operatorStyles, 20 and 21, belong to the Operator entry. In keywordAttributes the six low hex
// digits, read from the right, are 2, 2, 2, 0, 4, 4 for lists 0 to 5, with the 0 falling on empty
// list 3.
extern const SchemeRecord SchemeDartSource{
    .lexerId = 138,
    .stringId = 63073,
    .attributes = 0x0280,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 25,
    .escapeChar = '\\',
    .escapeStyle = 19,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {20, 21},
    .keywordAttributes = 0x0000000000440222,
    .lastCommentStyle = 5,
    .firstStringStyle = 11,
    .lastStringStyle = 19,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Dart Source",
    .defaultExtensions = u"dart",
    .keywordLists = DartSourceKeywords,
    .styles = DartSourceEntries,
};

} // namespace Korvelin::Schemes
