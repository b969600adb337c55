// The scheme "Ini Config File": lexer "props", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes INI-style configuration files, where the look comes from line structure (sections,
// properties, assignments) and not from a vocabulary. The single keyword list and the style
// entries are private to this source file and reach the program through the record below.
constexpr const char *IniConfigFileKeywords[1] = {
    // list 0
    "",
};

// Default Value and Property are separate styles, 4 and 5, but start with the same colour, so they
// look alike until one of them is changed.
constexpr StyleEntry IniConfigFileEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2), .stringId = 63336, .name = u"Section", .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(3), .stringId = 63370, .name = u"Assignment", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(4), .stringId = 63371, .name = u"Default Value", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(5), .stringId = 63268, .name = u"Property", .defaultValue = u"fore:#648000"},
};

} // namespace

// No entry above is named for strings, operators or escapes, so those fields stay 0, the number
// that Default also has. Only lastCommentStyle points at a real role, style 1.
extern const SchemeRecord SchemeIniConfigFile{
    .lexerId = 9,
    .stringId = 63048,
    .attributes = 0x0008,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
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
    .name = u"Ini Config File",
    .defaultExtensions = u"ini; inf; reg; oem; sif; url; sed; theme; clw; abnf",
    .keywordLists = IniConfigFileKeywords,
    .styles = IniConfigFileEntries,
};

} // namespace Korvelin::Schemes
