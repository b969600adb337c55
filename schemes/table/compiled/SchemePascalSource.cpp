// The scheme "Pascal Source": lexer "pascal", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Words in the four lists are lowercase throughout; Pascal ignores case, so "ReadLn" in a source
// is the same word as "readln" here, and additions should keep that form. The lists overlap:
// "string" is in both 0 and 1, and "read" and "write" are in both 0 and 2. The table does not rank
// them, so removing a word from one list leaves its other copy in place.
constexpr const char *PascalSourceKeywords[4] = {
    // 0: keywords
    "absolute abstract add and array as asm assembler begin case class const constructor destructor "
    "dispinterface div do downto else end except exports external far file finalization finally for "
    "forward function goto if implementation implements in index inherited initialization inline "
    "interface is label library mod name near nil not object of on operator or out overload override "
    "packed private procedure program property protected public published raise read readonly record "
    "reintroduce remove repeat resourcestring set shl shr stored string then threadvar to try type unit "
    "until uses var virtual while with write writeonly xor",
    // 1: type keywords
    "ansichar ansistring boolean byte cardinal char currency double extended int64 integer longint "
    "pointer real shortint single smallint string tobject variant word",
    // 2: basic functions
    "abs assigned chr concat copy dec delete exit fillchar format free freeandnil high inc insert "
    "inttostr length low new ord pos pred read readln setlength sizeof strtoint succ trunc write writeln",
    // 3: library functions
    "ansicomparetext comparestr comparetext extractfilename fileexists floattostr formatdatetime "
    "inttohex lowercase now strtofloat strtointdef trim trimleft trimright uppercase",
};

// Several numbers can fold into one entry, as with Comment for 1, 2 and 3 or String for 12, 13 and
// 14, so those variants cannot be given different defaults without splitting the entry. A
// defaultValue may join several settings with semicolons: Inline Asm sets a foreground, a
// background and eolfilled in one string.
constexpr StyleEntry PascalSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(6, 7), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(8, 9), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(10), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(11), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(12, 13, 14), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(15),
     .stringId = 63417,
     .name = u"Inline Asm",
     .defaultValue = u"fore:#006633; back:#F4F4F4; eolfilled"},
    {.styleNumbers = Styles(16), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(18), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(18), .stringId = 63296, .name = u"Basic Function", .defaultValue = u"fore:#A46000"},
};

} // namespace

// Fields left at 0, such as definitionStyle, escapeStyle, formatStyle and charLiteralStyle, match
// a table that has no entry for a definition, escape sequence, format specifier or character
// literal. The string bounds 12 to 14 are exactly the numbers of the String entry, so Inline Asm
// at 15 stays outside. lastCommentStyle is 4, one past the last number named Comment. Designated
// initializers must follow the member order of SchemeRecord, so a field cannot be moved freely.
extern const SchemeRecord SchemePascalSource{
    .lexerId = 18,
    .stringId = 63024,
    .attributes = 0x0000,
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
    .operatorStyles = {11, 0},
    .keywordAttributes = 0x0000000000000000,
    .lastCommentStyle = 4,
    .firstStringStyle = 12,
    .lastStringStyle = 14,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Pascal Source",
    .defaultExtensions = u"pas; inc; dpr; dpk; dfm; pp; lfm; lpr; fpd",
    .keywordLists = PascalSourceKeywords,
    .styles = PascalSourceEntries,
};

} // namespace Korvelin::Schemes
