/*
 * Turns a key and its modifiers into the message to send. A constant table lists the default
 * chords; the constructor copies it row by row through Bind into a map of its own, and Lookup
 * reads only that map. Later changes therefore stay within one KeyBindings object, while
 * DefaultKeyBindings goes on showing the unchanged table. Nothing is sent from here: the caller
 * gets a KeyAction and acts on it.
 */
#include "editor/keys/KeyBindings.h"

#include <iterator>

#include "editor/messages/EditorMessages.h"

namespace Tessera::Internal {

namespace {

using namespace Tessera;

// The zoom percentage of the normal size, sent by the zoom-reset key.
constexpr std::uintptr_t normalZoom = 100;

// Short names for the modifier bits, to be combined with | in the table. The order in which they
// are written does not matter: ctrl | shift and shift | ctrl give the same number and so the same
// chord.
constexpr int shift = ECMOD_SHIFT;
constexpr int ctrl = ECMOD_CTRL;
constexpr int alt = ECMOD_ALT;

// A chord needs a row for each set of modifiers it should work with, since Lookup compares them
// exactly. That is why Shift+Return and Shift+Backspace have rows of their own with the same
// message as the plain key, and why Ctrl+Page Up, which has none, is unbound by default. Letters
// are listed as capitals, so a lookup with 'z' does not find the row for 'Z'. A row without wParam
// gets 0 from the struct. Several chords may share a message, as Ctrl+Z and Alt+Backspace do for
// undo, but if two rows had the same chord the later one would win.
constexpr DefaultKeyBinding defaultBindings[] = {
    {.key = ECK_DOWN, .modifiers = ECMOD_NORM, .message = ECM_LINE_DOWN},
    {.key = ECK_DOWN, .modifiers = shift, .message = ECM_LINE_DOWN_EXTEND},
    {.key = ECK_DOWN, .modifiers = ctrl, .message = ECM_LINE_SCROLL_DOWN},
    {.key = ECK_DOWN, .modifiers = shift | alt, .message = ECM_LINE_DOWN_RECT_EXTEND},
    {.key = ECK_UP, .modifiers = ECMOD_NORM, .message = ECM_LINE_UP},
    {.key = ECK_UP, .modifiers = shift, .message = ECM_LINE_UP_EXTEND},
    {.key = ECK_UP, .modifiers = ctrl, .message = ECM_LINE_SCROLL_UP},
    {.key = ECK_UP, .modifiers = shift | alt, .message = ECM_LINE_UP_RECT_EXTEND},
    {.key = '[', .modifiers = ctrl, .message = ECM_PARAGRAPH_UP},
    {.key = '[', .modifiers = ctrl | shift, .message = ECM_PARAGRAPH_UP_EXTEND},
    {.key = ']', .modifiers = ctrl, .message = ECM_PARAGRAPH_DOWN},
    {.key = ']', .modifiers = ctrl | shift, .message = ECM_PARAGRAPH_DOWN_EXTEND},
    {.key = ECK_LEFT, .modifiers = ECMOD_NORM, .message = ECM_CHAR_LEFT},
    {.key = ECK_LEFT, .modifiers = shift, .message = ECM_CHAR_LEFT_EXTEND},
    {.key = ECK_LEFT, .modifiers = ctrl, .message = ECM_WORD_LEFT},
    {.key = ECK_LEFT, .modifiers = ctrl | shift, .message = ECM_WORD_LEFT_EXTEND},
    {.key = ECK_LEFT, .modifiers = shift | alt, .message = ECM_CHAR_LEFT_RECT_EXTEND},
    {.key = ECK_RIGHT, .modifiers = ECMOD_NORM, .message = ECM_CHAR_RIGHT},
    {.key = ECK_RIGHT, .modifiers = shift, .message = ECM_CHAR_RIGHT_EXTEND},
    {.key = ECK_RIGHT, .modifiers = ctrl, .message = ECM_WORD_RIGHT},
    {.key = ECK_RIGHT, .modifiers = ctrl | shift, .message = ECM_WORD_RIGHT_EXTEND},
    {.key = ECK_RIGHT, .modifiers = shift | alt, .message = ECM_CHAR_RIGHT_RECT_EXTEND},
    {.key = '/', .modifiers = ctrl, .message = ECM_WORD_PART_LEFT},
    {.key = '/', .modifiers = ctrl | shift, .message = ECM_WORD_PART_LEFT_EXTEND},
    {.key = '\\', .modifiers = ctrl, .message = ECM_WORD_PART_RIGHT},
    {.key = '\\', .modifiers = ctrl | shift, .message = ECM_WORD_PART_RIGHT_EXTEND},
    {.key = ECK_HOME, .modifiers = ECMOD_NORM, .message = ECM_HOME_SMART},
    {.key = ECK_HOME, .modifiers = shift, .message = ECM_HOME_SMART_EXTEND},
    {.key = ECK_HOME, .modifiers = ctrl, .message = ECM_DOCUMENT_START},
    {.key = ECK_HOME, .modifiers = ctrl | shift, .message = ECM_DOCUMENT_START_EXTEND},
    {.key = ECK_HOME, .modifiers = alt, .message = ECM_DISPLAY_LINE_START},
    {.key = ECK_HOME, .modifiers = shift | alt, .message = ECM_HOME_SMART_RECT_EXTEND},
    {.key = ECK_END, .modifiers = ECMOD_NORM, .message = ECM_LINE_END},
    {.key = ECK_END, .modifiers = shift, .message = ECM_LINE_END_EXTEND},
    {.key = ECK_END, .modifiers = ctrl, .message = ECM_DOCUMENT_END},
    {.key = ECK_END, .modifiers = ctrl | shift, .message = ECM_DOCUMENT_END_EXTEND},
    {.key = ECK_END, .modifiers = alt, .message = ECM_DISPLAY_LINE_END},
    {.key = ECK_END, .modifiers = shift | alt, .message = ECM_LINE_END_RECT_EXTEND},
    {.key = ECK_PRIOR, .modifiers = ECMOD_NORM, .message = ECM_PAGE_UP},
    {.key = ECK_PRIOR, .modifiers = shift, .message = ECM_PAGE_UP_EXTEND},
    {.key = ECK_PRIOR, .modifiers = shift | alt, .message = ECM_PAGE_UP_RECT_EXTEND},
    {.key = ECK_NEXT, .modifiers = ECMOD_NORM, .message = ECM_PAGE_DOWN},
    {.key = ECK_NEXT, .modifiers = shift, .message = ECM_PAGE_DOWN_EXTEND},
    {.key = ECK_NEXT, .modifiers = shift | alt, .message = ECM_PAGE_DOWN_RECT_EXTEND},
    {.key = ECK_DELETE, .modifiers = ECMOD_NORM, .message = ECM_CLEAR},
    {.key = ECK_DELETE, .modifiers = shift, .message = ECM_CUT},
    {.key = ECK_DELETE, .modifiers = ctrl, .message = ECM_DELETE_WORD_RIGHT},
    {.key = ECK_DELETE, .modifiers = ctrl | shift, .message = ECM_DELETE_LINE_RIGHT},
    {.key = ECK_INSERT, .modifiers = ECMOD_NORM, .message = ECM_TOGGLE_OVERTYPE},
    {.key = ECK_INSERT, .modifiers = shift, .message = ECM_PASTE},
    {.key = ECK_INSERT, .modifiers = ctrl, .message = ECM_COPY},
    {.key = ECK_ESCAPE, .modifiers = ECMOD_NORM, .message = ECM_CANCEL},
    {.key = ECK_BACK, .modifiers = ECMOD_NORM, .message = ECM_DELETE_BACK},
    {.key = ECK_BACK, .modifiers = shift, .message = ECM_DELETE_BACK},
    {.key = ECK_BACK, .modifiers = ctrl, .message = ECM_DELETE_WORD_LEFT},
    {.key = ECK_BACK, .modifiers = alt, .message = ECM_UNDO},
    {.key = ECK_BACK, .modifiers = ctrl | shift, .message = ECM_DELETE_LINE_LEFT},
    {.key = 'Z', .modifiers = ctrl, .message = ECM_UNDO},
    {.key = 'Y', .modifiers = ctrl, .message = ECM_REDO},
    {.key = 'X', .modifiers = ctrl, .message = ECM_CUT},
    {.key = 'C', .modifiers = ctrl, .message = ECM_COPY},
    {.key = 'V', .modifiers = ctrl, .message = ECM_PASTE},
    {.key = 'A', .modifiers = ctrl, .message = ECM_SELECT_ALL},
    {.key = ECK_TAB, .modifiers = ECMOD_NORM, .message = ECM_TAB},
    {.key = ECK_TAB, .modifiers = shift, .message = ECM_BACK_TAB},
    {.key = ECK_RETURN, .modifiers = ECMOD_NORM, .message = ECM_NEW_LINE},
    {.key = ECK_RETURN, .modifiers = shift, .message = ECM_NEW_LINE},
    {.key = ECK_ADD, .modifiers = ctrl, .message = ECM_ZOOM_IN},
    {.key = ECK_SUBTRACT, .modifiers = ctrl, .message = ECM_ZOOM_OUT},
    // Reset to the normal size: a zoom of 0 would be clamped to the
    // smallest size instead.
    {.key = ECK_DIVIDE, .modifiers = ctrl, .message = ECM_SET_ZOOM, .wParam = normalZoom},
    {.key = 'L', .modifiers = ctrl, .message = ECM_LINE_CUT},
    {.key = 'L', .modifiers = ctrl | shift, .message = ECM_LINE_DELETE},
    {.key = 'T', .modifiers = ctrl | shift, .message = ECM_LINE_COPY},
    {.key = 'T', .modifiers = ctrl, .message = ECM_LINE_TRANSPOSE},
    {.key = 'D', .modifiers = ctrl, .message = ECM_SELECTION_DUPLICATE},
    {.key = 'U', .modifiers = ctrl, .message = ECM_LOWER_CASE},
    {.key = 'U', .modifiers = ctrl | shift, .message = ECM_UPPER_CASE},
};

// Adding or removing a row stops the build here until the count is changed too, along with the
// number given in the header.
static_assert(std::size(defaultBindings) == 77);

} // namespace

// The span points at the constant table itself, so it stays valid for the whole run of the program
// and does not show what was bound or removed in an object.
std::span<const DefaultKeyBinding> DefaultKeyBindings() noexcept {
    return defaultBindings;
}

// Each new object starts with the full default set; a caller that wants only its own chords has to
// call RemoveAll first. The map sorts by key and modifiers, so the table's order is not kept.
KeyBindings::KeyBindings() {
    for (const DefaultKeyBinding &row : defaultBindings)
        Bind(row.key, row.modifiers, row.message, row.wParam);
}

// The assignment adds the chord or overwrites its old action, so the count grows only for a new
// chord. Binding to message 0 makes Lookup answer as if the chord were unbound, but the entry
// stays in the map and is still counted.
void KeyBindings::Bind(int key, int modifiers, unsigned int message, std::uintptr_t wParam) {
    bindings[KeyChord{key, modifiers}] = KeyAction{message, wParam};
}

// Searches with find, not with operator[], which would add an empty entry for each unknown chord.
// The result is a copy, so it remains usable after the chord is bound again or all bindings are
// removed.
KeyAction KeyBindings::Lookup(int key, int modifiers) const {
    const auto found = bindings.find(KeyChord{key, modifiers});
    return found == bindings.end() ? KeyAction{} : found->second;
}

} // namespace Tessera::Internal
