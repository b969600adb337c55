// The scheme "F# Source": lexer "fsharp", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes F# source as constant data: five word lists, a table of named styles and the exported
// record that binds them to the lexer number and file extensions. The lists overlap because they
// serve different contexts. For example, string is both a type in list 1 and a library function in
// list 3, and include is both a keyword in list 0 and a documentation tag in list 4. Adjacent
// literals are joined by the compiler, so the space that ends each continued line keeps its last
// word apart from the next one.
constexpr const char *FSharpSourceKeywords[5] = {
    // 0: keywords
    "abstract and as assert atomic base begin break checked class component const constraint constructor "
    "continue default delegate do done downcast downto eager elif else end event exception extern "
    "external false finally fixed for fun function functor global if in include inherit inline interface "
    "internal lazy let match member method mixin module mutable namespace new not null object of open or "
    "override parallel private process protected public pure rec return sealed select sig static struct "
    "tailcall then to trait true try type upcast use val virtual void volatile when while with yield",
    // 1: types
    "Array Async List Map Option Seq Set String bigint bool byte char decimal double exn float float32 "
    "int int16 int32 int64 list nativeint obj option sbyte seq single string uint16 uint32 uint64 "
    "unativeint unit",
    // 2: preprocessor words
    "I else endif if light line load nowarn r",
    // 3: library functions
    "abs box failwith fst id ignore invalidArg max min not printf printfn raise ref snd sprintf string "
    "typeof unbox",
    // 4: documentation tags
    "c code example exception include list para param paramref remarks returns see seealso summary "
    "typeparam value",
};

// The string forms are split over three entries: 11 to 13 for String, 14 and 15 for Verbatim
// String, 16 and 17 for Triple Quoted String. Doc Comment has its own number, 3, apart from the
// plain comments at 1 and 2. Numbers 4, 5, 9 and 20 have no entry.
constexpr StyleEntry FSharpSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(6), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(7, 8), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(10), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(11, 12, 13), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(14, 15), .stringId = 63256, .name = u"Verbatim String", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(16, 17),
     .stringId = 63289,
     .name = u"Triple Quoted String",
     .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(18), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(19), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(21),
     .stringId = 63366,
     .name = u"Code Quotation",
     .defaultValue = u"fore:#006633; back:#F4F4F4; eolfilled"},
    {.styleNumbers = Styles(22), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(23), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(24), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
};

} // namespace

// The string bounds 11 to 19 take in the three string entries and also Escape Sequence at 18 and
// Format Specifier at 19, which the escape and format fields name again. Character literals use
// 11, one of the numbers under String. Two fields point at numbers without a table entry, 5 for
// the last comment and 9 for noPairAfterStyle, so the table alone does not show which numbers are
// in use.
extern const SchemeRecord SchemeFSharpSource{
    .lexerId = 132,
    .stringId = 63022,
    .attributes = 0x0170,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x02,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 18,
    .formatStyle = 19,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 11,
    .noPairAfterStyle = 9,
    .operatorStyles = {7, 8},
    .keywordAttributes = 0x00000000000C4C22,
    .lastCommentStyle = 5,
    .firstStringStyle = 11,
    .lastStringStyle = 19,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"F# Source",
    .defaultExtensions = u"fs; fsi; fsx; fsscript; fsl; fsy",
    .keywordLists = FSharpSourceKeywords,
    .styles = FSharpSourceEntries,
};

} // namespace Korvelin::Schemes
