/*
 * Serves the regex engine bytes from a view of the text taken once at construction, and asks the
 * document about character boundaries and byte classes. The range covers the whole document until
 * SetRangeEnd moves its end.
 */
#include "document/DocumentCharacterAccessor.h"

#include <algorithm>

#include "document/TextDocument.h"
#include "document/text/DbcsCharacterTable.h"

namespace Tessera::Internal {

DocumentCharacterAccessor::DocumentCharacterAccessor(TextDocument &document_)
    : document(document_), dbcs(document_.DbcsTable()) {
    document_.GetTextAndStyleViews(&text, nullptr);
    SetRangeEnd(document_.Length());
}

void DocumentCharacterAccessor::SetRangeEnd(Position rangeEnd) noexcept {
    // With 10 bytes in front and 25 in all, an end of 18 gives limits 10 and 18; an end of 6 gives
    // 6 twice.
    frontEnd = static_cast<std::size_t>(std::clamp<Position>(rangeEnd, 0, text.frontLength));
    backEnd = static_cast<std::size_t>(std::clamp<Position>(rangeEnd, 0, text.length));
}

Position DocumentCharacterAccessor::MovePositionOutsideChar(Position position, int direction) const {
    return document.SnapOutsideCharacter(position, direction, false);
}

int DocumentCharacterAccessor::CharacterClassOf(int byteValue) const {
    return document.CharacterClasses().ClassOf(static_cast<unsigned char>(byteValue));
}

// Testing the count first keeps bytes[1] from being read past the pattern.
int DocumentCharacterAccessor::PatternCharacterWidth(const unsigned char *bytes, Position available) const {
    return dbcs && available >= 2 && dbcs->IsLeadByte(bytes[0]) && dbcs->IsTrailByte(bytes[1]) ? 2 : 1;
}

} // namespace Tessera::Internal
