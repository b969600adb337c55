// The C# member of the brace-folder family: operators in and outside
// interpolation holes, comments, raw and verbatim strings as blocks, and
// "#if"/"#region" directives opening folds that "#end..." closes.
#include "lexers/cfamily/LexCsharp.h"

#include "lexers/framework/folding/BraceFolder.h"

namespace Tessera::Internal {

namespace {

constexpr BraceFoldParameters CsharpFoldParameters{
    .operatorStyles = {CsharpOperator, CsharpHoleOperator},
    .ignorableLimit = CsharpTaskMarker,
    .excludedStyle = CsharpPreprocessor,
    .runStyles = {CsharpCommentBlock, CsharpCommentBlockDoc, CsharpRawStringMultiLine,
                  CsharpInterpolatedRawStringMultiLine, CsharpVerbatimString, CsharpInterpolatedVerbatimString, -1},
    .rule = BraceFoldRule::CsharpPreprocessor,
};

} // namespace

void FoldCsharp(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, CsharpFoldParameters);
}

} // namespace Tessera::Internal
