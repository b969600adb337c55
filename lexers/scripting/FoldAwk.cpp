// The awk folder: the brace-folder family with awk's operator style and runs
// of comment lines, of include lines and of lines a string or regular
// expression continues over.
#include "lexers/framework/folding/BraceFolder.h"
#include "lexers/scripting/LexAwk.h"

namespace Tessera::Internal {

namespace {

// The comment and include bits are the family's own comment and import bits.
static_assert(AwkLineComment == BraceLineComment && AwkLineInclude == BraceLineImport);

constexpr BraceFoldParameters AwkFoldParameters{
    .operatorStyles = {AwkOperator, -1},
    .ignorableLimit = AwkOperator - 1,
    .excludedStyle = 0,
    .runStyles = {-1},
    .lineFlags = AwkLineComment | AwkLineInclude | AwkLineContinued,
    .continuedFlag = AwkLineContinued,
};

} // namespace

void FoldAwk(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, AwkFoldParameters);
}

} // namespace Tessera::Internal
