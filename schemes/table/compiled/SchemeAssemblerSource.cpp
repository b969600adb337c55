// The scheme "Assembler Source": lexer "asm", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

constexpr const char *Keywords[10] = {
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
};

constexpr StyleEntry Entries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3, 4, 5), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(7), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(8, 9, 10), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(11), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(13), .stringId = 63332, .name = u"CPU Instruction", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(14), .stringId = 63333, .name = u"FPU Instruction", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(15), .stringId = 63244, .name = u"Register", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(16), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(17), .stringId = 63334, .name = u"Directive Operand", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(18), .stringId = 63335, .name = u"Extended Instruction", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(19), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
    {.styleNumbers = Styles(20), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
};

} // namespace

extern const SchemeRecord SchemeAssemblerSource{
    .lexerId = 34,
    .stringId = 63023,
    .attributes = 0x0000,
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
    .operatorStyles = {11, 0},
    .keywordAttributes = 0x0000000000000000,
    .lastCommentStyle = 6,
    .firstStringStyle = 8,
    .lastStringStyle = 9,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Assembler Source",
    .defaultExtensions = u"asm; s; sx; inc; cod; a51",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
