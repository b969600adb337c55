#include "app/win32/main/HandOver.h"

#include "app/resources/CommandIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace Korvelin::App {
namespace {

// The switches are sent as the named commands they stand for; a number beyond
// the lists (as a damaged or hostile block may hold) sends nothing, where it
// used to run whatever command followed the list.
TEST(HandOver, SwitchesSendOnlyTheirOwnCommands) {
    static std::vector<int> received;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_COMMAND)
            received.push_back(LOWORD(wParam));
        return DefWindowProcW(window, message, wParam, lParam);
    };
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KorvelinSwitchTarget";
    RegisterClassW(&windowClass);
    const HWND target = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        windowClass.hInstance, nullptr);
    ASSERT_NE(target, nullptr);
    struct Case {
        int encoding;
        int lineEnding;
        std::vector<int> commands;
    } const cases[] = {
        {1, 0, {CMD_FILE_ENCODING_ANSI}},
        {5, 3, {CMD_FILE_ENCODING_UTF8_BOM, CMD_FILE_EOL_UNIX_MACOS_LF}},
        {0, 1, {CMD_FILE_EOL_WINDOWS_CRLF}},
        {6, 4, {}},
        {7, 0, {}},
        {-1, -5, {}},
    };
    for (const Case &c : cases) {
        received.clear();
        ApplyEncodingSwitches(target, c.encoding, c.lineEnding);
        EXPECT_EQ(received, c.commands) << c.encoding << " " << c.lineEnding;
    }
    DestroyWindow(target);
}

} // namespace
} // namespace Korvelin::App
