// The scheme "AutoIt3 Script": lexer "au3", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Supplies the fixed data for AutoIt3 highlighting: ten space-separated word lists, a table of
// named styles, and one record that joins them with the editor settings. Nothing runs here; the
// arrays are private to this source and are reached through the record, which must come after
// them. Links are by number, so list positions and style numbers have to stay in step with the
// record. Inside a list, neighbouring literals are joined by the compiler: without the trailing
// blank after endselect, the next line would give the single word endselectendswitch.
constexpr const char *AutoIt3ScriptKeywords[10] = {
    // 0: keywords
    "and byref case const continuecase continueloop default dim do else elseif endfunc endif endselect "
    "endswitch endwith enum exit exitloop false for func global if in local next not null or redim "
    "return select static step switch then to true until volatile wend while with",
    // 1: built-in functions
    "abs( acos( adlibregister( adlibunregister( asc( asin( assign( atan( binarylen( binarytostring( "
    "bitand( bitor( bitxor( call( ceiling( chr( clipget( clipput( consoleread( consolewrite( "
    "consolewriteerror( controlclick( controlgettext( controlsend( controlsettext( cos( dec( dircopy( "
    "dircreate( dirgetsize( dirmove( dirremove( dllcall( dllclose( dllopen( dllstructcreate( "
    "dllstructgetdata( dllstructsetdata( eval( execute( exp( fileclose( filecopy( filedelete( "
    "fileexists( filegetsize( fileopen( fileread( filereadline( filewrite( filewriteline( floor( "
    "guicreate( guictrlcreatebutton( guictrlcreatelabel( guictrlread( guictrlsetdata( guidelete( "
    "guigetmsg( guisetstate( hex( hotkeyset( inetget( iniread( iniwrite( inputbox( int( isarray( "
    "isnumber( isstring( log( mouseclick( mousemove( msgbox( number( processclose( processexists( "
    "random( regread( regwrite( round( run( runwait( send( sin( sleep( soundplay( sqrt( string( "
    "stringinstr( stringleft( stringlen( stringlower( stringmid( stringreplace( stringright( "
    "stringsplit( stringstripws( stringupper( tan( timerdiff( timerinit( tooltip( traytip( ubound( "
    "winactivate( winclose( winexists( wingettitle( winwait( winwaitactive(",
    // 2: macros
    "appdatadir autoitexe autoitpid autoitversion computername cr crlf desktopdir documentscommondir "
    "error exitcode extended hotkeypressed hour ipaddress1 lf mday min mon msec mydocumentsdir numparams "
    "osarch osversion programfilesdir scriptdir scriptfullpath scriptlinenumber scriptname sec sw_hide "
    "sw_show systemdir tab tempdir username wday windowsdir workingdir yday year",
    // 3: send keys
    "alt altdown altup appskey backspace break browser_back bs capslock ctrldown ctrlup del delete down "
    "end enter esc escape f1 f10 f11 f12 f2 f3 f4 f5 f6 f7 f8 f9 home ins insert lalt lctrl left lshift "
    "lwin numlock numpad0 numpad1 numpad2 numpad3 numpad4 numpad5 numpad6 numpad7 numpad8 numpad9 pause "
    "pgdn pgup printscreen ralt rctrl right rshift rwin scrolllock shiftdown shiftup sleep space tab up "
    "volume_down volume_mute volume_up",
    // 4: directives
    "ce comments-end comments-start cs include include-once notrayicon onautoitstartregister pragma "
    "requireadmin",
    // 5: further directives
    "autoit3wrapper_change2cui autoit3wrapper_icon autoit3wrapper_outfile autoit3wrapper_res_description "
    "autoit3wrapper_res_fileversion autoit3wrapper_usex64 endregion region tidy_parameters",
    // 6: library functions
    "^_gdiplus_ ^_guictrl ^_winapi_ _arrayadd( _arraydelete( _arraydisplay( _arraysearch( _arraysort( "
    "_dateadd( _datediff( _filelisttoarray( _filereadtoarray( _ispressed( _now( _stringbetween( "
    "_stringexplode(",
    // 7: empty
    "",
    // 8: empty
    "",
    // 9: completion-only extras
    "",
};

// Styles(4, 15) puts two numbers under Function, so both fall under the one default colour, and 15
// sits apart from the run 0 to 12 that the rest of the table fills. Send Key and Directive start
// with the same orange yet remain separate rows, each with its own name and stringId. The record
// below repeats some of these numbers, 8 for Operator and 2 for the end of Comment, so renumbering
// a row means changing both places. The array length comes from the initialiser, so a new row
// needs no count.
constexpr StyleEntry AutoIt3ScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(4, 15), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(5), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(6), .stringId = 63253, .name = u"Macro", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(7), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(8), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(9), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(10), .stringId = 63337, .name = u"Send Key", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(11, 12), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
};

} // namespace

// A const object at namespace scope has internal linkage unless declared extern, so without that
// word other sources could not link to the record. Designated initialisers have to follow the
// order in which SchemeRecord declares its members, so these lines cannot be rearranged freely.
// keywordAttributes lines up with the keyword lists, one hex digit each from the right: 4443BB3333
// has ten digits for ten lists, and the two B digits fall on lists 4 and 5, the directives.
// firstStringStyle and lastStringStyle are both 7, as String has a single style number.
extern const SchemeRecord SchemeAutoIt3Script{
    .lexerId = 60,
    .stringId = 63039,
    .attributes = 0x0000,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 0,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {8, 0},
    .keywordAttributes = 0x0000004443BB3333,
    .lastCommentStyle = 2,
    .firstStringStyle = 7,
    .lastStringStyle = 7,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"AutoIt3 Script",
    .defaultExtensions = u"au3",
    .keywordLists = AutoIt3ScriptKeywords,
    .styles = AutoIt3ScriptEntries,
};

} // namespace Korvelin::Schemes
