// The scheme "Julia Script": lexer "julia", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Sets out the Julia scheme as data with no code to run: eight word lists, a style table, and the
// record that publishes them together with the style numbers that play a special part. List 1
// repeats the words of list 0 that open a block closed by end, so a new block word belongs in
// both. false and true likewise stand in lists 0 and 3. Case and the bracket keep near twins
// apart: function and Function, isa and isa(. Macros in list 6 are stored without their @, while
// the ! in push!( is part of the name.
constexpr const char *JuliaScriptKeywords[8] = {
    // 0: reserved words
    "abstract baremodule begin break catch const continue do else elseif end export false finally for "
    "function global if import in isa let local macro module mutable primitive public quote return "
    "struct true try type using where while",
    // 1: block-opening words
    "baremodule begin do for function if let macro module quote struct try type while",
    // 2: type names
    "AbstractArray AbstractChar AbstractDict AbstractFloat AbstractMatrix AbstractRange AbstractSet "
    "AbstractString AbstractVector Any Array BigFloat BigInt Bool Char Complex DataType Dict Exception "
    "Float16 Float32 Float64 Function IO Int Int128 Int16 Int32 Int64 Int8 Integer Matrix Missing Module "
    "NamedTuple Nothing Number Pair Rational Real Ref Regex Set Some String Symbol Tuple Type UInt "
    "UInt128 UInt16 UInt32 UInt64 UInt8 Union UnitRange Vector",
    // 3: constants
    "ARGS ENV Inf Inf32 NaN NaN32 false missing nothing pi stderr stdin stdout true",
    // 4: basic functions
    "abs( any( append!( ccall( collect( convert( copy( deepcopy( eltype( error( filter( findall( "
    "findfirst( first( get( haskey( isa( isempty( isnothing( join( keys( last( length( map( max( min( "
    "ones( print( println( push!( reduce( repr( reverse( round( show( size( sort( split( string( sum( "
    "throw( typeof( values( zeros(",
    // 5: modules
    "Base Core Dates Distributed LinearAlgebra Pkg Printf Random Statistics Test",
    // 6: macros, completed after "@"
    "assert async benchmark code_warntype debug doc elapsed enum error inbounds info inline kwdef "
    "macroexpand noinline show simd spawn sprintf static test testset threads time warn",
    // 7: completion-only extras
    "",
};

// Several rows pair two numbers so that variants of one kind share a name and a default value,
// such as Raw String for 15 and 16 or Bytes for 17 and 18. The pairs are not all neighbours:
// String is 10 and 13, with Backticks at 11 and 12 in between. Numbers 10 to 22 form an unbroken
// run of string-like styles, with the escape and format styles 19 and 20 among them, and the
// record gives only the two ends. A different kind of style numbered inside that run would fall
// into the string range.
constexpr StyleEntry JuliaScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(4), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(6), .stringId = 63253, .name = u"Macro", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(7), .stringId = 63360, .name = u"Symbol", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(8, 9), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(10, 13), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(11, 12), .stringId = 63345, .name = u"Backticks", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(14), .stringId = 63289, .name = u"Triple Quoted String", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(15, 16), .stringId = 63239, .name = u"Raw String", .defaultValue = u"fore:#008080"},
    {.styleNumbers = Styles(17, 18), .stringId = 63292, .name = u"Bytes", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(19), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(20), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(21, 22),
     .stringId = 63279,
     .name = u"Regex",
     .defaultValue = u"fore:#006633; back:#FFF1A8"},
    {.styleNumbers = Styles(23, 24), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(25), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(26, 27), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(28), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(29), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(30), .stringId = 63296, .name = u"Basic Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(31),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
};

} // namespace

// blockKeywordStyle 26 is in the Keyword row, charLiteralStyle 10 is the first String number, and
// noPairAfterStyle 23 is the first Operator number, so renumbering those rows touches this record
// too. lastCommentStyle 3 includes Task Marker beside the two comment styles. Read from the right,
// the digits of keywordAttributes 4C4222A2 belong to lists 0 to 7: the A falls on the
// block-opening words in list 1 and the C on the macros in list 6, where lists 0, 2, 3 and 4 have
// a 2.
extern const SchemeRecord SchemeJuliaScript{
    .lexerId = 133,
    .stringId = 63066,
    .attributes = 0x0040,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 31,
    .escapeChar = '\\',
    .escapeStyle = 19,
    .formatStyle = 20,
    .blockKeywordStyle = 26,
    .charLiteralStyle = 10,
    .noPairAfterStyle = 23,
    .operatorStyles = {23, 24},
    .keywordAttributes = 0x000000004C4222A2,
    .lastCommentStyle = 3,
    .firstStringStyle = 10,
    .lastStringStyle = 22,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Julia Script",
    .defaultExtensions = u"jl",
    .keywordLists = JuliaScriptKeywords,
    .styles = JuliaScriptEntries,
};

} // namespace Korvelin::Schemes
