// The scheme "CMake Script": lexer "cmake", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes one scheme through word lists, a style table and the exported record that combines
// them. Commands in lists 0 and 1 carry an opening parenthesis as part of the word, which keeps
// "include(" and "export(" apart from plain arguments; a new command should follow the same form.
// Upper-case words may stand in two lists, as "CONFIG" does in 2 and 6 and "VERSION" in 2 and 3,
// so removing one occurrence leaves the other in effect.
constexpr const char *CMakeScriptKeywords[8] = {
    // 0: control-flow commands
    "block( break( continue( else( elseif( endblock( endforeach( endfunction( endif( endmacro( endwhile( "
    "foreach( function( if( macro( return( while(",
    // 1: built-in commands
    "add_compile_definitions( add_compile_options( add_custom_command( add_custom_target( "
    "add_definitions( add_dependencies( add_executable( add_library( add_link_options( add_subdirectory( "
    "add_test( cmake_language( cmake_minimum_required( cmake_parse_arguments( cmake_path( cmake_policy( "
    "configure_file( enable_language( enable_testing( execute_process( export( file( find_file( "
    "find_library( find_package( find_path( find_program( get_filename_component( get_property( "
    "get_target_property( include( include_directories( install( link_directories( link_libraries( list( "
    "math( message( option( project( set( set_property( set_target_properties( string( "
    "target_compile_definitions( target_compile_features( target_compile_options( "
    "target_include_directories( target_link_libraries( target_link_options( target_sources( "
    "try_compile( unset(",
    // 2: keyword arguments
    "ABSOLUTE AFTER ALL APPEND ARCHIVE BEFORE BOOL BYPRODUCTS CACHE COMMAND COMPONENTS CONFIG "
    "CONFIGURATIONS COPYONLY DEFINED DEPENDS DESTINATION DIRECTORY EQUAL ERROR EXCLUDE_FROM_ALL EXISTS "
    "FATAL_ERROR FILEPATH FILES FORCE GLOB GLOB_RECURSE GREATER IMPORTED INCLUDE INTERFACE IN_LIST LESS "
    "LIBRARY LISTS MATCHES MODULE NAME NOT OBJECT ONLY_IF_DIFFERENT OPTIONAL OR PARENT_SCOPE PATH PATHS "
    "POST_BUILD PRIVATE PROPERTIES PROPERTY PUBLIC QUIET RANGE REGEX REPLACE REQUIRED RUNTIME SEND_ERROR "
    "SHARED SOURCES STATIC STATUS STREQUAL STRING TARGET TARGETS TOLOWER TOUPPER TYPE VERSION "
    "VERSION_GREATER VERSION_LESS WARNING WORKING_DIRECTORY",
    // 3: property names
    "ADVANCED AUTOMOC AUTORCC AUTOUIC COMPILE_DEFINITIONS COMPILE_OPTIONS CXX_STANDARD "
    "CXX_STANDARD_REQUIRED FOLDER IMPORTED_LOCATION INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES "
    "LINK_LIBRARIES LOCATION OUTPUT_NAME POSITION_INDEPENDENT_CODE SOVERSION VERSION",
    // 4: variables and platforms
    "APPLE BUILD_SHARED_LIBS CFLAGS CMAKE_BINARY_DIR CMAKE_BUILD_TYPE CMAKE_CURRENT_BINARY_DIR "
    "CMAKE_CURRENT_SOURCE_DIR CMAKE_CXX_COMPILER CMAKE_CXX_FLAGS CMAKE_CXX_STANDARD CMAKE_C_COMPILER "
    "CMAKE_INSTALL_PREFIX CMAKE_MODULE_PATH CMAKE_PROJECT_NAME CMAKE_SOURCE_DIR CMAKE_SYSTEM_NAME CXX "
    "CXXFLAGS ENV MINGW MSVC PROJECT_NAME PROJECT_SOURCE_DIR UNIX WIN32",
    // 5: constant values
    "Debug FALSE MinSizeRel N NO NOTFOUND OFF ON RelWithDebInfo Release TRUE UTF-8 Y YES",
    // 6: generator expressions
    "BUILD_INTERFACE CONFIG INSTALL_INTERFACE TARGET_FILE TARGET_PROPERTY",
    // 7: completion-only extras
    "",
};

// Keyword and Command are separate entries, as are Function and Command, even where the default
// colour is the same, so a user setting for one leaves the other alone. Variable works the other
// way: 10, 11 and 13 share one entry, while the 12 between them is Parameter, with the same
// default colour but its own name. The numbers in a group therefore need not be adjacent. Numbers
// 3, 4 and 18 have no entry here.
constexpr StyleEntry CMakeScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(5), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(6), .stringId = 63325, .name = u"Command", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(7), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(8), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(9), .stringId = 63346, .name = u"Bracket Argument", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(10, 11, 13), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(12), .stringId = 63326, .name = u"Parameter", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(14), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(15), .stringId = 63253, .name = u"Macro", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(16), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(17), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(19), .stringId = 63268, .name = u"Property", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(20), .stringId = 63262, .name = u"Value", .defaultValue = u"fore:#648000"},
};

} // namespace

// The fields repeat numbers from the table above and must change with it: 5 is Keyword, used for
// block keywords, 7 is Operator and 17 is Escape Sequence. The string range 8 to 9 covers both
// String and Bracket Argument, so bracket text counts as a string although it has its own colour.
// The comment limit of 3 goes one past the two numbers in the Comment entry. keywordAttributes has
// eight non-zero digits for eight lists: six 2s at the low end and two 4s above them. Extensions
// are written without a dot and separated by semicolons.
extern const SchemeRecord SchemeCMakeScript{
    .lexerId = 80,
    .stringId = 63046,
    .attributes = 0x0480,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 17,
    .formatStyle = 0,
    .blockKeywordStyle = 5,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {7, 0},
    .keywordAttributes = 0x0000000044222222,
    .lastCommentStyle = 3,
    .firstStringStyle = 8,
    .lastStringStyle = 9,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"CMake Script",
    .defaultExtensions = u"cmake; ctest",
    .keywordLists = CMakeScriptKeywords,
    .styles = CMakeScriptEntries,
};

} // namespace Korvelin::Schemes
