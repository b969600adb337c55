// The scheme "Zig Source": lexer "zig", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Holds the data for Zig highlighting and completion, from word lists through style names to the
// record that binds them to lexer 139. Built-in functions are stored without the @ that Zig source
// puts before them, so @import is found as import. Words are in ASCII order, which puts This and
// TypeOf ahead of the lower-case names in list 2. The type list has fixed integer widths such as
// u8 and i128; Zig also allows others, such as u7, and those are not in it.
constexpr const char *ZigSourceKeywords[4] = {
    // 0: keywords
    "addrspace align allowzero and anyframe anytype asm break callconv catch comptime const continue "
    "defer else enum errdefer error export extern false fn for if inline linksection noalias noinline "
    "nosuspend null opaque or orelse packed pub resume return struct suspend switch test threadlocal "
    "true try undefined union unreachable usingnamespace var volatile while",
    // 1: types
    "anyerror anyopaque bool c_char c_int c_long c_longdouble c_longlong c_short c_uint c_ulong "
    "c_ulonglong c_ushort comptime_float comptime_int f128 f16 f32 f64 f80 i128 i16 i32 i64 i8 isize "
    "noreturn type u128 u16 u32 u64 u8 usize void",
    // 2: built-in functions
    "This TypeOf addWithOverflow alignCast alignOf as bitCast bitSizeOf boolToInt cImport cInclude "
    "compileError compileLog divExact embedFile enumFromInt errorName field fieldParentPtr floatCast "
    "floatFromInt hasDecl hasField import intCast intFromEnum intFromFloat intFromPtr max memcpy memset "
    "min panic ptrCast ptrFromInt setEvalBranchQuota sizeOf sqrt tagName truncate typeInfo typeName "
    "unionInit",
    // 3: completion-only extras
    "",
};

// Rows follow the lexer's numbers and leave 4 and 14 without a name. Styles 7, 8 and 9 share the
// String row, while raw strings, escapes and format specifiers have rows of their own and can be
// coloured apart. Function Definition uses the colour of Function and adds bold, so a change to
// one colour should be weighed against the other and against Built-in Function, which has it too.
constexpr StyleEntry ZigSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 3), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(5), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(6), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(7, 8, 9), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(10), .stringId = 63239, .name = u"Raw String", .defaultValue = u"fore:#008080"},
    {.styleNumbers = Styles(11), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(12), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(13), .stringId = 63258, .name = u"Placeholder", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(15), .stringId = 63285, .name = u"Built-in Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(16), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(17), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(18), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(19),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
};

} // namespace

// Several fields depend on the table above. Strings run from 7 to 12, which covers String, Raw
// String, Escape Sequence and Format Specifier but leaves out Placeholder at 13. definitionStyle
// 19, escapeStyle 11 and formatStyle 12 each point at the row of that purpose, so renumbering a
// row means changing the field too. In keywordAttributes, lists 0 and 1 have the digit 2, and
// lists 2 and 3 have 4.
extern const SchemeRecord SchemeZigSource{
    .lexerId = 139,
    .stringId = 63082,
    .attributes = 0x0008,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 19,
    .escapeChar = '\\',
    .escapeStyle = 11,
    .formatStyle = 12,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 7,
    .noPairAfterStyle = 0,
    .operatorStyles = {6, 0},
    .keywordAttributes = 0x0000000000004422,
    .lastCommentStyle = 4,
    .firstStringStyle = 7,
    .lastStringStyle = 12,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Zig Source",
    .defaultExtensions = u"zig",
    .keywordLists = ZigSourceKeywords,
    .styles = ZigSourceEntries,
};

} // namespace Korvelin::Schemes
