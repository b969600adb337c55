// The Swift folder: the brace-folder family with Swift's two operator
// styles, nested block comments, triple-quoted strings and delimited regular
// expressions as runs, "#if" … "#endif" blocks, and runs of comment lines and
// of import lines. A line that begins with a directive never takes the '{'
// of the next line.
#include "lexers/compiled/systems/LexSwift.h"
#include "lexers/framework/folding/BraceFolder.h"

namespace Tessera::Internal {

namespace {

constexpr BraceFoldParameters SwiftFoldParameters{
    .operatorStyles = {SwiftOperator, SwiftInterpolationOperator},
    .ignorableLimit = SwiftTaskMarker,
    .excludedStyle = SwiftDirective,
    .runStyles = {SwiftTripleQuotedString, SwiftRawTripleQuotedString, SwiftDelimitedRegex, -1},
    .runStylesAreCode = true,
    .nestedCommentStyles = {SwiftBlockComment, SwiftBlockDocComment},
    .nestedOpen = {'/', '*'},
    .nestedClose = {'*', '/'},
    .lineFlags = BraceLineComment | BraceLineImport,
    .rule = BraceFoldRule::SwiftConditional,
};

} // namespace

void FoldSwift(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, SwiftFoldParameters);
}

} // namespace Tessera::Internal
