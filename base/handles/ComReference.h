// Owns one reference to a COM object and releases it exactly once.
#pragma once

#include <unknwn.h>

#include <utility>

namespace Tessera::Win32 {

template <typename Interface>
class ComReference {
public:
    ComReference() noexcept = default;
    ~ComReference() { Reset(); }
    ComReference(ComReference &&other) noexcept : object(std::exchange(other.object, nullptr)) {}
    ComReference &operator=(ComReference &&other) noexcept {
        if (this != &other) {
            Reset();
            object = std::exchange(other.object, nullptr);
        }
        return *this;
    }
    ComReference(const ComReference &) = delete;
    ComReference &operator=(const ComReference &) = delete;

    Interface *Get() const noexcept { return object; }
    Interface *operator->() const noexcept { return object; }
    explicit operator bool() const noexcept { return object != nullptr; }
    // The slot a creating call writes a new reference into; the old one is
    // released first.
    Interface **Put() noexcept {
        Reset();
        return &object;
    }
    void **PutVoid() noexcept { return reinterpret_cast<void **>(Put()); }
    void Reset() noexcept {
        if (object)
            object->Release();
        object = nullptr;
    }

    // Another reference to the held object; empty when none is held.
    ComReference Share() const noexcept {
        ComReference other;
        if (object) {
            object->AddRef();
            other.object = object;
        }
        return other;
    }

    // Asks the held object for another of its interfaces; empty when it has none.
    template <typename Other>
    ComReference<Other> As() const {
        ComReference<Other> other;
        if (object)
            object->QueryInterface(__uuidof(Other), other.PutVoid());
        return other;
    }

private:
    Interface *object = nullptr;
};

} // namespace Tessera::Win32
