// The scheme "Batch File": lexer "batch", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Gathers the words, styles and settings of one scheme, joined by the exported record at the end.
// Some names occur twice in different case: "cd", "date", "path", "prompt" and "time" are commands
// in list 1, while their upper-case forms are variables in list 3. Edit the two lists separately,
// as they describe different uses of a name. "echo." with its dot is a word of its own beside
// "echo".
constexpr const char *BatchFileKeywords[6] = {
    // 0: keywords
    "call defined disabledelayedexpansion disableextensions do echo echo. else enabledelayedexpansion "
    "enableextensions endlocal equ errorlevel exist exit for geq goto gtr if in leq lss neq not nul off "
    "on pause prn rem set setlocal shift",
    // 1: internal commands
    "assoc break cd chdir cls color copy date del dir erase ftype md mkdir mklink move path popd prompt "
    "pushd rd ren rename rmdir start time title type ver verify vol",
    // 2: external commands
    "attrib chcp choice clip cmd comp fc find findstr forfiles icacls more msiexec net ping powershell "
    "reg robocopy runas sc schtasks sort taskkill tasklist timeout tree where whoami wmic xcopy",
    // 3: variables
    "ALLUSERSPROFILE APPDATA CD CMDCMDLINE CMDEXTVERSION COMPUTERNAME COMSPEC DATE ERRORLEVEL HOMEDRIVE "
    "HOMEPATH LOCALAPPDATA NUMBER_OF_PROCESSORS OS PATH PATHEXT PROCESSOR_ARCHITECTURE PROGRAMDATA "
    "PROGRAMFILES PROMPT PUBLIC RANDOM SYSTEMDRIVE SYSTEMROOT TEMP TIME TMP USERDOMAIN USERNAME "
    "USERPROFILE WINDIR",
    // 4: empty
    "",
    // 5: completion-only extras
    "",
};

// The three quoted forms have separate entries at 11, 12 and 13, so each can be styled alone
// although their defaults are the same green. Escape Sequence joins 9 with 14, which lies beyond
// that run and so outside the string range of the record. Label is the one entry here that also
// sets a background colour.
constexpr StyleEntry BatchFileEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(4), .stringId = 63325, .name = u"Command", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(5), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(6, 7), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
    {.styleNumbers = Styles(8), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(9, 14), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(11), .stringId = 63343, .name = u"Double Quoted String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(12), .stringId = 63344, .name = u"Single Quoted String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(13), .stringId = 63345, .name = u"Backticks", .defaultValue = u"fore:#008000"},
};

} // namespace

// The caret, which escapes characters in batch files, is paired with escape style 9, the first
// number of the Escape Sequence entry. Strings span 11 to 13, from double quotes to backticks, so
// a new quoted style needs a number in that run or a wider range. keywordAttributes has six
// non-zero digits, the same count as the keyword lists, slots 4 and 5 included.
extern const SchemeRecord SchemeBatchFile{
    .lexerId = 12,
    .stringId = 63036,
    .attributes = 0x0408,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '^',
    .escapeStyle = 9,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {8, 0},
    .keywordAttributes = 0x0000000000444422,
    .lastCommentStyle = 1,
    .firstStringStyle = 11,
    .lastStringStyle = 13,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Batch File",
    .defaultExtensions = u"bat; cmd",
    .keywordLists = BatchFileKeywords,
    .styles = BatchFileEntries,
};

} // namespace Korvelin::Schemes
