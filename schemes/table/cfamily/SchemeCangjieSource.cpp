// The scheme "Cangjie Source": lexer "cj", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Holds the Cangjie words and styles as constants and combines them in one record at the end. A
// list index plus 22 gives the matching style number below: keywords 0 and Keyword 22, annotations
// 3 and Annotation 25, enumerations 7 and Enumeration 29. Slot 2 keeps that step intact; dropping
// it would pair annotations with 24, which is Type. "This" in list 1 and "this" in list 0 differ
// only in case and are separate words.
constexpr const char *CangjieSourceKeywords[9] = {
    // 0: keywords
    "abstract as break case catch class const continue do else enum extend false finally for foreign "
    "from func if import in init inout interface is let macro main match mut open operator override "
    "package private prop protected public quote redef return sealed spawn static struct super "
    "synchronized this throw true try type unsafe var where while",
    // 1: built-in types
    "Bool Float16 Float32 Float64 Int16 Int32 Int64 Int8 IntNative Nothing Rune This UInt16 UInt32 "
    "UInt64 UInt8 UIntNative Unit VArray",
    // 2: empty
    "",
    // 3: annotations
    "Annotation",
    // 4: library classes
    "ArrayList Exception HashMap HashSet IllegalArgumentException Object StringBuilder",
    // 5: library structures
    "Array CPointer CString Duration String",
    // 6: library interfaces
    "Collection Comparable Equatable Hashable Iterable ToString",
    // 7: library enumerations
    "Option Ordering",
    // 8: completion-only extras
    "",
};

// The string family is interleaved: String takes 11, 12, 15 and 16, while Triple Quoted String
// takes 13 and 14 from the middle. A test such as "11 to 16" would therefore mix two entries that
// have different colours. Numbers 7 and 8 have no entry. Function Definition (30) comes before
// Function (31), so the definition number is the lower one.
constexpr StyleEntry CangjieSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 4), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(5), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(6), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(9), .stringId = 63253, .name = u"Macro", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(10), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(11, 12, 15, 16), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(13, 14),
     .stringId = 63289,
     .name = u"Triple Quoted String",
     .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(17, 18), .stringId = 63239, .name = u"Raw String", .defaultValue = u"fore:#008080"},
    {.styleNumbers = Styles(19), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(20, 21), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(22), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(23), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(24), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(25), .stringId = 63277, .name = u"Annotation", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(26), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(27), .stringId = 63246, .name = u"Structure", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(28), .stringId = 63248, .name = u"Interface", .defaultValue = u"bold; fore:#1E90FF"},
    {.styleNumbers = Styles(29), .stringId = 63250, .name = u"Enumeration", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(30),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(31), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
};

} // namespace

// The string range 11 to 19 covers plain, triple quoted and raw strings and ends with Escape
// Sequence, which is escapeStyle too. Variable (10) and Operator (20) lie just outside it, so
// renumbering either end needs care. The comment range ends at Task Marker (5), just before Number
// (6). charLiteralStyle 15 is one of the numbers in the String entry, so it shares that entry's
// colour.
extern const SchemeRecord SchemeCangjieSource{
    .lexerId = 227,
    .stringId = 63085,
    .attributes = 0x0280,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 30,
    .escapeChar = '\\',
    .escapeStyle = 19,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 15,
    .noPairAfterStyle = 0,
    .operatorStyles = {20, 21},
    .keywordAttributes = 0x000000042222AC22,
    .lastCommentStyle = 5,
    .firstStringStyle = 11,
    .lastStringStyle = 19,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Cangjie Source",
    .defaultExtensions = u"cj",
    .keywordLists = CangjieSourceKeywords,
    .styles = CangjieSourceEntries,
};

} // namespace Korvelin::Schemes
