// Keyword lists of the "batch", "powershell" and "vb" lexers as their schemes
// fill them (list index, words; lower-cased, as the schemes pass them), so that
// the look-ups cost what they cost in the editor.
#pragma once

#include "LexKeywordsPython.h"

namespace Korvelin::Bench {

// Keywords, internal commands and external commands.
inline constexpr LexKeywordList BatchKeywordLists[] = {
    {0, "assoc break call chcp chdir cls color defined do echo echo. else endlocal errorlevel exist exit for goto if "
        "in not nul off on pause popd prompt pushd rem set setlocal shift title ver verify"},
    {1, "cd copy date del dir erase md mkdir mklink move path rd ren rename rmdir start time type vol"},
    {2, "at attrib bcdedit cacls certutil chkdsk choice cmd comp compact convert diskpart doskey driverquery expand fc "
        "find findstr forfiles format fsutil ftype gpupdate icacls ipconfig label more net netsh netstat nslookup ping "
        "powershell reg regsvr32 robocopy runas sc schtasks setx shutdown sort subst systeminfo taskkill tasklist "
        "timeout tree where whoami wmic xcopy"},
};

// Keywords, types, cmdlets, aliases and predefined variables.
inline constexpr LexKeywordList PowershellKeywordLists[] = {
    {0, "begin break catch class continue data default define do dynamicparam else elseif end enum exit filter finally "
        "for foreach from function hidden if in inlinescript parallel param process return sequence static switch "
        "throw trap try until using var while workflow"},
    {1, "array bool byte char datetime decimal double float guid hashtable int int16 int32 int64 long object psobject "
        "pscustomobject regex sbyte scriptblock short single string switch timespan type uint16 uint32 uint64 uri "
        "version void xml"},
    {2, "add-content add-member clear-host convertfrom-json convertto-json copy-item export-csv foreach-object "
        "format-list format-table get-childitem get-command get-content get-date get-help get-item get-itemproperty "
        "get-location get-member get-process get-service import-csv import-module invoke-command invoke-expression "
        "invoke-restmethod invoke-webrequest join-path measure-object move-item new-item new-object out-file out-null "
        "out-string remove-item rename-item resolve-path select-object select-string set-content set-item "
        "set-itemproperty set-location set-strictmode set-variable sort-object split-path start-process start-sleep "
        "test-path where-object write-debug write-error write-host write-output write-progress write-verbose "
        "write-warning"},
    {3, "% ? cat cd chdir clear cls copy cp del diff dir echo erase foreach gc gci gcm gi gm gp gps group gsv gwmi h "
        "history iex ise iwr kill ls man md measure mi mkdir mount move mv popd ps pushd pwd r rd ren ri rm rmdir sc "
        "select set sleep sort sp spps start tee type where write"},
    {4, "args consolefilename error event eventargs eventsubscriber executioncontext false foreach home host input "
        "lastexitcode matches myinvocation nestedpromptlevel null ofs pid profile psboundparameters pscmdlet "
        "pscommandpath psculture psdebugcontext pshome psitem psscriptroot pssenderinfo psuiculture psversiontable pwd "
        "sender shellid stacktrace switch this true"},
};

// VBScript (dialect 2): keywords and types, objects, constants and functions.
inline constexpr LexKeywordList VbScriptKeywordLists[] = {
    {0, "and byref byval call case class const dim do each else elseif empty end eqv erase error exit explicit false "
        "for function get if imp in is let loop mod new next not nothing null on option or preserve private property "
        "public randomize redim rem resume select set step sub then to true until wend while with xor boolean byte "
        "currency date double integer long object single string variant"},
    {5, "debug err regexp wscript"},
    {8, "vbcr vbcrlf vblf vbnewline vbnullstring vbtab vbtrue vbfalse vbbinarycompare vbtextcompare vbok vbcancel "
        "vbyes vbno vbobjecterror"},
    {9, "abs( array( asc( cbool( cbyte( ccur( cdate( cdbl( chr( cint( clng( createobject( csng( cstr( date( dateadd( "
        "datediff( datepart( dateserial( day( escape( eval( exp( filter( fix( formatnumber( getobject( getref( hex( "
        "hour( inputbox( instr( instrrev( int( isarray( isdate( isempty( isnull( isnumeric( isobject( join( lbound( "
        "lcase( left( len( log( ltrim( mid( minute( month( msgbox( now oct( replace( rgb( right( rnd( round( rtrim( "
        "sgn( sin( space( split( sqr( strcomp( string( strreverse( time( timer trim( typename( ubound( ucase( "
        "unescape( vartype( weekday( year("},
};

// VB.NET and VBA: keywords, types, legacy words, preprocessor words, attributes,
// classes, enumerations, constants and functions.
inline constexpr LexKeywordList VbKeywordLists[] = {
    {0, "addhandler addressof alias and andalso as byref byval call case catch cbool cbyte cchar cdate cdbl cdec cint "
        "class clng cobj const continue csbyte cshort csng cstr ctype cuint culng cushort custom declare default "
        "delegate dim directcast do each else elseif end endif enum erase error event exit false finally for friend "
        "function get gettype getxmlnamespace global gosub goto handles if if( implements imports in inherits "
        "interface is isnot let lib like loop me mod module mustinherit mustoverride mybase myclass namespace "
        "narrowing new next not nothing notinheritable notoverridable of on operator option optional or orelse out "
        "overloads overridable overrides paramarray partial private property protected public raiseevent readonly "
        "redim rem removehandler resume return select set shadows shared static step stop structure sub synclock then "
        "throw to true try trycast typeof using when while widening with withevents writeonly xor"},
    {1, "boolean byte char date decimal double integer long object sbyte short single string uinteger ulong ushort "
        "variant"},
    {2, "attribute begin beginproperty endproperty endif gosub line open type wend"},
    {3, "const else elseif end externalsource if region"},
    {4, "dllimport( obsolete( serializable( structlayout( flags( conditional( debuggerstepthrough("},
    {5, "collection console debug err math microsoft system"},
    {7, "comparemethod msgboxresult msgboxstyle vbstrconv"},
    {8, "vbcr vbcrlf vblf vbnewline vbnullstring vbtab vbyes vbno"},
    {9, "abs( asc( cbool( chr( cint( clng( cstr( format( instr( lcase( left( len( mid( msgbox( now replace( right( "
        "split( trim( ucase("},
};

} // namespace Korvelin::Bench
