/*
 * Turns Windows key and mouse input into the editor's key codes and modifier bits. Virtual keys go
 * through a constant table, while modifiers and the Alt keypad test read the key state of the
 * calling thread. That state follows the messages the thread has taken from its queue, so these
 * functions belong in the handling of the message they describe.
 */
#include "win32/window/KeyTranslation.h"

namespace Tessera::Win32 {

namespace {

struct KeyCodeOfKey {
    WPARAM virtualKey;
    int keyCode;
};

// Codes from 300 up lie above the virtual-key range, which ends at 255, so they can't clash with a
// key passed through unchanged. The Windows and Apps keys need such codes because their own
// values, 91 to 93, are the characters '[', '\' and ']' produced by the OEM entries.
constexpr KeyCodeOfKey keyCodes[] = {
    {.virtualKey = VK_BACK, .keyCode = 8},     {.virtualKey = VK_TAB, .keyCode = 9},
    {.virtualKey = VK_RETURN, .keyCode = 13},  {.virtualKey = VK_ESCAPE, .keyCode = 7},
    {.virtualKey = VK_DOWN, .keyCode = 300},   {.virtualKey = VK_UP, .keyCode = 301},
    {.virtualKey = VK_LEFT, .keyCode = 302},   {.virtualKey = VK_RIGHT, .keyCode = 303},
    {.virtualKey = VK_HOME, .keyCode = 304},   {.virtualKey = VK_END, .keyCode = 305},
    {.virtualKey = VK_PRIOR, .keyCode = 306},  {.virtualKey = VK_NEXT, .keyCode = 307},
    {.virtualKey = VK_DELETE, .keyCode = 308}, {.virtualKey = VK_INSERT, .keyCode = 309},
    {.virtualKey = VK_ADD, .keyCode = 310},    {.virtualKey = VK_SUBTRACT, .keyCode = 311},
    {.virtualKey = VK_DIVIDE, .keyCode = 312}, {.virtualKey = VK_LWIN, .keyCode = 313},
    {.virtualKey = VK_RWIN, .keyCode = 314},   {.virtualKey = VK_APPS, .keyCode = 315},
    {.virtualKey = VK_OEM_2, .keyCode = '/'},  {.virtualKey = VK_OEM_3, .keyCode = '`'},
    {.virtualKey = VK_OEM_4, .keyCode = '['},  {.virtualKey = VK_OEM_5, .keyCode = '\\'},
    {.virtualKey = VK_OEM_6, .keyCode = ']'},
};

constexpr LPARAM extendedKeyBit = 1 << 24;

bool KeyDown(int virtualKey) noexcept {
    // The high bit of the returned SHORT means down, which makes it negative; the low toggle bit,
    // as for Caps Lock, doesn't count.
    return ::GetKeyState(virtualKey) < 0;
}

} // namespace

int KeyCodeOfVirtualKey(WPARAM virtualKey) noexcept {
    for (const KeyCodeOfKey &entry : keyCodes) {
        if (entry.virtualKey == virtualKey)
            return entry.keyCode;
    }
    return static_cast<int>(virtualKey);
}

bool IsAltKeypadEntry(WPARAM virtualKey, LPARAM keyData) noexcept {
    // With Num Lock off, keypad 4 and the separate Left arrow both send VK_LEFT; only the arrow
    // has the extended bit.
    if (!KeyDown(VK_MENU) || (keyData & extendedKeyBit) != 0)
        return false;
    // VK_PRIOR to VK_DOWN are contiguous and cover keypad digits 1 to 4 and 6 to 9; Clear is 5 and
    // Insert is 0.
    return virtualKey == VK_CLEAR || (virtualKey >= VK_PRIOR && virtualKey <= VK_DOWN) || virtualKey == VK_INSERT;
}

int KeyboardModifiers() noexcept {
    return (KeyDown(VK_SHIFT) ? modifierShift : 0) | (KeyDown(VK_CONTROL) ? modifierCtrl : 0) |
           (KeyDown(VK_MENU) ? modifierAlt : 0);
}

int MouseModifiers(WPARAM keyFlags) noexcept {
    // Mouse messages carry no flag for Alt. Ctrl+Alt with a click gives 2 | 4 = 6.
    return ((keyFlags & MK_SHIFT) ? modifierShift : 0) | ((keyFlags & MK_CONTROL) ? modifierCtrl : 0) |
           (KeyDown(VK_MENU) ? modifierAlt : 0);
}

} // namespace Tessera::Win32
