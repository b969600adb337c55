// The scheme "YAML Document": lexer "yaml", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes YAML to an editor as constant data: literal words and a style table, joined by the
// exported record, which selects styles by number. The dot in .inf and .nan is part of the word.
// The words y, n, yes, no, on and off are the YAML 1.1 booleans.
constexpr const char *YamlDocumentKeywords[1] = {
    // 0: literal words
    ".inf .nan false n no null off on true y yes",
};

// Numbers 2, 7 and 8 have no row. Text Block covers 15 and 19, outside the string range 11 to 13
// that the record gives, so block text is not counted among the quoted strings there.
constexpr StyleEntry YamlDocumentEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(4), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(5), .stringId = 63462, .name = u"Anchor", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(6), .stringId = 63440, .name = u"Alias", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(9), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(10), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(11, 12), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(13), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(14), .stringId = 63268, .name = u"Property", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(15, 19), .stringId = 63276, .name = u"Text Block", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(16, 17), .stringId = 63377, .name = u"Tag", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(18), .stringId = 63438, .name = u"DateTime", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(20), .stringId = 63463, .name = u"Document", .defaultValue = u"bold; fore:#FF0080"},
};

} // namespace

extern const SchemeRecord SchemeYamlDocument{
    .lexerId = 48,
    .stringId = 63069,
    .attributes = 0x003B,
    .tabWidth = 2,
    .indentWidth = 2,
    .foldLevelMask = 0x1E,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 13,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {9, 0},
    .keywordAttributes = 0x0000000000000002,
    .lastCommentStyle = 1,
    .firstStringStyle = 11,
    .lastStringStyle = 13,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"YAML Document",
    .defaultExtensions = u"yml; yaml; clang-format; clang-tidy; clangd; mir; apinotes; ifs; gyp; gypi; cff; winget",
    .keywordLists = YamlDocumentKeywords,
    .styles = YamlDocumentEntries,
};

} // namespace Korvelin::Schemes
