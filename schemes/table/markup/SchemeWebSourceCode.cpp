// The scheme "Web Source Code": lexer "html", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

constexpr const char *Keywords[9] = {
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
};

constexpr StyleEntry Entries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(0), .stringId = 63297, .name = u"HTML Element Text", .defaultValue = u""},
    {.styleNumbers = Styles(1, 11, 14), .stringId = 63272, .name = u"HTML Tag", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(2), .stringId = 63298, .name = u"HTML Unknown Tag", .defaultValue = u"fore:#C80000"},
    {.styleNumbers = Styles(3), .stringId = 63299, .name = u"HTML Attribute", .defaultValue = u"fore:#FF4000"},
    {.styleNumbers = Styles(4), .stringId = 63300, .name = u"HTML Unknown Attribute", .defaultValue = u"fore:#C80000"},
    {.styleNumbers = Styles(6, 7, 24, 25), .stringId = 63301, .name = u"HTML String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(8, 23), .stringId = 63302, .name = u"HTML Other Tag", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(9, 20, 29), .stringId = 63303, .name = u"HTML Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(10, 26, 28), .stringId = 63304, .name = u"HTML Entity", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(12, 22), .stringId = 63305, .name = u"XML Identifier", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(15), .stringId = 63306, .name = u"CDATA", .defaultValue = u"back:#C5C5C5; eolfilled"},
    {.styleNumbers = Styles(16), .stringId = 63307, .name = u"PHP Tag", .defaultValue = u"bold; fore:#C80000"},
    {.styleNumbers = Styles(17, 27), .stringId = 63308, .name = u"HTML Value", .defaultValue = u"fore:#1A1AA6"},
    {.styleNumbers = Styles(18, 19), .stringId = 63309, .name = u"ASP Tag", .defaultValue = u"bold; fore:#C80000"},
    {.styleNumbers = Styles(21, 31), .stringId = 63310, .name = u"SGML", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(40), .stringId = 63311, .name = u"VBS Default", .defaultValue = u""},
    {.styleNumbers = Styles(41), .stringId = 63312, .name = u"VBS Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(42), .stringId = 63313, .name = u"VBS Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(44), .stringId = 63314, .name = u"VBS Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(45), .stringId = 63315, .name = u"VBS String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(46), .stringId = 63316, .name = u"VBS Operator", .defaultValue = u"fore:#B000B0"},
};

} // namespace

extern const SchemeRecord SchemeWebSourceCode{
    .lexerId = 4,
    .stringId = 63026,
    .attributes = 0x0003,
    .tabWidth = 2,
    .indentWidth = 2,
    .foldLevelMask = 0x0F,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 104,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {100, 46},
    .keywordAttributes = 0x0000000422BAAAA2,
    .lastCommentStyle = 0,
    .firstStringStyle = 0,
    .lastStringStyle = 0,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Web Source Code",
    .defaultExtensions = u"html; htm; shtml; xhtml; asp; aspx; asax; ascx; cshtml; vbhtml; razor; jsp; jspf; jspx; "
                         u"rhtml; vue; hbs; svelte; mht; htd; htt; hta; htc; cfm; tpl; jd",
    .keywordLists = Keywords,
    .styles = Entries,
};

} // namespace Korvelin::Schemes
