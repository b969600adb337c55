// Calculate Expression and Evaluate JS Expression through the main window's
// command routes with the system's script engine: the value goes in after
// the selection (compared as a number, its text is the engine's), an error
// on the second line shows its tip there, and an endless script is stopped
// at the limit while the window keeps answering, the next evaluation
// running right after it.
#include "win32app/support/EditCommandFixture.h"

#include "support/EventWaitBound.h"

#include "app/resources/CommandIds.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "editor/messages/EditorMessages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using namespace Testing;
using Korvelin::Testing::EventWaitBoundMilliseconds;

class ScriptCommandsTest : public EditCommandFixture {
protected:
    void SetUp() override { OpenWindow(L"KorvelinScriptCommandsMain"); }
    // Through the dispatcher's table, as a menu item reaches it.
    void Run(int command) { DispatchCommand(window, MAKEWPARAM(command, 0), 0); }
};

TEST_F(ScriptCommandsTest, ValuesGoInAfterTheSelection) {
    Load("sqrt(2)*PI");
    Run(CMD_TOOLS_SELECTION_CALCULATE_EXPRESSION);
    const std::string text = Text();
    ASSERT_EQ(text.rfind("sqrt(2)*PI ", 0), 0U) << text;
    EXPECT_NEAR(std::stod(text.substr(11)), std::sqrt(2.0) * 3.141592653589793, 1e-9);
    EXPECT_EQ(Edit().Call(ECM_GET_SELECTION_START), 10);
    EXPECT_EQ(Edit().Call(ECM_GET_SELECTION_END), static_cast<std::intptr_t>(text.size()));

    Load("[1,2,3]");
    Run(CMD_TOOLS_WEB_EVALUATE_JS_EXPRESSION);
    EXPECT_EQ(Text(), "[1,2,3] 1,2,3");
}

TEST_F(ScriptCommandsTest, AnErrorOnTheSecondLineIsShownThere) {
    Load("1 +\n)");
    Run(CMD_TOOLS_WEB_EVALUATE_JS_EXPRESSION);
    EXPECT_EQ(Text(), "1 +\n)");
    ASSERT_TRUE(Edit().Call(ECM_CALL_TIP_ACTIVE));
    EXPECT_EQ(Edit().Call(ECM_LINE_FROM_POSITION, static_cast<std::uintptr_t>(Edit().Call(ECM_CALL_TIP_GET_POSITION))),
              1);
}

// Whether the window's thread is inside the command, and the messages from
// the asking thread it answered meanwhile: counted on the window's own
// thread as each is delivered, so a late-running asker cannot miscount.
std::atomic<bool> commandRunning{false};
std::atomic<int> answeredWhileRunning{0};
UINT askMessage = 0;

LRESULT CALLBACK CountAnswers(int code, WPARAM wParam, LPARAM lParam) {
    const auto *sent = reinterpret_cast<const CWPSTRUCT *>(lParam);
    if (code == HC_ACTION && sent->message == askMessage && commandRunning)
        answeredWhileRunning++;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Answers the questions sent to this thread until the asking thread is done.
void AnswerUntil(const std::atomic<bool> &done) {
    while (!done) {
        // A short look, not a bound: the asker may finish without sending again.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

TEST_F(ScriptCommandsTest, AnEndlessScriptIsStoppedWhileTheWindowAnswersAndTheNextOneRuns) {
    Load("while(1);");
    askMessage = RegisterWindowMessageW(L"KorvelinScriptCommandsTestAsk");
    ASSERT_NE(askMessage, 0U);
    answeredWhileRunning = 0;
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, CountAnswers, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    std::atomic<bool> stop{false};
    std::atomic<bool> askerDone{false};
    // Another thread asks the window again and again; each question waits
    // for its answer.
    std::thread asker([&] {
        while (!stop)
            SendMessageW(window, askMessage, 0, 0);
        askerDone = true;
    });
    // The first question waits in this thread's queue before the command
    // starts: it is answered during the command only if the command keeps
    // dispatching while the script runs, however late either thread comes.
    // (Waited for without taking it or marking it seen, so the command's own
    // wait for messages still wakes for it.)
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, EventWaitBoundMilliseconds, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE),
              WAIT_OBJECT_0)
        << "the question never came";
    commandRunning = true;
    Run(CMD_TOOLS_WEB_EVALUATE_JS_EXPRESSION);
    commandRunning = false;
    stop = true;
    AnswerUntil(askerDone);
    asker.join();
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(Text(), "while(1);") << "the stopped script's result is not used";
    EXPECT_GT(answeredWhileRunning.load(), 0) << "the window did not answer while the script ran";

    Load("6*7");
    Run(CMD_TOOLS_WEB_EVALUATE_JS_EXPRESSION);
    EXPECT_EQ(Text(), "6*7 42");
}

} // namespace
} // namespace Korvelin::App
