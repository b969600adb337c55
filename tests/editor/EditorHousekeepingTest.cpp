// Repaint requests, caret blinking, geometry helpers, clearing and
// attaching documents.
#include <gtest/gtest.h>

#include "document/TextDocument.h"
#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {
namespace {

TEST(RepaintTest, WholeWindowRequestsCoalesceUntilThePaint) {
    TestEditor editor;
    editor.wholeWindowInvalidated = false;
    editor.window.invalidations.clear();
    editor.RepaintAll();
    editor.RepaintAll();
    EXPECT_EQ(editor.window.invalidations.size(), 1u);
    editor.paintState = 1;
    editor.wholeWindowInvalidated = false;
    editor.RepaintAll();
    editor.RepaintAll();
    EXPECT_EQ(editor.window.invalidations.size(), 3u) << "during a paint every request counts";
}

TEST(RepaintTest, ChangesOutsideThePaintedAreaAbandonIt) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "a\nb\nc\nd\ne\nf\n");
    editor.paintState = 1;
    editor.paintRectangle = RectangleD{0, 0, 400, 20};
    editor.CallText(ECM_INSERT_TEXT, 0, "x");
    EXPECT_EQ(editor.paintState, 1) << "inside the painted lines";
    editor.CallText(ECM_INSERT_TEXT, 8, "y");
    EXPECT_EQ(editor.paintState, 2);
    editor.paintState = 0;
}

TEST(CaretBlinkTest, PeriodsAndFocus) {
    TestEditor editor;
    editor.hasFocus = true;
    editor.caretPeriod = 0;
    editor.RestartCaretBlink();
    EXPECT_TRUE(editor.caretShown);
    EXPECT_FALSE(editor.IsTimerRunning(EditorCore::timerCaretBlink));
    editor.Call(ECM_SET_CARET_PERIOD, 530);
    ASSERT_TRUE(editor.IsTimerRunning(EditorCore::timerCaretBlink));
    EXPECT_EQ(editor.timers[EditorCore::timerCaretBlink].period, 530);
    EXPECT_EQ(editor.timers[EditorCore::timerCaretBlink].tolerance, 53);
    EXPECT_EQ(editor.Call(ECM_GET_CARET_PERIOD), 530);
    editor.HandleTimerTick(EditorCore::timerCaretBlink);
    EXPECT_FALSE(editor.caretShown);
    editor.hasFocus = false;
    editor.RestartCaretBlink();
    EXPECT_FALSE(editor.IsTimerRunning(EditorCore::timerCaretBlink));
}

TEST(GeometryTest, DragDistanceAndOffsets) {
    TestEditor editor;
    EXPECT_FALSE(editor.IsDragDistance(PointD{0, 0}, PointD{4, 0}));
    EXPECT_TRUE(editor.IsDragDistance(PointD{0, 0}, PointD{3, 3}));
    editor.SetHorizontalOffset(-20);
    EXPECT_EQ(editor.xOffset, 0);
    editor.SetHorizontalOffset(30);
    EXPECT_EQ(editor.xOffset, 30);
    EXPECT_NE(editor.pendingUpdateFlags & static_cast<int>(UPDATE_HORIZONTAL_SCROLL), 0);
    editor.Metrics().wrapMode = 1;
    editor.SetHorizontalOffset(60);
    EXPECT_EQ(editor.xOffset, 30) << "no horizontal scrolling while wrapping";
    EXPECT_EQ(editor.VisibleLineCount(), 20);
    EXPECT_EQ(editor.PageScrollLines(), 19);
}

TEST(DocumentLifetimeTest, AttachingNullGivesAFreshDocument) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "a\nb\nc");
    editor.Call(ECM_SET_DOC_POINTER, 0, 0);
    EXPECT_EQ(editor.Call(ECM_GET_LENGTH), 0);
    EXPECT_EQ(editor.displayLines->DocumentLineCount(), 1);
    EXPECT_EQ(editor.document->ReferenceCount(), 1);
}

TEST(DocumentLifetimeTest, CreatedDocumentsAreCountedAndShared) {
    TestEditor editor;
    const MessageResult created = editor.Call(ECM_CREATE_DOCUMENT, 0, 0);
    ASSERT_NE(created, 0);
    auto *handle = reinterpret_cast<DocumentHandle *>(created);
    editor.Call(ECM_SET_DOC_POINTER, 0, created);
    editor.CallText(ECM_INSERT_TEXT, 0, "x\ny");
    EXPECT_EQ(editor.displayLines->DocumentLineCount(), 2);
    editor.Call(ECM_ADD_REF_DOCUMENT, 0, created);
    editor.Call(ECM_RELEASE_DOCUMENT, 0, created);
    editor.Call(ECM_RELEASE_DOCUMENT, 0, created);
    EXPECT_EQ(editor.document, dynamic_cast<TextDocument *>(handle)) << "the editor still holds it";
    EXPECT_EQ(editor.Text(), "x\ny");
}

TEST(ClearAllTest, ReadOnlyDocumentKeepsItsText) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "a\nb\nc\nd");
    editor.displayLines->ShowLines(1, 2, false);
    editor.Call(ECM_SET_SEL, 2, 5);
    editor.document->SetReadOnly(true);
    editor.Call(ECM_CLEAR_ALL);
    EXPECT_EQ(editor.Text(), "a\nb\nc\nd");
    EXPECT_TRUE(editor.displayLines->HasHiddenLines());
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_END), 0);
    editor.document->SetReadOnly(false);
    editor.Call(ECM_CLEAR_ALL);
    EXPECT_EQ(editor.Text(), "");
    EXPECT_FALSE(editor.displayLines->HasHiddenLines());
    editor.CheckInvariants();
}

TEST(CaretMovementTest, MovedCaretSkipsHiddenLines) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "l0\nl1\nl2\nl3\nl4");
    editor.displayLines->ShowLines(2, 3, false);
    // Forward onto line 2 lands at the start of line 4; backward at the end of line 1.
    EXPECT_EQ(editor.MovedCaretPosition(7, 0, 1).position, 12);
    EXPECT_EQ(editor.MovedCaretPosition(7, 0, -1).position, 5);
}

} // namespace
} // namespace Tessera::Internal::Testing
