// The Go folder: the brace-folder family with Go's operator style, block
// comments and raw strings as runs, and runs of comment lines.
#include "lexers/cfamily/LexGo.h"
#include "lexers/framework/folding/BraceFolder.h"

namespace Tessera::Internal {

namespace {

constexpr BraceFoldParameters GoFoldParameters{
    .operatorStyles = {GoOperator, -1},
    .ignorableLimit = GoTaskMarker,
    .excludedStyle = 0,
    .runStyles = {GoBlockComment, GoRawString, -1},
    .lineFlags = BraceLineComment,
};

} // namespace

void FoldGo(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, GoFoldParameters);
}

} // namespace Tessera::Internal
