// The scheme "Lisp Script": lexer "lisp", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes Lisp source as constant data, with a single word list for special forms and functions,
// a small style table and one exported record that joins them. The list stays an array even with
// one element, the same shape as in the schemes with several lists.
constexpr const char *LispScriptKeywords[1] = {
    // 0: special forms and functions
    "and append apply assoc car case cdr cond cons declare defclass defconstant defgeneric defmacro "
    "defmethod defn defparameter defstruct defun defvar do dolist dotimes eq eql equal error eval flet "
    "format funcall if lambda let let* list loop map mapcar member nil not null or progn quote setf setq "
    "t unless when",
};

// Numbers 3 and 8 have no entry, so the table is not a dense index: Keyword is the sixth row but
// style 9.
constexpr StyleEntry LispScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(4), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(5), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(6, 7), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(9), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
};

} // namespace

// Number 5, Operator, is used twice, in operatorStyles and noPairAfterStyle, and both must follow
// if it changes. The last comment bound, 3, lies above the Comment numbers 1 and 2.
extern const SchemeRecord SchemeLispScript{
    .lexerId = 21,
    .stringId = 63058,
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
    .noPairAfterStyle = 5,
    .operatorStyles = {5, 0},
    .keywordAttributes = 0x0000000000000000,
    .lastCommentStyle = 3,
    .firstStringStyle = 6,
    .lastStringStyle = 7,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Lisp Script",
    .defaultExtensions = u"lisp; el; lsp; clj; cljs; scm",
    .keywordLists = LispScriptKeywords,
    .styles = LispScriptEntries,
};

} // namespace Korvelin::Schemes
