// The scheme "Fortran Source": lexer "fortran", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

constexpr const char *Keywords[6] = {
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
};

constexpr StyleEntry Entries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(3, 4), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(5), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(6, 7), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(10, 11), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(12), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(13), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(14), .stringId = 63296, .name = u"Basic Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(15),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(16), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(17), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
};

} // namespace

extern const SchemeRecord SchemeFortranSource{
    .lexerId = 36,
    .stringId = 63041,
    .attributes = 0x0308,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 15,
    .escapeChar = '\\',
    .escapeStyle = 5,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {6, 7},
    .keywordAttributes = 0x0000000000422222,
    .lastCommentStyle = 1,
    .firstStringStyle = 3,
    .lastStringStyle = 5,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Fortran Source",
    .defaultExtensions = u"f; for; ftn; fpp; f90; f95; f03; f08; f18; f77; f2k; hf; cuf",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
