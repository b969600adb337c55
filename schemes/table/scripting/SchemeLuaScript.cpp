// The scheme "Lua Script": lexer "lua", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Gives Lua scripts their word lists, style names and settings, with the record at the end as the
// access point to the two private tables. List 1 mixes three kinds: globals such as _G, library
// names such as math, and functions marked by a bracket, such as print(. List 3 holds the part
// after the dot, so table.insert appears as insert, with neither library nor bracket. Four slots
// are declared and four filled; an extra list needs the size raised, or the code will not compile.
constexpr const char *LuaScriptKeywords[4] = {
    // 0: keywords
    "and break do else elseif end false for function global goto if in local nil not or repeat return "
    "then true until while",
    // 1: basic functions
    "_ENV _G _VERSION assert( collectgarbage( coroutine debug dofile( error( getmetatable( io ipairs( "
    "load( loadfile( math next( os package pairs( pcall( print( rawequal( rawget( rawlen( rawset( "
    "require( select( setmetatable( string table tonumber( tostring( type( utf8 warn( xpcall(",
    // 2: metamethods
    "__add __band __bnot __bor __bxor __call __close __concat __div __eq __gc __idiv __index __le __len "
    "__lt __metatable __mod __mode __mul __name __newindex __pairs __pow __shl __shr __sub __tostring "
    "__unm",
    // 3: library functions
    "abs byte ceil char clock close concat create date exit find floor format getenv gmatch gsub huge "
    "insert len lines lower match max min open pack random read remove rep resume reverse running sort "
    "sqrt status sub time unpack upper wrap write yield",
};

// String has 5, 6 and 9, with the escape style 7 and the format style 8 lying between them. Basic
// Function, Metamethod and Function begin with one colour, but separate rows let them be changed
// independently.
constexpr StyleEntry LuaScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(4), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(5, 6, 9), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(7), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(8), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(11), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(12), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(13), .stringId = 63296, .name = u"Basic Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(14), .stringId = 63387, .name = u"Metamethod", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(15),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(16), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(17), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
};

} // namespace

// lastStringStyle has to be 9, not 6, since the last String number follows the escape and format
// styles; 5 to 9 therefore covers 7 and 8 too. definitionStyle 15 and blockKeywordStyle 12 point
// at the Function Definition and Keyword rows. In keywordAttributes 4222 the rightmost digit goes
// with list 0, and the lone 4 with the bare library names of list 3. defaultExtensions is one
// string with semicolons between the five extensions, written without dots.
extern const SchemeRecord SchemeLuaScript{
    .lexerId = 15,
    .stringId = 63034,
    .attributes = 0x0040,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 15,
    .escapeChar = '\\',
    .escapeStyle = 7,
    .formatStyle = 8,
    .blockKeywordStyle = 12,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {4, 0},
    .keywordAttributes = 0x0000000000004222,
    .lastCommentStyle = 2,
    .firstStringStyle = 5,
    .lastStringStyle = 9,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Lua Script",
    .defaultExtensions = u"lua; wlua; nse; luadoc; luax",
    .keywordLists = LuaScriptKeywords,
    .styles = LuaScriptEntries,
};

} // namespace Korvelin::Schemes
