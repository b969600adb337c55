// The key-binding messages: binding a key chord to a message, clearing one
// chord or all. The key commands themselves go to the key-command slot
// (EditorCoreKeys.cpp).
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

namespace {

KeyChord ChordOf(std::uintptr_t wParam) noexcept {
    return KeyChord{static_cast<int>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF)};
}

// A message that no layer acts on: a cleared key is swallowed without effect.
constexpr unsigned int swallowedKeyMessage = 2172;

} // namespace

MessageAnswer EditorCore::ServeKeyCommands(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
    case ECM_ASSIGN_KEY: {
        const KeyChord chord = ChordOf(wParam);
        keyBindings.Bind(chord.key, chord.modifiers, static_cast<unsigned int>(lParam));
        return AfterStep();
    }
    case ECM_CLEAR_KEY: {
        const KeyChord chord = ChordOf(wParam);
        keyBindings.Bind(chord.key, chord.modifiers, swallowedKeyMessage);
        return AfterStep();
    }
    case ECM_CLEAR_ALL_KEYS:
        keyBindings.RemoveAll();
        return AfterStep();
    default:
        return std::nullopt;
    }
}

} // namespace Tessera::Internal
