// The Dart member of the brace-folder family: operators in and outside
// interpolations, triple-quoted strings as blocks, and nesting block comments.
#include "lexers/cfamily/LexDart.h"

#include "lexers/framework/folding/BraceFolder.h"

namespace Tessera::Internal {

namespace {

constexpr BraceFoldParameters DartFoldParameters{
    .operatorStyles = {DartOperator, DartInterpolationOperator},
    .ignorableLimit = DartTaskMarker,
    .runStyles = {DartTripleSingle, DartTripleDouble, DartRawTripleSingle, DartRawTripleDouble, -1},
    .runStylesAreCode = true,
    .nestedCommentStyles = {DartCommentBlock, DartCommentBlockDoc},
    .nestedOpen = {'/', '*'},
    .nestedClose = {'*', '/'},
};

} // namespace

void FoldDart(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, DartFoldParameters);
}

} // namespace Tessera::Internal
