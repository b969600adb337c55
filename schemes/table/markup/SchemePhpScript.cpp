// The scheme "PHP Script": lexer "php", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes PHP pages, including the HTML and JavaScript that can surround the PHP code. Lists 0
// to 7 hold PHP words, 10 holds HTML elements, 11 to 13 JavaScript and 14 doc-comment tags, so the
// unused slots 8 and 9 must stay or the later lists would shift. PHP class and method names ignore
// case and are stored in lowercase, while variables and constants keep their case. Variables omit
// the leading dollar sign and tags omit the "@". An opening parenthesis is part of the word:
// "array(" in list 0 is the construct, "array" in list 1 the type.
constexpr const char *PhpScriptKeywords[16] = {
    // 0: keywords
    "__halt_compiler abstract and array( as break callable case catch class clone const continue declare "
    "default die( do echo else elseif empty( enddeclare endfor endforeach endif endswitch endwhile enum "
    "eval( exit( extends final finally fn for foreach function global goto if implements include "
    "include_once instanceof insteadof interface isset( list( match namespace new or print private "
    "protected public readonly require require_once return static switch throw trait try unset( use var "
    "while xor yield",
    // 1: type keywords
    "array bool callable false float int iterable mixed never null object parent self static string true "
    "void",
    // 2: classes
    "argumentcounterror arithmeticerror arrayiterator arrayobject assertionerror closure compileerror "
    "dateinterval dateperiod datetime datetimeimmutable datetimezone divisionbyzeroerror domdocument "
    "error errorexception exception fiber generator invalidargumentexception jsonexception "
    "logicexception outofboundsexception parseerror pdo pdoexception pdostatement rangeexception "
    "reflectionclass reflectionfunction reflectionmethod runtimeexception splfixedarray splobjectstorage "
    "splqueue splstack stdclass throwable typeerror unexpectedvalueexception valueerror weakmap "
    "weakreference",
    // 3: interfaces
    "arrayaccess backedenum countable datetimeinterface iterator iteratoraggregate jsonserializable "
    "serializable stringable throwable traversable unitenum",
    // 4: predefined variables
    "GLOBALS _COOKIE _ENV _FILES _GET _POST _REQUEST _SERVER _SESSION argc argv http_response_header "
    "php_errormsg this",
    // 5: magic constants
    "DIRECTORY_SEPARATOR E_ALL E_ERROR E_NOTICE E_STRICT E_WARNING PHP_EOL PHP_INT_MAX PHP_INT_MIN "
    "PHP_OS PHP_VERSION __CLASS__ __COMPILER_HALT_OFFSET__ __DIR__ __FILE__ __FUNCTION__ __LINE__ "
    "__METHOD__ __NAMESPACE__ __PROPERTY__ __TRAIT__",
    // 6: magic methods
    "__call( __callstatic( __clone( __construct( __debuginfo( __destruct( __get( __invoke( __isset( "
    "__serialize( __set( __set_state( __sleep( __tostring( __unserialize( __unset( __wakeup(",
    // 7: library functions
    "array_filter array_key_exists array_keys array_map array_merge array_pop array_push array_search "
    "array_shift array_slice array_splice array_unique array_values count date explode file_exists "
    "file_get_contents file_put_contents implode in_array intval is_array is_null is_numeric is_string "
    "json_decode json_encode preg_match preg_replace printf sprintf str_contains str_replace strlen "
    "strpos strtolower strtoupper substr trim var_dump",
    // 8: empty
    "",
    // 9: empty
    "",
    // 10: void HTML elements
    "area base br col embed hr img input link meta p param source track wbr",
    // 11: JavaScript keywords
    "async await break case catch class const continue debugger default delete do else extends false "
    "finally for function get if in instanceof let new null of return set static super switch this throw "
    "true try typeof undefined var void while with yield",
    // 12: JavaScript module words
    "as export from import require",
    // 13: JavaScript built-in classes
    "AbortController AggregateError Array ArrayBuffer Atomics BigInt BigInt64Array BigUint64Array Blob "
    "Boolean DataView Date Error EvalError FinalizationRegistry Float32Array Float64Array Function "
    "Headers Infinity Int16Array Int32Array Int8Array Intl Iterator JSON Map Math NaN Number Object "
    "Promise Proxy RangeError ReferenceError Reflect RegExp Request Response Set SharedArrayBuffer "
    "String Symbol SyntaxError TextDecoder TextEncoder TypeError URIError URL URLSearchParams "
    "Uint16Array Uint32Array Uint8Array Uint8ClampedArray WeakMap WeakRef WeakSet WebAssembly Worker "
    "console document globalThis window",
    // 14: doc-comment tags, completed after "@" in comments
    "api author copyright deprecated example filesource ignore internal license link method package "
    "param property return see since throws todo uses var version",
    // 15: completion-only extras
    "",
};

// Apart from Default, the numbers start at 127 and end at 161, with 145 and 147 left without an
// entry. No entry here is named for HTML or JavaScript parts, although the keyword lists include
// words for both. Related numbers are often not adjacent: String is 137 and 139 with Backticks at
// 138 between them, and Heredoc String (140, 142) alternates with Nowdoc String (141, 143). The
// two heredoc kinds share a default colour but stay separate entries, since only heredoc text
// expands variables and escapes. Several entries are named after a keyword list, such as Magic
// Method for list 6.
constexpr StyleEntry PhpScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(127, 128), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(129), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(130), .stringId = 63232, .name = u"Doc Comment Tag", .defaultValue = u"fore:#408080"},
    {.styleNumbers = Styles(131), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(132), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(133, 134), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(135), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(136), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(137, 139), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(138), .stringId = 63345, .name = u"Backticks", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(140, 142), .stringId = 63435, .name = u"Heredoc String", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(141, 143), .stringId = 63436, .name = u"Nowdoc String", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(144, 146), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(148), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(149), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(150), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(151), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(152), .stringId = 63248, .name = u"Interface", .defaultValue = u"bold; fore:#1E90FF"},
    {.styleNumbers = Styles(153), .stringId = 63359, .name = u"Trait", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(154), .stringId = 63250, .name = u"Enumeration", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(155), .stringId = 63287, .name = u"Magic Method", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(156), .stringId = 63437, .name = u"Magic Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(157), .stringId = 63340, .name = u"Predefined Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(158),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(159), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(160), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(161), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
};

} // namespace

// The string range 135 to 143 starts at Escape Sequence, not at String, so that it also takes in
// Format Specifier (136), Backticks and both heredoc kinds; 144 is already Variable. Both numbers
// of the Operator entry are listed, 133 and 134, and definitionStyle is 158, Function Definition.
// Sixteen lists at one hex digit each fill the 64-bit keywordAttributes, leaving no digit for a
// seventeenth. Counted from the lowest, list 4 lines up with A, list 14 with C and list 15, the
// leftmost, with 4. foldLevelMask has its lowest bit clear, unlike the other schemes here.
extern const SchemeRecord SchemePhpScript{
    .lexerId = 69,
    .stringId = 63029,
    .attributes = 0x0040,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x06,
    .definitionStyle = 158,
    .escapeChar = '\\',
    .escapeStyle = 135,
    .formatStyle = 136,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {133, 134},
    .keywordAttributes = 0x4CAAAA44432A3322,
    .lastCommentStyle = 0,
    .firstStringStyle = 135,
    .lastStringStyle = 143,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"PHP Script",
    .defaultExtensions = u"php; phps; phpt; phtml; php_cs; eyecode",
    .keywordLists = PhpScriptKeywords,
    .styles = PhpScriptEntries,
};

} // namespace Korvelin::Schemes
