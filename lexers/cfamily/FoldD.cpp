// The D member of the brace-folder family: operators, comments and the
// multi-line string forms as blocks, and "/+ +/" nesting inside the nesting
// comments.
#include "lexers/cfamily/LexD.h"

#include "lexers/framework/folding/BraceFolder.h"

namespace Tessera::Internal {

namespace {

constexpr BraceFoldParameters DFoldParameters{
    .operatorStyles = {DOperator, -1},
    .ignorableLimit = DTaskMarker,
    .runStyles = {DCommentBlock, DCommentBlockDoc, DString, DHexString, DWysiwygString, DBackquotedString,
                  DDelimitedString, -1},
    .nestedCommentStyles = {DCommentNested, DCommentNestedDoc},
    .nestedOpen = {'/', '+'},
    .nestedClose = {'+', '/'},
};

} // namespace

void FoldD(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, DFoldParameters);
}

} // namespace Tessera::Internal
