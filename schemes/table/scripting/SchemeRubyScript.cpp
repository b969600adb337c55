// The scheme "Ruby Script": lexer "ruby", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Brings together the word lists, style table and settings of one scheme, which other code reaches
// through the exported record at the end. Lists 1 and 2 are subsets of list 0: "begin" stands in
// all three, while "class" is in 0 and 1 and "return" in 0 and 2. A new keyword therefore goes
// into list 0 first and is repeated where it opens a block or precedes an operand. Global
// variables are stored without the dollar sign that Ruby source puts before them, so "stdout"
// stands for $stdout.
constexpr const char *RubyScriptKeywords[9] = {
    // 0: keywords
    "BEGIN END __ENCODING__ __FILE__ __LINE__ __method__ alias and begin break case class def defined? "
    "do else elsif end ensure false for if in module next nil not or redo rescue retry return self super "
    "then true undef unless until when while yield",
    // 1: block-opening keywords
    "begin case class def do for if module unless until while",
    // 2: keywords before an operand
    "and begin case elsif if in not or return unless until when while",
    // 3: built-in constants
    "ARGF ARGV DATA ENV FALSE NIL RUBY_COPYRIGHT RUBY_ENGINE RUBY_PATCHLEVEL RUBY_PLATFORM "
    "RUBY_RELEASE_DATE RUBY_REVISION RUBY_VERSION STDERR STDIN STDOUT TOPLEVEL_BINDING TRUE",
    // 4: global variables
    "DEBUG FILENAME LOADED_FEATURES LOAD_PATH PROGRAM_NAME VERBOSE stderr stdin stdout",
    // 5: modules
    "Comparable Enumerable Errno FileTest GC Kernel Marshal Math ObjectSpace Process Signal Warning",
    // 6: classes
    "ArgumentError Array BasicObject Binding Class Complex Data Dir Encoding Enumerator Exception "
    "FalseClass Fiber File Float FrozenError Hash IO IOError IndexError Integer KeyError LoadError "
    "LocalJumpError MatchData Method Module NameError NilClass NoMethodError NotImplementedError Numeric "
    "Object Proc Range RangeError Rational Regexp RuntimeError ScriptError SecurityError StandardError "
    "StopIteration String Struct Symbol SyntaxError SystemExit Thread Time TrueClass TypeError "
    "ZeroDivisionError",
    // 7: built-in functions
    "__dir__ abort at_exit attr attr_accessor attr_reader attr_writer autoload binding block_given? "
    "caller catch define_method eval exit extend fail format freeze gets include instance_variable_get "
    "instance_variable_set lambda loop module_function p pp prepend print printf private proc protected "
    "public puts raise rand readline readlines require require_relative respond_to? sleep sprintf srand "
    "system throw warn",
    // 8: completion-only extras
    "",
};

// Many entries pair a low number with a distant one, such as 14 with 23 for double quotes, 15 with
// 22 for single quotes and 17 with 24 for backticks, so both forms of a literal share one look.
// The entries from Double Quoted String to String Array fill 14 to 27 exactly, Regex and the four
// here-doc kinds included. Symbol Array, at 28 and 29, lies just outside that string range. Class
// and Module look alike but stay separate entries, so each can be given its own style.
constexpr StyleEntry RubyScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(4, 31), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(5, 47), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(6),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(7), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(9, 12, 13), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(10, 30), .stringId = 63360, .name = u"Symbol", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(11, 46), .stringId = 63369, .name = u"Module", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(14, 23),
     .stringId = 63343,
     .name = u"Double Quoted String",
     .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(15, 22),
     .stringId = 63344,
     .name = u"Single Quoted String",
     .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(16, 25),
     .stringId = 63279,
     .name = u"Regex",
     .defaultValue = u"fore:#006633; back:#FFF1A8"},
    {.styleNumbers = Styles(17, 24), .stringId = 63345, .name = u"Backticks", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(18), .stringId = 63424, .name = u"Here-doc (Delimiter)", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(19),
     .stringId = 63425,
     .name = u"Here-doc (Single Quoted)",
     .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(20),
     .stringId = 63426,
     .name = u"Here-doc (Double Quoted)",
     .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(21), .stringId = 63427, .name = u"Here-doc (Backticks)", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(26, 27), .stringId = 63428, .name = u"String Array", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(28, 29), .stringId = 63446, .name = u"Symbol Array", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(40), .stringId = 63447, .name = u"POD", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(41), .stringId = 63433, .name = u"Data Section", .defaultValue = u"fore:#808080"},
    {.styleNumbers = Styles(45), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(48), .stringId = 63286, .name = u"Built-in Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(49), .stringId = 63285, .name = u"Built-in Function", .defaultValue = u"fore:#A46000"},
};

} // namespace

// Definition style 6 is Function Definition, block keyword style 4 is the first of the two Keyword
// numbers, and 14 to 27 is the string run of the table above. There is no Escape Sequence entry,
// and escapeStyle is 0, the number of Default. Read from its low end, keywordAttributes has nine
// non-zero digits for nine lists: 2, A, A, 2, C, 2, 2, 2, 4. The two As fall on positions 1 and 2,
// the subset lists, and the C on position 4, the global variables, so reordering the lists means
// reordering the digits too.
extern const SchemeRecord SchemeRubyScript{
    .lexerId = 22,
    .stringId = 63033,
    .attributes = 0x0048,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x07,
    .definitionStyle = 6,
    .escapeChar = '\\',
    .escapeStyle = 0,
    .formatStyle = 0,
    .blockKeywordStyle = 4,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {7, 0},
    .keywordAttributes = 0x00000004222C2AA2,
    .lastCommentStyle = 1,
    .firstStringStyle = 14,
    .lastStringStyle = 27,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Ruby Script",
    .defaultExtensions = u"rb; ruby; rbw; rake; rjs; gemspec; podspec; rbs; cr",
    .keywordLists = RubyScriptKeywords,
    .styles = RubyScriptEntries,
};

} // namespace Korvelin::Schemes
