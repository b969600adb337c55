// The Cangjie folder: the same brace-folder member as Dart's (operators in and
// outside interpolations, triple-quoted and raw strings as blocks, nesting
// block comments), whose styles carry the same numbers.
#include "lexers/cfamily/LexCj.h"
#include "lexers/cfamily/LexDart.h"

namespace Tessera::Internal {

static_assert(+CangjieOperator == DartOperator && +CangjieInterpolationOperator == DartInterpolationOperator &&
                  +CangjieTaskMarker == DartTaskMarker && +CangjieTripleSingleString == DartTripleSingle &&
                  +CangjieTripleDoubleString == DartTripleDouble && +CangjieSingleRawString == DartRawTripleSingle &&
                  +CangjieDoubleRawString == DartRawTripleDouble && +CangjieBlockComment == DartCommentBlock &&
                  +CangjieBlockDocComment == DartCommentBlockDoc,
              "the Cangjie folder reuses the Dart folder's parameters");

void FoldCj(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor) {
    FoldDart(start, length, initialStyle, keywordLists, accessor);
}

} // namespace Tessera::Internal
