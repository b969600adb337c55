// The scheme "WinHex Script": lexer "winhex", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes WinHex scripts and templates as four word lists, a table of named styles and the
// record that joins them under a lexer id. Template keywords and script commands are separate
// lists, with the template's data types between them. Some words contain a hyphen, such as
// "big-endian" and "read-only", so only spaces may be used to part words. List 3 keeps its
// capitals, unlike the other three.
constexpr const char *WinHexScriptKeywords[4] = {
    // 0: template keywords
    "applies_to begin big-endian description end endsection fixed_start little-endian multiple read-only "
    "requires section template",
    // 1: types
    "int16 int32 int64 int8 string uint16 uint32 uint8 zstring",
    // 2: script commands
    "abort assign block block1 block2 close convert copy copyintonewfile create currentpos cut endif eof "
    "exit exitifno filesize getuserinput goto ifequal ifgreater inc insert insertfile jumpto label "
    "messagebox move nextfile open paste read readln remove retrieve save saveas terminate write write2 "
    "xor",
    // 3: option words
    "MatchCase Off On Unicode Whole",
};

// Keyword, Type and Command are the rows 7, 8 and 9, in the same order as lists 0, 1 and 2.
// Numbers 5 and 6 have no row.
constexpr StyleEntry WinHexScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(3), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(4), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(7), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(8), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(9), .stringId = 63325, .name = u"Command", .defaultValue = u"fore:#A46000"},
};

} // namespace

// The string range 4 to 5 includes escapeStyle 5 as well as the String row's 4, so moving the
// escape style means checking the range too.
extern const SchemeRecord SchemeWinHexScript{
    .lexerId = 226,
    .stringId = 63086,
    .attributes = 0x0408,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 5,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {3, 0},
    .keywordAttributes = 0x0000000000004332,
    .lastCommentStyle = 1,
    .firstStringStyle = 4,
    .lastStringStyle = 5,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"WinHex Script",
    .defaultExtensions = u"whs",
    .keywordLists = WinHexScriptKeywords,
    .styles = WinHexScriptEntries,
};

} // namespace Korvelin::Schemes
