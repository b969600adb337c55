// The entry of the Windows test programs that evaluate scripts (this area's
// and the Windows program's). Like the program's own entry, it first serves
// as the script evaluation's child when started as one, so evaluation runs
// here as it does in the program; started while a test asks for a hanging
// child, it waits for ever instead, and only its parent can end it.
// Elsewhere the test library's entry is used.
#if defined(_WIN32)
#include "app/core/commandline/FirstArgument.h"
#include "platform/HangingScriptChild.h"
#include "platform/ScriptEvaluator.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>

int main(int argc, char **argv) {
    const auto *commandLine = reinterpret_cast<const char16_t *>(GetCommandLineW());
    std::u16string_view arguments;
    Korvelin::App::SplitFirstArgument(std::u16string_view(commandLine), arguments);
    // Only the test that sets the variable starts a process meanwhile: its evaluation's child.
    if (GetEnvironmentVariableW(Korvelin::Testing::HangingScriptChildVariable, nullptr, 0) > 0)
        for (;;)
            Sleep(INFINITE);
    if (const std::optional<int> served = Tessera::Platform::ServeScriptEvaluationChild(arguments))
        return *served;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
#endif
