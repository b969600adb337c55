// The scheme "Fortran Source": lexer "fortran", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes Fortran source as constant data: six word lists, a style table and one exported record
// that carries both along with the tab settings and file extensions. The same word can mean
// different things by list. The type keyword real stands in list 2, while real( with its bracket
// is a basic function in list 4, and do is both a keyword in list 0 and a block keyword in list 1.
// The bracket is part of each word in list 4, so a new function there needs it too. A lost comma
// between two lists would merge them and shift the later ones down by one.
constexpr const char *FortranSourceKeywords[6] = {
    // 0: keywords
    "abstract allocatable allocate assign associate asynchronous backspace bind block call case class "
    "close codimension common concurrent contains contiguous continue critical cycle data deallocate "
    "default deferred dimension do elemental else elseif elsewhere end endassociate endblock endcritical "
    "enddo endenum endfile endforall endfunction endif endinterface endmodule endprogram endselect "
    "endsubmodule endsubroutine endteam endtype endwhere entry enum "
    "enumerator equivalence exit extends external final flush forall format function generic go goto if "
    "implicit import impure in include inout inquire intent interface intrinsic kind len module namelist "
    "non_overridable none nopass nullify only open operator optional out parameter pass pause pointer "
    "print private procedure program protected public pure read recursive result return rewind save "
    "select sequence stop submodule subroutine sync target then to type use value volatile wait where "
    "while write",
    // 1: block keywords
    "associate block critical do enum forall function if interface module program select submodule "
    "subroutine team type where",
    // 2: type keywords
    "character class complex double doublecomplex integer logical precision real type",
    // 3: attributes
    "access action advance allocatable asynchronous bind blank delim dimension encoding err exist "
    "external file fmt form intent intrinsic iomsg iostat kind len nml optional parameter pointer "
    "position protected recl save sequence status target unit value volatile",
    // 4: basic functions
    "abs( achar( acos( adjustl( adjustr( aimag( aint( all( allocated( anint( any( asin( associated( "
    "atan( atan2( bit_size( btest( ceiling( char( cmplx( conjg( cos( cosh( count( cshift( date_and_time( "
    "dble( digits( dim( dot_product( dprod( eoshift( epsilon( exp( exponent( floor( fraction( huge( "
    "iachar( iand( ibclr( ibits( ibset( ichar( ieor( index( int( ior( ishft( kind( lbound( len( "
    "len_trim( lge( lgt( lle( llt( log( log10( logical( matmul( max( maxloc( maxval( merge( min( minloc( "
    "minval( mod( modulo( nint( not( pack( present( product( random_number( real( repeat( reshape( scan( "
    "selected_int_kind( selected_real_kind( shape( sign( sin( sinh( size( spread( sqrt( sum( "
    "system_clock( tan( tanh( tiny( transfer( transpose( trim( ubound( unpack( verify(",
    // 5: completion-only extras
    "",
};

// Functions take three entries. Basic Function, 14, and Function, 16, start with the same colour,
// and Function Definition, 15, adds bold to it. Keeping them apart gives each its own name and
// number, and 15 is named again by the record below. Keyword covers both 10 and 11, so the two
// share one setting. Numbers 8 and 9 have no entry.
constexpr StyleEntry FortranSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(3, 4), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(5), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(6, 7), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(10, 11), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(12), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(13), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(14), .stringId = 63296, .name = u"Basic Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(15),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(16), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(17), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
};

} // namespace

// The definitionStyle of 15 must stay equal to the number of Function Definition in the table, as
// nothing checks the link. The string bounds 3 to 5 cover the two String numbers and Escape
// Sequence, which is also the escapeStyle. Operators fill both slots, 6 and 7, matching the two
// numbers of the Operator entry. File extensions are written without a dot and separated by
// semicolons, so a new one follows the same form.
extern const SchemeRecord SchemeFortranSource{
    .lexerId = 36,
    .stringId = 63041,
    .attributes = 0x0308,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 15,
    .escapeChar = '\\',
    .escapeStyle = 5,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {6, 7},
    .keywordAttributes = 0x0000000000422222,
    .lastCommentStyle = 1,
    .firstStringStyle = 3,
    .lastStringStyle = 5,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Fortran Source",
    .defaultExtensions = u"f; for; ftn; fpp; f90; f95; f03; f08; f18; f77; f2k; hf; cuf",
    .keywordLists = FortranSourceKeywords,
    .styles = FortranSourceEntries,
};

} // namespace Korvelin::Schemes
