// The Groovy folder: the brace-folder family with both operator styles, block
// comments and the multi-line string forms as runs, and runs of comment and
// import lines.
#include "lexers/cfamily/LexGroovy.h"
#include "lexers/framework/folding/BraceFolder.h"

namespace Tessera::Internal {

namespace {

constexpr BraceFoldParameters GroovyFoldParameters{
    .operatorStyles = {GroovyOperator, GroovyInterpolationOperator},
    .ignorableLimit = GroovyTaskMarker,
    .excludedStyle = 0,
    .runStyles = {GroovyBlockComment, GroovyDocComment, GroovyTripleString, GroovySlashyString,
                  GroovyDollarSlashyString, GroovyTripleSingleString, -1},
};

} // namespace

void FoldGroovy(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, GroovyFoldParameters);
}

} // namespace Tessera::Internal
