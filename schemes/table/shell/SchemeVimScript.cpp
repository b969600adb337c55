// The scheme "Vim Script": lexer "vim", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes Vim script as two word lists, a table of named styles and the record that joins them
// under a lexer id. List 0 holds the words that build the program's structure, list 1 the
// commands. Short forms are listed beside the full words, as with "au" and "autocmd" or "exe" and
// "execute", because each entry is a separate word and a prefix is not derived from the longer
// one. Every piece of a list but its last ends in a space, which keeps the words apart when the
// literals are joined.
constexpr const char *VimScriptKeywords[2] = {
    // 0: keywords
    "END au augroup autocmd break call catch class const continue def defcompile else elseif en endclass "
    "enddef endf endfor endfunction endif endinterface endtry endwhile enum export finally for fun func "
    "function if import interface let return throw try type unlet var while",
    // 1: commands
    "abbreviate bdelete buffer cd colorscheme command copen cwindow delcommand echo echoerr echohl "
    "echomsg edit exe execute filetype highlight inoremap map nmap nnoremap noremap normal redraw "
    "runtime set setlocal silent source split syn syntax tabnew unmap vim9script vmap vnoremap vsplit "
    "wincmd write",
};

// The array takes its size from its rows, so a row can be added without changing a count, unlike
// the keyword array with its fixed size. Styles 6 and 7 share the Keyword row; 2 and 5 have none.
constexpr StyleEntry VimScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(4), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(6, 7), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(8), .stringId = 63325, .name = u"Command", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(9, 10), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(11), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(12), .stringId = 63294, .name = u"Hex String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(13), .stringId = 63279, .name = u"Regex", .defaultValue = u"fore:#006633; back:#FFF1A8"},
    {.styleNumbers = Styles(14), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(15), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(16), .stringId = 63461, .name = u"Option", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(17), .stringId = 63244, .name = u"Register", .defaultValue = u"fore:#0A246A"},
};

} // namespace

// The string range 9 to 13 covers more than plain strings: it also takes in the Escape Sequence,
// Hex String and Regex rows. Number 4 is the only operator style, so the second slot stays 0.
extern const SchemeRecord SchemeVimScript{
    .lexerId = 207,
    .stringId = 63059,
    .attributes = 0x0008,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 13,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {4, 0},
    .keywordAttributes = 0x0000000000000022,
    .lastCommentStyle = 2,
    .firstStringStyle = 9,
    .lastStringStyle = 13,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Vim Script",
    .defaultExtensions = u"vim",
    .keywordLists = VimScriptKeywords,
    .styles = VimScriptEntries,
};

} // namespace Korvelin::Schemes
