// The scheme "Scala Script": lexer "scala", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// List 4 largely repeats list 1: "Either", "Future", "List" and six more are in both, and "Some"
// is the one word that list 1 lacks. An edit to such a class therefore has to be made in two
// places. Annotations and doc tags are stored without the "@", and "deprecated" and "throws" are
// in both of those lists. List 0 mixes Scala generations: "forSome" belongs to Scala 2, "given"
// and "then" to Scala 3.
constexpr const char *ScalaScriptKeywords[7] = {
    // 0: keywords
    "abstract case catch class def derives do else end enum export extends extension false final finally "
    "for forSome given if implicit import infix inline lazy macro match new null object opaque open "
    "override package private protected return sealed super then this throw trait transparent true try "
    "type using val var while with yield",
    // 1: classes
    "Any AnyRef AnyVal Array BigDecimal BigInt Boolean Byte Char Console Double Either Float Future Int "
    "LazyList List Long Map Nothing Null Option Seq Set Short String StringBuilder Try Unit Vector",
    // 2: traits
    "Equals Function1 Iterable Iterator Ordered Ordering PartialFunction Product Serializable",
    // 3: annotations, completed after "@"
    "deprecated inline main tailrec throws transient unchecked volatile",
    // 4: library classes
    "Either Future List Map Option Seq Set Some Try Vector",
    // 5: doc-comment tags
    "author constructor define deprecated example note param return see since throws todo tparam version",
    // 6: completion-only extras
    "",
};

// Entry order does not strictly follow style numbers: String takes 11, 14 and 15, and XML Value,
// with 12 and 13, comes after it. When adding an entry, check the numbers already used instead of
// the neighbouring lines. Numbers 19, 20 and 21 have no entry. Operator covers three numbers, 6, 7
// and 8, under one look.
constexpr StyleEntry ScalaScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(4), .stringId = 63232, .name = u"Doc Comment Tag", .defaultValue = u"fore:#408080"},
    {.styleNumbers = Styles(5), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(6, 7, 8), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(9), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(10), .stringId = 63345, .name = u"Backticks", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(11, 14, 15), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(12, 13), .stringId = 63323, .name = u"XML Value", .defaultValue = u"fore:#1A1AA6"},
    {.styleNumbers = Styles(16, 17),
     .stringId = 63289,
     .name = u"Triple Quoted String",
     .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(18), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(22), .stringId = 63360, .name = u"Symbol", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(23), .stringId = 63277, .name = u"Annotation", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(24), .stringId = 63280, .name = u"XML Tag", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(25), .stringId = 63281, .name = u"XML Attribute", .defaultValue = u"fore:#FF4000"},
    {.styleNumbers = Styles(26), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(27), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(28), .stringId = 63359, .name = u"Trait", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(29), .stringId = 63250, .name = u"Enumeration", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(30),
     .stringId = 63261,
     .name = u"Method Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(31), .stringId = 63260, .name = u"Method", .defaultValue = u"fore:#A46000"},
};

} // namespace

// The string bounds 10 to 19 are wider than the String entry: they start at Backticks, run over
// XML Value at 12 and 13 and the triple quoted styles, pass Escape Sequence at 18 and end on the
// unnamed 19. operatorStyles names 6 and 7, so the third Operator number, 8, is not in it.
// definitionStyle 30 is Method Definition, and formatStyle is 0 as the table has no format
// specifier entry.
extern const SchemeRecord SchemeScalaScript{
    .lexerId = 212,
    .stringId = 63014,
    .attributes = 0x0030,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x0E,
    .definitionStyle = 30,
    .escapeChar = '\\',
    .escapeStyle = 18,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 11,
    .noPairAfterStyle = 0,
    .operatorStyles = {6, 7},
    .keywordAttributes = 0x0000000004C4C222,
    .lastCommentStyle = 5,
    .firstStringStyle = 10,
    .lastStringStyle = 19,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Scala Script",
    .defaultExtensions = u"scala; sbt",
    .keywordLists = ScalaScriptKeywords,
    .styles = ScalaScriptEntries,
};

} // namespace Korvelin::Schemes
