/*
 * Chooses which table classifies a character value, according to the document's encoding.
 */
#include "document/text/DocumentCharacterClass.h"

#include "document/text/CharacterClassTable.h"
#include "document/text/DbcsCharacterTable.h"

namespace Tessera::Internal {

CharacterClass CharacterClassOfValue(int value, const CharacterClassTable &table, const DbcsCharacterTable *dbcs,
                                     bool utf8) noexcept {
    // Negative values also come here: -23 is masked to byte 0xE9.
    if (value <= 127 || (!utf8 && !dbcs))
        return table.ClassOf(static_cast<unsigned char>(value & 0xFF));
    // Tested before falling through to Unicode, so a double-byte table takes precedence over utf8.
    if (dbcs) {
        if (value < 256)
            return dbcs->SingleByteClass(static_cast<unsigned char>(value));
        return dbcs->DoubleByteClass(static_cast<unsigned>(value));
    }
    return DefaultCharacterClassOf(static_cast<char32_t>(value));
}

} // namespace Tessera::Internal
