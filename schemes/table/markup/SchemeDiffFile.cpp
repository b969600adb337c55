// The scheme "Diff File": lexer "diff", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Sets how patches and diffs look, by kind of line: file names, positions, removals, additions and
// changes each have a named style. The record passes these and a one-element keyword array on for
// lexer 16.
constexpr const char *DiffFileKeywords[1] = {
    // list 0
    "",
};

// Removal and addition each gather three lexer styles, 5, 9 and 11 against 6, 8 and 10, so the
// numbers alternate and a range test would mix the two. The rows for source, position, removal,
// addition and change pair a pale background with eolfilled, which carries it past the text to the
// end of the line.
constexpr StyleEntry DiffFileEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2), .stringId = 63325, .name = u"Command", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(3),
     .stringId = 63361,
     .name = u"Source and Destination",
     .defaultValue = u"fore:#0080C0; back:#E6F0FF; eolfilled"},
    {.styleNumbers = Styles(4),
     .stringId = 63362,
     .name = u"Position Setting",
     .defaultValue = u"fore:#0080C0; back:#E6F0FF; eolfilled"},
    {.styleNumbers = Styles(5, 9, 11),
     .stringId = 63363,
     .name = u"Line Removal",
     .defaultValue = u"fore:#C80000; back:#FFE6E6; eolfilled"},
    {.styleNumbers = Styles(6, 8, 10),
     .stringId = 63364,
     .name = u"Line Addition",
     .defaultValue = u"fore:#008000; back:#E6FFE6; eolfilled"},
    {.styleNumbers = Styles(7),
     .stringId = 63365,
     .name = u"Line Change",
     .defaultValue = u"fore:#0080C0; back:#E6F0FF; eolfilled"},
};

} // namespace

// foldLevelMask is 0x05, with bits 0 and 2 set, where the other schemes here use 0x03, bits 0 and
// 1; keep that difference when copying a record. The string and operator fields are 0, as the
// table has no such rows, and style 1 is the only comment style.
extern const SchemeRecord SchemeDiffFile{
    .lexerId = 16,
    .stringId = 63050,
    .attributes = 0x080C,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x05,
    .definitionStyle = 0,
    .escapeChar = 0,
    .escapeStyle = 0,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {0, 0},
    .keywordAttributes = 0x0000000000000004,
    .lastCommentStyle = 1,
    .firstStringStyle = 0,
    .lastStringStyle = 0,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Diff File",
    .defaultExtensions = u"diff; patch; rej",
    .keywordLists = DiffFileKeywords,
    .styles = DiffFileEntries,
};

} // namespace Korvelin::Schemes
