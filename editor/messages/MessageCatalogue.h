// The catalogue of every message the editor core and its front layer answer:
// number, name and the family of handlers that serves it. The dispatch, the
// message tests and the documentation of the interface all read this one
// table.
#pragma once

#include <cstddef>
#include <span>

namespace Tessera::Internal {

enum class MessageFamily {
    housekeeping,
    keyCommands,
    selection,
    scrolling,
    mouse,
    typing,
    deletion,
    clipboard,
    search,
    completion,
    completionList,
    wrapping,
    folding,
    lexerHost,
    documentText,
    styles,
    appearance,
    options,
    margins,
};

struct MessageEntry {
    unsigned int number;
    const char *name;
    MessageFamily family;
};

// All 774 entries in ascending order of number.
std::span<const MessageEntry> MessageCatalogue() noexcept;
// The entry of a number, or null when the component has no case for it.
const MessageEntry *FindMessage(unsigned int number) noexcept;
// Whether the front layer (completion, call tips, lexer hosting) answers the
// message itself rather than passing it on to the core.
bool IsFrontLayerMessage(unsigned int number) noexcept;

} // namespace Tessera::Internal
