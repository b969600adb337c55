// The scheme "Visual Basic": lexer "vb", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes Visual Basic with eleven word lists, a table of named styles and the record that joins
// them. One scheme covers both the .NET language and older code: list 0 has "async" and "await",
// list 2 the VB 6 words, and the extensions run from "vb" to "frm" and "ctl". The same word may
// stand in several lists, as "const", "if" and "end" do in 0 and 3, and "date" does in 1 and 9.
// Function names carry their opening bracket, except a few such as "now" and "timer", so "if" and
// "if(" are two entries of list 0.
constexpr const char *VisualBasicKeywords[11] = {
    // 0: keywords
    "addhandler addressof alias and andalso as async await byref byval call case catch cbool cbyte cchar "
    "cdate cdbl cdec cint class clng cobj const continue csbyte cshort csng cstr ctype cuint culng "
    "cushort declare default delegate dim directcast do each else elseif end enum erase error event exit "
    "false finally for friend function get gettype getxmlnamespace global goto handles if if( implements "
    "imports in inherits interface is isnot iterator let lib like loop me mod module mustinherit "
    "mustoverride mybase myclass nameof namespace narrowing new next not nothing notinheritable "
    "notoverridable of on operator option optional or orelse overloads overridable overrides paramarray "
    "partial private property protected public raiseevent readonly redim rem removehandler resume return "
    "select set shadows shared static step stop structure sub synclock then throw to true try trycast "
    "typeof using when while widening with withevents writeonly xor yield",
    // 1: type names
    "boolean byte char currency date decimal double integer long object sbyte short single string "
    "uinteger ulong ushort variant",
    // 2: VB 6 words
    "attribute begin beginproperty close defbool defint defstr endif endproperty gosub input line lock "
    "open print put seek type unlock wend write",
    // 3: preprocessor words
    "const disable else elseif enable end externalchecksum externalsource if region warning",
    // 4: attributes
    "comvisible( conditional( debuggerstepthrough( dllimport( flags( marshalas( obsolete( serializable( "
    "stathread( structlayout(",
    // 5: classes
    "collection console conversion dateandtime debug environment err information interaction math my "
    "strings vbmath",
    // 6: interfaces
    "",
    // 7: enumerations
    "appwinstyle calltype comparemethod dateformat duedate fileattribute firstdayofweek msgboxresult "
    "msgboxstyle openaccess openmode tristate varianttype vbstrconv",
    // 8: constants
    "vbabort vbabortretryignore vbapplicationmodal vbarchive vbback vbbinarycompare vbcancel vbcr "
    "vbcritical vbcrlf vbdefaultbutton1 vbdirectory vbexclamation vbfalse vbformfeed vbhidden vbignore "
    "vbinformation vblf vbnewline vbno vbnormal vbnullchar vbnullstring vbok vbokcancel vbokonly "
    "vbquestion vbreadonly vbretry vbretrycancel vbsystem vbtab vbtextcompare vbtrue "
    "vbusesystemdayofweek vbverticaltab vbyes vbyesno vbyesnocancel",
    // 9: functions
    "abs( array( asc( ascw( atn( callbyname( chr( chrw( command( cos( createobject( curdir( date "
    "dateadd( datediff( datepart( dateserial( datevalue( day( dir( doevents( environ( eof( exp( filelen( "
    "filter( fix( format( formatnumber( freefile( getobject( hex( hour( iif( inputbox( instr( instrrev( "
    "int( isarray( isdate( isempty( isnothing( isnumeric( join( lbound( lcase( left( len( log( ltrim( "
    "mid( minute( month( msgbox( now oct( replace( rgb( right( rnd( round( rtrim( second( sgn( shell( "
    "sin( space( split( sqr( str( strcomp( strconv( strreverse( tan( time timer timeserial( trim( "
    "typename( ubound( ucase( val( vartype( weekday( year(",
    // 10: completion-only extras
    "",
};

// A style number cannot be worked out from a list index by a fixed offset. Attributes are list 4
// but style 20, while classes are list 5 and style 17; interfaces, enumerations and constants are
// lists 6, 7 and 8 but styles 18, 19 and 21. Type names have their own row, 15, which is why the
// Keyword row takes 14 and 16 and skips the number between them. The numbers agree with those in
// SchemeVbScript, which uses the same lexer id, so a number changed here alone would set the two
// schemes apart. Numbers 8, 10, 11, 13 and 24 have no row.
constexpr StyleEntry VisualBasicEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 3, 4), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(5), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(6, 7), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(9), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(12), .stringId = 63438, .name = u"DateTime", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(14, 16), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(15), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(17), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(18), .stringId = 63248, .name = u"Interface", .defaultValue = u"bold; fore:#1E90FF"},
    {.styleNumbers = Styles(19), .stringId = 63250, .name = u"Enumeration", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(20), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(21), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(22), .stringId = 63296, .name = u"Basic Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(23),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(25, 26), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(27), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
};

} // namespace

// The members must be named in the order in which SchemeRecord declares them, since designated
// initializers in C++ may not be reordered; a member left out takes its default. Several values
// point back to rows of the table above: 23 is Function Definition, 9 is Format Specifier, and 1
// is Comment, used both as the last comment style and as noPairAfterStyle. The string range 6 to
// 10 spans the String row's 6 and 7 and the Format Specifier row's 9. escapeChar is 0 here, not
// the backslash that SchemeRCode and SchemeShellScript use.
extern const SchemeRecord SchemeVisualBasic{
    .lexerId = 8,
    .stringId = 63021,
    .attributes = 0x0108,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x07,
    .definitionStyle = 23,
    .escapeChar = 0,
    .escapeStyle = 8,
    .formatStyle = 9,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 1,
    .operatorStyles = {3, 4},
    .keywordAttributes = 0x000004333133B333,
    .lastCommentStyle = 1,
    .firstStringStyle = 6,
    .lastStringStyle = 10,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Visual Basic",
    .defaultExtensions = u"vb; bas; frm; cls; ctl; pag; dsr; dob",
    .keywordLists = VisualBasicKeywords,
    .styles = VisualBasicEntries,
};

} // namespace Korvelin::Schemes
