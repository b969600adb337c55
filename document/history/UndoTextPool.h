// One string holding the texts of all undo actions one after another, in action
// order, with an offset marking the end of the text of the last done action.
#pragma once

#include <cstddef>
#include <string>

#include "document/Positions.h"

namespace Tessera::Internal {

// Keeping every action's text in one string means recording an action never
// allocates on its own; the history finds an action's text by summing the
// lengths of the actions before it.
class UndoTextPool {
public:
    UndoTextPool() = default;

    // Cuts the text at the offset (dropping the texts of undone actions), appends
    // length bytes and moves the offset past them. Returns the stored copy.
    const char *Append(const char *source, Position length);
    // Appends at the very end without moving the offset.
    void AppendAtEnd(const char *source, Position length);
    // Cuts the text to length bytes; the offset is kept within the text.
    void Truncate(Position length);
    void Clear() noexcept;

    Position Offset() const noexcept { return offset; }
    void SetOffset(Position newOffset) noexcept;
    // Moves the offset forward by n when the result stays within the text.
    void Advance(Position n) noexcept;
    // Moves the offset back by n when the offset is at least n.
    void Retreat(Position n) noexcept;

    Position Length() const noexcept { return static_cast<Position>(text.size()); }
    const char *AtOffset() const noexcept { return text.data() + offset; }
    // Pointer to byte `at`; at must lie within 0..Length().
    const char *At(Position at) const noexcept;

private:
    std::string text;
    Position offset = 0;
};

} // namespace Tessera::Internal
