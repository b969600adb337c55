// The Java folder: the brace-folder family with both operator styles, block
// comments and text blocks as runs, and runs of comment and import lines.
#include "lexers/cfamily/LexJava.h"
#include "lexers/framework/folding/BraceFolder.h"

namespace Tessera::Internal {

namespace {

constexpr BraceFoldParameters JavaFoldParameters{
    .operatorStyles = {JavaOperator, JavaInterpolationOperator},
    .ignorableLimit = JavaTaskMarker,
    .excludedStyle = 0,
    .runStyles = {JavaBlockComment, JavaBlockDocComment, JavaTextBlock, JavaTextBlockTemplate, -1},
};

} // namespace

void FoldJava(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, JavaFoldParameters);
}

} // namespace Tessera::Internal
