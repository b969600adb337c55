// The scheme "Tcl Script": lexer "tcl", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Defines a scheme in three steps: word lists, then styles, then the exported record that refers
// to both. The bound of 3 must grow with the array, since a further list would not compile and a
// removed one would leave a null pointer. Names with a namespace, such as "ttk::button" and
// "oo::class", are single words, because the space alone separates entries.
constexpr const char *TclScriptKeywords[3] = {
    // 0: Tcl commands
    "after append apply array auto_execok auto_import auto_load auto_mkindex auto_qualify auto_reset "
    "bgerror binary break catch cd chan clock close concat continue coroutine dict encoding eof error "
    "eval exec exit expr fblocked fconfigure fcopy file fileevent flush for foreach format gets glob "
    "global history if incr info interp join lappend lassign lindex linsert list llength lmap load "
    "lrange lrepeat lreplace lreverse lsearch lset lsort namespace open package pid proc puts pwd read "
    "regexp regsub rename return scan seek set socket source split string subst switch tailcall tell "
    "throw time trace try unknown unload unset update uplevel upvar variable vwait while yield",
    // 1: Tk commands
    "bell bind bindtags button canvas checkbutton clipboard destroy entry event focus font frame grab "
    "grid image label labelframe listbox lower menu menubutton message option pack panedwindow place "
    "radiobutton raise scale scrollbar selection spinbox text tk tk_chooseColor tk_getOpenFile "
    "tk_getSaveFile tk_messageBox tkwait toplevel ttk::button ttk::combobox ttk::entry ttk::frame "
    "ttk::label ttk::notebook ttk::treeview winfo wm",
    // 2: object-system words
    "body class common configbody constructor destructor inherit itcl_class method oo::class oo::define "
    "oo::object private protected public",
};

// Styles 15, 16 and 17 share the Keyword entry, so they cannot be coloured apart without splitting
// it into separate entries with their own names and ids. Comment likewise gathers four numbers and
// Substitution two. Numbers 5, 7, 10 and 14 have no entry in this table.
constexpr StyleEntry TclScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2, 3, 4), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(6), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(8), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(9), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(11, 12), .stringId = 63423, .name = u"Substitution", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(13), .stringId = 63454, .name = u"Modifier", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(15, 16, 17), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
};

} // namespace

// The string range starts and ends at 8, since String is a single style here. Comments run up to
// 5, one past the last number in the Comment entry. The backslash is the escape character, yet the
// table has no Escape Sequence entry and escapeStyle stays at 0. The initialisers name their
// fields, and C++ requires them in the order in which SchemeRecord declares those fields.
extern const SchemeRecord SchemeTclScript{
    .lexerId = 25,
    .stringId = 63035,
    .attributes = 0x0048,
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
    .operatorStyles = {13, 0},
    .keywordAttributes = 0x0000000000000000,
    .lastCommentStyle = 5,
    .firstStringStyle = 8,
    .lastStringStyle = 8,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Tcl Script",
    .defaultExtensions = u"tcl; itcl; tm",
    .keywordLists = TclScriptKeywords,
    .styles = TclScriptEntries,
};

} // namespace Korvelin::Schemes
