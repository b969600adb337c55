// The JavaScript folder: the brace-folder family with both operator styles,
// block comments and template literals as runs, runs of comment, import and
// continued-string lines, and JSX tags opening and closing folds.
#include "lexers/cfamily/LexJs.h"
#include "lexers/framework/folding/BraceFolder.h"

namespace Tessera::Internal {

namespace {

constexpr BraceFoldParameters JavaScriptFoldParameters{
    .operatorStyles = {JavaScriptOperator, JavaScriptNestedOperator},
    .ignorableLimit = JavaScriptTaskMarker,
    .excludedStyle = 0,
    .runStyles = {JavaScriptBlockComment, JavaScriptBlockDocComment, JavaScriptTemplate, -1},
    .lineFlags = BraceLineComment | BraceLineImport | BraceLineContinued,
    .rule = BraceFoldRule::JsTag,
};

} // namespace

void FoldJs(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, JavaScriptFoldParameters);
}

} // namespace Tessera::Internal
