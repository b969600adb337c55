// The scheme "JSON Document": lexer "json", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes JSON and its relaxed relatives. Infinity and NaN are not literals in strict JSON but
// are in JSON5, whose extension the record lists. The literals are case-sensitive, so their
// spelling here matters.
constexpr const char *JsonDocumentKeywords[1] = {
    // 0: keywords
    "Infinity NaN false null true",
};

// Property names have their own style, 9, apart from String at 6 and 7, so a key and a string
// value differ in colour. Number 5 has no entry.
constexpr StyleEntry JsonDocumentEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(4), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(6, 7), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(8), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(9), .stringId = 63268, .name = u"Property", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(10), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
};

} // namespace

// The string range 6 to 8 covers both String numbers and Escape Sequence, and stops before
// Property at 9, so a key does not count as a string by this range. Renumbering an entry means
// checking escapeStyle and operatorStyles too.
extern const SchemeRecord SchemeJsonDocument{
    .lexerId = 120,
    .stringId = 63054,
    .attributes = 0x1003,
    .tabWidth = 2,
    .indentWidth = 2,
    .foldLevelMask = 0x0F,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 8,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {3, 0},
    .keywordAttributes = 0x0000000000000002,
    .lastCommentStyle = 2,
    .firstStringStyle = 6,
    .lastStringStyle = 8,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"JSON Document",
    .defaultExtensions =
        u"json; har; ipynb; jshintrc; eslintrc; babelrc; prettierrc; stylelintrc; jsonld; jsonc; json5; jsonl; jscop",
    .keywordLists = JsonDocumentKeywords,
    .styles = JsonDocumentEntries,
};

} // namespace Korvelin::Schemes
