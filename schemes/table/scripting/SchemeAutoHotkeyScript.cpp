// The scheme "AutoHotkey Script": lexer "ahk", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes AutoHotkey scripts to an editor as constant data. The word lists separate the
// language's keywords, directives, classes, variables, key names and functions, and the style
// table gives the lexer's numbers their names and default looks. The exported record joins both
// and adds the editing facts, such as the escape character and the styles that count as comments
// or strings. Both tables are private to this translation unit, so the record is the way to reach
// them, and a change to list order or style numbers has to be carried into it.
constexpr const char *AutoHotkeyScriptKeywords[8] = {
    // 0: keywords
    "and as break case catch class contains continue default else extends false finally for global goto "
    "if in is isset local loop not or return static super switch this throw true try unset until while",
    // 1: directives
    "#ClipboardTimeout #DllLoad #ErrorStdOut #HotIf #HotIfTimeout #Hotstring #Include #IncludeAgain "
    "#InputLevel #MaxThreads #MaxThreadsBuffer #MaxThreadsPerHotkey #NoTrayIcon #Requires "
    "#SingleInstance #SuspendExempt #UseHook #Warn #WinActivateForce",
    // 2: empty
    "",
    // 3: class names
    "any array boundfunc buffer class clipboardall closure comobjarray comobject comvalue comvalueref "
    "enumerator error file float func gui indexerror integer keyerror map membererror memoryerror menu "
    "menubar methoderror number object oserror primitive propertyerror regexmatchinfo string targeterror "
    "timeouterror typeerror unseterror unsetitemerror valueerror varref zerodivisionerror",
    // 4: built-in variables
    "a_ahkpath a_ahkversion a_allowmainwindow a_appdata a_appdatacommon a_clipboard a_computername "
    "a_comspec a_controldelay a_coordmodemouse a_cursor a_dd a_ddd a_dddd a_defaultmousespeed a_desktop "
    "a_desktopcommon a_detecthiddentext a_detecthiddenwindows a_endchar a_eventinfo a_fileencoding "
    "a_hotkeyinterval a_hour a_iconfile a_iconhidden a_iconnumber a_icontip a_index a_initialworkingdir "
    "a_is64bitos a_isadmin a_iscompiled a_iscritical a_ispaused a_issuspended a_keydelay a_language "
    "a_lasterror a_linefile a_linenumber a_loopfield a_loopfilename a_loopfilepath a_loopreadline "
    "a_loopregname a_mday a_min a_mm a_mmm a_mmmm a_mon a_mousedelay a_msec a_mydocuments a_now a_nowutc "
    "a_osversion a_priorhotkey a_priorkey a_programfiles a_programs a_ptrsize a_regview a_screendpi "
    "a_screenheight a_screenwidth a_scriptdir a_scriptfullpath a_scripthwnd a_scriptname a_sec a_space "
    "a_startmenu a_startup a_storecapslockmode a_tab a_temp a_thisfunc a_thishotkey a_tickcount "
    "a_timeidle a_timesincepriorhotkey a_timesincethishotkey a_titlematchmode a_traymenu a_username "
    "a_wday a_windelay a_windir a_workingdir a_yday a_yweek a_yyyy",
    // 5: key names
    "alt appskey backspace browser_back browser_home capslock control ctrl del delete down end enter esc "
    "escape f1 f10 f11 f12 f2 f3 f4 f5 f6 f7 f8 f9 home ins insert lalt lbutton lcontrol lctrl left "
    "lshift lwin mbutton media_next media_play_pause numlock numpad0 numpad1 numpad2 numpad3 numpad4 "
    "numpad5 numpad6 numpad7 numpad8 numpad9 numpadadd numpadenter pgdn pgup printscreen ralt rbutton "
    "rcontrol rctrl right rshift rwin scrolllock shift space tab up volume_down volume_mute volume_up "
    "wheeldown wheelleft wheelright wheelup xbutton1 xbutton2",
    // 6: built-in functions and commands
    "abs( acos( asin( atan( blockinput call( callbackcreate( caretgetpos( ceil( chr( click clipwait "
    "comcall( comobjactive( comobjconnect( comobject( controlclick controlfocus controlgettext( "
    "controlsend controlsettext coordmode critical dateadd( datediff( detecthiddenwindows dircopy "
    "dircreate dirdelete direxist( dirmove dllcall( download edit envget( envset exit exitapp exp( "
    "fileappend filecopy filedelete fileexist( filemove fileopen( fileread( fileselect( floor( format( "
    "formattime( getkeystate( groupadd hotkey hotstring inidelete iniread( iniwrite inputbox( instr( "
    "isinteger( isnumber( isobject( isset( keywait listvars ln( log( max( min( mod( mouseclick "
    "mousegetpos mousemove msgbox( number( numget( numput( ord( outputdebug pause pixelgetcolor( "
    "pixelsearch( postmessage processclose processexist( random( regexmatch( regexreplace( regread( "
    "regwrite reload round( run runwait send sendevent sendinput sendmessage( sendmode sendplay sendtext "
    "settimer settitlematchmode setworkingdir sin( sleep sort( soundbeep soundplay splitpath sqrt( "
    "strcompare( strlen( strlower( strreplace( strsplit( strupper( substr( suspend tan( tooltip "
    "trayseticon trim( type( winactivate winactive( winclose winexist( wingettitle( winhide winkill "
    "winmaximize winminimize winmove winshow winwait winwaitactive winwaitclose",
    // 7: completion-only extras
    "",
};

// Rows are grouped by meaning, not by number: Directive takes 4 and 9, and String takes 15, 16 and
// 23. Numbers 5 and 8 have no row. Escape Sequence 17 and Format Specifier 18 follow the first two
// string numbers directly, while 23 lies apart from them, so the String row alone does not show
// which numbers the record treats as strings. Check its bounds before renumbering anything from 12
// to 18.
constexpr StyleEntry AutoHotkeyScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(4, 9), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(6), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(7), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(10), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(11, 12, 13, 14),
     .stringId = 63336,
     .name = u"Section",
     .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(15, 16, 23), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(17), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(18), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(19), .stringId = 63337, .name = u"Send Key", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(20), .stringId = 63338, .name = u"HotKey", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(21, 22), .stringId = 63339, .name = u"HotString", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(24), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
    {.styleNumbers = Styles(25), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(26), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(27), .stringId = 63340, .name = u"Predefined Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(28), .stringId = 63285, .name = u"Built-in Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(29), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(30), .stringId = 63288, .name = u"Key", .defaultValue = u"fore:#648000"},
};

} // namespace

// The escape character is the backtick, since a backslash is ordinary text in AutoHotkey, as in a
// Windows path. The string range 12 to 18 takes in 12, 13 and 14 from the Section row, then 15 and
// 16, the escape style 17 and the format style 18; it leaves out 11 and 23. lastCommentStyle 5
// reaches past the Comment row, which ends at 3. From the low end keywordAttributes 0x43333CC3
// reads 3, C, C, 3, 3, 3, 3, 4, so the directives have C and the completion-only slot has 4.
extern const SchemeRecord SchemeAutoHotkeyScript{
    .lexerId = 200,
    .stringId = 63095,
    .attributes = 0x0040,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '`',
    .escapeStyle = 17,
    .formatStyle = 18,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {6, 0},
    .keywordAttributes = 0x0000000043333CC3,
    .lastCommentStyle = 5,
    .firstStringStyle = 12,
    .lastStringStyle = 18,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"AutoHotkey Script",
    .defaultExtensions = u"ahk; ia; scriptlet",
    .keywordLists = AutoHotkeyScriptKeywords,
    .styles = AutoHotkeyScriptEntries,
};

} // namespace Korvelin::Schemes
