// The map from key chords to the messages they send: a pressed key with a
// binding does exactly what the application could do by sending that
// message itself.
#pragma once

#include <cstdint>
#include <map>
#include <span>

namespace Tessera::Internal {

// A key code and its modifier bits; ordered by key, then modifiers.
struct KeyChord {
    int key = 0;
    int modifiers = 0;

    constexpr auto operator<=>(const KeyChord &) const noexcept = default;
};

// What a bound key sends: a message with its wParam (lParam is always 0).
// Message 0 means the chord has no binding.
struct KeyAction {
    unsigned int message = 0;
    std::uintptr_t wParam = 0;

    constexpr bool operator==(const KeyAction &) const noexcept = default;
};

// One row of the default table.
struct DefaultKeyBinding {
    int key;
    int modifiers;
    unsigned int message;
    std::uintptr_t wParam = 0;
};

class KeyBindings {
public:
    // The default bindings, in the order of the default table.
    KeyBindings();

    // Binds the chord to the message with wParam, replacing any binding.
    void Bind(int key, int modifiers, unsigned int message, std::uintptr_t wParam = 0);
    void RemoveAll() noexcept { bindings.clear(); }
    // The binding of exactly that chord (no fallback to fewer modifiers).
    KeyAction Lookup(int key, int modifiers) const;
    std::size_t Count() const noexcept { return bindings.size(); }

private:
    std::map<KeyChord, KeyAction> bindings;
};

// The 77 rows of the default table.
std::span<const DefaultKeyBinding> DefaultKeyBindings() noexcept;

} // namespace Tessera::Internal
