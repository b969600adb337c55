// The scheme "Haskell Source": lexer "haskell", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes Haskell source as constant data: two word lists, a style table and the exported record
// that joins them with the lexer's settings. The lists differ in case as well as role, with
// lower-case keywords in list 0 and capitalised types and classes in list 1, so a word must keep
// its spelling when it is added.
constexpr const char *HaskellSourceKeywords[2] = {
    // 0: keywords
    "as case class data default deriving do else family forall foreign hiding if import in infix infixl "
    "infixr instance let mdo module newtype of proc qualified rec then type where",
    // 1: types and classes
    "Bool Char Double Either Enum Eq Float Floating Foldable Fractional Functor IO Int Integer Integral "
    "Maybe Monad Monoid Num Ord Ordering Read Real Semigroup Show String Traversable Word",
};

// Module and Class begin with the same bold look but have separate numbers, 12 and 13, and so
// separate names. Number 10 has no entry here, though the record below uses it.
constexpr StyleEntry HaskellSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(4), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(5), .stringId = 63368, .name = u"Pragma", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(6, 7), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(8), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(9), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(11), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(12), .stringId = 63369, .name = u"Module", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(13), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
};

} // namespace

// The string bounds 6 to 8 cover both String numbers and Escape Sequence. The noPairAfterStyle of
// 10 falls between Preprocessor, 9, and Keyword, 11, and must be kept in mind if styles are
// renumbered.
extern const SchemeRecord SchemeHaskellSource{
    .lexerId = 68,
    .stringId = 63084,
    .attributes = 0x0030,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x02,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 8,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 6,
    .noPairAfterStyle = 10,
    .operatorStyles = {4, 0},
    .keywordAttributes = 0x0000000000000022,
    .lastCommentStyle = 2,
    .firstStringStyle = 6,
    .lastStringStyle = 8,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Haskell Source",
    .defaultExtensions = u"hs",
    .keywordLists = HaskellSourceKeywords,
    .styles = HaskellSourceEntries,
};

} // namespace Korvelin::Schemes
