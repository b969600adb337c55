// The scheme "Kotlin Source": lexer "kotlin", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Defines how Kotlin source is coloured and which words are known to it, purely as constant data.
// The record at the end refers to the word lists and the style table, and its style fields must
// match the numbers in that table. Some names stand in two lists: Collection, Comparable,
// Iterable, List, Map, Sequence and Set are in both 2 and 3. Nothing here decides which list wins,
// so dropping such a name from one of them may change its colour.
constexpr const char *KotlinSourceKeywords[9] = {
    // 0: keywords
    "abstract actual annotation as break by catch class companion const constructor continue crossinline "
    "data delegate do dynamic else enum expect external false field file final finally for fun get if "
    "import in infix init inline inner interface internal is lateinit noinline null object open operator "
    "out override package param private property protected public receiver reified return sealed set "
    "setparam super suspend tailrec this throw true try typealias typeof val value var vararg when where "
    "while",
    // 1: built-in types
    "Any Array Boolean BooleanArray Byte ByteArray Char CharArray CharSequence Double DoubleArray Float "
    "FloatArray Int IntArray Long LongArray Nothing Short ShortArray String UByte UInt ULong UShort Unit",
    // 2: library classes
    "ArrayList Collection Comparable Comparator Exception HashMap HashSet IllegalArgumentException "
    "IllegalStateException Iterable Iterator Lazy LinkedHashMap List Map MutableList MutableMap "
    "MutableSet Pair Regex Result RuntimeException Sequence Set StringBuilder Throwable Triple",
    // 3: interfaces
    "Annotation AutoCloseable Collection Comparable Function Iterable List Map MutableCollection "
    "MutableIterable Sequence Set",
    // 4: coroutine interfaces
    "CoroutineContext CoroutineScope Deferred Flow Job",
    // 5: enumerations
    "AnnotationRetention AnnotationTarget DeprecationLevel LazyThreadSafetyMode RegexOption",
    // 6: annotations
    "Deprecated DslMarker JvmField JvmName JvmOverloads JvmStatic OptIn PublishedApi Suppress Target "
    "Throws Volatile",
    // 7: library functions
    "also apply check error lazy let listOf mapOf mutableListOf mutableMapOf println require run setOf "
    "takeIf to with",
    // 8: doc-comment tags
    "author constructor exception param property receiver return sample see since suppress throws",
};

// Maps the Kotlin lexer's style numbers to labels and default looks. Numbers run from 0 to 23, and
// 15 has no entry. Backticks has the same green as String, #008000, but its number 17 lies outside
// the record's string range of 10 to 13, so the two match in colour without being treated alike.
// Raw String, at 12, is inside that range although its colour differs. Colour therefore says
// nothing about the group a style belongs to; the number does.
constexpr StyleEntry KotlinSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 4), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(5), .stringId = 63232, .name = u"Doc Comment Tag", .defaultValue = u"fore:#408080"},
    {.styleNumbers = Styles(6), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(7), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(8, 9), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(10, 11), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(12), .stringId = 63239, .name = u"Raw String", .defaultValue = u"fore:#008080"},
    {.styleNumbers = Styles(13), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(14), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
    {.styleNumbers = Styles(16), .stringId = 63277, .name = u"Annotation", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(17), .stringId = 63345, .name = u"Backticks", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(18), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(19), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(20), .stringId = 63248, .name = u"Interface", .defaultValue = u"bold; fore:#1E90FF"},
    {.styleNumbers = Styles(21), .stringId = 63250, .name = u"Enumeration", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(22), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(23),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
};

} // namespace

// Each nonzero style field names an entry of the table: definitionStyle 23 is Function Definition,
// escapeStyle 13 is Escape Sequence, and operatorStyles 8 and 9 are the two numbers of Operator.
// The charLiteralStyle is 10, one of String's own numbers, so character literals have no separate
// look. Escape Sequence is also the upper end of the string range, so if 13 moves, both
// escapeStyle and lastStringStyle have to follow. Fields left at 0 hold the number of Default.
extern const SchemeRecord SchemeKotlinSource{
    .lexerId = 210,
    .stringId = 63068,
    .attributes = 0x0080,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x07,
    .definitionStyle = 23,
    .escapeChar = '\\',
    .escapeStyle = 13,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 10,
    .noPairAfterStyle = 0,
    .operatorStyles = {8, 9},
    .keywordAttributes = 0x0000000C44222222,
    .lastCommentStyle = 6,
    .firstStringStyle = 10,
    .lastStringStyle = 13,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Kotlin Source",
    .defaultExtensions = u"kt; kts",
    .keywordLists = KotlinSourceKeywords,
    .styles = KotlinSourceEntries,
};

} // namespace Korvelin::Schemes
