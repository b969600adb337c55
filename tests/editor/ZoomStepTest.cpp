// Zooming in and out by one step, by message and by key: the steps and
// their limits, one zoom notification per change and a redraw with the new
// fonts; at a limit nothing is notified or redrawn.
#include <gtest/gtest.h>

#include "tests/editor/ViewedEditor.h"

namespace Tessera::Internal::Testing {
namespace {

using namespace Tessera;

TEST(ZoomStepTest, StepsAndLimits) {
    struct Case {
        int from;
        unsigned int message;
        int to;
    };
    const Case cases[] = {
        {.from = 100, .message = ECM_ZOOM_IN, .to = 110},  {.from = 190, .message = ECM_ZOOM_IN, .to = 200},
        {.from = 195, .message = ECM_ZOOM_IN, .to = 205},  {.from = 200, .message = ECM_ZOOM_IN, .to = 225},
        {.from = 490, .message = ECM_ZOOM_IN, .to = 500},  {.from = 500, .message = ECM_ZOOM_IN, .to = 500},
        {.from = 100, .message = ECM_ZOOM_OUT, .to = 90},  {.from = 200, .message = ECM_ZOOM_OUT, .to = 190},
        {.from = 205, .message = ECM_ZOOM_OUT, .to = 180}, {.from = 225, .message = ECM_ZOOM_OUT, .to = 200},
        {.from = 15, .message = ECM_ZOOM_OUT, .to = 10},   {.from = 10, .message = ECM_ZOOM_OUT, .to = 10},
    };
    for (const Case &c : cases) {
        ViewedEditor editor;
        editor.SetText("zoomed text");
        editor.Call(ECM_SET_ZOOM, static_cast<std::uintptr_t>(c.from));
        editor.Paint();
        editor.notifications.clear();
        editor.window.invalidations.clear();
        editor.Call(c.message);
        const bool changed = c.to != c.from;
        EXPECT_EQ(editor.Call(ECM_GET_ZOOM), c.to) << c.from << " " << c.message;
        EXPECT_EQ(editor.NotificationsOf(ECN_ZOOM).size(), changed ? 1u : 0u) << c.from << " " << c.message;
        EXPECT_EQ(editor.window.invalidations.empty(), !changed) << c.from << " " << c.message;
        EXPECT_EQ(editor.Services().Settings().fontsValid, !changed) << "fonts are realised again at the new size";
    }
}

TEST(ZoomStepTest, KeysStepTheZoomAndResetIt) {
    ViewedEditor editor;
    bool consumed = false;
    editor.HandleKeyDown(ECK_ADD, ECMOD_CTRL, &consumed);
    EXPECT_TRUE(consumed);
    editor.HandleKeyDown(ECK_ADD, ECMOD_CTRL, &consumed);
    EXPECT_EQ(editor.Call(ECM_GET_ZOOM), 120);
    editor.HandleKeyDown(ECK_SUBTRACT, ECMOD_CTRL, &consumed);
    EXPECT_EQ(editor.Call(ECM_GET_ZOOM), 110);
    editor.HandleKeyDown(ECK_DIVIDE, ECMOD_CTRL, &consumed);
    EXPECT_EQ(editor.Call(ECM_GET_ZOOM), 100);
    EXPECT_EQ(editor.NotificationsOf(ECN_ZOOM).size(), 4u);
}

// The zoom step is a key command: an open completion list closes first, as
// for every other key that the list does not use.
TEST(ZoomStepTest, ZoomClosesTheCompletionList) {
    ViewedEditor editor;
    editor.CallText(ECM_AUTOC_SHOW, 0, "apple banana");
    ASSERT_EQ(editor.Call(ECM_AUTOC_ACTIVE), 1);
    editor.Call(ECM_ZOOM_IN);
    EXPECT_EQ(editor.Call(ECM_AUTOC_ACTIVE), 0);
    EXPECT_EQ(editor.Call(ECM_GET_ZOOM), 110);
}

} // namespace
} // namespace Tessera::Internal::Testing
