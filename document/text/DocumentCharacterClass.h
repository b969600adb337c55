// The class of a decoded character value in a document, by the document's
// encoding family: its own byte table for 8-bit text and characters below
// 128, the DBCS table for double-byte text, the Unicode defaults for UTF-8.
#pragma once

#include "document/text/CharacterClasses.h"

namespace Tessera::Internal {

class CharacterClassTable;
class DbcsCharacterTable;

// dbcs is the document's DBCS table when its code page is a DBCS one (null
// otherwise); utf8 is true for UTF-8 documents.
CharacterClass CharacterClassOfValue(int value, const CharacterClassTable &table, const DbcsCharacterTable *dbcs,
                                     bool utf8) noexcept;

} // namespace Tessera::Internal
