// The scheme "ABAQUS": lexer "apdl", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes ABAQUS input files for the "apdl" lexer through constant word lists, a style table and
// one exported record. Words are stored without the leading "*". Some occur in two spellings, such
// as "step" in list 0 and "STEP" in list 3, so a change to one usually concerns the other.
constexpr const char *AbaqusKeywords[6] = {
    // 0: the "*" keywords that open a block, and "end" that closes one
    "assembly end instance part step",
    // 1: element types and output variables
    "B31 C3D10 C3D20R C3D4 C3D8 C3D8R COORD CPE4 CPS4 E LE PE RF S S3 S4 S4R T3D2 U",
    // 2: empty
    "",
    // 3: keyword lines, completed after "*"
    "AMPLITUDE BOUNDARY BUCKLE CLOAD CONTACT DENSITY DLOAD DYNAMIC ELASTIC ELEMENT ELSET END EXPANSION "
    "FREQUENCY HEADING INCLUDE INSTANCE MATERIAL NODE NSET ORIENTATION OUTPUT PART PLASTIC RESTART SOLID "
    "STATIC STEP SURFACE TIE",
    // 4: parameter words
    "elset generate input material name nlgeom nset op type",
    // 5: functions
    "",
};

// Numbers 6 and 7 have no entry, so Operator at 5 is followed by Command at 8. Command covers 8, 9
// and 10 with one look, and Function at 12 has the same colour, #A46000.
constexpr StyleEntry AbaqusEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(3), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(4), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(5), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(8, 9, 10), .stringId = 63325, .name = u"Command", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(11), .stringId = 63326, .name = u"Parameter", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(12), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
};

} // namespace

// Comments end at style 1, and the string range is the single number 4, so both of its bounds must
// move together. An escapeChar is set, but escapeStyle is 0 and the table has no Escape Sequence
// entry, so no separate colour is defined for escapes.
extern const SchemeRecord SchemeAbaqus{
    .lexerId = 61,
    .stringId = 63078,
    .attributes = 0x0008,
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
    .operatorStyles = {5, 0},
    .keywordAttributes = 0x0000000000002002,
    .lastCommentStyle = 1,
    .firstStringStyle = 4,
    .lastStringStyle = 4,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"ABAQUS",
    .defaultExtensions = u"inp",
    .keywordLists = AbaqusKeywords,
    .styles = AbaqusEntries,
};

} // namespace Korvelin::Schemes
