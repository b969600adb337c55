// The scheme "LLVM IR": lexer "llvm", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

constexpr const char *Keywords[4] = {
    // list 0
    "",
    // list 1
    "",
    // list 2
    "",
    // list 3
    "",
};

constexpr StyleEntry Entries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(4), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(5), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(6), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(7), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(9), .stringId = 63384, .name = u"COMDAT", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(10), .stringId = 63327, .name = u"Metadata", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(11, 14), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(12), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(13), .stringId = 63385, .name = u"Global Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(15), .stringId = 63243, .name = u"Instruction", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(16), .stringId = 63386, .name = u"Intrinsic", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(17), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(18), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(19), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(20), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(21), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
};

} // namespace

extern const SchemeRecord SchemeLlvmIr{
    .lexerId = 209,
    .stringId = 63060,
    .attributes = 0x0008,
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
    .operatorStyles = {5, 0},
    .keywordAttributes = 0x0000000000002222,
    .lastCommentStyle = 3,
    .firstStringStyle = 6,
    .lastStringStyle = 7,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"LLVM IR",
    .defaultExtensions = u"ll; mlir; cir; fir; sil",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
