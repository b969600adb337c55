// The scheme "Global Styles": the styles every scheme shares (fonts, margins,
// selection, caret, markers). The entry positions are fixed; applying a scheme
// reads the entries by these positions (GlobalStyle in SchemeTable.h).
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Holds the look of the editor's shared parts as a scheme record, so that it has the same shape as
// the language schemes. Its rows are found by position, not by name, string id or style number:
// counting from 0, Caret is row 10 and IME Indicator is row 11. A row inserted between them would
// push IME Indicator to 12 and shift all later ones, so the order must change together with the
// positions in GlobalStyle. The string ids are no guide to the order, since Caret has 63209, IME
// Indicator 63217 and Long Line Marker 63210.
constexpr const char *GlobalStylesKeywords[1] = {""};

// Only the entries applied as styles carry a style number; the others describe
// colours, indicators and metrics.
constexpr StyleEntry GlobalStylesEntries[] = {
    {.styleNumbers = 0, .stringId = 63214, .name = u"Default Code Style", .defaultValue = u"font:$(Code)"},
    {.styleNumbers = 0, .stringId = 63215, .name = u"Default Text Style", .defaultValue = u"font:$(Text)"},
    {.styleNumbers = 32,
     .stringId = 63201,
     .name = u"Margin and Line Number",
     .defaultValue = u"size:-2; fore:#2B91AF"},
    {.styleNumbers = 0,
     .stringId = 63202,
     .name = u"Matching Brace",
     .defaultValue = u"fore:#02EA0A; alpha:50; outline:200"},
    {.styleNumbers = 0,
     .stringId = 63203,
     .name = u"Matching Brace Error",
     .defaultValue = u"fore:#FF0000; alpha:50; outline:200"},
    {.styleNumbers = 36,
     .stringId = 63204,
     .name = u"Control Character",
     .defaultValue = u"size:-1; fore:#108010; back:#228B22"},
    {.styleNumbers = 37, .stringId = 63205, .name = u"Indentation Guide", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = 0,
     .stringId = 63206,
     .name = u"Selected Text",
     .defaultValue = u"eolfilled; alpha:95; outline:50"},
    {.styleNumbers = 0, .stringId = 63207, .name = u"Whitespace", .defaultValue = u"size:2; fore:#FF4000; alpha:128"},
    {.styleNumbers = 0,
     .stringId = 63208,
     .name = u"Current Line",
     .defaultValue = u"size:2; fore:#C2C0C3; back:#FFFF00; alpha:90; outline:90"},
    {.styleNumbers = 0, .stringId = 63209, .name = u"Caret", .defaultValue = u"back:#FF0000"},
    {.styleNumbers = 0, .stringId = 63217, .name = u"IME Indicator", .defaultValue = u"fore:#108010"},
    {.styleNumbers = 0, .stringId = 63210, .name = u"Long Line Marker", .defaultValue = u"fore:#FFC000"},
    {.styleNumbers = 0, .stringId = 63211, .name = u"Extra Line Spacing", .defaultValue = u"size:2"},
    {.styleNumbers = 0, .stringId = 63220, .name = u"Code Folding", .defaultValue = u""},
    {.styleNumbers = 0, .stringId = 63212, .name = u"Folding Marker", .defaultValue = u"fore:#8080FF; back:#ADD8E6"},
    {.styleNumbers = 39,
     .stringId = 63216,
     .name = u"Fold Ellipsis",
     .defaultValue = u"font:$(Code); size:-2; bold; fore:#808080"},
    {.styleNumbers = 0, .stringId = 63213, .name = u"Mark Occurrences", .defaultValue = u"alpha:25; outline:150"},
    {.styleNumbers = 0,
     .stringId = 63218,
     .name = u"Bookmark",
     .defaultValue = u"fore:#408040; back:#00FF00; alpha:40"},
    {.styleNumbers = 0,
     .stringId = 63222,
     .name = u"Change History Marker",
     .defaultValue = u"fore:#008000; back:#0080FF"},
    {.styleNumbers = 38, .stringId = 63219, .name = u"CallTip", .defaultValue = u""},
    {.styleNumbers = 33, .stringId = 63221, .name = u"Link", .defaultValue = u"fore:#648000"},
};

} // namespace

// Six rows of the table carry a style number: 32, 36, 37, 39, 38 and 33, in row order. The number
// 0 is shared by all the others, so it cannot be used to tell those rows apart. The comment,
// string and operator fields stay 0 because the table has no rows for syntax. The extern keyword
// gives the record external linkage; a const object at namespace scope is otherwise local to its
// source unless it was declared extern before.
extern const SchemeRecord SchemeGlobalStyles{
    .lexerId = 1,
    .stringId = 63200,
    .attributes = 0x000C,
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
    .operatorStyles = {0, 0},
    .keywordAttributes = 0x0000000000000000,
    .lastCommentStyle = 0,
    .firstStringStyle = 0,
    .lastStringStyle = 0,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Global Styles",
    .defaultExtensions = u"",
    .keywordLists = GlobalStylesKeywords,
    .styles = GlobalStylesEntries,
};

} // namespace Korvelin::Schemes
