// The Kotlin folder: the brace-folder family with both operator styles, raw
// strings as runs, nested block comments counted by their delimiters, and
// runs of comment and import lines.
#include "lexers/cfamily/LexKotlin.h"
#include "lexers/framework/folding/BraceFolder.h"

namespace Tessera::Internal {

namespace {

constexpr BraceFoldParameters KotlinFoldParameters{
    .operatorStyles = {KotlinOperator, KotlinTemplateOperator},
    .ignorableLimit = KotlinTaskMarker,
    .excludedStyle = 0,
    .runStyles = {KotlinRawString, -1},
    .runStylesAreCode = true,
    .nestedCommentStyles = {KotlinBlockComment, KotlinBlockDocComment},
    .nestedOpen = {'/', '*'},
    .nestedClose = {'*', '/'},
};

} // namespace

void FoldKotlin(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, KotlinFoldParameters);
}

} // namespace Tessera::Internal
