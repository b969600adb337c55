// The Rust folder: the brace-folder family with Rust's operator style, nested
// block comments, strings that span lines as runs, and runs of comment lines
// and of use lines.
#include "lexers/compiled/systems/LexRust.h"
#include "lexers/framework/folding/BraceFolder.h"

namespace Tessera::Internal {

namespace {

constexpr BraceFoldParameters RustFoldParameters{
    .operatorStyles = {RustOperator, -1},
    .ignorableLimit = RustTaskMarker,
    .excludedStyle = 0,
    .runStyles = {RustString, RustByteString, RustRawString, RustRawByteString, -1},
    .runStylesAreCode = true,
    .nestedCommentStyles = {RustBlockComment, RustBlockDocComment},
    .nestedOpen = {'/', '*'},
    .nestedClose = {'*', '/'},
    .lineFlags = BraceLineComment | BraceLineImport,
};

} // namespace

void FoldRust(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, RustFoldParameters);
}

} // namespace Tessera::Internal
