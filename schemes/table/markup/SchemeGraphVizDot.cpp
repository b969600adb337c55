// The scheme "GraphViz Dot": lexer "gv", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Constant data for colouring Graphviz graph descriptions: file-local tables of keyword lists and
// style entries, joined by the one record that other source files can link to. The style numbers
// in the entry table are the link, because the record's style fields repeat them. A list is known
// by its index, so adding a word inside a list is a local change, while moving a list also means
// moving its digit in keywordAttributes. Adjacent literals join into one string, so the space
// before each closing quote keeps two words apart. A lost comma between lists would merge them and
// leave the last slot null.
constexpr const char *GraphVizDotKeywords[6] = {
    // 0: statement keywords
    "digraph edge false graph node strict subgraph true",
    // 1: HTML-like label tags
    "b br font hr i img o s sub sup table td tr u vr",
    // 2: attribute names
    "URL arrowhead arrowsize arrowtail bgcolor center charset color colorscheme compound concentrate "
    "constraint dir distortion fillcolor fixedsize fontcolor fontname fontsize group headlabel height "
    "href id image label labelloc layout len margin minlen nodesep ordering orientation overlap pad "
    "penwidth peripheries pos rank rankdir ranksep ratio regular rotate sep shape sides size splines "
    "style taillabel tooltip weight width xlabel",
    // 3: shapes
    "Mcircle Mdiamond Msquare box box3d cds circle component cylinder diamond doublecircle doubleoctagon "
    "egg ellipse folder hexagon house invhouse invtriangle none note octagon oval parallelogram pentagon "
    "plain plaintext point polygon rect rectangle septagon square star tab trapezium triangle underline",
    // 4: colour names
    "aliceblue antiquewhite aqua aquamarine azure beige bisque black blue blueviolet brown burlywood "
    "cadetblue chartreuse chocolate coral cornflowerblue crimson cyan darkblue darkgreen darkorange "
    "darkred deeppink deepskyblue dimgray firebrick forestgreen gold goldenrod gray green greenyellow "
    "hotpink indianred indigo ivory khaki lavender lightblue lightgray lightgreen lightyellow lime "
    "limegreen magenta maroon navy olive orange orangered orchid pink plum purple red royalblue salmon "
    "seagreen sienna silver skyblue slateblue steelblue tan teal tomato turquoise violet wheat white "
    "yellow yellowgreen",
    // 5: attribute values
    "BT LR RL TB back bold both dashed dotted filled forward invis max min none ortho polyline rounded "
    "same sink solid source spline tapered",
};

// One entry can cover several style numbers, which then share a name and a default look: 1, 2 and
// 3 are all shown as Comment, so changing that colour changes all three. Numbers 4, 5 and 10 have
// no entry. The stringId goes with the name across the scheme tables; 63230 is Comment in each
// table that has it, so an entry with an existing name should reuse its id.
constexpr StyleEntry GraphVizDotEntries[] = {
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

// The style fields must follow the entry table: 12 is Escape Sequence, 14 is Operator, and the
// string range 11 to 12 takes in String together with the escapes inside it. keywordAttributes has
// six hex digits in use for six lists; counted from the lowest, list 0 lines up with 2 and lists 1
// to 5 with 4. The extern is needed because a const object at namespace scope is otherwise local
// to its source file.
extern const SchemeRecord SchemeGraphVizDot{
    .lexerId = 206,
    .stringId = 63053,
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
    .name = u"GraphViz Dot",
    .defaultExtensions = u"dot; gv",
    .keywordLists = GraphVizDotKeywords,
    .styles = GraphVizDotEntries,
};

} // namespace Korvelin::Schemes
