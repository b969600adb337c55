// The scheme "Shell Script": lexer "bash", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes shell scripts, with one word list for commands and builtins and another for reserved
// words, a table of named styles, and the record that binds them to a lexer id. The extensions
// show that one scheme serves several dialects, from sh and bash to csh and m4, which is why list
// 0 mixes words such as "foreach", "setenv" and "ifdef". A word may appear in two lists: "eval" is
// in both 0 and 1. List positions carry meaning, so a new word belongs in the right list, not just
// in any of them.
constexpr const char *ShellScriptKeywords[3] = {
    // 0: commands and builtins
    "alias apt awk basename bash bg bind bindkey break breaksw builtin caller cat cd chdir chmod chown "
    "command compgen complete compopt continue cp curl cut date declare default define dirname dirs "
    "disown divert dnl echo egrep enable end endif endsw env eval exec exit export expr false fc fg "
    "fgrep find foreach getopts git glob goto grep gzip hash hashstat head help history hostname ifdef "
    "ifelse include jobs kill less let limit ln local logout ls make mapfile mkdir mktemp mv nice nohup "
    "onintr popd printf pushd pwd read readarray readonly rehash repeat return rm rmdir sched sed set "
    "setenv shift shopt sleep sort source ssh sudo suspend switch tail tar tee test time times touch tr "
    "trap true type typeset ulimit umask unalias undefine unhash uniq unlimit unset unsetenv wait wc "
    "wget which xargs",
    // 1: reserved words
    "case coproc do done elif else esac eval fi for function if in select then until while",
    // 2: completion-only extras
    "",
};

// Quoted strings, here-docs and backticks are separate rows even where the default colour is the
// same, so each keeps its own name and can differ later. Parsing Error is the only row whose
// default also sets a background. Number 4 has no row.
constexpr StyleEntry ShellScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(3), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(5), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(6), .stringId = 63419, .name = u"Scalar $var", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(7), .stringId = 63424, .name = u"Here-doc (Delimiter)", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(8),
     .stringId = 63425,
     .name = u"Here-doc (Single Quoted)",
     .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(9), .stringId = 63344, .name = u"Single Quoted String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(10), .stringId = 63343, .name = u"Double Quoted String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(11), .stringId = 63452, .name = u"Parameter Expansion", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(12), .stringId = 63345, .name = u"Backticks", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(13),
     .stringId = 63418,
     .name = u"Parsing Error",
     .defaultValue = u"fore:#FFFF80; back:#C80000; eolfilled"},
    {.styleNumbers = Styles(14), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
};

} // namespace

// blockKeywordStyle is 5, the number of the Keyword row, so the two must change together. The
// string range 7 to 10 starts at the here-doc delimiter and ends at double quoted strings;
// Parameter Expansion (11) and Backticks (12) lie outside it.
extern const SchemeRecord SchemeShellScript{
    .lexerId = 62,
    .stringId = 63037,
    .attributes = 0x0008,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 0,
    .formatStyle = 0,
    .blockKeywordStyle = 5,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {2, 0},
    .keywordAttributes = 0x00000000000004A2,
    .lastCommentStyle = 1,
    .firstStringStyle = 7,
    .lastStringStyle = 10,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Shell Script",
    .defaultExtensions = u"sh; csh; zsh; bash; tcsh; m4; in; ac",
    .keywordLists = ShellScriptKeywords,
    .styles = ShellScriptEntries,
};

} // namespace Korvelin::Schemes
