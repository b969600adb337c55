// The scheme "2nd Text File": lexer "null", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Holds a single list, and it is the empty string rather than a null pointer. The record below
// refers to this array.
constexpr const char *SecondTextFileKeywords[1] = {
    // list 0
    "",
};

// A single entry, built for style number 0. The text file scheme's table has the same values.
constexpr StyleEntry SecondTextFileEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
};

} // namespace

// A const object at namespace scope has internal linkage by default, so extern lets other source
// files link to it. The designated initializers must stay in the member order of SchemeRecord.
// Compared with SchemeTextFile, the flag builtinUseDefaultCodeStyle is 1 here instead of 0; the
// other differences are the stringId, name, extensions and the arrays referred to.
extern const SchemeRecord SchemeSecondTextFile{
    .lexerId = 1,
    .stringId = 63197,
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
    .name = u"2nd Text File",
    .defaultExtensions = u"log; asc; map; bnf",
    .keywordLists = SecondTextFileKeywords,
    .styles = SecondTextFileEntries,
};

} // namespace Korvelin::Schemes
