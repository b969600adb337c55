// The component's key codes for Windows virtual keys and the modifier bits
// of keys and mouse messages.
#pragma once

#include <windows.h>

namespace Tessera::Win32 {

// Modifier bits handed to the editor.
inline constexpr int modifierShift = 1;
inline constexpr int modifierCtrl = 2;
inline constexpr int modifierAlt = 4;

// The editor's key code of a virtual key: navigation and editing keys have
// codes of their own, the OEM punctuation keys become their US characters,
// every other key passes unchanged.
int KeyCodeOfVirtualKey(WPARAM virtualKey) noexcept;

// Whether an Alt+key goes to the system for numeric-keypad character entry:
// a non-extended keypad key (Clear, Page Up ... Down, Insert).
bool IsAltKeypadEntry(WPARAM virtualKey, LPARAM keyData) noexcept;

// Modifiers from the keyboard state.
int KeyboardModifiers() noexcept;
// Modifiers of a mouse message: Shift and Ctrl from its key flags, Alt from
// the keyboard state.
int MouseModifiers(WPARAM keyFlags) noexcept;

} // namespace Tessera::Win32
