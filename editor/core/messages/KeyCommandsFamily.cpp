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

MessageResult EditorCore::AnswerAssignKey(std::uintptr_t wParam, std::intptr_t lParam) {
    const KeyChord chord = ChordOf(wParam);
    keyBindings.Bind(chord.key, chord.modifiers, static_cast<unsigned int>(lParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerClearKey(std::uintptr_t wParam, std::intptr_t) {
    const KeyChord chord = ChordOf(wParam);
    keyBindings.Bind(chord.key, chord.modifiers, swallowedKeyMessage);
    return AfterStep();
}

MessageResult EditorCore::AnswerClearAllKeys(std::uintptr_t, std::intptr_t) {
    keyBindings.RemoveAll();
    return AfterStep();
}

} // namespace Tessera::Internal
