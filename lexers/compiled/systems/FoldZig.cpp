// The Zig folder: the brace-folder family with Zig's operator style, and
// runs of comment lines and of multiline-string lines.
#include "lexers/compiled/systems/LexZig.h"
#include "lexers/framework/folding/BraceFolder.h"

namespace Tessera::Internal {

namespace {

static_assert(ZigLineMultilineString == BraceLineImport);

constexpr BraceFoldParameters ZigFoldParameters{
    .operatorStyles = {ZigOperator, -1},
    .ignorableLimit = 4,
    .excludedStyle = 0,
    .runStyles = {-1},
    .lineFlags = BraceLineComment | ZigLineMultilineString,
};

} // namespace

void FoldZig(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, ZigFoldParameters);
}

} // namespace Tessera::Internal
