// The scheme "Nim Script": lexer "nim", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Each element is one space-separated word list joined from adjacent literals, so the space that
// ends a line is what keeps "distinct" and "div" from fusing into "distinctdiv". The numbers in
// the comments are the element positions, so a list put in the middle would renumber the ones
// after it. With the bound fixed at 3, a dropped initializer would still compile and leave the
// last pointer null.
constexpr const char *NimScriptKeywords[3] = {
    // 0: keywords
    "addr and as asm bind block break case cast concept const continue converter defer discard distinct "
    "div do elif else end enum except export finally for from func if import in include interface is "
    "isnot iterator let macro method mixin mod nil not notin object of or out proc ptr raise ref return "
    "shl shr static template try tuple type using var when while xor yield",
    // 1: types and constants
    "bool byte char cstring false float float32 float64 int int16 int32 int64 int8 openArray pointer seq "
    "set string true typed uint uint16 uint32 uint64 uint8 untyped void",
    // 2: completion-only extras
    "",
};

// An entry ties one display name and default look to one or more lexer style numbers: Styles(1, 3)
// gives both to Comment, while 2 and 4 go to Doc Comment. Numbers 5 and 20 have no entry here.
// stringId and name form a pair that other scheme tables repeat, for example 63238 with String in
// the OCaml and Rust tables, so change them together.
constexpr StyleEntry NimScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 4), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(6), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(7, 8), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(9, 10, 11), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(12, 13), .stringId = 63239, .name = u"Raw String", .defaultValue = u"fore:#008080"},
    {.styleNumbers = Styles(14, 15),
     .stringId = 63289,
     .name = u"Triple Quoted String",
     .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(16), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(17), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(18), .stringId = 63258, .name = u"Placeholder", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(19), .stringId = 63345, .name = u"Backticks", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(21), .stringId = 63368, .name = u"Pragma", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(22), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(23), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(24), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(25),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
};

} // namespace

// The style fields repeat numbers from NimScriptEntries, so renumbering there means updating both:
// 25 is Function Definition, 16 Escape Sequence and 17 Format Specifier. The string bounds 9 to 17
// start at String and stop before Placeholder, 18. noPairAfterStyle 6 is Number, and a Nim literal
// such as 5'u8 holds an apostrophe with no partner. extern gives the object external linkage,
// which a namespace-scope const lacks by default.
extern const SchemeRecord SchemeNimScript{
    .lexerId = 126,
    .stringId = 63081,
    .attributes = 0x0030,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x06,
    .definitionStyle = 25,
    .escapeChar = '\\',
    .escapeStyle = 16,
    .formatStyle = 17,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 9,
    .noPairAfterStyle = 6,
    .operatorStyles = {7, 8},
    .keywordAttributes = 0x0000000000000422,
    .lastCommentStyle = 5,
    .firstStringStyle = 9,
    .lastStringStyle = 17,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Nim Script",
    .defaultExtensions = u"nim; nimble; nims; nimrod",
    .keywordLists = NimScriptKeywords,
    .styles = NimScriptEntries,
};

} // namespace Korvelin::Schemes
