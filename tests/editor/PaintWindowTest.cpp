#include <gtest/gtest.h>

#include <string>

#include "ViewedEditor.h"

namespace Tessera::Internal::Testing {
namespace {

bool Has(const std::string &painted, const std::string &call) {
    return painted.find(call) != std::string::npos;
}

TEST(PaintWindow, DrawsTheDocumentTextLineByLine) {
    ViewedEditor editor;
    editor.SetText("hello\nworld");
    const std::string painted = editor.Paint();
    EXPECT_TRUE(Has(painted, "\"hello\"")) << painted;
    EXPECT_TRUE(Has(painted, "\"world\"")) << painted;
    // The second line is drawn one line height (15) lower.
    EXPECT_TRUE(Has(painted, "(1,15,41,30) base=27 \"world\"")) << painted;
    EXPECT_TRUE(Has(painted, "PushClip (0,0,400,200)"));
    EXPECT_FALSE(editor.lastPaintAbandoned);
}

TEST(PaintWindow, WrappedLineIsDrawnInSubLines) {
    ViewedEditor editor;
    editor.SetText("aaaa bbbb cccc");
    editor.Resize(90, 200); // ten characters a sub-line
    editor.SetWrap(1);
    // Wrapping the window's lines changes their heights: this paint gives
    // way to a paint of the whole window.
    EXPECT_EQ(editor.Paint(), "");
    EXPECT_TRUE(editor.lastPaintAbandoned);
    EXPECT_EQ(editor.displayLines->DisplayLineCount().Value(), 2);
    const std::string painted = editor.Paint();
    EXPECT_FALSE(editor.lastPaintAbandoned);
    EXPECT_TRUE(Has(painted, "base=12 \"aaaa bbbb \"")) << painted;
    EXPECT_TRUE(Has(painted, "base=27 \"cccc\"")) << painted;
}

TEST(PaintWindow, ScrolledViewDrawsFromTheTopLine) {
    ViewedEditor editor;
    std::string text;
    for (int i = 0; i < 40; i++)
        text += "line" + std::to_string(i) + "\n";
    editor.SetText(text);
    editor.Call(ECM_SET_FIRST_VISIBLE_LINE, 20);
    const std::string painted = editor.Paint();
    EXPECT_TRUE(Has(painted, "(1,0,49,15) base=12 \"line20\"")) << painted;
    EXPECT_FALSE(Has(painted, "\"line19\""));
}

// An editor whose container styles on request, as a container without a
// lexer does: everything up to the end of the document at once, in a style
// of its own each time, so every request changes all the styles after it.
class StylingContainerEditor : public ViewedEditor {
public:
    StylingContainerEditor() { UseDocumentWithStyles(); }
    void SendNotification(ComponentNotification &notification) override {
        ViewedEditor::SendNotification(notification);
        if (notification.code == ECN_STYLE_NEEDED) {
            const Position from = document->StyledTo();
            document->BeginStylingAt(from);
            document->FillStyle(document->Length() - from, ++requests);
        }
    }
    int requests = 0;
};

TEST(PaintWindow, PaintIsAbandonedWhenStylingChangesTextOutsideIt) {
    StylingContainerEditor editor;
    std::string text;
    for (int i = 0; i < 40; i++)
        text += "some words on line " + std::to_string(i) + "\n";
    editor.SetText(text);
    editor.SetWrap(1);
    editor.WrapPending(EditorCore::wrapScopeAll);
    ASSERT_GE(editor.wrapPendingStart, editor.wrapPendingEnd);
    editor.Call(ECM_SET_FIRST_VISIBLE_LINE, 3);
    editor.CallText(ECM_INSERT_TEXT, 0, "x"); // the text from here on needs styling again
    // Only the first row is being painted; styling reaches far below it.
    const std::string painted = editor.Paint({0, 0, 400, 15});
    EXPECT_TRUE(editor.lastPaintAbandoned);
    EXPECT_FALSE(Has(painted, "\"some"));
    EXPECT_EQ(editor.wrapPendingStart, 3);
    EXPECT_EQ(editor.wrapPendingEnd, EditorModel::wrapPendingNone);
    // Everything is styled now: the repaint of the whole window goes through.
    const std::string repainted = editor.Paint();
    EXPECT_FALSE(editor.lastPaintAbandoned);
    EXPECT_TRUE(Has(repainted, "\"some words on line 3\"")) << repainted;
}

TEST(PaintWindow, PaintThatMustNotBeAbandonedDrawsAnyway) {
    StylingContainerEditor editor;
    std::string text;
    for (int i = 0; i < 40; i++)
        text += "word " + std::to_string(i) + "\n";
    editor.SetText(text);
    editor.paintNotAbandonable = true;
    const std::string painted = editor.Paint({0, 0, 400, 15});
    EXPECT_FALSE(editor.lastPaintAbandoned);
    EXPECT_TRUE(Has(painted, "\"word 0\"")) << painted;
}

TEST(PaintWindow, PendingUpdateIsSentBeforeDrawing) {
    ViewedEditor editor;
    editor.SetText("abc");
    editor.notifications.clear();
    editor.pendingUpdateFlags = UPDATE_SELECTION;
    editor.Paint();
    ASSERT_EQ(editor.NotificationsOf(ECN_UPDATE_UI).size(), 1u);
    EXPECT_EQ(editor.NotificationsOf(ECN_UPDATE_UI)[0].record.updated, static_cast<int>(UPDATE_SELECTION));
    EXPECT_EQ(editor.pendingUpdateFlags, 0);
}

} // namespace
} // namespace Tessera::Internal::Testing

namespace Tessera::Internal::Testing {
namespace {

TEST(PaintWindow, TrackedScrollWidthGrowsToTheWidestLineDrawn) {
    ViewedEditor editor;
    editor.SetText(std::string(60, 'm') + "\nshort");
    editor.Call(ECM_SET_SCROLL_WIDTH, 100);
    editor.Paint();
    EXPECT_EQ(editor.scrollWidth, 100) << "not tracked";
    editor.trackScrollWidth = true;
    editor.Paint();
    EXPECT_EQ(editor.scrollWidth, 60 * 8);
    EXPECT_TRUE(editor.IsTimerRunning(EditorCore::timerScrollWidth));
}

TEST(PaintWindow, ScrollingRightPastTheScrollWidthWidensIt) {
    ViewedEditor editor;
    editor.SetText(std::string(400, 'm'));
    editor.Call(ECM_GOTO_POS, 390);
    EXPECT_GT(editor.xOffset, 0);
    EXPECT_EQ(editor.scrollWidth, editor.xOffset + 399);
}

} // namespace
} // namespace Tessera::Internal::Testing

namespace Tessera::Internal::Testing {
namespace {

// Drawn off-screen: each line into the line pixmap, then copied to the window;
// the margins through their own pixmap.
TEST(PaintWindow, OffScreenPaintCopiesLinesAndMarginsToTheWindow) {
    ViewedEditor editor;
    editor.Services().Text().bufferedDraw = true;
    editor.Services().Settings().margins[0].width = 20;
    editor.Services().Settings().CalculateMarginWidths();
    editor.stylesValid = false;
    editor.SetText("one\ntwo");
    const std::string painted = editor.Paint();
    EXPECT_TRUE(Has(painted, "CreatePixmap 400x15")) << painted;
    EXPECT_TRUE(Has(painted, "CreatePixmap 21x200")) << painted;
    EXPECT_TRUE(Has(painted, "Copy (0,0,21,200) from (0,0)")) << painted;
    EXPECT_TRUE(Has(painted, "Copy (20,15,399,30) from (20,0)")) << painted;
    EXPECT_FALSE(Has(painted, "PushClip (0,0,400,200)"));
}

} // namespace
} // namespace Tessera::Internal::Testing
