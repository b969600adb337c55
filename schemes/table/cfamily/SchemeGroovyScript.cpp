// The scheme "Groovy Script": lexer "groovy", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Holds the static description of Groovy used for colouring and editing: words by category, styles
// by number, and a record that combines them under lexer 220. Control never passes through this
// code; readers start from the record and follow it to the tables, which last for the whole run of
// the program. Empty lists 2 and 6 are placeholders that keep annotations at 7 and doc-comment
// tags at 9. Words may repeat across lists: List and Map are in both 3 and 4, and throws is in 0
// and 9. Words are split at spaces, so non-sealed remains one word.
constexpr const char *GroovyScriptKeywords[11] = {
    // 0: keywords
    "abstract as assert break case catch class const continue def default do else enum extends false "
    "final finally for goto if implements import in instanceof interface it native new non-sealed null "
    "package permits private protected public record return sealed static strictfp super switch "
    "synchronized this threadsafe throw throws trait transient true try var void volatile while yield",
    // 1: primitive types
    "boolean byte char double float int long short void",
    // 2: empty
    "",
    // 3: library classes
    "ArrayList BigDecimal BigInteger Binding Boolean Closure Date Double Eval Exception File GString "
    "GroovyShell HashMap Integer JsonBuilder JsonSlurper LinkedHashMap List Long Map Math Object Pattern "
    "Range Script String StringBuilder System Thread XmlSlurper",
    // 4: library interfaces
    "Collection Comparable Comparator Iterable Iterator List Map Runnable Serializable Set",
    // 5: enumerations
    "ElementType RetentionPolicy TimeUnit",
    // 6: empty
    "",
    // 7: annotations
    "AutoClone Canonical CompileStatic Delegate EqualsAndHashCode Field Grab Immutable Lazy Log Newify "
    "Singleton ToString TupleConstructor TypeChecked",
    // 8: GDK methods
    "collect each eachWithIndex every find findAll inject println sort sum with",
    // 9: doc-comment tags
    "author deprecated exception param return see since throws version",
    // 10: completion-only extras
    "",
};

// Regex, at 13 and 14, sits between the number pairs of String (11, 15) and Triple Quoted String
// (12, 16), so it falls inside the record's string range although it has its own colours. Method
// covers 40 and also 25, a number far from its neighbours; a plain numeric scan of the table would
// find 25 here rather than beside Type Keyword at 24. Names that also occur in the other schemes
// keep their stringId, such as Trait with 63359 in D.
constexpr StyleEntry GroovyScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(4), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(5, 6), .stringId = 63232, .name = u"Doc Comment Tag", .defaultValue = u"fore:#408080"},
    {.styleNumbers = Styles(7), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(8, 9, 10), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(11, 15), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(12, 16),
     .stringId = 63289,
     .name = u"Triple Quoted String",
     .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(13, 14),
     .stringId = 63279,
     .name = u"Regex",
     .defaultValue = u"fore:#006633; back:#FFF1A8"},
    {.styleNumbers = Styles(17), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(19), .stringId = 63277, .name = u"Annotation", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(20), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(21), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(22, 23), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(24), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(26), .stringId = 63268, .name = u"Property", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(27), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(28), .stringId = 63248, .name = u"Interface", .defaultValue = u"bold; fore:#1E90FF"},
    {.styleNumbers = Styles(29), .stringId = 63359, .name = u"Trait", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(30), .stringId = 63250, .name = u"Enumeration", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(31), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(40, 25), .stringId = 63260, .name = u"Method", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(41),
     .stringId = 63261,
     .name = u"Method Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(42), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
};

} // namespace

// Definitions use 41, Method Definition, where the other C-family schemes here point to Function
// Definition. Comments end at Task Marker, 7; operators take 8 to 10, and strings begin only at
// 11, running to Escape Sequence at 17. From the right, the eleven low hex digits of
// keywordAttributes are 2, 2, 0, 2, 2, 2, 0, C, 4, C, 4: the zeros meet empty lists 2 and 6, and C
// marks annotations and doc-comment tags. The completion-only list 10 is empty as well but carries
// 4, so an empty list does not imply a zero digit.
extern const SchemeRecord SchemeGroovyScript{
    .lexerId = 220,
    .stringId = 63013,
    .attributes = 0x0080,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 41,
    .escapeChar = '\\',
    .escapeStyle = 17,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {8, 9},
    .keywordAttributes = 0x000004C4C0222022,
    .lastCommentStyle = 7,
    .firstStringStyle = 11,
    .lastStringStyle = 17,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Groovy Script",
    .defaultExtensions = u"groovy; gvy; gy; gsh; gpp; grunit",
    .keywordLists = GroovyScriptKeywords,
    .styles = GroovyScriptEntries,
};

} // namespace Korvelin::Schemes
