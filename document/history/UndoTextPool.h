// The texts of all undo actions one after another, in action order, with an
// offset marking the end of the text of the last done action.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "document/basics/Positions.h"
#include "document/storage/ByteBlock.h"

namespace Tessera::Internal {

// The texts are counted as one sequence of bytes, so the history finds an
// action's text by summing the lengths of the actions before it. They are kept
// in chunks: each text lies whole inside one chunk and small texts share one,
// so recording an action rarely allocates, and a large text (the removed half
// of replacing a whole file) never makes the texts before it be copied again.
// A text may also be left to read back: its length is counted, but its bytes
// stay in the document's text until the history takes them (see
// AppendReadBack), so inserting a large text never copies it here at once.
class UndoTextPool {
public:
    UndoTextPool() = default;
    UndoTextPool(const UndoTextPool &other);
    UndoTextPool &operator=(const UndoTextPool &other);
    UndoTextPool(UndoTextPool &&) noexcept = default;
    UndoTextPool &operator=(UndoTextPool &&) noexcept = default;

    // Cuts the text at the offset (dropping the texts of undone actions), appends
    // length bytes and moves the offset past them. Returns the stored copy.
    const char *Append(const char *source, Position length);
    // As Append, with the length bytes at text kept where they are, in the
    // handed block, which the pool frees when it drops them.
    const char *AppendHanded(ByteBlock block, const char *text, Position length);
    // As Append, without the bytes: the text counts length bytes, and At
    // answers null inside them until Keep gives them.
    void AppendReadBack(Position length);
    // Whether the text starting at `at` is still to be read back.
    bool IsReadBack(Position at) const noexcept;
    // Gives the text to read back at `at` its length bytes, copied.
    const char *Keep(Position at, const char *source);
    // The same with the bytes kept where they are, in the handed block.
    void KeepHanded(Position at, ByteBlock block, const char *bytes);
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

    Position Length() const noexcept;
    const char *AtOffset() const noexcept { return At(offset); }
    // Pointer to byte `at`; at must lie within 0..Length(). The bytes from
    // there to the end of the text stored with it are contiguous. Null
    // inside a text still to be read back.
    const char *At(Position at) const noexcept;

private:
    struct Chunk {
        ByteBlock block;
        char *bytes = nullptr; // inside block; null for a text to read back
        Position start = 0;    // where the chunk's first byte sits in the whole text
        Position used = 0;     // never 0: empty chunks are dropped
        Position capacity = 0;
    };
    // Stores length bytes whole in the last chunk or in a new one.
    char *Place(const char *source, Position length);
    const Chunk *ChunkAt(Position at) const noexcept;
    void CheckInvariants() const noexcept;

    std::vector<Chunk> chunks;
    Position offset = 0;
};

} // namespace Tessera::Internal
