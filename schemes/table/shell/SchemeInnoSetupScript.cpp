// The scheme "Inno Setup Script": lexer "inno", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// The fixed bound of 13 catches a surplus list at compile time but not a lost one. If the comma
// after list 3 were dropped, its last word would fuse with "define", lists 5 to 12 would each move
// down by one, and slot 12 would be a null pointer, all without an error. A word may stand in more
// than one list: MinVersion is both a directive and a parameter, and "and", "not" and "or" are in
// lists 3 and 8. Preprocessor directives are stored without their leading "#".
constexpr const char *InnoSetupScriptKeywords[13] = {
    // 0: section names
    "Code Components CustomMessages Dirs Files INI Icons InstallDelete Languages Messages Registry Run "
    "Setup Tasks Types UninstallDelete UninstallRun",
    // 1: setup directives
    "AllowNoIcons AlwaysRestart AppId AppName AppPublisher AppPublisherURL AppSupportURL AppUpdatesURL "
    "AppVerName AppVersion ArchitecturesAllowed ArchitecturesInstallIn64BitMode ChangesAssociations "
    "ChangesEnvironment Compression CreateAppDir DefaultDirName DefaultGroupName DisableDirPage "
    "DisableProgramGroupPage DisableWelcomePage InfoAfterFile InfoBeforeFile LicenseFile MinVersion "
    "OutputBaseFilename OutputDir PrivilegesRequired PrivilegesRequiredOverridesAllowed SetupIconFile "
    "SolidCompression SourceDir UninstallDisplayIcon UninstallDisplayName VersionInfoVersion "
    "WizardImageFile WizardSmallImageFile WizardStyle",
    // 2: parameters
    "AfterInstall Attribs BeforeInstall Check Components CopyMode Description DestDir DestName Excludes "
    "ExtraDiskSpaceRequired Filename Flags FontInstall GroupDescription HotKey IconFilename IconIndex "
    "Key Languages MinVersion Name OnlyBelowVersion Parameters Permissions Root RunOnceId Source "
    "StatusMsg Subkey Tasks Type Types ValueData ValueName ValueType WorkingDir",
    // 3: operators
    "and not or private protected public",
    // 4: preprocessor directives
    "define elif else endif error expr file for if ifdef ifexist ifndef ifnexist include insert pragma "
    "sub undef",
    // 5: preprocessor types
    "any func int str void",
    // 6: constants
    "__counter__ __dir__ __file__ __include__ __line__ __opt_x__ __pathfilename__ __popt_p__ __win32__ "
    "hka hkcc hkcr hkcu hklm hku maxint newline tab",
    // 7: flags
    "32bit 64bit createallsubdirs createkeyifdoesntexist deleteafterinstall dontcopy fixed ignoreversion "
    "isreadme nowait postinstall recursesubdirs regserver replacesameversion restartreplace "
    "runascurrentuser runhidden shellexec skipifdoesntexist skipifsilent unchecked uninsdeletekey "
    "uninsdeletevalue uninsneveruninstall",
    // 8: Pascal keywords
    "and array as begin case class const div do downto else end except exit external finally for "
    "function goto if in is mod not of or procedure program record repeat set shl shr then to try type "
    "until uses var while with xor",
    // 9: type names
    "ansichar ansistring boolean byte cardinal char currency double dword extended int64 integer longint "
    "longword single smallint string tarrayofstring tbutton tcheckbox tcombobox tedit tform tlabel "
    "tnewbutton tobject tpanel tstringlist twizardpage variant widestring word",
    // 10: support functions
    "Abort AddBackslash ChangeFileExt CompareText CopyFile CreateDir DelTree DeleteFile DirExists Exec "
    "ExpandConstant ExtractFileDir ExtractFileName FileExists ForceDirectories GetCmdTail "
    "GetWindowsVersion IntToStr IsAdmin IsWin64 Log MsgBox RegQueryStringValue RegWriteStringValue "
    "ShellExec StrToInt StringChangeEx SuppressibleMsgBox WizardForm",
    // 11: enumeration constants
    "albottom alclient alleft alnone alright altop bsdialog bsnone bssingle bssizeable clblack clwhite "
    "clwindow fsbold fsitalic fsunderline mbconfirmation mbcriticalerror mberror mbinformation",
    // 12: completion-only extras
    "",
};

// Style numbers in a row need not be neighbours: Preprocessor takes 13 and also 24, which lies
// beyond the Operator number 23, so a row can't be treated as a range from its first to its last
// number. Numbers 5, 9 and 12 have no row. Section, Constant and Operator use the same #B000B0,
// and only the bold in front of the Section colour sets it apart. Attributes inside defaultValue
// are separated by semicolons, as in "bold; fore:#B000B0".
constexpr StyleEntry InnoSetupScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2, 3, 4), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(6), .stringId = 63336, .name = u"Section", .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(7, 8), .stringId = 63326, .name = u"Parameter", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(10), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(11), .stringId = 63372, .name = u"Inline Expansion", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(13, 24), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(14), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(15, 16), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(17), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(18), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(19, 20, 21, 22), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(23), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
};

} // namespace

// The string range 19 to 22 matches the four numbers of the String row exactly, so a string style
// added outside it would need these two bounds moved as well. lastCommentStyle is 5, one above the
// highest number in the Comment row, and 5 has no row of its own. The table has no Escape Sequence
// row, and both escape fields are 0. keywordAttributes has 13 significant hex digits, the same
// number as there are keyword lists; look at it again whenever a list is added, removed or moved.
extern const SchemeRecord SchemeInnoSetupScript{
    .lexerId = 76,
    .stringId = 63047,
    .attributes = 0x0100,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = 0,
    .escapeStyle = 0,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {23, 0},
    .keywordAttributes = 0x00043432432C2444,
    .lastCommentStyle = 5,
    .firstStringStyle = 19,
    .lastStringStyle = 22,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Inno Setup Script",
    .defaultExtensions = u"iss; isl; islu",
    .keywordLists = InnoSetupScriptKeywords,
    .styles = InnoSetupScriptEntries,
};

} // namespace Korvelin::Schemes
