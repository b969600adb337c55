// The scheme "ANSYS APDL": lexer "apdl", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes the syntax of ANSYS APDL as constant data, with no functions to run. The keyword lists
// and style entries are private to this file, and the record at the end exports them together with
// the lexer number, tab settings and file extension. Star commands stand in both list 0 and list 3
// with the same words, so keeping them alike takes an edit in each.
constexpr const char *AnsysApdlKeywords[6] = {
    // 0: star keywords
    "afun ask cfclose cfopen create del dim do dowhile else elseif end enddo endif get go if msg repeat "
    "return set status use vfill vget vput vwrite",
    // 1: commands, element types and analysis words
    "ALL ALLSEL ANTYPE ASEL BEAM188 BUCKLE CONTA174 D DK DL EMODIF ESEL ET F FINISH HARMIC K KSEL L "
    "LINK180 LSEL MASS21 MODAL MP N NONE NSEL PLANE182 R SAVE SHELL181 SOLID185 SOLID186 SOLID187 SOLVE "
    "STATIC TARGE170 TRANS V VSEL",
    // 2: slash commands, completed after "/"
    "AUX12 AUX15 AUX2 AUX3 CLEAR COM EOF EXIT FILNAME GO INPUT NOPR OUTPUT POST1 POST26 PREP7 SOLU TITLE "
    "UNITS",
    // 3: star commands, completed after "*"
    "afun ask cfclose cfopen create del dim do dowhile else elseif end enddo endif get go if msg repeat "
    "return set status use vfill vget vput vwrite",
    // 4: parameter words
    "_return _status arg1 arg2 arg3 arg4 arg5 arg6 arg7 arg8 arg9",
    // 5: functions
    "abs( acos( asin( atan( atan2( cos( cosh( exp( log( log10( max( min( mod( nint( sign( sin( sinh( "
    "sqrt( tan( tanh(",
};

// Style numbers are tied by hand to the record below: 5 is Operator here and the first of
// operatorStyles there. Numbers 6 and 7 have no entry, while Command gathers 8, 9 and 10 under one
// setting.
constexpr StyleEntry AnsysApdlEntries[] = {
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

// The word extern gives this const object external linkage, which a const at namespace scope lacks
// unless it was declared extern before. Both string bounds are 4, so the range is the single
// String style.
extern const SchemeRecord SchemeAnsysApdl{
    .lexerId = 61,
    .stringId = 63077,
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
    .name = u"ANSYS APDL",
    .defaultExtensions = u"cdb",
    .keywordLists = AnsysApdlKeywords,
    .styles = AnsysApdlEntries,
};

} // namespace Korvelin::Schemes
