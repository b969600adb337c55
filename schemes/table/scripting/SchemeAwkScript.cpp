// The scheme "Awk Script": lexer "awk", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes Awk through three linked constants: word lists, named styles, and the record that
// takes in both and is the one name visible to other sources. Case matters in Awk, so BEGIN and
// the predefined variables are written in capitals as scripts use them. The @ is part of the word
// in directives such as @include. print, printf and getline are statements and sit bare in list 0,
// while sprintf( in list 2 carries the bracket of a call.
constexpr const char *AwkScriptKeywords[6] = {
    // 0: keywords and directives
    "@include @load @namespace BEGIN BEGINFILE END ENDFILE break case continue default delete do else "
    "exit for func function getline if in next nextfile print printf return switch while",
    // 1: predefined variables
    "ARGC ARGIND ARGV BINMODE CONVFMT ENVIRON ERRNO FIELDWIDTHS FILENAME FNR FPAT FS FUNCTAB IGNORECASE "
    "LINT NF NR OFMT OFS ORS PREC PROCINFO RLENGTH ROUNDMODE RS RSTART RT SUBSEP SYMTAB TEXTDOMAIN",
    // 2: built-in functions
    "and( asort( asorti( atan2( bindtextdomain( close( compl( cos( dcgettext( dcngettext( exp( fflush( "
    "gensub( gsub( index( int( isarray( length( log( lshift( match( mktime( or( patsplit( rand( rshift( "
    "sin( split( sprintf( sqrt( srand( strftime( strtonum( sub( substr( system( systime( tolower( "
    "toupper( typeof( xor(",
    // 3: empty
    "",
    // 4: empty
    "",
    // 5: completion-only extras
    "",
};

// Style numbers are independent of row position: Regex is 9, and the next row, Variable, is 11.
// Escape Sequence and Format Specifier have rows of their own, 7 and 8, and the record refers to
// them as escapeStyle and formatStyle. Function Definition differs from Function by bold alone, so
// a definition stands out from a call in the same colour.
constexpr StyleEntry AwkScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3, 4), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(5), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(6), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(7), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(8), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(9), .stringId = 63279, .name = u"Regex", .defaultValue = u"fore:#006633; back:#FFF1A8"},
    {.styleNumbers = Styles(11), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(12), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(13), .stringId = 63340, .name = u"Predefined Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(14), .stringId = 63285, .name = u"Built-in Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(15),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(16), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
};

} // namespace

// Strings run from 6 to 9 here, so the range takes in escapes, format specifiers and Regex as well
// as String. definitionStyle 15 must stay equal to the number in the Function Definition row.
// keywordAttributes 444222 pairs, from the right, a 2 with each of lists 0 to 2 and a 4 with each
// of slots 3 to 5; moving a list to another slot means moving its digit as well.
extern const SchemeRecord SchemeAwkScript{
    .lexerId = 222,
    .stringId = 63051,
    .attributes = 0x0048,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 15,
    .escapeChar = '\\',
    .escapeStyle = 7,
    .formatStyle = 8,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {3, 0},
    .keywordAttributes = 0x0000000000444222,
    .lastCommentStyle = 2,
    .firstStringStyle = 6,
    .lastStringStyle = 9,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Awk Script",
    .defaultExtensions = u"awk",
    .keywordLists = AwkScriptKeywords,
    .styles = AwkScriptEntries,
};

} // namespace Korvelin::Schemes
