// The scheme "OCaml Source": lexer "ocaml", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Words differing only in case are separate entries: list 1 has both "String" and "string", the
// module and the type, and "Lazy" there stands beside the keyword "lazy" in list 0. Words are kept
// in character order, which puts capitals first, so "Sys" comes before "array".
constexpr const char *OCamlSourceKeywords[2] = {
    // 0: keywords
    "and as asr assert begin class constraint do done downto else end exception external false for fun "
    "function functor if in include inherit initializer land lazy let lor lsl lsr lxor match method mod "
    "module mutable new nonrec object of open or private rec sig struct then to true try type val "
    "virtual when while with",
    // 1: types and modules
    "Array Buffer Bytes Char Format Hashtbl Lazy List Map Option Printf Queue Result Seq Set Stack "
    "String Sys array bool bytes char exn float format int int32 int64 list nativeint option ref string "
    "unit",
};

// The numbers are not contiguous: 2 and 10 have no entry, so a position in this array is not a
// style number. Tag, for example, is the third element but covers style 3. String takes two
// numbers, 7 and 8, which therefore share one name and one default colour.
constexpr StyleEntry OCamlSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63377, .name = u"Tag", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(4), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(5), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(6), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(7, 8), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(9), .stringId = 63239, .name = u"Raw String", .defaultValue = u"fore:#008080"},
    {.styleNumbers = Styles(11), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(12), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(13), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(14), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
};

} // namespace

// The string bounds 7 to 12 take in String, Raw String, Escape Sequence and Format Specifier, plus
// the unnamed 10. charLiteralStyle 7 is the first of the two String numbers. operatorStyles is {5,
// 0} because the table has a single Operator number, and definitionStyle is 0 as no entry names a
// definition. noPairAfterStyle 2 is a number the table leaves unnamed.
extern const SchemeRecord SchemeOCamlSource{
    .lexerId = 65,
    .stringId = 63083,
    .attributes = 0x0074,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x02,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 11,
    .formatStyle = 12,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 7,
    .noPairAfterStyle = 2,
    .operatorStyles = {5, 0},
    .keywordAttributes = 0x0000000000000022,
    .lastCommentStyle = 1,
    .firstStringStyle = 7,
    .lastStringStyle = 12,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"OCaml Source",
    .defaultExtensions = u"ml; mli; mll; mly; sml",
    .keywordLists = OCamlSourceKeywords,
    .styles = OCamlSourceEntries,
};

} // namespace Korvelin::Schemes
