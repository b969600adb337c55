// The scheme "Go Source": lexer "go", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Gives the editor its fixed knowledge of Go: words sorted into lists by kind, named styles with
// default colours, and the record that binds them to lexer 216. Only the record is visible outside
// this source file; the two tables are reached through it. List order is tied to the digits of
// keywordAttributes, so inserting a list in the middle would shift the later ones onto the wrong
// digits. Case separates some words: map is a keyword in list 0, Map a structure in list 4.
constexpr const char *GoSourceKeywords[10] = {
    // 0: keywords
    "break case chan const continue default defer else fallthrough for func go goto if import interface "
    "map package range return select struct switch type var",
    // 1: type keywords
    "any bool byte comparable complex128 complex64 error float32 float64 int int16 int32 int64 int8 rune "
    "string uint uint16 uint32 uint64 uint8 uintptr",
    // 2: built-in functions
    "append cap clear close complex copy delete imag len make max min new panic print println real "
    "recover",
    // 3: types
    "Duration FileMode Month Weekday",
    // 4: structures
    "Buffer Builder Cond File Map Mutex Once RWMutex Ticker Time Timer WaitGroup",
    // 5: interfaces
    "Closer Context Error Handler ReadCloser ReadWriter Reader Stringer WriteCloser Writer",
    // 6: constants
    "false iota nil true",
    // 7: packages
    "bufio bytes context embed encoding errors flag fmt io json log math net os path reflect regexp "
    "runtime sort strconv strings sync syscall testing time unicode unsafe",
    // 8: library functions
    "Errorf Fprintf Fprintln Printf Println Sprint Sprintf Sprintln",
    // 9: completion-only extras
    "",
};

// Go has no Doc Comment entry here; styles 1 and 3 are Comment, and 2 and 4 are Task Marker. Words
// from different lists can still look alike: Built-in Function at 17 and Function at 22 start with
// the same colour but stay separate entries, so they can be styled apart. Function Definition at
// 23 adds bold to that colour, and the record refers to it as definitionStyle.
constexpr StyleEntry GoSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 4), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(5, 6), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(7), .stringId = 63239, .name = u"Raw String", .defaultValue = u"fore:#008080"},
    {.styleNumbers = Styles(8), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(9), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(10), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(11), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(13), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
    {.styleNumbers = Styles(15), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(16), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(17), .stringId = 63285, .name = u"Built-in Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(18), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(19), .stringId = 63246, .name = u"Structure", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(20), .stringId = 63248, .name = u"Interface", .defaultValue = u"bold; fore:#1E90FF"},
    {.styleNumbers = Styles(21), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(22), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(23),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(24), .stringId = 63268, .name = u"Property", .defaultValue = u"fore:#648000"},
};

} // namespace

// Comment and string ranges meet without a gap: comments end at 4 and strings run from 5 to 9, so
// a style inserted between them would require both limits to move. Character literals use 5, the
// same number as String. The low ten hex digits of keywordAttributes belong to the ten lists:
// digits 0 to 6 are 2, and digits 7 to 9, for packages, library functions and the completion-only
// list, are 4. Extensions are written without dots and separated by semicolons.
extern const SchemeRecord SchemeGoSource{
    .lexerId = 216,
    .stringId = 63015,
    .attributes = 0x0040,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 23,
    .escapeChar = '\\',
    .escapeStyle = 8,
    .formatStyle = 9,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 5,
    .noPairAfterStyle = 0,
    .operatorStyles = {11, 12},
    .keywordAttributes = 0x0000004442222222,
    .lastCommentStyle = 4,
    .firstStringStyle = 5,
    .lastStringStyle = 9,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Go Source",
    .defaultExtensions = u"go; gop; ql",
    .keywordLists = GoSourceKeywords,
    .styles = GoSourceEntries,
};

} // namespace Korvelin::Schemes
