// The Jam folder: the brace-folder family with Jam's operator style, block
// comments folding by the one-sided rule, and runs of comment and import
// lines.
#include "lexers/framework/folding/BraceFolder.h"
#include "lexers/shell/build/LexJam.h"

namespace Tessera::Internal {

namespace {

static_assert(JamLineComment == BraceLineComment && JamLineImport == BraceLineImport);

constexpr BraceFoldParameters JamFoldParameters{
    .operatorStyles = {JamOperator, -1},
    .ignorableLimit = JamOperator - 1,
    .excludedStyle = 0,
    .runStyles = {JamBlockComment, -1},
    .runRule = BraceRunRule::OneSided,
    .lineFlags = JamLineComment | JamLineImport,
};

} // namespace

void FoldJam(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, JamFoldParameters);
}

} // namespace Tessera::Internal
