/*
 * Builds movable global blocks from text or bytes, and reads such blocks back into strings. The
 * makers settle the encoding first and then share BlockWith, which allocates, locks and copies.
 * The readers lock a block for the length of the call and stop at its size even when it holds no
 * NUL.
 */
#include "win32/window/ClipboardGlobal.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "win32/host/HostTextConversion.h"

namespace Tessera::Win32 {

namespace {

// A block locked for the length of a scope.
class LockedGlobal {
public:
    explicit LockedGlobal(HGLOBAL block_) noexcept : block(block_), data(block_ ? ::GlobalLock(block_) : nullptr) {}
    ~LockedGlobal() {
        if (data)
            ::GlobalUnlock(block);
    }
    LockedGlobal(const LockedGlobal &) = delete;
    LockedGlobal &operator=(const LockedGlobal &) = delete;
    void *Data() const noexcept { return data; }
    SIZE_T Size() const noexcept { return data ? ::GlobalSize(block) : 0; }

private:
    HGLOBAL block;
    void *data;
};

// The block size must be at least the size copied. The zero fill supplies whatever lies between
// them, which is how the text forms get their terminator: two UTF-16 units copy 4 bytes into a
// block of 6.
GlobalHandle BlockWith(const void *bytes, SIZE_T size, SIZE_T blockSize) {
    GlobalHandle block(::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, blockSize));
    if (!block)
        return block;
    const LockedGlobal locked(block.Get());
    if (!locked.Data())
        return GlobalHandle();
    if (size)
        std::memcpy(locked.Data(), bytes, size);
    return block;
}

} // namespace

GlobalHandle MakeByteGlobal(const void *bytes, SIZE_T size) {
    // A movable block of zero bytes is created discarded and cannot be locked, so empty data still
    // gets one byte.
    return BlockWith(bytes, size, std::max<SIZE_T>(size, 1));
}

GlobalHandle MakeClipboardGlobal(const Internal::ClipboardText &text, ClipboardBlockKind kind) {
    switch (kind) {
    case ClipboardBlockKind::unicode: {
        const std::wstring units = WideFromCodePage(text.codePage, text.text);
        return BlockWith(units.data(), units.size() * sizeof(wchar_t), (units.size() + 1) * sizeof(wchar_t));
    }
    case ClipboardBlockKind::ansi: {
        // There is no direct step between the two code pages, so UTF-8 goes through UTF-16.
        const std::string bytes =
            text.codePage == Utf8CodePage ? CodePageFromWide(0, WideFromCodePage(Utf8CodePage, text.text)) : text.text;
        return BlockWith(bytes.data(), bytes.size(), bytes.size() + 1);
    }
    case ClipboardBlockKind::raw:
    default:
        return BlockWith(text.text.data(), text.text.size(), text.text.size() + 1);
    }
}

std::wstring WideTextOfGlobal(HGLOBAL block) {
    const LockedGlobal locked(block);
    if (!locked.Data())
        return {};
    const auto *units = static_cast<const wchar_t *>(locked.Data());
    // Division drops an odd last byte: 5 bytes give a limit of 2 units.
    const std::size_t limit = locked.Size() / sizeof(wchar_t);
    return std::wstring(units, std::find(units, units + limit, L'\0'));
}

std::string BytesOfGlobal(HGLOBAL block) {
    const LockedGlobal locked(block);
    if (!locked.Data())
        return {};
    const auto *bytes = static_cast<const char *>(locked.Data());
    return std::string(bytes, std::find(bytes, bytes + locked.Size(), '\0'));
}

} // namespace Tessera::Win32
