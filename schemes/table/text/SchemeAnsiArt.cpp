// The scheme "ANSI Art": lexer "null", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes ANSI art files such as "nfo" and "diz", which get fonts and spacing but no syntax
// colours. The scheme has a single keyword slot, and its record has lexer id 1, as
// SchemeGlobalStyles does.
constexpr const char *AnsiArtKeywords[1] = {
    // list 0
    "",
};

// The margin and fold rows use numbers 32 and 39, as in SchemeGlobalStyles, but have their own
// string ids and name the same font as the Default row.
constexpr StyleEntry AnsiArtEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u"font:Lucida Console"},
    {.styleNumbers = Styles(32),
     .stringId = 63329,
     .name = u"Margin and Line Number",
     .defaultValue = u"font:Lucida Console"},
    {.styleNumbers = Styles(188, 19), .stringId = 63330, .name = u"Extra Line Spacing", .defaultValue = u"size:-1"},
    {.styleNumbers = Styles(39), .stringId = 63331, .name = u"Fold Ellipsis", .defaultValue = u"font:Lucida Console"},
};

} // namespace

// Comment, string and operator styles are all 0, as the table has no such rows.
extern const SchemeRecord SchemeAnsiArt{
    .lexerId = 1,
    .stringId = 63196,
    .attributes = 0x083C,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x06,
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
    .name = u"ANSI Art",
    .defaultExtensions = u"nfo; diz",
    .keywordLists = AnsiArtKeywords,
    .styles = AnsiArtEntries,
};

} // namespace Korvelin::Schemes
