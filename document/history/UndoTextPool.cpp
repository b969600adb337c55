#include "document/history/UndoTextPool.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Tessera::Internal {

namespace {

// Small texts (typing, single deletions) share chunks of this size; a larger
// text gets a chunk of exactly its own size.
constexpr Position minimumChunkBytes = 64 * 1024;

// What At answers while no text is stored.
constexpr char noText[1] = {};

} // namespace

void UndoTextPool::CheckInvariants() const noexcept {
#ifndef NDEBUG
    Position start = 0;
    for (const Chunk &chunk : chunks) {
        assert(chunk.start == start);
        assert(chunk.used > 0 && chunk.used <= chunk.capacity);
        start += chunk.used;
    }
    assert(offset >= 0 && offset <= start);
#endif
}

UndoTextPool::UndoTextPool(const UndoTextPool &other) : offset(other.offset) {
    // The stored texts between two texts to read back go into one chunk each:
    // the copy does not inherit the other's spare room.
    auto run = other.chunks.begin();
    while (run != other.chunks.end()) {
        if (run->bytes == nullptr) {
            chunks.push_back(Chunk{.start = run->start, .used = run->used, .capacity = run->used});
            ++run;
            continue;
        }
        auto runEnd = run;
        while (runEnd != other.chunks.end() && runEnd->bytes != nullptr)
            ++runEnd;
        const Position length = (runEnd - 1)->start + (runEnd - 1)->used - run->start;
        ByteBlock block = AllocateByteBlock(length);
        char *const bytes = block.get();
        for (auto chunk = run; chunk != runEnd; ++chunk)
            std::memcpy(bytes + chunk->start - run->start, chunk->bytes, static_cast<std::size_t>(chunk->used));
        chunks.push_back(
            Chunk{.block = std::move(block), .bytes = bytes, .start = run->start, .used = length, .capacity = length});
        run = runEnd;
    }
    CheckInvariants();
}

UndoTextPool &UndoTextPool::operator=(const UndoTextPool &other) {
    if (this != &other)
        *this = UndoTextPool(other);
    return *this;
}

Position UndoTextPool::Length() const noexcept {
    return chunks.empty() ? 0 : chunks.back().start + chunks.back().used;
}

char *UndoTextPool::Place(const char *source, Position length) {
    assert(length > 0);
    if (chunks.empty() || chunks.back().capacity - chunks.back().used < length) {
        const Position capacity = std::max(length, minimumChunkBytes);
        ByteBlock block = AllocateByteBlock(capacity);
        char *const bytes = block.get();
        chunks.push_back(
            Chunk{.block = std::move(block), .bytes = bytes, .start = Length(), .used = 0, .capacity = capacity});
    }
    Chunk &chunk = chunks.back();
    char *stored = chunk.bytes + chunk.used;
    // A missing source keeps the lengths consistent with zero bytes.
    if (source)
        std::memcpy(stored, source, static_cast<std::size_t>(length));
    else
        std::memset(stored, 0, static_cast<std::size_t>(length));
    chunk.used += length;
    return stored;
}

const char *UndoTextPool::Append(const char *source, Position length) {
    assert(offset >= 0 && offset <= Length());
    assert(source || length <= 0);
    Truncate(offset);
    const char *stored = length > 0 ? Place(source, length) : At(offset);
    offset = Length();
    CheckInvariants();
    return stored;
}

const char *UndoTextPool::AppendHanded(ByteBlock block, const char *text, Position length) {
    assert(offset >= 0 && offset <= Length());
    assert(block && text && length > 0);
    Truncate(offset);
    char *const bytes = block.get() + (text - block.get());
    // A chunk of its own, full, so that nothing else is placed in the block.
    chunks.push_back(
        Chunk{.block = std::move(block), .bytes = bytes, .start = Length(), .used = length, .capacity = length});
    offset = Length();
    CheckInvariants();
    return text;
}

void UndoTextPool::AppendReadBack(Position length) {
    assert(offset >= 0 && offset <= Length());
    assert(length > 0);
    Truncate(offset);
    // A chunk of its own, full, so that nothing else is placed after it.
    chunks.push_back(Chunk{.start = Length(), .used = length, .capacity = length});
    offset = Length();
    CheckInvariants();
}

const UndoTextPool::Chunk *UndoTextPool::ChunkAt(Position at) const noexcept {
    // The last chunk starting at or before `at`: a text starting where one
    // chunk ends lies in the next, and the very end is the last chunk's end.
    const auto after = std::upper_bound(chunks.begin(), chunks.end(), at,
                                        [](Position value, const Chunk &chunk) { return value < chunk.start; });
    return after == chunks.begin() ? &chunks.front() : &*(after - 1);
}

bool UndoTextPool::IsReadBack(Position at) const noexcept {
    if (chunks.empty() || at < 0 || at >= Length())
        return false;
    return ChunkAt(at)->bytes == nullptr;
}

const char *UndoTextPool::Keep(Position at, const char *source) {
    assert(IsReadBack(at) && source);
    const Chunk &chunk = *ChunkAt(at);
    ByteBlock block = AllocateByteBlock(chunk.used);
    std::memcpy(block.get(), source, static_cast<std::size_t>(chunk.used));
    const char *const bytes = block.get();
    KeepHanded(at, std::move(block), bytes);
    return bytes;
}

void UndoTextPool::KeepHanded(Position at, ByteBlock block, const char *bytes) {
    assert(IsReadBack(at) && block && bytes);
    Chunk &chunk = chunks[static_cast<std::size_t>(ChunkAt(at) - chunks.data())];
    assert(chunk.start == at);
    chunk.bytes = block.get() + (bytes - block.get());
    chunk.block = std::move(block);
    CheckInvariants();
}

void UndoTextPool::AppendAtEnd(const char *source, Position length) {
    assert(source || length <= 0);
    if (length > 0)
        Place(source, length);
    CheckInvariants();
}

void UndoTextPool::Truncate(Position length) {
    if (length < 0)
        length = 0;
    while (!chunks.empty() && chunks.back().start >= length)
        chunks.pop_back();
    if (!chunks.empty()) {
        Chunk &last = chunks.back();
        last.used = std::min(last.used, length - last.start);
        // Nothing is ever placed behind a text to read back.
        if (last.bytes == nullptr)
            last.capacity = last.used;
    }
    if (offset > Length())
        offset = Length();
    CheckInvariants();
}

void UndoTextPool::Clear() noexcept {
    chunks.clear();
    offset = 0;
}

void UndoTextPool::SetOffset(Position newOffset) noexcept {
    assert(newOffset >= 0 && newOffset <= Length());
    if (newOffset < 0)
        newOffset = 0;
    if (newOffset > Length())
        newOffset = Length();
    offset = newOffset;
}

void UndoTextPool::Advance(Position n) noexcept {
    if (RangeFits(offset, n, Length()))
        offset += n;
}

void UndoTextPool::Retreat(Position n) noexcept {
    if (n >= 0 && offset >= n)
        offset -= n;
}

const char *UndoTextPool::At(Position at) const noexcept {
    assert(at >= 0 && at <= Length());
    if (chunks.empty())
        return noText;
    const Chunk &chunk = *ChunkAt(at);
    if (chunk.bytes == nullptr)
        return at < chunk.start + chunk.used ? nullptr : noText;
    return chunk.bytes + std::clamp<Position>(at - chunk.start, 0, chunk.used);
}

} // namespace Tessera::Internal
