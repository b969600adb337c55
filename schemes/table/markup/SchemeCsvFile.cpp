// The scheme "CSV File": lexer "csv", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Colours delimited text by column instead of by syntax, with a style table of ten column looks
// and one for the delimiter, and a record that binds it to lexer 223. The keyword array has a
// single list, matched by a single digit in keywordAttributes.
constexpr const char *CsvFileKeywords[1] = {
    // list 0
    "",
};

// In the rows after Default the stringId is 63346 plus the style number: Column 1 is 63347, Column
// 10 is 63356 and Delimiter, style 11, is 63357. An eleventh column could not simply follow the
// tenth, because 11 and its id are taken by Delimiter.
constexpr StyleEntry CsvFileEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63347, .name = u"Column 1", .defaultValue = u"fore:#E24000"},
    {.styleNumbers = Styles(2), .stringId = 63348, .name = u"Column 2", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(3), .stringId = 63349, .name = u"Column 3", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(4), .stringId = 63350, .name = u"Column 4", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(5), .stringId = 63351, .name = u"Column 5", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(6), .stringId = 63352, .name = u"Column 6", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(7), .stringId = 63353, .name = u"Column 7", .defaultValue = u"fore:#C80000"},
    {.styleNumbers = Styles(8), .stringId = 63354, .name = u"Column 8", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(9), .stringId = 63355, .name = u"Column 9", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(10), .stringId = 63356, .name = u"Column 10", .defaultValue = u"fore:#408080"},
    {.styleNumbers = Styles(11), .stringId = 63357, .name = u"Delimiter", .defaultValue = u"fore:#B000B0"},
};

} // namespace

// The comment, string, escape and operator fields are all 0, since the table has no rows for such
// styles. Delimiter is not entered in operatorStyles, although it has a row and the same default
// colour that other schemes give to Operator. Both csv and tsv files come here.
extern const SchemeRecord SchemeCsvFile{
    .lexerId = 223,
    .stringId = 63080,
    .attributes = 0x080C,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = 0,
    .escapeStyle = 0,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {0, 0},
    .keywordAttributes = 0x0000000000000004,
    .lastCommentStyle = 0,
    .firstStringStyle = 0,
    .lastStringStyle = 0,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"CSV File",
    .defaultExtensions = u"csv; tsv",
    .keywordLists = CsvFileKeywords,
    .styles = CsvFileEntries,
};

} // namespace Korvelin::Schemes
