// The scheme "TypeScript": lexer "js", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Provides the TypeScript word lists, including DOM and JSX names, together with the style table
// and the record that exports them. Control never passes through this code: other files read the
// record, and through it the two file-local arrays. List index, table number and record field are
// separate numberings that must be kept in step by hand. Some words are listed twice, such as
// "void" in lists 0 and 1, and "declare" and "namespace" in 0 and 2; which list wins is not
// settled here. List 6 is labelled constants but holds mostly utility types such as Partial and
// Pick, beside Infinity and NaN.
constexpr const char *TypeScriptKeywords[12] = {
    // 0: keywords
    "abstract accessor asserts async await break case catch class const continue debugger declare "
    "default delete do else enum extends false finally for function get if implements in infer "
    "instanceof interface is keyof let namespace new null of override package private protected public "
    "readonly return satisfies set static super switch this throw true try type typeof undefined unique "
    "using var void while with yield",
    // 1: built-in type names
    "any bigint boolean never number object string symbol unknown void",
    // 2: module words
    "as declare export from import module namespace require",
    // 3: empty
    "",
    // 4: built-in classes
    "AbortController AggregateError Array ArrayBuffer Atomics BigInt BigInt64Array BigUint64Array Blob "
    "Boolean DataView Date Error EvalError FinalizationRegistry Float32Array Float64Array Function "
    "Headers Int16Array Int32Array Int8Array Intl Iterator JSON Map Math Number Object Promise Proxy "
    "RangeError ReferenceError Reflect RegExp Request Response Set SharedArrayBuffer String Symbol "
    "SyntaxError TextDecoder TextEncoder TypeError URIError URL URLSearchParams Uint16Array Uint32Array "
    "Uint8Array Uint8ClampedArray WeakMap WeakRef WeakSet WebAssembly Worker",
    // 5: empty
    "",
    // 6: constants
    "Awaited Capitalize ConstructorParameters Exclude Extract Infinity InstanceType Lowercase NaN "
    "NonNullable Omit OmitThisParameter Parameters Partial Pick Readonly Record Required ReturnType "
    "ThisParameterType ThisType Uncapitalize Uppercase",
    // 7: global functions and objects
    "clearInterval clearTimeout console decodeURI decodeURIComponent document encodeURI "
    "encodeURIComponent eval fetch globalThis isFinite isNaN localStorage navigator parseFloat parseInt "
    "queueMicrotask sessionStorage setInterval setTimeout structuredClone window",
    // 8: DOM members
    "addEventListener appendChild classList createElement getAttribute getElementById "
    "getElementsByClassName getElementsByTagName innerHTML innerText preventDefault querySelector "
    "querySelectorAll removeChild removeEventListener setAttribute textContent",
    // 9: JSX attributes
    "children className dangerouslySetInnerHTML htmlFor key ref style",
    // 10: doc-comment tags, completed after "@" in comments
    "abstract access async augments author borrows callback class classdesc constant constructs "
    "copyright default deprecated description enum event example exports external file fires function "
    "generator global hideconstructor ignore implements inheritdoc inner instance interface kind lends "
    "license listens member memberof mixes mixin module name namespace override package param private "
    "property protected public readonly requires returns see since static summary this throws todo "
    "tutorial type typedef variation version yields",
    // 11: completion-only extras
    "",
};

// Style numbers have wide gaps: 5, 10 to 12, 23 and 32 to 39 have no entry, and the table jumps
// from Type Keyword at 31 to Directive at 40. A number therefore cannot be worked out from an
// entry's position in the array. For example, Number is the sixth entry but has style 9. Four
// styles, 15 to 18, share the String look, and 25 and 26 share XML Attribute. Template Literal and
// Regex keep their own colours although the record counts both among the strings. Function
// Definition repeats Function's colour with bold added, so recolour the two together.
constexpr StyleEntry TypeScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 4), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(6, 7), .stringId = 63232, .name = u"Doc Comment Tag", .defaultValue = u"fore:#408080"},
    {.styleNumbers = Styles(8), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(9), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(13), .stringId = 63278, .name = u"Template Literal", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(14), .stringId = 63279, .name = u"Regex", .defaultValue = u"fore:#006633; back:#FFF1A8"},
    {.styleNumbers = Styles(15, 16, 17, 18), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(19), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(20, 21, 22), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(24), .stringId = 63280, .name = u"XML Tag", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(25, 26), .stringId = 63281, .name = u"XML Attribute", .defaultValue = u"fore:#FF4000"},
    {.styleNumbers = Styles(27), .stringId = 63282, .name = u"Decorator", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(28),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(29), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(30), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(31), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(40), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(41), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(42), .stringId = 63248, .name = u"Interface", .defaultValue = u"bold; fore:#1E90FF"},
    {.styleNumbers = Styles(43), .stringId = 63250, .name = u"Enumeration", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(44), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(45), .stringId = 63268, .name = u"Property", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(46), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
};

} // namespace

// The string range 12 to 19 covers Template Literal 13, Regex 14, String 15 to 18 and Escape
// Sequence 19; its first number, 12, has no named entry. The comment limit 8 is Task Marker, and
// Number at 9 falls between the two groups. The table gives Operator three numbers, 20 to 22, but
// operatorStyles lists just 21 and 22, so code that reads this field does not learn of 20 from it.
// Tab and indent widths are 2 here, while the other schemes beside it use 4. The definitionStyle
// 28 must keep pointing at Function Definition if the table is renumbered.
extern const SchemeRecord SchemeTypeScript{
    .lexerId = 211,
    .stringId = 63076,
    .attributes = 0x0083,
    .tabWidth = 2,
    .indentWidth = 2,
    .foldLevelMask = 0x07,
    .definitionStyle = 28,
    .escapeChar = '\\',
    .escapeStyle = 19,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {21, 22},
    .keywordAttributes = 0x00004C4402020222,
    .lastCommentStyle = 8,
    .firstStringStyle = 12,
    .lastStringStyle = 19,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"TypeScript",
    .defaultExtensions = u"ts; tsx; cts; mts; ets; osts",
    .keywordLists = TypeScriptKeywords,
    .styles = TypeScriptEntries,
};

} // namespace Korvelin::Schemes
