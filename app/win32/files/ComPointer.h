// Holds one COM interface and releases it when it goes out of scope, so that
// every path out of a function that talks to the shell releases what it got.
#pragma once

#include <unknwn.h>

#include <utility>

namespace Korvelin::App {

template <typename Interface>
class ComPointer {
public:
    ComPointer() = default;
    ComPointer(const ComPointer &) = delete;
    ComPointer &operator=(const ComPointer &) = delete;
    ComPointer(ComPointer &&other) noexcept : pointer(std::exchange(other.pointer, nullptr)) {}
    ComPointer &operator=(ComPointer &&other) noexcept {
        if (this != &other) {
            Reset();
            pointer = std::exchange(other.pointer, nullptr);
        }
        return *this;
    }
    ~ComPointer() { Reset(); }

    void Reset() {
        if (pointer != nullptr)
            std::exchange(pointer, nullptr)->Release();
    }
    // The place a creating call writes the interface to; what was held is released first.
    Interface **Put() {
        Reset();
        return &pointer;
    }
    void **PutVoid() { return reinterpret_cast<void **>(Put()); }
    Interface *Get() const { return pointer; }
    Interface *operator->() const { return pointer; }
    explicit operator bool() const { return pointer != nullptr; }

    // Asks the held object for another of its interfaces.
    template <typename Other>
    ComPointer<Other> As() const {
        ComPointer<Other> other;
        if (pointer != nullptr)
            pointer->QueryInterface(__uuidof(Other), other.PutVoid());
        return other;
    }

private:
    Interface *pointer = nullptr;
};

} // namespace Korvelin::App
