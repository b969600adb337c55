// Calculate Expression and Evaluate JS Expression through the main window's
// command routes with the system's script engine: the value goes in after
// the selection (compared as a number, its text is the engine's), an error
// on the second line shows its tip there, and an endless script is stopped
// at the limit while the window keeps answering, the next evaluation
// running right after it.
#include "win32app/support/EditCommandFixture.h"

#include "app/resources/CommandIds.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "editor/messages/EditorMessages.h"
#include "platform/ScriptEvaluator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using namespace Testing;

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

TEST_F(ScriptCommandsTest, AnEndlessScriptIsStoppedWhileTheWindowAnswersAndTheNextOneRuns) {
    Load("while(1);");
    std::atomic<int> answered{0};
    std::atomic<bool> stop{false};
    // Another thread asks the window for its text length while the script
    // runs, five times a second: the count of answers shows the window kept answering.
    std::thread asker([&] {
        while (!stop) {
            DWORD_PTR result = 0;
            if (SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 500, &result))
                answered++;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    const auto start = std::chrono::steady_clock::now();
    Run(CMD_TOOLS_WEB_EVALUATE_JS_EXPRESSION);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    stop = true;
    asker.join();
    EXPECT_EQ(Text(), "while(1);");
    EXPECT_LT(seconds, Tessera::Platform::ScriptTimeLimitMilliseconds / 1000.0 + 1.5);
    EXPECT_GE(answered.load(), 10) << "the window did not answer while the script ran";

    Load("6*7");
    Run(CMD_TOOLS_WEB_EVALUATE_JS_EXPRESSION);
    EXPECT_EQ(Text(), "6*7 42");
}

} // namespace
} // namespace Korvelin::App
