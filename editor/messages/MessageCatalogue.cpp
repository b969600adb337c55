/*
 * Checks the message table at compile time and answers lookups from it.
 */
#include "editor/messages/MessageCatalogue.h"

#include "editor/messages/StrictlyAscending.h"

namespace Tessera::Internal {

static_assert(std::size(Catalogue::rows) == 775);

// The number bounds come from the first and last rows, and a repeated number would overwrite its
// slot in rowOfNumber.
static_assert(StrictlyAscending(Catalogue::rows, [](const MessageEntry &entry) { return entry.number; }));

std::span<const MessageEntry> MessageCatalogue() noexcept {
    return Catalogue::rows;
}

bool IsFrontLayerMessage(unsigned int number) noexcept {
    const MessageEntry *entry = FindMessage(number);
    return entry && IsFrontFamily(entry->family);
}

} // namespace Tessera::Internal
