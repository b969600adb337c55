// The default key table, rebinding through messages and the dispatch of a
// pressed key.
#include <gtest/gtest.h>

#include "editor/keys/KeyBindings.h"
#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {
namespace {

using namespace Tessera;

// Checks the key map at two levels: by direct lookups in a default map, and by key presses sent to
// an editor, where a bound chord runs its message and an unbound one leaves the caret alone.
// Messages that rebind keys take a chord packed into one argument, with the key in the low 16 bits
// and the modifiers above them, so a key of 65536 or more would run into the modifiers. Each test
// builds its own map or editor, so rebinding in one doesn't reach another.
std::uintptr_t ChordArgument(int key, int modifiers) {
    return static_cast<std::uintptr_t>(key) | (static_cast<std::uintptr_t>(modifiers) << 16);
}

TEST(KeyBindingsTest, DefaultTableBindsEveryRowOnce) {
    const KeyBindings bindings;
    EXPECT_EQ(DefaultKeyBindings().size(), 77u);
    // Every chord of the table is distinct, so the map holds all of them.
    EXPECT_EQ(bindings.Count(), 77u);
    // Looks every row up again, so a row whose message was lost or mixed up fails with its key and
    // modifiers printed.
    for (const DefaultKeyBinding &row : DefaultKeyBindings())
        EXPECT_EQ(bindings.Lookup(row.key, row.modifiers).message, row.message) << row.key << " " << row.modifiers;
    struct Case {
        int key;
        int modifiers;
        unsigned int message;
    };
    // A message of 0 means that the chord is unbound. The two rows for Left and the two for T
    // differ only in their modifiers, which shows that a lookup matches the whole modifier set and
    // doesn't fall back to the key alone.
    const Case cases[] = {
        {ECK_LEFT, ECMOD_CTRL | ECMOD_SHIFT, ECM_WORD_LEFT_EXTEND},
        {ECK_LEFT, ECMOD_CTRL | ECMOD_ALT, 0},
        {ECK_BACK, ECMOD_SHIFT, ECM_DELETE_BACK},
        {ECK_BACK, ECMOD_ALT, ECM_UNDO},
        {'T', ECMOD_CTRL, ECM_LINE_TRANSPOSE},
        {'T', ECMOD_CTRL | ECMOD_SHIFT, ECM_LINE_COPY},
        {ECK_END, ECMOD_SHIFT | ECMOD_ALT, ECM_LINE_END_RECT_EXTEND},
        {']', ECMOD_CTRL, ECM_PARAGRAPH_DOWN},
        {'Z', ECMOD_CTRL | ECMOD_SHIFT, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(bindings.Lookup(c.key, c.modifiers).message, c.message) << c.key << " " << c.modifiers;
}

// The zoom-reset key must restore the normal size: a zoom argument of 0
// would be clamped to the smallest size.
TEST(KeyBindingsTest, ZoomResetKeySendsTheNormalSize) {
    const KeyBindings bindings;
    // Compares message and argument together; the table test above looks at the message alone and
    // would miss a wrong argument.
    EXPECT_EQ(bindings.Lookup(ECK_DIVIDE, ECMOD_CTRL), (KeyAction{ECM_SET_ZOOM, 100}));
    EXPECT_EQ(bindings.Lookup(ECK_ADD, ECMOD_CTRL), (KeyAction{ECM_ZOOM_IN, 0}));
}

TEST(KeyBindingsTest, BoundKeysRunTheirMessageAndUnboundKeysPassOn) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "one two");
    bool consumed = false;
    // Extending by one word from 0 takes "one" and the blank after it, so the selection ends at 4,
    // where "two" starts.
    EXPECT_EQ(editor.HandleKeyDown(ECK_RIGHT, ECMOD_CTRL | ECMOD_SHIFT, &consumed), 0);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_START), 0);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_END), 4);
    // This chord is unbound, so the call has to overwrite the true left in the flag by the
    // previous press.
    EXPECT_EQ(editor.HandleKeyDown(ECK_LEFT, ECMOD_CTRL | ECMOD_ALT, &consumed), 0);
    EXPECT_FALSE(consumed);
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 4);
    // A null consumed flag is allowed.
    editor.HandleKeyDown(ECK_END, ECMOD_NORM, nullptr);
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 7);
}

TEST(KeyBindingsTest, MessagesRebindClearAndEmptyTheMap) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "abc");
    editor.Call(ECM_GOTO_POS, 3);
    // A cleared chord is still consumed but does nothing, so the caret stays at 3. Emptying the
    // whole map, at the end of this test, makes keys pass on instead.
    editor.Call(ECM_CLEAR_KEY, ChordArgument(ECK_LEFT, ECMOD_NORM));
    bool consumed = false;
    editor.HandleKeyDown(ECK_LEFT, ECMOD_NORM, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 3);

    editor.Call(ECM_ASSIGN_KEY, ChordArgument('D', ECMOD_CTRL), ECM_DOCUMENT_START);
    editor.HandleKeyDown('D', ECMOD_CTRL, &consumed);
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 0);
    EXPECT_EQ(editor.keyBindings.Lookup('D', ECMOD_CTRL).message, ECM_DOCUMENT_START);

    editor.Call(ECM_CLEAR_ALL_KEYS);
    EXPECT_EQ(editor.keyBindings.Count(), 0u);
    // Had the binding of End survived, the caret would move from 0 to 3.
    editor.HandleKeyDown(ECK_END, ECMOD_NORM, &consumed);
    EXPECT_FALSE(consumed);
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 0);
}

TEST(KeyBindingsTest, OvertypeToggleAndCancel) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "abcdef");
    editor.HandleKeyDown(ECK_INSERT, ECMOD_NORM, nullptr);
    EXPECT_EQ(editor.Call(ECM_GET_OVERTYPE), 1);
    EXPECT_TRUE(editor.idleProcessing);
    editor.HandleKeyDown(ECK_INSERT, ECMOD_NORM, nullptr);
    EXPECT_EQ(editor.Call(ECM_GET_OVERTYPE), 0);

    editor.Call(ECM_SET_MULTIPLE_SELECTION, 1);
    editor.Call(ECM_SET_SELECTION, 1, 1);
    editor.Call(ECM_ADD_SELECTION, 3, 3);
    editor.Call(ECM_ADD_SELECTION, 5, 5);
    editor.Call(ECM_SET_MOVE_EXTENDS_SELECTION, 1);
    // Of the three empty selections at 1, 3 and 5 the last one added survives, so the caret is at
    // 5.
    editor.HandleKeyDown(ECK_ESCAPE, ECMOD_NORM, nullptr);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTIONS), 1);
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 5);
    EXPECT_EQ(editor.Call(ECM_GET_MOVE_EXTENDS_SELECTION), 0);

    // A rectangle keeps its ranges.
    editor.Call(ECM_SET_SELECTION, 0, 0);
    editor.HandleKeyDown(ECK_END, ECMOD_NORM, nullptr);
    editor.CallText(ECM_INSERT_TEXT, 6, "\nghijkl");
    editor.Call(ECM_SET_SEL, 1, 1);
    // The rectangle grows from the first line to the second and has one range on each, hence two.
    editor.Call(ECM_LINE_DOWN_RECT_EXTEND);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTIONS), 2);
    editor.HandleKeyDown(ECK_ESCAPE, ECMOD_NORM, nullptr);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTIONS), 2);
}

} // namespace
} // namespace Tessera::Internal::Testing
