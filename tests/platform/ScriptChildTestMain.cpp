// The entry of the Windows test programs that evaluate scripts (this area's
// and the Windows program's). Like the program's own entry, it first serves
// as the script evaluation's child when started as one, so evaluation runs
// here as it does in the program; started while a test asks for a hanging
// child, it tells that the script started and waits for ever instead, and
// only its parent can end it; asked for a slow child, it serves only after
// a wait longer than the time limit. Elsewhere the test library's entry is
// used.
#if defined(_WIN32)
#include "app/core/commandline/FirstArgument.h"
#include "platform/HangingScriptChild.h"
#include "platform/ScriptChildMessages.h"
#include "platform/ScriptEvaluator.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>

int main(int argc, char **argv) {
    const auto *commandLine = reinterpret_cast<const char16_t *>(GetCommandLineW());
    std::u16string_view arguments;
    Korvelin::App::SplitFirstArgument(std::u16string_view(commandLine), arguments);
    // Only the tests that set the variables start a process meanwhile: their evaluation's child.
    if (GetEnvironmentVariableW(Korvelin::Testing::HangingScriptChildVariable, nullptr, 0) > 0) {
        const char started = Tessera::Platform::EncodeScriptStart(true);
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), &started, 1, &written, nullptr);
        for (;;)
            Sleep(INFINITE);
    }
    if (GetEnvironmentVariableW(Korvelin::Testing::SlowScriptChildVariable, nullptr, 0) > 0)
        Sleep(Tessera::Platform::ScriptTimeLimitMilliseconds + 1000);
    if (const std::optional<int> served = Tessera::Platform::ServeScriptEvaluationChild(arguments))
        return *served;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
#endif
