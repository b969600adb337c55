// The scheme "Jamfile": lexer "jam", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Spaces alone part the words, so "virtual-target" and "<runtime-link>" are single entries, and
// features keep their angle brackets. Case matters when editing: list 3 holds both GLOB and glob
// as separate rules. A word can also serve in two lists, as "project" does as module name and as
// rule, so a repeat across lists is not a leftover.
constexpr const char *JamfileKeywords[7] = {
    // 0: keywords
    "actions bind break case class continue default else existing for if ignore import in include local "
    "module on piecemeal quietly return rule switch together updated using while",
    // 1: module names
    "assert builtin common errors feature generators modules os path project property regex sequence set "
    "targets toolset type utility virtual-target",
    // 2: class names
    "abstract-target alias-target-class basic-target file-reference main-target project-target "
    "typed-target",
    // 3: rules
    "ALWAYS DEPENDS ECHO EXIT GLOB INCLUDES LEAVES MATCH NOCARE NOTFILE NOUPDATE TEMPORARY alias "
    "build-project constant exe explicit glob glob-tree install lib make notfile obj path-constant "
    "project run test-suite unit-test use-project",
    // 4: variables
    "ARGV HDRSCAN JAMDATE JAMSHELL JAMUNAME JAM_VERSION LOCATE NT OS OSPLAT SEARCH UNIX",
    // 5: features
    "<cflags> <cxxflags> <define> <include> <library> <link> <optimization> <runtime-link> <source> "
    "<threading> <toolset> <variant>",
    // 6: completion-only extras
    "",
};

// Numbers 3 and 8 have no row, so from Operator onwards the index of a row falls behind its style
// number: Keyword is at index 7 but has number 10. Module and Class look the same by default, both
// bold in #007F7F, yet stay separate rows because the lexer numbers them 11 and 12.
constexpr StyleEntry JamfileEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(4), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(5), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(6), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(7), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(9), .stringId = 63373, .name = u"Feature", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(10), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(11), .stringId = 63369, .name = u"Module", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(12), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(13), .stringId = 63374, .name = u"Rule", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(14), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
};

} // namespace

// The string range 6 to 7 spans two rows, String and Escape Sequence, so an escape counts as part
// of the string around it; escapeStyle names the same 7. The literal '\\' is one backslash
// character. If the style table is renumbered, these fields and operatorStyles must follow, since
// nothing in this source ties them together at compile time.
extern const SchemeRecord SchemeJamfile{
    .lexerId = 221,
    .stringId = 63052,
    .attributes = 0x0000,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 7,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {4, 0},
    .keywordAttributes = 0x0000000004422222,
    .lastCommentStyle = 3,
    .firstStringStyle = 6,
    .lastStringStyle = 7,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Jamfile",
    .defaultExtensions = u"jam",
    .keywordLists = JamfileKeywords,
    .styles = JamfileEntries,
};

} // namespace Korvelin::Schemes
