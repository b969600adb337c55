// The editor's timers as window timers and its idle work as posted
// messages.
#include "TesseraWindowFixture.h"

namespace Tessera::Win32::Testing {
namespace {

void DispatchWaitingMessages(HWND window) {
    MSG msg;
    while (::PeekMessageW(&msg, window, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);
}

TEST_F(TesseraWindowTest, CaretBlinkRunsAsAWindowTimerWhileFocused) {
    auto &window = static_cast<EditorWindow &>(Core());
    Send(WM_SETFOCUS);
    if (Core().caretPeriod == 0)
        GTEST_SKIP() << "the system does not blink the caret";
    ASSERT_TRUE(window.IsTimerRunning(Internal::EditorCore::timerCaretBlink));
    const bool shown = Core().caretShown;
    // The blink timer of kind 0 has window timer id 3.
    Send(WM_TIMER, firstKindTimerId + Internal::EditorCore::timerCaretBlink);
    EXPECT_NE(Core().caretShown, shown);
    Send(WM_KILLFOCUS, reinterpret_cast<WPARAM>(parent));
    EXPECT_FALSE(window.IsTimerRunning(Internal::EditorCore::timerCaretBlink));
    Send(WM_TIMER, firstKindTimerId + 7); // no kind of the editor: ignored
}

TEST_F(TesseraWindowTest, QueuedIdleWorkIsOnePostedMessage) {
    DispatchWaitingMessages(editor);
    record.notifyCodes.clear();
    auto &window = static_cast<EditorWindow &>(Core());
    window.ScheduleIdleWork(Internal::EditorCore::idleUpdateUI, 0);
    window.ScheduleIdleWork(Internal::EditorCore::idleUpdateUI, 0);
    MSG msg;
    int posted = 0;
    while (::PeekMessageW(&msg, editor, HOST_QUEUED_WORK, HOST_QUEUED_WORK, PM_REMOVE)) {
        posted++;
        ::DispatchMessageW(&msg);
    }
    EXPECT_EQ(posted, 1);
    EXPECT_NE(std::find(record.notifyCodes.begin(), record.notifyCodes.end(), ECN_UPDATE_UI), record.notifyCodes.end());
    window.ScheduleIdleWork(Internal::EditorCore::idleUpdateUI, 0);
    EXPECT_TRUE(::PeekMessageW(&msg, editor, HOST_QUEUED_WORK, HOST_QUEUED_WORK, PM_NOREMOVE))
        << "after the work ran, new work posts again";
}

TEST_F(TesseraWindowTest, IdleProcessingStopsWhenTheEditorHasNoMoreWork) {
    auto &window = static_cast<EditorWindow &>(Core());
    SetText("short");
    DispatchWaitingMessages(editor);
    window.EnableIdleProcessing(true);
    // The idle timer (id 2) sends one step; with nothing left to lay out or
    // style the editor reports no more work and the timer goes.
    Send(WM_TIMER, idleTimerId);
    EXPECT_FALSE(::KillTimer(editor, idleTimerId)) << "the idle timer was still running";
}

} // namespace
} // namespace Tessera::Win32::Testing
