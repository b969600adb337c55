// The scheme "Android Smali": lexer "smali", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Gives the "smali" lexer its words and styles as constant data, exported through the record at
// the end. Words are split by spaces alone, so hyphens and slashes belong to the word:
// "add-int/lit8" is one instruction. Directives are stored without their leading dot, which lets
// "packed-switch" stand both in list 1 as an instruction and in list 9 as a directive.
constexpr const char *AndroidSmaliKeywords[12] = {
    // 0: keywords and access flags
    "abstract annotation bridge constructor declared-synchronized enum false final interface native null "
    "private protected public static strictfp synchronized synthetic transient true varargs volatile",
    // 1: instructions
    "add-int add-int/2addr add-int/lit16 add-int/lit8 aget aget-object aput aput-object array-length "
    "check-cast cmp-long const const-string const/16 const/4 const/high16 div-int fill-array-data "
    "filled-new-array goto goto/16 if-eq if-eqz if-ge if-gez if-gt if-lt if-ltz if-ne if-nez iget "
    "iget-boolean iget-object instance-of invoke-direct invoke-interface invoke-static invoke-super "
    "invoke-virtual iput iput-boolean iput-object monitor-enter monitor-exit move move-exception "
    "move-object move-result move-result-object move-result-wide mul-int neg-int new-array new-instance "
    "nop packed-switch return return-object return-void return-wide rsub-int sget sget-object "
    "sparse-switch sput sput-object sub-int throw xor-int",
    // 2: empty
    "",
    // 3: types
    "B C D F I J S V Z",
    // 4: empty
    "",
    // 5: empty
    "",
    // 6: empty
    "",
    // 7: empty
    "",
    // 8: empty
    "",
    // 9: directives, completed after "."
    "annotation array-data catch catchall class end enum field implements line local locals method "
    "packed-switch param prologue registers restart source sparse-switch subannotation super",
    // 10: empty
    "",
    // 11: completion-only extras
    "",
};

// Numbers 1, 6, 7, 10 and 15 have no entry, so the table must not be indexed by style number:
// Comment is the second entry but has style 2. Label joins two distant numbers, 5 and 17, under
// one look. Instruction and Register have separate entries with the same default colour, #0A246A,
// so either can be recoloured without touching the other.
constexpr StyleEntry AndroidSmaliEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63328, .name = u"Field", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(4), .stringId = 63260, .name = u"Method", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(5, 17), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
    {.styleNumbers = Styles(8), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(9), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(11), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(12), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(13, 14), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(16), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(18), .stringId = 63243, .name = u"Instruction", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(19), .stringId = 63244, .name = u"Register", .defaultValue = u"fore:#0A246A"},
};

} // namespace

// Comments end at style 2, and strings are exactly 13 and 14, the two numbers of the String entry.
// Field, Method and Label start at 3, so raising the comment limit would draw them into the
// comment group. The keywordAttributes value has no bit set for any list, unlike the other schemes
// here. Style fields at 0 carry the number of Default; among them is escapeStyle, since the table
// has no entry for escapes. The second operator slot is also 0, because Operator has only number
// 12.
extern const SchemeRecord SchemeAndroidSmali{
    .lexerId = 205,
    .stringId = 63055,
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
    .operatorStyles = {12, 0},
    .keywordAttributes = 0x0000000000000000,
    .lastCommentStyle = 2,
    .firstStringStyle = 13,
    .lastStringStyle = 14,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Android Smali",
    .defaultExtensions = u"smali; ddx",
    .keywordLists = AndroidSmaliKeywords,
    .styles = AndroidSmaliEntries,
};

} // namespace Korvelin::Schemes
