/*
 * Walks back by stored style to the last non-blank character, repeating FindPreviousSignificant
 * from each blank it returns; the outputs are written only on success.
 */
#include "lexers/framework/PreviousToken.h"

#include "base/text/AsciiCharacters.h"
#include "lexers/framework/CharacterReader.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

Position FindPreviousToken(const TextAccessor &accessor, Position position, int upperStyle, int &character,
                           int &style) {
    const CharacterReader reader(accessor);
    while (position > 0) {
        int ch = -1;
        int foundStyle = 0;
        const Position found = FindPreviousSignificant(accessor, position, upperStyle, ch, foundStyle);
        // Still negative from the preset -1: the search found nothing.
        if (ch < 0)
            return -1;
        if (!IsAsciiWhitespace(ch)) {
            character = reader.Holding(found);
            style = foundStyle;
            return found;
        }
        // A blank may carry a style above upperStyle too, so the search goes on from it.
        position = found;
    }
    return -1;
}

} // namespace Tessera::Internal
