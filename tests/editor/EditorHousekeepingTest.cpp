// Repaint requests, caret blinking, geometry helpers, clearing and
// attaching documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/TextDocument.h"
#include "tests/editor/TestHost.h"
#include "tests/editor/ViewedEditor.h"

namespace Tessera::Internal::Testing {
namespace {

// Drives an editor without a real window, partly through ECM_ messages and partly by writing its
// fields, then checks what the fake window and timers recorded. Each test, and each case of the
// many-carets test, builds its own editor, so no state passes between them. The recorded
// invalidations pile up until cleared, so a test clears them just before the step it measures.
// Where paint state is set by hand, no paint is running, and the test alone moves it on.
TEST(RepaintTest, WholeWindowRequestsCoalesceUntilThePaint) {
    TestEditor editor;
    editor.wholeWindowInvalidated = false;
    editor.window.invalidations.clear();
    editor.RepaintAll();
    editor.RepaintAll();
    EXPECT_EQ(editor.window.invalidations.size(), 1u);
    // The list is not cleared here, so the last count is 1 from before plus one for each of the
    // two requests, though the flag was reset only once.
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
    // After the insert above, position 8 is the end of the "d" line, the fourth, which lies below
    // the 20-pixel-high painted rectangle.
    editor.CallText(ECM_INSERT_TEXT, 8, "y");
    EXPECT_EQ(editor.paintState, 2);
    editor.paintState = 0;
}

TEST(CaretBlinkTest, PeriodsAndFocus) {
    TestEditor editor;
    editor.hasFocus = true;
    // A period of 0 means a steady caret: it is shown and no timer is left running.
    editor.caretPeriod = 0;
    editor.RestartCaretBlink();
    EXPECT_TRUE(editor.caretShown);
    EXPECT_FALSE(editor.IsTimerRunning(EditorCore::timerCaretBlink));
    // Setting the period must start the timer by itself, as RestartCaretBlink is not called again
    // here. The tolerance is a tenth of the period: 530 gives 53.
    editor.Call(ECM_SET_CARET_PERIOD, 530);
    ASSERT_TRUE(editor.IsTimerRunning(EditorCore::timerCaretBlink));
    EXPECT_EQ(editor.timers[EditorCore::timerCaretBlink].period, 530);
    EXPECT_EQ(editor.timers[EditorCore::timerCaretBlink].tolerance, 53);
    EXPECT_EQ(editor.Call(ECM_GET_CARET_PERIOD), 530);
    editor.HandleTimerTick(EditorCore::timerCaretBlink);
    EXPECT_FALSE(editor.caretShown);
    // The period is still 530, so it is the lost focus alone that keeps the timer from running.
    editor.hasFocus = false;
    editor.RestartCaretBlink();
    EXPECT_FALSE(editor.IsTimerRunning(EditorCore::timerCaretBlink));
}

// A blink invalidates what each caret's own invalidation did, however many
// carets there are: every rectangle a caret reaching the window asks for is
// in what is invalidated, and nothing else is. Each line shown is looked up
// once: the carets elsewhere, or on a line already invalidated, cost no
// rectangle each (counted, not timed).
TEST(CaretBlinkTest, ABlinkOfManyCaretsInvalidatesEachShownLineOnce) {
    // 300 short lines, then a line that wraps into many sub-lines.
    std::string text;
    // Each line is 12 bytes with its newline, so line n starts at n * 12 and the long line at
    // 3600. The caret positions below rely on this.
    for (int line = 0; line < 300; line++)
        text += "abc def ghi\n";
    const auto longStart = static_cast<Position>(text.size());
    text += std::string(3000, 'x');
    struct Case {
        const char *what;
        Line top;
        bool inOrder;
    };
    const Case cases[] = {
        {"short lines in the middle", 100, true},
        {"short lines, selections out of order", 100, false},
        {"inside the long line", 320, true},
        {"the last short lines and the long line", 292, true},
    };
    for (const Case &c : cases) {
        ViewedEditor editor;
        editor.SetText(text);
        editor.Resize(400, 200);
        editor.SetWrap(1);
        editor.WrapPending(EditorCore::wrapScopeAll);
        ASSERT_GT(editor.displayLines->DisplayLineCount().Value(), 350) << "about fifty characters a sub-line";
        std::vector<Position> carets;
        for (Position line = 0; line < 300; line++)
            for (const Position column : {0, 4, 5, 11})
                carets.push_back(line * 12 + column);
        // A step of 7 puts about seven carets on each sub-line of some fifty characters.
        for (Position at = longStart; at <= longStart + 3000; at += 7)
            carets.push_back(at);
        editor.Call(ECM_SET_SELECTION, static_cast<std::uintptr_t>(carets[0]), carets[0]);
        for (std::size_t i = 1; i < carets.size(); i++)
            editor.Call(ECM_ADD_SELECTION, static_cast<std::uintptr_t>(carets[i]), carets[i]);
        // This selection at the start of the text is added after the carets at its end, so the
        // ranges no longer run in document order. It lies far above the window and reaches no
        // shown line.
        if (!c.inOrder)
            editor.Call(ECM_ADD_SELECTION, 2, 1);
        editor.Call(ECM_SET_FIRST_VISIBLE_LINE, static_cast<std::uintptr_t>(c.top));
        // Painting first settles what the setup asked for; with the list then cleared, what is
        // recorded comes from the tick alone.
        editor.Paint();
        editor.window.invalidations.clear();
        editor.HandleTimerTick(EditorCore::timerCaretBlink);
        const std::vector<RectangleD> invalidated = editor.window.invalidations;

        // The rectangles are compared for equality further down, so they must be widened by the
        // same overlap the blink uses, which is none unless drawing runs in several phases.
        const double overlap = editor.View().DrawsInMultiplePhases() ? editor.View().LineOverlap() : 0;
        std::size_t reaching = 0;
        for (std::size_t i = 0; i < editor.selection.RangeCount(); i++) {
            const Position caret = editor.selection.RangeByIndexConst(i).caret.position;
            const RectangleD wanted =
                editor.RectangleFromRange(caret, caret + 1, overlap).Intersection(editor.ClientArea());
            if (wanted.Empty())
                continue;
            reaching++;
            bool covered = false;
            for (const RectangleD &area : invalidated)
                covered = covered || area.Contains(wanted);
            ASSERT_TRUE(covered) << c.what << ": caret " << caret;
        }
        ASSERT_FALSE(invalidated.empty()) << c.what;
        // Guards against an empty proof: if few carets reached the window, the checks around it
        // would pass without testing much.
        EXPECT_GT(reaching, 40u) << c.what;
        // The other direction: each area must equal some caret's own clipped rectangle.
        // Invalidating the whole window would satisfy the coverage check above but fail here.
        for (const RectangleD &area : invalidated) {
            bool asked = false;
            for (std::size_t i = 0; i < editor.selection.RangeCount() && !asked; i++) {
                const Position caret = editor.selection.RangeByIndexConst(i).caret.position;
                asked = editor.RectangleFromRange(caret, caret + 1, overlap).Intersection(editor.ClientArea()) == area;
            }
            EXPECT_TRUE(asked) << c.what;
        }
        // The bound grows with lines, not carets. Short lines hold four carets each, so a
        // rectangle for each caret would exceed it.
        EXPECT_LE(invalidated.size(), static_cast<std::size_t>(editor.VisibleLineCount() + 3)) << c.what;
    }
}

TEST(GeometryTest, DragDistanceAndOffsets) {
    TestEditor editor;
    // Both axes count together: 4 along one axis is not enough (squared distance 16), while 3
    // along each is (18).
    EXPECT_FALSE(editor.IsDragDistance(PointD{0, 0}, PointD{4, 0}));
    EXPECT_TRUE(editor.IsDragDistance(PointD{0, 0}, PointD{3, 3}));
    editor.SetHorizontalOffset(-20);
    EXPECT_EQ(editor.xOffset, 0);
    editor.SetHorizontalOffset(30);
    EXPECT_EQ(editor.xOffset, 30);
    EXPECT_NE(editor.pendingUpdateFlags & static_cast<int>(UPDATE_HORIZONTAL_SCROLL), 0);
    // The mode is written straight to the metrics, so no setter resets the offset; 30 stays
    // because the call for 60 is refused.
    editor.Metrics().wrapMode = 1;
    editor.SetHorizontalOffset(60);
    EXPECT_EQ(editor.xOffset, 30) << "no horizontal scrolling while wrapping";
    EXPECT_EQ(editor.VisibleLineCount(), 20);
    // One line less than the 20 visible, so a page scroll keeps a line of the old page in view.
    EXPECT_EQ(editor.PageScrollLines(), 19);
}

TEST(DocumentLifetimeTest, AttachingNullGivesAFreshDocument) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "a\nb\nc");
    // The display-line map must be rebuilt with the document, going from three lines to one; the
    // count of 1 below shows that the editor is the sole owner.
    editor.Call(ECM_SET_DOC_POINTER, 0, 0);
    EXPECT_EQ(editor.Call(ECM_GET_LENGTH), 0);
    EXPECT_EQ(editor.displayLines->DocumentLineCount(), 1);
    EXPECT_EQ(editor.document->ReferenceCount(), 1);
}

TEST(DocumentLifetimeTest, CreatedDocumentsAreCountedAndShared) {
    TestEditor editor;
    // The caller owns the first reference. Attaching makes it 2, the explicit add 3, and the two
    // releases bring it back to 1, the editor's own.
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
    // A refused clear still moves the selection, from 2..5 to 0, but must leave the hidden lines
    // alone, since their text is still there.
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
