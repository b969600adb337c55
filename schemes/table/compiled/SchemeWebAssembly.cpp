// The scheme "WebAssembly": lexer "wasm", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes WebAssembly text to the editor through keyword lists, named styles and a record that
// joins them to lexer 213. An instruction such as i32.add is not stored whole: i32 comes from list
// 1 and add from list 2. Names whose first part is not a type, such as local.get and memory.grow,
// stand complete in list 2, because list 1 has no local or memory to supply the prefix.
constexpr const char *WebAssemblyKeywords[4] = {
    // 0: keywords
    "block data elem else end export func global if import item local loop memory module mut offset "
    "param result start table then type",
    // 1: value and vector types (also the prefix of an instruction's name)
    "anyref externref f32 f32x4 f64 f64x2 funcref i16 i16x8 i31ref i32 i32x4 i64 i64x2 i8 i8x16 v128",
    // 2: instructions
    "abs add and br br_if br_table call call_indirect clz const ctz div_s div_u drop eq eqz extend_s "
    "ge_s ge_u global.get global.set gt_s gt_u le_s le_u load local.get local.set local.tee lt_s lt_u "
    "memory.grow memory.size mul ne nop or popcnt rem_s rem_u return return_call rotl rotr select shl "
    "shr_s shr_u store sub trunc unreachable wrap xor",
    // 3: completion-only extras
    "",
};

// Numbers on the left are the lexer's, so they must match what it assigns, while the row order is
// free of gaps even where the numbers are not: 5 has no row. Both comment styles, 1 and 2, share
// one row and therefore one colour.
constexpr StyleEntry WebAssemblyEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(4), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(6), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(7), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(8), .stringId = 63243, .name = u"Instruction", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(9), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(10), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(11), .stringId = 63277, .name = u"Annotation", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(12), .stringId = 63360, .name = u"Symbol", .defaultValue = u"fore:#808000"},
};

} // namespace

// The string range 6 to 7 takes in Escape Sequence as well as String, so an escape inside a string
// still counts as part of it; escapeStyle names the same 7. The one operator style is 4, and the
// second slot holds 0, which is also the number of Default. In keywordAttributes the digit 4 at
// place 3 belongs to the completion-only list, and the three below it are 2.
extern const SchemeRecord SchemeWebAssembly{
    .lexerId = 213,
    .stringId = 63070,
    .attributes = 0x0000,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 7,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {4, 0},
    .keywordAttributes = 0x0000000000004222,
    .lastCommentStyle = 2,
    .firstStringStyle = 6,
    .lastStringStyle = 7,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"WebAssembly",
    .defaultExtensions = u"wat; wast",
    .keywordLists = WebAssemblyKeywords,
    .styles = WebAssemblyEntries,
};

} // namespace Korvelin::Schemes
