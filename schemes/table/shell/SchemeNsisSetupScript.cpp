// The scheme "Nsis Setup Script": lexer "nsis", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// The nine block words in list 0 come back in list 1 in mixed case, for example "sectionend" and
// "SectionEnd", so a new block word belongs in both. List 2 has to stay although it has no words:
// deleting it would move constants, preprocessor words and variables from 3, 4 and 5 to 2, 3 and
// 4. Preprocessor words include their "!", whereas variables are stored without "$". The space
// that ends a literal matters here too: list 5 breaks between R0 and R1, which would otherwise
// join into R0R1.
constexpr const char *NsisSetupScriptKeywords[6] = {
    // 0: block words
    "function functionend pageex pageexend section sectionend sectiongroup sectiongroupend var",
    // 1: instructions
    "Abort AddBrandingImage AddSize AllowRootDirInstall AllowSkipFiles AutoCloseWindow BGFont BGGradient "
    "BrandingText BringToFront CRCCheck Call CallInstDLL Caption ChangeUI CheckBitmap ClearErrors "
    "CompletedText ComponentText CopyFiles CreateDirectory CreateFont CreateShortcut Delete DeleteINISec "
    "DeleteINIStr DeleteRegKey DeleteRegValue DetailPrint DetailsButtonText DirText DirVar DirVerify "
    "EnableWindow EnumRegKey EnumRegValue Exch Exec ExecShell ExecWait ExpandEnvStrings File FileBufSize "
    "FileClose FileErrorText FileOpen FileRead FileReadByte FileSeek FileWrite FileWriteByte FindClose "
    "FindFirst FindNext FindWindow FlushINI Function FunctionEnd GetCurInstType GetCurrentAddress "
    "GetDLLVersion GetDlgItem GetErrorLevel GetFileTime GetFullPathName GetFunctionAddress "
    "GetInstDirError GetLabelAddress GetTempFileName Goto HideWindow Icon IfAbort IfErrors IfFileExists "
    "IfRebootFlag IfSilent InitPluginsDir InstProgressFlags InstType InstTypeGetText InstTypeSetText "
    "InstallButtonText InstallColors InstallDir InstallDirRegKey IntCmp IntCmpU IntFmt IntOp IsWindow "
    "LangString LicenseBkColor LicenseData LicenseForceSelection LicenseLangString LicenseText "
    "LoadLanguageFile LockWindow LogSet LogText ManifestDPIAware ManifestSupportedOS MessageBox "
    "MiscButtonText Name Nop OutFile Page PageCallbacks PageEx PageExEnd Pop Push Quit RMDir ReadEnvStr "
    "ReadINIStr ReadRegDWORD ReadRegStr Reboot RegDLL Rename RequestExecutionLevel ReserveFile Return "
    "SearchPath Section SectionEnd SectionGetFlags SectionGroup SectionGroupEnd SectionIn "
    "SectionSetFlags SectionSetText SendMessage SetAutoClose SetBrandingImage SetCompress SetCompressor "
    "SetCompressorDictSize SetCtlColors SetCurInstType SetDatablockOptimize SetDateSave SetDetailsPrint "
    "SetDetailsView SetErrorLevel SetErrors SetFileAttributes SetFont SetOutPath SetOverwrite "
    "SetRebootFlag SetRegView SetShellVarContext SetSilent ShowInstDetails ShowUninstDetails ShowWindow "
    "SilentInstall SilentUnInstall Sleep SpaceTexts StrCmp StrCmpS StrCpy StrLen SubCaption Target "
    "UnRegDLL Unicode UninstPage UninstallButtonText UninstallCaption UninstallIcon UninstallSubCaption "
    "UninstallText VIAddVersionKey VIFileVersion VIProductVersion Var WindowIcon WriteINIStr WriteRegBin "
    "WriteRegDWORD WriteRegExpandStr WriteRegStr WriteUninstaller XPStyle",
    // 2: empty
    "",
    // 3: labels and constants
    "HKCC HKCR HKCU HKDD HKEY_CLASSES_ROOT HKEY_CURRENT_CONFIG HKEY_CURRENT_USER HKEY_LOCAL_MACHINE "
    "HKEY_USERS HKLM HKU IDABORT IDCANCEL IDIGNORE IDNO IDOK IDRETRY IDYES MB_ICONEXCLAMATION "
    "MB_ICONINFORMATION MB_ICONQUESTION MB_ICONSTOP MB_OK MB_OKCANCEL MB_YESNO MB_YESNOCANCEL SW_HIDE "
    "SW_SHOW SW_SHOWMAXIMIZED SW_SHOWMINIMIZED SW_SHOWNORMAL admin all auto both bottom bzip2 components "
    "current custom directory false force hide highest ifdiff ifnewer instfiles lastused leave license "
    "listonly lzma none normal notset off on show silent silentlog textonly true try uninstConfirm user "
    "zlib",
    // 4: preprocessor
    "!addincludedir !addplugindir !appendfile !cd !define !delfile !echo !else !endif !error !execute "
    "!finalize !getdllversion !if !ifdef !ifmacrodef !ifmacrondef !ifndef !include !insertmacro !macro "
    "!macroend !makensis !packhdr !pragma !searchparse !searchreplace !system !tempfile !undef !verbose "
    "!warning",
    // 5: variables, completed after "$"
    "0 1 2 3 4 5 6 7 8 9 APPDATA CMDLINE COMMONFILES DESKTOP EXEDIR EXEFILE EXEPATH HWNDPARENT INSTDIR "
    "LANGUAGE LOCALAPPDATA OUTDIR PLUGINSDIR PROGRAMFILES PROGRAMFILES32 PROGRAMFILES64 QUICKLAUNCH R0 "
    "R1 R2 R3 R4 R5 R6 R7 R8 R9 SMPROGRAMS SMSTARTUP STARTMENU SYSDIR TEMP WINDIR",
};

// Each row gives one name and one default look to the numbers it lists, so the three string
// numbers 9, 10 and 11 can't be coloured apart without splitting the row, and the same goes for
// the variable numbers 13 to 15. Numbers 3 and 4 have no row, which puts Keyword at index 2 with
// number 5. Label sets both a text and a background colour, parted by a semicolon. Keyword and
// Instruction are separate rows with different blues, #0000FF and #0A246A.
constexpr StyleEntry NsisSetupScriptEntries[] = {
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

// The string range 9 to 12 takes in the three String numbers and also 12, the Escape Sequence row
// that escapeStyle points to; moving escapes out of that block of numbers would mean changing both
// fields. lastCommentStyle is 3, although the Comment row ends at 2 and 3 has no row.
// keywordAttributes has six significant hex digits for six lists, with the wordless list 2 counted
// in. The two arrays have static storage duration, so they live as long as this record, and their
// unnamed namespace keeps their names out of reach of other source files.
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
    .keywordLists = NsisSetupScriptKeywords,
    .styles = NsisSetupScriptEntries,
};

} // namespace Korvelin::Schemes
