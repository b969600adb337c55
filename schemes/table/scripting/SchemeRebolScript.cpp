// The scheme "Rebol Script": lexer "rebol", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Holds the words, styles and settings of one scheme, with the two local arrays feeding the
// exported record at the end. List positions matter, so a new list belongs at the end, with the
// bound of 5 raised to match. Punctuation is part of a word here: "none" in list 0 and "none!" in
// list 2 are different entries, as are "date!" and the header word "Date", and the issue words
// keep their leading "#". Dropping such a character would turn one word into another.
constexpr const char *RebolScriptKeywords[5] = {
    // 0: words
    "alias all any break case catch comment compose context do either else exit false find forall "
    "foreach forever func function has if loop make no none not off on or parse print probe reduce "
    "repeat return switch throw true try unless until use while xor yes",
    // 1: issue words
    "#do #either #if #include #include-string #switch",
    // 2: type names
    "action! binary! block! char! datatype! date! decimal! email! error! file! function! integer! issue! "
    "logic! map! money! native! none! object! pair! paren! path! percent! string! tag! time! tuple! "
    "unset! url! word!",
    // 3: functions
    "append change clear copy first foot head insert join last length? next pick poke remove reverse "
    "second select skip sort tail third",
    // 4: script headers
    "Author Date File Needs Purpose Rebol Red Title Version",
};

// The order of entries need not follow the style numbers, but each number should appear once. File
// joins 11 with the distant 24, and DateTime joins 16 and 17, so the members of such a group share
// one colour setting. A stringId goes with its name across schemes: 63292 is Bytes here and in the
// Python scheme, so a renamed entry needs a different id as well.
constexpr StyleEntry RebolScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(6), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(7), .stringId = 63239, .name = u"Raw String", .defaultValue = u"fore:#008080"},
    {.styleNumbers = Styles(8, 9), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(10), .stringId = 63308, .name = u"HTML Value", .defaultValue = u"fore:#1A1AA6"},
    {.styleNumbers = Styles(11, 24), .stringId = 63441, .name = u"File", .defaultValue = u"fore:#808080"},
    {.styleNumbers = Styles(12), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(13), .stringId = 63442, .name = u"Pair", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(14), .stringId = 63443, .name = u"Tuple", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(15), .stringId = 63444, .name = u"Money", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(16, 17), .stringId = 63438, .name = u"DateTime", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(18), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(19), .stringId = 63292, .name = u"Bytes", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(20), .stringId = 63445, .name = u"Issue", .defaultValue = u"fore:#808080"},
    {.styleNumbers = Styles(21), .stringId = 63360, .name = u"Symbol", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(22), .stringId = 63272, .name = u"HTML Tag", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(23), .stringId = 63299, .name = u"HTML Attribute", .defaultValue = u"fore:#FF4000"},
    {.styleNumbers = Styles(28), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(29), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(30), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(31), .stringId = 63268, .name = u"Property", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(40), .stringId = 63253, .name = u"Macro", .defaultValue = u"fore:#0080FF"},
};

} // namespace

// Style fields point back into the table above: 18 is Escape Sequence, paired with the caret as
// escape character, 21 is Symbol, and 7 to 9 span Raw String and both String numbers. The comment
// limit is 4 although the Comment entry lists 1 to 3, so style 4 counts as a comment without
// having an entry of its own. The five non-zero digits of keywordAttributes equal the number of
// keyword lists.
extern const SchemeRecord SchemeRebolScript{
    .lexerId = 71,
    .stringId = 63074,
    .attributes = 0x0100,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '^',
    .escapeStyle = 18,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 21,
    .operatorStyles = {6, 0},
    .keywordAttributes = 0x0000000000044422,
    .lastCommentStyle = 4,
    .firstStringStyle = 7,
    .lastStringStyle = 9,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Rebol Script",
    .defaultExtensions = u"r; reb; red; reds",
    .keywordLists = RebolScriptKeywords,
    .styles = RebolScriptEntries,
};

} // namespace Korvelin::Schemes
