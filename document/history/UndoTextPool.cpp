#include "document/history/UndoTextPool.h"

#include <cassert>

namespace Tessera::Internal {

const char *UndoTextPool::Append(const char *source, Position length) {
    assert(offset >= 0 && offset <= Length());
    assert(source || length <= 0);
    text.resize(static_cast<std::size_t>(offset));
    if (length > 0) {
        // A missing source keeps the lengths consistent with zero bytes.
        if (source)
            text.append(source, static_cast<std::size_t>(length));
        else
            text.append(static_cast<std::size_t>(length), '\0');
    }
    const char *stored = text.data() + offset;
    offset = Length();
    return stored;
}

void UndoTextPool::AppendAtEnd(const char *source, Position length) {
    assert(source || length <= 0);
    if (length > 0 && source)
        text.append(source, static_cast<std::size_t>(length));
    else if (length > 0)
        text.append(static_cast<std::size_t>(length), '\0');
}

void UndoTextPool::Truncate(Position length) {
    if (length < 0)
        length = 0;
    if (length < Length())
        text.resize(static_cast<std::size_t>(length));
    if (offset > Length())
        offset = Length();
}

void UndoTextPool::Clear() noexcept {
    text.clear();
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
    return text.data() + at;
}

} // namespace Tessera::Internal
