// The scheme "Python Script": lexer "python", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

constexpr const char *Keywords[13] = {
    // list 0
    "",
    // list 1
    "",
    // list 2
    "",
    // list 3
    "",
    // list 4
    "",
    // list 5
    "",
    // list 6
    "",
    // list 7
    "",
    // list 8
    "",
    // list 9
    "",
    // list 10
    "",
    // list 11
    "",
    // list 12
    "",
};

constexpr StyleEntry Entries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63232, .name = u"Doc Comment Tag", .defaultValue = u"fore:#408080"},
    {.styleNumbers = Styles(4), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(5), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(6), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(7), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(8), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(9),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(10, 11), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(13), .stringId = 63282, .name = u"Decorator", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(14), .stringId = 63285, .name = u"Built-in Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(15), .stringId = 63286, .name = u"Built-in Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(16), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(17), .stringId = 63287, .name = u"Magic Method", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(18), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(19), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(20), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(21, 22), .stringId = 63258, .name = u"Placeholder", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(23), .stringId = 63288, .name = u"Key", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(40, 41), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(42, 43),
     .stringId = 63289,
     .name = u"Triple Quoted String",
     .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(44, 45, 46, 47), .stringId = 63239, .name = u"Raw String", .defaultValue = u"fore:#008080"},
    {.styleNumbers = Styles(48, 49, 52, 53),
     .stringId = 63290,
     .name = u"Formatted String",
     .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(50, 51, 54, 55),
     .stringId = 63291,
     .name = u"Triple Quoted Formatted String",
     .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(56, 57, 60, 61), .stringId = 63292, .name = u"Bytes", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(58, 59, 62, 63),
     .stringId = 63293,
     .name = u"Triple Quoted Bytes",
     .defaultValue = u"fore:#F08000"},
};

} // namespace

extern const SchemeRecord SchemePythonScript{
    .lexerId = 2,
    .stringId = 63032,
    .attributes = 0x0278,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x06,
    .definitionStyle = 9,
    .escapeChar = '\\',
    .escapeStyle = 19,
    .formatStyle = 20,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {10, 11},
    .keywordAttributes = 0x0004444442222222,
    .lastCommentStyle = 4,
    .firstStringStyle = 40,
    .lastStringStyle = 63,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Python Script",
    .defaultExtensions = u"py; pyw; pyx; pxd; pxi; pyi; py3; pth; boo; empy; cobra; gs; bzl; bazel; BUILD; mojo",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
