// The scheme "CoffeeScript": lexer "coffeescript", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Collects what the CoffeeScript scheme consists of: four word lists and a style table, private to
// this source, and a public record that ties them together by slot and style number. Spelling is
// case-sensitive in CoffeeScript, which separates the reserved word function in list 1 from the
// class Function in list 3. A literal that continues on the next line ends in a blank, as the
// compiler joins the pieces; otherwise finally and for would become finallyfor.
constexpr const char *CoffeeScriptKeywords[4] = {
    // 0: keywords
    "Infinity NaN and await break by catch class continue debugger delete do else extends false finally "
    "for if in instanceof is isnt loop new no not null of off on or return super switch then this throw "
    "true try typeof undefined unless until when while yes yield",
    // 1: reserved words
    "case const default enum function implements interface let native package private protected public "
    "static var void with",
    // 2: module words
    "__dirname __filename as export exports from import module require",
    // 3: built-in classes
    "Array ArrayBuffer Boolean DataView Date Error EvalError Function JSON Map Math Number Object "
    "Promise Proxy RangeError ReferenceError Reflect RegExp Set String Symbol SyntaxError TypeError "
    "URIError WeakMap WeakSet",
};

// The numbers in Styles need not be in order: 13, 14, 16 and 17 form String, while 15 and 18,
// which close each group of three, form Triple Quoted String. Property likewise joins 10 with the
// distant 30. Reserved Word starts in the Keyword blue but has its own number 27 and its own row,
// so the two can be given different colours.
constexpr StyleEntry CoffeeScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(5, 6, 7), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(8), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(10, 30), .stringId = 63268, .name = u"Property", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(11), .stringId = 63280, .name = u"XML Tag", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(12), .stringId = 63281, .name = u"XML Attribute", .defaultValue = u"fore:#FF4000"},
    {.styleNumbers = Styles(13, 16, 14, 17), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(15, 18),
     .stringId = 63289,
     .name = u"Triple Quoted String",
     .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(19, 20), .stringId = 63345, .name = u"Backticks", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(21), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(22, 23),
     .stringId = 63279,
     .name = u"Regex",
     .defaultValue = u"fore:#006633; back:#FFF1A8"},
    {.styleNumbers = Styles(26), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(27), .stringId = 63284, .name = u"Reserved Word", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(28), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(29), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
};

} // namespace

// The string range 13 to 24 spans both kinds of string, backticks, the escape style 21 and the
// regex styles 22 and 23, and it stops before Keyword at 26. foldLevelMask 0x06 sets bits 1 and 2
// and leaves bit 0 clear. keywordAttributes 2222 has the same digit for all four lists; a fifth
// list would bring a fifth digit and an array size of 5.
extern const SchemeRecord SchemeCoffeeScript{
    .lexerId = 102,
    .stringId = 63094,
    .attributes = 0x0030,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x06,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 21,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {5, 6},
    .keywordAttributes = 0x0000000000002222,
    .lastCommentStyle = 4,
    .firstStringStyle = 13,
    .lastStringStyle = 24,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"CoffeeScript",
    .defaultExtensions = u"coffee; cson; cjsx",
    .keywordLists = CoffeeScriptKeywords,
    .styles = CoffeeScriptEntries,
};

} // namespace Korvelin::Schemes
