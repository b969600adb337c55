#include "lexers/framework/PreviousToken.h"

#include "document/text/AsciiCharacters.h"
#include "lexers/framework/CharacterReader.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

void FindPreviousToken(const TextAccessor &accessor, Position position, int upperStyle, int &character, int &style) {
    const CharacterReader reader(accessor);
    while (position > 0) {
        int ch = -1;
        int foundStyle = 0;
        const Position found = FindPreviousSignificant(accessor, position, upperStyle, ch, foundStyle);
        if (ch < 0)
            return;
        if (!IsAsciiWhitespace(ch)) {
            character = reader.Holding(found);
            style = foundStyle;
            return;
        }
        position = found;
    }
}

} // namespace Tessera::Internal
