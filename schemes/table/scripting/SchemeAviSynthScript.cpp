// The scheme "AviSynth Script": lexer "avs", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Holds the AviSynth scheme as constant data: six word lists, then a table naming the lexer's
// styles, then the exported record that binds both by list position and style number. Callable
// names in lists 1 to 3 end in an opening bracket, which keeps the type int in list 0 distinct
// from the function int( in list 1. Words are in lower case, and AviSynth itself ignores case. The
// size 6 is explicit, so a dropped comma between two lists would merge them and leave the last
// pointer null.
constexpr const char *AviSynthScriptKeywords[6] = {
    // 0: keywords
    "bool catch clip else float for function global if int next return string try val var while",
    // 1: built-in functions
    "abs( apply( ceil( chr( eval( exist( exp( floor( frac( geval( gscript( import( int( isbool( isclip( "
    "isfloat( isint( isstring( lcase( leftstr( load_stdcall_plugin( loadcplugin( loadplugin( log( max( "
    "midstr( min( pi( rand( rightstr( round( select( sin( sqrt( string( strlen( ucase( value( "
    "versionstring(",
    // 2: internal filters
    "addborders( amplify( assumefps( audiodub( avisource( bicubicresize( bilinearresize( blur( "
    "changefps( colorbars( converttorgb32( converttoyv12( crop( directshowsource( dissolve( fadein( "
    "fadeout( fliphorizontal( flipvertical( frameevaluate( imagesource( info( invert( lanczosresize( "
    "levels( loop( overlay( scriptclip( sharpen( spline36resize( stackhorizontal( stackvertical( "
    "subtitle( trim( tweak( version(",
    // 3: external filters
    "autocrop( ffms2( ffvideosource( lsmashvideosource( mdegrain2( msuper( nnedi3( nnedi3_rpow2( qtgmc( "
    "whileeval(",
    // 4: properties
    "_absolutetime _colorrange _durationden _durationnum _fieldbased _matrix audiochannels audiorate "
    "framecount framerate height isplanar isrgb isyuv isyuva width",
    // 5: completion-only extras
    "",
};

// Task Marker has style 4, directly after the comment styles 1 to 3, and the record's
// lastCommentStyle of 4 takes it in. The String row holds 8 and 10 because 9 between them belongs
// to Triple Quoted String. Internal filters, external filters, built-in functions and other
// functions share one default colour but are four rows, so each can hold its own value.
constexpr StyleEntry AviSynthScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(4), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(5), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(6), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(8, 10), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(9), .stringId = 63289, .name = u"Triple Quoted String", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(11), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(12), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(13), .stringId = 63341, .name = u"Internal Filter", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(14), .stringId = 63342, .name = u"External Filter", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(15), .stringId = 63285, .name = u"Built-in Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(16), .stringId = 63268, .name = u"Property", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(17), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
};

} // namespace

// The string range 8 to 11 covers String, Triple Quoted String and Escape Sequence, and
// escapeStyle names 11, its upper end. keywordAttributes 433332 gives six hex digits for six
// lists, read from the right: 2 for the keywords, 3 for lists 1 to 4, and 4 for the
// completion-only slot.
extern const SchemeRecord SchemeAviSynthScript{
    .lexerId = 104,
    .stringId = 63087,
    .attributes = 0x0000,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x01,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 11,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {6, 0},
    .keywordAttributes = 0x0000000000433332,
    .lastCommentStyle = 4,
    .firstStringStyle = 8,
    .lastStringStyle = 11,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"AviSynth Script",
    .defaultExtensions = u"avs; avsi",
    .keywordLists = AviSynthScriptKeywords,
    .styles = AviSynthScriptEntries,
};

} // namespace Korvelin::Schemes
