// The scheme "ActionScript": lexer "js", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Supplies the built-in, read-only data for ActionScript: the final record takes this array as its
// keyword lists and the next one as its style entries. Lists are told apart by position, so an
// unused slot still has to stay, or every later list moves down by one. The bound of 12 rejects a
// thirteenth list, but a missing one would compile and leave a null pointer at the end. Adjacent
// literals are joined as they stand, hence the space that ends each unfinished row. Some words
// belong to two lists, such as "void" in 0 and 1 and "Event" in 8 and 9.
constexpr const char *ActionScriptKeywords[12] = {
    // 0: keywords
    "as break case catch class const continue default delete do dynamic each else extends false final "
    "finally for function get if implements import in include instanceof interface internal is namespace "
    "native new null override package private protected public return set static super switch this throw "
    "true try typeof use var void while with",
    // 1: type keywords
    "int uint void",
    // 2: module words
    "import",
    // 3: built-in classes
    "ArgumentError Array Boolean Class Date DefinitionError Error EvalError Function JSON Math Namespace "
    "Number Object QName RangeError ReferenceError RegExp SecurityError String SyntaxError TypeError "
    "URIError Vector VerifyError XML XMLList",
    // 4: empty
    "",
    // 5: empty
    "",
    // 6: constants
    "",
    // 7: top-level functions
    "decodeURI decodeURIComponent encodeURI encodeURIComponent escape isFinite isNaN isXMLName "
    "parseFloat parseInt trace unescape",
    // 8: flash classes
    "Bitmap BitmapData ByteArray Event EventDispatcher Graphics KeyboardEvent Loader MouseEvent "
    "MovieClip Point Rectangle Shape Sound Sprite Stage TextField Timer TimerEvent URLLoader URLRequest",
    // 9: metadata tags
    "ArrayElementType Bindable DefaultProperty Deprecated Effect Embed Event Exclude IconFile "
    "Inspectable InstanceType NonCommittingChangeEvent RemoteClass Style Transient",
    // 10: doc-comment tags, completed after "@" in comments
    "author copy default eventType example exampleText inheritDoc internal param private return see "
    "throws",
    // 11: completion-only extras
    "",
};

// Each entry gives one name and one default look to a group of style numbers; 15, 16, 17 and 18
// all take the String value. No number occurs in two entries. The run-time state keeps one loaded
// value per entry, so adding or removing an entry changes how many values belong to this scheme.
// The numbers jump from 31 to 40, and 5, 12 and 13 have no entry.
constexpr StyleEntry ActionScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 4), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(6, 7), .stringId = 63232, .name = u"Doc Comment Tag", .defaultValue = u"fore:#408080"},
    {.styleNumbers = Styles(8), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(9), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(14), .stringId = 63279, .name = u"Regex", .defaultValue = u"fore:#006633; back:#FFF1A8"},
    {.styleNumbers = Styles(15, 16, 17, 18), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(19), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(20, 21, 22), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(24), .stringId = 63280, .name = u"XML Tag", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(25, 26), .stringId = 63281, .name = u"XML Attribute", .defaultValue = u"fore:#FF4000"},
    {.styleNumbers = Styles(27), .stringId = 63327, .name = u"Metadata", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(28),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(29), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(30, 40), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(31), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(41), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(42), .stringId = 63248, .name = u"Interface", .defaultValue = u"bold; fore:#1E90FF"},
    {.styleNumbers = Styles(44), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(45), .stringId = 63268, .name = u"Property", .defaultValue = u"fore:#648000"},
};

} // namespace

// Several fields repeat numbers from the entries above and must change with them: definitionStyle
// 28 is Function Definition and escapeStyle 19 is Escape Sequence. Of the three Operator numbers,
// operatorStyles names 21 and 22 but not 20. The string bounds 12 to 19 take in Regex (14) as well
// as String (15 to 18) and the escapes. The extern matters because a const object at namespace
// scope otherwise has internal linkage unless it was declared extern before.
extern const SchemeRecord SchemeActionScript{
    .lexerId = 211,
    .stringId = 63011,
    .attributes = 0x0080,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x07,
    .definitionStyle = 28,
    .escapeChar = '\\',
    .escapeStyle = 19,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {21, 22},
    .keywordAttributes = 0x0000444400002222,
    .lastCommentStyle = 8,
    .firstStringStyle = 12,
    .lastStringStyle = 19,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"ActionScript",
    .defaultExtensions = u"as",
    .keywordLists = ActionScriptKeywords,
    .styles = ActionScriptEntries,
};

} // namespace Korvelin::Schemes
