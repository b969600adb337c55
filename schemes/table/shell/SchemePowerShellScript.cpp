// The scheme "PowerShell Script": lexer "powershell", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// The same word can belong to several lists, because its meaning depends on where it stands:
// "foreach" is a statement in list 0, an alias in list 3 and, written $foreach, a variable in list
// 4, and "switch" is in lists 0, 1 and 4. Removing such repeats would lose one of the meanings.
// Variables are stored without "$", and comment-help words without their leading dot. Aliases
// include the signs % and ?, and a cmdlet such as "get-item" is one word, hyphen included.
// PowerShell ignores case, and entries are in lower case.
constexpr const char *PowerShellScriptKeywords[7] = {
    // 0: keywords
    "begin break catch class clean continue data define do dynamicparam else elseif end enum exit filter "
    "finally for foreach from function hidden if in inlinescript parallel param process return sequence "
    "static switch throw trap try until using var while workflow",
    // 1: type names
    "array bool byte char datetime decimal double float guid hashtable int int16 int32 int64 long object "
    "pscustomobject psobject regex sbyte scriptblock single string switch timespan type uint16 uint32 "
    "uint64 void xml",
    // 2: cmdlets
    "add-content add-member add-type clear-content clear-host compare-object convertfrom-csv "
    "convertfrom-json convertto-csv convertto-html convertto-json copy-item export-csv foreach-object "
    "format-list format-table get-acl get-alias get-childitem get-command get-content get-credential "
    "get-date get-help get-item get-itemproperty get-location get-member get-module get-process "
    "get-service get-variable group-object import-csv import-module invoke-command invoke-expression "
    "invoke-restmethod invoke-webrequest join-path measure-object move-item new-item new-object out-file "
    "out-host out-null out-string read-host remove-item rename-item resolve-path select-object "
    "select-string set-content set-executionpolicy set-item set-location set-variable sort-object "
    "split-path start-process start-sleep stop-process tee-object test-path where-object write-debug "
    "write-error write-host write-output write-progress write-verbose write-warning",
    // 3: aliases
    "% ? ac cat cd chdir clc clear cls copy cp cpi del diff dir echo erase fl foreach ft gc gci gcm gi "
    "gl gm gp gps group gsv gu gv h history icm iex ipmo irm iwr kill ls man md measure mi mkdir mount "
    "move mp mv ni nv popd ps pushd pwd r rd ren ri rm rmdir rni rp rv sajb sc select set sl sleep sort "
    "sp spps start sv tee type where write",
    // 4: predefined variables
    "args consolefilename error event eventargs eventsubscriber executioncontext false foreach "
    "home host input lastexitcode matches myinvocation nestedpromptlevel null pid profile "
    "psboundparameters pscmdlet pscommandpath psculture psdebugcontext pshome psitem psscriptroot "
    "psuiculture psversiontable pwd sender shellid stacktrace switch this true",
    // 5: comment-help keywords
    "component description example externalhelp forwardhelpcategory forwardhelptargetname functionality "
    "inputs link notes outputs parameter remotehelprunspace role synopsis",
    // 6: completion-only extras
    "",
};

// The 22 rows cover 28 of the numbers from 0 to 29, as six rows take two numbers each and 5 and 18
// have no row. Verbatim String has its own row and colour apart from String, because PowerShell
// expands variables and escapes only in the latter kind. Function and Function Definition share
// #A46000, and bold marks the definition. Cmdlet uses that colour as well, so a cmdlet and a
// function call look alike until one of the defaults is changed. Variable and Predefined Variable
// likewise differ by number but not by colour.
constexpr StyleEntry PowerShellScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63232, .name = u"Doc Comment Tag", .defaultValue = u"fore:#408080"},
    {.styleNumbers = Styles(4), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(6, 7), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(8), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(9, 10), .stringId = 63256, .name = u"Verbatim String", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(11, 12), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(13, 14), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(15, 16),
     .stringId = 63340,
     .name = u"Predefined Variable",
     .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(17), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(19), .stringId = 63326, .name = u"Parameter", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(20), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
    {.styleNumbers = Styles(21), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(22), .stringId = 63439, .name = u"Cmdlet", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(23), .stringId = 63440, .name = u"Alias", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(24), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(25), .stringId = 63250, .name = u"Enumeration", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(26), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(27), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(28), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(29),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
};

} // namespace

// The string range starts at 8, the Escape Sequence row, since escapes are numbered ahead of the
// strings here; 9 to 12 are the verbatim and ordinary strings. Starting it at 9 would leave the
// escapes out. The escape character is the backtick, as in `n for a new line, which leaves the
// backslash free for paths. definitionStyle 29 is the Function Definition row and not 28, the
// plain Function. operatorStyles holds both numbers of the Operator row. lastCommentStyle 5 lies
// above Doc Comment Tag and Directive, 3 and 4, as well as Comment.
extern const SchemeRecord SchemePowerShellScript{
    .lexerId = 88,
    .stringId = 63038,
    .attributes = 0x0000,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 29,
    .escapeChar = '`',
    .escapeStyle = 8,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {6, 7},
    .keywordAttributes = 0x0000000004432322,
    .lastCommentStyle = 5,
    .firstStringStyle = 8,
    .lastStringStyle = 12,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"PowerShell Script",
    .defaultExtensions = u"ps1; psc1; psd1; psm1",
    .keywordLists = PowerShellScriptKeywords,
    .styles = PowerShellScriptEntries,
};

} // namespace Korvelin::Schemes
