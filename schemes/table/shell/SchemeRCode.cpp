// The scheme "R Code": lexer "r", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes R as constant data: the words the scheme knows, the style numbers that get a name and
// a default look, and a record that ties both to a lexer id. The two tables stay private to this
// source through the unnamed namespace, so other code reaches them through SchemeRCode. Words
// within a list are parted by spaces, and adjacent literals are joined exactly as written: without
// the space after "function" the list would hold the single word "functionif".
constexpr const char *RCodeKeywords[2] = {
    // 0: keywords and constants
    "FALSE Inf NA NA_character_ NA_complex_ NA_integer_ NA_real_ NULL NaN TRUE break else for function "
    "if in next repeat while",
    // 1: library functions
    "abs( apply( as.character( as.numeric( c( cat( cbind( colnames( data.frame( dim( exists( factor( "
    "function( grepl( gsub( head( if( ifelse( is.na( lapply( length( library( list( matrix( max( mean( "
    "min( names( nchar( ncol( nrow( paste( paste0( print( rbind( read.csv( rep( require( return( rnorm( "
    "round( sapply( seq( seq_along( seq_len( setdiff( stop( strsplit( sub( subset( sum( summary( switch( "
    "table( tail( tryCatch( unique( unlist( vapply( which( write.csv(",
};

// A row may cover several style numbers, as 8 and 9 share the String row and its colour. The
// record below repeats some of these numbers (5 and 6 as operators, 12 as escape style, 13 as
// format style), so renumbering a row means changing both places.
constexpr StyleEntry RCodeEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(5, 6), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(7), .stringId = 63345, .name = u"Backticks", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(8, 9), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(10, 11), .stringId = 63239, .name = u"Raw String", .defaultValue = u"fore:#008080"},
    {.styleNumbers = Styles(12), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(13), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(14), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(15), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(16), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
};

} // namespace

// The string range 8 to 13 takes in the String, Raw String, Escape Sequence and Format Specifier
// rows but leaves out Backticks at 7.
extern const SchemeRecord SchemeRCode{
    .lexerId = 86,
    .stringId = 63063,
    .attributes = 0x0248,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x01,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 12,
    .formatStyle = 13,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {5, 6},
    .keywordAttributes = 0x0000000000000042,
    .lastCommentStyle = 2,
    .firstStringStyle = 8,
    .lastStringStyle = 13,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"R Code",
    .defaultExtensions = u"r; rsource",
    .keywordLists = RCodeKeywords,
    .styles = RCodeEntries,
};

} // namespace Korvelin::Schemes
