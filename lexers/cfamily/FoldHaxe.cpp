// The Haxe folder: the brace-folder family with both operator styles, block
// comments, strings and regular expressions as runs, runs of comment and
// import lines, and "#if" ... "#end" opening and closing folds.
#include "lexers/cfamily/LexHaxe.h"
#include "lexers/framework/folding/BraceFolder.h"

namespace Tessera::Internal {

namespace {

constexpr BraceFoldParameters HaxeFoldParameters{
    .operatorStyles = {HaxeOperator, HaxeInterpolationOperator},
    .ignorableLimit = HaxeTaskMarker,
    .excludedStyle = HaxeConditional,
    .runStyles = {HaxeBlockComment, HaxeDocComment, HaxeDoubleString, HaxeSingleString, HaxeRegex, -1},
    .rule = BraceFoldRule::HaxeConditional,
};

} // namespace

void FoldHaxe(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, HaxeFoldParameters);
}

} // namespace Tessera::Internal
