// The Asymptote folder: the brace-folder family with the operator style,
// block comments and strings as runs, and runs of comment and import lines.
#include "lexers/cfamily/LexAsymptote.h"
#include "lexers/framework/folding/BraceFolder.h"

namespace Tessera::Internal {

namespace {

constexpr BraceFoldParameters AsymptoteFoldParameters{
    .operatorStyles = {AsymptoteOperator, -1},
    .ignorableLimit = 3,
    .excludedStyle = 0,
    .runStyles = {AsymptoteBlockComment, AsymptoteSingleString, AsymptoteDoubleString, -1},
};

} // namespace

void FoldAsymptote(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, AsymptoteFoldParameters);
}

} // namespace Tessera::Internal
