// The scheme "GN Build Script": lexer "gn", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// A list is known by its position here, so a list that moves takes on another meaning. Adjacent
// literals are joined by the compiler, and the space at the end of a line keeps two words apart:
// without it "exec_script( " and "executable(" would become the single word
// exec_script(executable(. Function names carry their opening parenthesis as part of the word; the
// other lists hold bare names.
constexpr const char *GnBuildScriptKeywords[5] = {
    // 0: keywords
    "else false if true",
    // 1: built-in functions
    "action( action_foreach( assert( bundle_data( config( copy( declare_args( defined( exec_script( "
    "executable( filter_exclude( filter_include( foreach( forward_variables_from( generated_file( "
    "get_label_info( get_path_info( get_target_outputs( getenv( group( import( loadable_module( "
    "not_needed( pool( print( process_file_template( read_file( rebase_path( rust_library( "
    "set_default_toolchain( set_defaults( shared_library( source_set( split_list( static_library( "
    "string_join( string_replace( string_split( target( template( tool( toolchain( write_file(",
    // 2: predefined variables
    "current_cpu current_os current_toolchain default_toolchain gn_version host_cpu host_os invoker "
    "python_path root_build_dir root_gen_dir root_out_dir target_cpu target_gen_dir target_name "
    "target_os target_out_dir",
    // 3: target variables
    "all_dependent_configs args cflags cflags_c cflags_cc configs data data_deps defines depfile deps "
    "include_dirs inputs ldflags lib_dirs libs output_name outputs public public_configs public_deps "
    "script sources testonly visibility",
    // 4: completion-only extras
    "",
};

// Rows are tied to the lexer by styleNumbers, not by position: the third row has index 2 but style
// number 4, and numbers 2 and 3 have no row. One row can cover two numbers, as Operator does with
// 5 and 6. Variable and Predefined Variable share #808000, so only number, name and stringId tell
// them apart.
constexpr StyleEntry GnBuildScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(4), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(5, 6), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(7), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(8), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(9), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(10), .stringId = 63258, .name = u"Placeholder", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(11), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(12), .stringId = 63340, .name = u"Predefined Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(13), .stringId = 63285, .name = u"Built-in Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(14), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
};

} // namespace

// Several fields repeat numbers from the style table and must change with it: escapeStyle 8 is the
// Escape Sequence row, operatorStyles holds both Operator numbers, and the string range 7 to 8
// takes in String and its escapes. Designated initializers must follow the member order of the
// struct. The word extern gives this const object external linkage, which a const at namespace
// scope lacks by default.
extern const SchemeRecord SchemeGnBuildScript{
    .lexerId = 215,
    .stringId = 63072,
    .attributes = 0x0408,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 8,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {5, 6},
    .keywordAttributes = 0x0000000000044222,
    .lastCommentStyle = 1,
    .firstStringStyle = 7,
    .lastStringStyle = 8,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"GN Build Script",
    .defaultExtensions = u"gn; gni",
    .keywordLists = GnBuildScriptKeywords,
    .styles = GnBuildScriptEntries,
};

} // namespace Korvelin::Schemes
