// The scheme "Erlang Source": lexer "erlang", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes Erlang source as constant data, with its keywords, named styles and settings gathered
// in one exported record. The two arrays are private to this file, so other files reach them only
// through that record. The array size is written out: an entry too many fails to compile, while
// one too few leaves a null pointer in the last slot.
constexpr const char *ErlangSourceKeywords[2] = {
    // 0: keywords
    "after and andalso band begin bnot bor bsl bsr bxor case catch cond div else end fun if let maybe "
    "not of or orelse receive rem try when xor",
    // 1: empty
    "",
};

// Numbers are grouped by look, not by sequence: String takes 5, 6 and 8, while 7 and 9 belong to
// Triple Quoted String. Numbers 16, 18 and 19 have no entry.
constexpr StyleEntry ErlangSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 3), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(4), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(5, 6, 8), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(7, 9, 12, 13),
     .stringId = 63289,
     .name = u"Triple Quoted String",
     .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(10, 11, 15),
     .stringId = 63358,
     .name = u"Delimited String",
     .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(14), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(17), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(20), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(21), .stringId = 63253, .name = u"Macro", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(22), .stringId = 63259, .name = u"Record", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(23), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
};

} // namespace

// Both operator slots are in use, and 2 and 3 share the one Operator entry. Escape Sequence, 14,
// is both the escape style and the upper string bound, so moving it means changing both fields.
extern const SchemeRecord SchemeErlangSource{
    .lexerId = 53,
    .stringId = 63018,
    .attributes = 0x0038,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x02,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 14,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 5,
    .operatorStyles = {2, 3},
    .keywordAttributes = 0x00000000000000C2,
    .lastCommentStyle = 1,
    .firstStringStyle = 5,
    .lastStringStyle = 14,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Erlang Source",
    .defaultExtensions = u"erl; hrl; yrl",
    .keywordLists = ErlangSourceKeywords,
    .styles = ErlangSourceEntries,
};

} // namespace Korvelin::Schemes
