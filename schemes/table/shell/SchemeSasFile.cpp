// The scheme "SAS File": lexer "sas", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes SAS through three word lists, a table of named styles and the record that joins them
// under one lexer id. Ordinary statements, macro words and functions are kept in separate lists,
// and a word may stand in more than one: "scan(" and "substr(" are both macro words and functions.
// The array size is fixed at 3, so losing the comma between two lists still compiles; the two
// lists then merge and the last slot becomes a null pointer.
constexpr const char *SasFileKeywords[3] = {
    // 0: statements and keywords
    "abort and array attrib by call cards cards4 class data datalines delete describe do drop else end "
    "eq file filename footnote format freq ge goto gt if in infile informat input keep label le leave "
    "length libname link lt merge model modify ne not options or otherwise output proc put quit rename "
    "retain return run select set stop sum table tables then title to until update var weight where "
    "while",
    // 1: macro words
    "abort bquote( display do else end eval( global goto if include input let local macro mend nrbquote( "
    "nrstr( put qsubstr( quote( return scan( str( substr( superq( symdel symexist( sysevalf( sysfunc( "
    "then to unquote( until upcase( while",
    // 2: functions
    "abs( addrlong( airy( cat( cats( catx( ceil( compress( day( exp( find( floor( index( input( int( "
    "intck( intnx( lag( left( length( log( lowcase( max( mdy( mean( min( missing( month( put( round( "
    "scan( strip( substr( sum( today( trim( upcase( year(",
};

// Macro Keyword (10) and Macro Function (11) have rows of their own although their default colours
// equal those of Keyword (9) and Macro (8), so each can be given a different look without touching
// the other. Number 7 has no row.
constexpr StyleEntry SasFileEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(4), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(5, 6), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(8), .stringId = 63253, .name = u"Macro", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(9), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(10), .stringId = 63450, .name = u"Macro Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(11), .stringId = 63451, .name = u"Macro Function", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(12), .stringId = 63296, .name = u"Basic Function", .defaultValue = u"fore:#A46000"},
};

} // namespace

// The style numbers here follow the rows above: comments end at 2, strings run from 5 to 6, and 4
// is the one operator style, which leaves the second operator slot at 0.
extern const SchemeRecord SchemeSasFile{
    .lexerId = 125,
    .stringId = 63065,
    .attributes = 0x0034,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x02,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 0,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {4, 0},
    .keywordAttributes = 0x00000000000002A2,
    .lastCommentStyle = 2,
    .firstStringStyle = 5,
    .lastStringStyle = 6,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"SAS File",
    .defaultExtensions = u"sas; sps",
    .keywordLists = SasFileKeywords,
    .styles = SasFileEntries,
};

} // namespace Korvelin::Schemes
