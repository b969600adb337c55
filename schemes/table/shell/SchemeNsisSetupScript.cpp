// The scheme "Nsis Setup Script": lexer "nsis", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

constexpr const char *Keywords[6] = {
    // 0: instructions
    "abort addbrandingimage addsize allowrootdirinstall allowskipfiles autoclosewindow bgfont bggradient "
    "brandingtext bringtofront call callinstdll caption changeui checkbitmap clearerrors completedtext "
    "componenttext copyfiles crccheck createdirectory createfont createshortcut delete deleteinisec "
    "deleteinistr deleteregkey deleteregvalue detailprint detailsbuttontext dirtext dirvar dirverify "
    "enablewindow enumregkey enumregvalue exch exec execshell execwait expandenvstrings file filebufsize "
    "fileclose fileerrortext fileopen fileread filereadbyte fileseek filewrite filewritebyte findclose "
    "findfirst findnext findwindow flushini function functionend getcurinsttype getcurrentaddress "
    "getdlgitem getdllversion geterrorlevel getfiletime getfullpathname getfunctionaddress "
    "getinstdirerror getlabeladdress gettempfilename goto hidewindow icon ifabort iferrors iffileexists "
    "ifrebootflag ifsilent initpluginsdir installbuttontext installcolors installdir installdirregkey "
    "instprogressflags insttype insttypegettext insttypesettext intcmp intcmpu intfmt intop iswindow "
    "langstring licensebkcolor licensedata licenseforceselection licenselangstring licensetext "
    "loadlanguagefile lockwindow logset logtext manifestdpiaware manifestsupportedos messagebox "
    "miscbuttontext name nop outfile page pagecallbacks pageex pageexend pop push quit readenvstr "
    "readinistr readregdword readregstr reboot regdll rename requestexecutionlevel reservefile return "
    "rmdir searchpath section sectionend sectiongetflags sectiongroup sectiongroupend sectionin "
    "sectionsetflags sectionsettext sendmessage setautoclose setbrandingimage setcompress setcompressor "
    "setcompressordictsize setctlcolors setcurinsttype setdatablockoptimize setdatesave setdetailsprint "
    "setdetailsview seterrorlevel seterrors setfileattributes setfont setoutpath setoverwrite "
    "setrebootflag setregview setshellvarcontext setsilent showinstdetails showuninstdetails showwindow "
    "silentinstall silentuninstall sleep spacetexts strcmp strcmps strcpy strlen subcaption target "
    "unicode uninstallbuttontext uninstallcaption uninstallicon uninstallsubcaption uninstalltext "
    "uninstpage unregdll var viaddversionkey vifileversion viproductversion windowicon writeinistr "
    "writeregbin writeregdword writeregexpandstr writeregstr writeuninstaller xpstyle",
    // 1: variables
    "$0 $1 $2 $3 $4 $5 $6 $7 $8 $9 $APPDATA $CMDLINE $COMMONFILES $DESKTOP $EXEDIR $EXEFILE $EXEPATH "
    "$HWNDPARENT $INSTDIR $LANGUAGE $LOCALAPPDATA $OUTDIR $PLUGINSDIR $PROGRAMFILES $PROGRAMFILES32 "
    "$PROGRAMFILES64 $QUICKLAUNCH $R0 $R1 $R2 $R3 $R4 $R5 $R6 $R7 $R8 $R9 $SMPROGRAMS $SMSTARTUP "
    "$STARTMENU $SYSDIR $TEMP $WINDIR",
    // 2: labels and constants
    "HKCC HKCR HKCU HKDD HKEY_CLASSES_ROOT HKEY_CURRENT_CONFIG HKEY_CURRENT_USER HKEY_LOCAL_MACHINE "
    "HKEY_USERS HKLM HKU IDABORT IDCANCEL IDIGNORE IDNO IDOK IDRETRY IDYES MB_ICONEXCLAMATION "
    "MB_ICONINFORMATION MB_ICONQUESTION MB_ICONSTOP MB_OK MB_OKCANCEL MB_YESNO MB_YESNOCANCEL SW_HIDE "
    "SW_SHOW SW_SHOWMAXIMIZED SW_SHOWMINIMIZED SW_SHOWNORMAL admin all auto both bottom bzip2 components "
    "current custom directory false force hide highest ifdiff ifnewer instfiles lastused leave license "
    "listonly lzma none normal notset off on show silent silentlog textonly true try uninstConfirm user "
    "zlib",
    // 3: preprocessor
    "!addincludedir !addplugindir !appendfile !cd !define !delfile !echo !else !endif !error !execute "
    "!finalize !getdllversion !if !ifdef !ifmacrodef !ifmacrondef !ifndef !include !insertmacro !macro "
    "!macroend !makensis !packhdr !pragma !searchparse !searchreplace !system !tempfile !undef !verbose "
    "!warning",
    // 4: empty
    "",
    // 5: completion-only extras
    "",
};

constexpr StyleEntry Entries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(5), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(6), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(7), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(8), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(9, 10, 11), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(12), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(13, 14, 15), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(16), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
    {.styleNumbers = Styles(17), .stringId = 63243, .name = u"Instruction", .defaultValue = u"fore:#0A246A"},
};

} // namespace

extern const SchemeRecord SchemeNsisSetupScript{
    .lexerId = 43,
    .stringId = 63056,
    .attributes = 0x0000,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 12,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {7, 0},
    .keywordAttributes = 0x0000000000444443,
    .lastCommentStyle = 3,
    .firstStringStyle = 9,
    .lastStringStyle = 12,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Nsis Setup Script",
    .defaultExtensions = u"nsi; nsh; nlf",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
