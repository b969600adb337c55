// The scheme "Text File": lexer "null", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// One list holding an empty string, kept in static storage so that the record can refer to it for
// the whole run.
constexpr const char *TextFileKeywords[1] = {
    // list 0
    "",
};

// Internal to this source file through the unnamed namespace; other code reaches it through the
// styles member of the record.
constexpr StyleEntry TextFileEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
};

} // namespace

// The extern keyword gives this const object external linkage, which it would otherwise lack
// without an earlier extern declaration. The name is spelled exactly like the [Text File] section
// of the dark style text, so a rename should consider both places. Designated initializers have to
// follow the member order of SchemeRecord.
extern const SchemeRecord SchemeTextFile{
    .lexerId = 1,
    .stringId = 63000,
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
    .builtinUseDefaultCodeStyle = 0,
    .name = u"Text File",
    .defaultExtensions = u"txt; text; wtx; doc",
    .keywordLists = TextFileKeywords,
    .styles = TextFileEntries,
};

} // namespace Korvelin::Schemes
