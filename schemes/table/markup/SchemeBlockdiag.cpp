// The scheme "blockdiag": lexer "gv", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Gives blockdiag text and its sister diagram kinds, such as seqdiag and nwdiag, one shared set of
// word lists, styles and record, using lexer 206. Lists are told apart by position, so list 1 must
// keep its slot or the attribute names would move from 2 to 1 and no longer line up with
// keywordAttributes. Shape names such as flowchart.database contain a dot and are single words,
// because only spaces separate entries.
constexpr const char *BlockdiagKeywords[6] = {
    // 0: diagram words
    "actdiag blockdiag class default edge group lane network nwdiag packetdiag rack rackdiag seqdiag",
    // 1: HTML-like tags
    "",
    // 2: attribute names
    "background color default_group_color default_linecolor default_node_color default_shape "
    "default_textcolor fontsize href label linecolor node_height node_width numbered orientation shape "
    "span_height span_width stacked style textcolor thick width",
    // 3: shapes
    "actor beginpoint box circle cloud diamond dots ellipse endpoint flowchart.condition "
    "flowchart.database flowchart.input flowchart.loopin flowchart.loopout flowchart.terminator mail "
    "minidiamond note roundedbox square",
    // 4: colour names
    "black blue gray green orange pink red white yellow",
    // 5: attribute values
    "dashed dotted false landscape none portrait true",
};

// The three comment styles share one row, and the numbers 4, 5 and 10 have none. Label at 9 is a
// style apart from String at 11; it also sets a background, which no other row here does.
constexpr StyleEntry BlockdiagEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(6), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(7), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(8), .stringId = 63262, .name = u"Value", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(9), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
    {.styleNumbers = Styles(11), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(12), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(13), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(14), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
};

} // namespace

// Strings span 11 to 12, so Escape Sequence counts as string text, while Label at 9 falls outside
// the range. The digits of keywordAttributes read from the low end: 2 for the diagram words in
// list 0, then 4 for each of lists 1 to 5. A seventh list would need a seventh digit, since the
// next one up is 0.
extern const SchemeRecord SchemeBlockdiag{
    .lexerId = 206,
    .stringId = 63079,
    .attributes = 0x0000,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 12,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {14, 0},
    .keywordAttributes = 0x0000000000444442,
    .lastCommentStyle = 4,
    .firstStringStyle = 11,
    .lastStringStyle = 12,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"blockdiag",
    .defaultExtensions = u"diag",
    .keywordLists = BlockdiagKeywords,
    .styles = BlockdiagEntries,
};

} // namespace Korvelin::Schemes
