// The owner every handle wrapper of the program builds on: a handle freed
// exactly once, when it is replaced or its owner ends.
#pragma once

#include <utility>

namespace Tessera::Win32 {

// Owns a handle and frees it with Free(handle) when replaced or destroyed.
template <typename Handle, auto Free>
class ScopedHandle {
public:
    ScopedHandle() noexcept = default;
    explicit ScopedHandle(Handle handle_) noexcept : handle(handle_) {}
    ~ScopedHandle() { Reset(); }
    ScopedHandle(ScopedHandle &&other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    ScopedHandle &operator=(ScopedHandle &&other) noexcept {
        if (this != &other)
            Reset(std::exchange(other.handle, nullptr));
        return *this;
    }
    ScopedHandle(const ScopedHandle &) = delete;
    ScopedHandle &operator=(const ScopedHandle &) = delete;

    Handle Get() const noexcept { return handle; }
    explicit operator bool() const noexcept { return handle != nullptr; }
    // Gives up ownership without freeing.
    Handle Release() noexcept { return std::exchange(handle, nullptr); }
    // The slot a creating call writes a new handle into; the old one is freed first.
    Handle *Put() noexcept {
        Reset();
        return &handle;
    }
    void Reset(Handle replacement = nullptr) noexcept {
        if (handle)
            Free(handle);
        handle = replacement;
    }

private:
    Handle handle = nullptr;
};

} // namespace Tessera::Win32
