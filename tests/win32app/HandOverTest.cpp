/*
 * Turns requests into byte blocks and back, and checks that the fields survive, that certain bytes
 * stay at their offsets and that short blocks are handled. FullRequest supplies a request with
 * most fields set, and ExpectSame compares two requests field by field. The last test stands
 * apart: it gives switch numbers to ApplyEncodingSwitches and records the commands that reach a
 * window of its own.
 */
#include "app/win32/main/HandOver.h"

#include "app/resources/CommandIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace Korvelin::App {
namespace {

HandOverRequest FullRequest() {
    HandOverRequest request;
    request.hasFile = true;
    request.readOnly = true;
    request.schemeGiven = true;
    request.createWithoutAsking = true;
    request.titleGiven = true;
    request.gotoFlags = 2;
    request.autoReload = 1;
    request.gotoLine = 12;
    request.gotoColumn = -3;
    request.encodingRow = 10;
    request.encodingSwitch = 5;
    request.lineEndingSwitch = 3;
    request.matchFlags = 5;
    request.path = L"C:\\dir\\\x00e9t\x00e9.txt";
    request.schemeName = L"Python";
    request.title = L"A title";
    request.matchText = L"needle";
    return request;
}

// The fields are listed by hand, so one added to HandOverRequest goes unchecked until it is added
// here as well.
void ExpectSame(const HandOverRequest &a, const HandOverRequest &b) {
    EXPECT_EQ(a.hasFile, b.hasFile);
    EXPECT_EQ(a.readOnly, b.readOnly);
    EXPECT_EQ(a.schemeGiven, b.schemeGiven);
    EXPECT_EQ(a.createWithoutAsking, b.createWithoutAsking);
    EXPECT_EQ(a.titleGiven, b.titleGiven);
    EXPECT_EQ(a.gotoFlags, b.gotoFlags);
    EXPECT_EQ(a.autoReload, b.autoReload);
    EXPECT_EQ(a.schemeId, b.schemeId);
    EXPECT_EQ(a.gotoLine, b.gotoLine);
    EXPECT_EQ(a.gotoColumn, b.gotoColumn);
    EXPECT_EQ(a.encodingRow, b.encodingRow);
    EXPECT_EQ(a.encodingSwitch, b.encodingSwitch);
    EXPECT_EQ(a.lineEndingSwitch, b.lineEndingSwitch);
    EXPECT_EQ(a.matchFlags, b.matchFlags);
    EXPECT_EQ(a.path, b.path);
    EXPECT_EQ(a.schemeName, b.schemeName);
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.matchText, b.matchText);
}

TEST(HandOver, RequestsSurviveTheBlock) {
    HandOverRequest withoutFile;
    withoutFile.gotoFlags = 2;
    withoutFile.gotoLine = 7;
    withoutFile.matchFlags = 1;
    withoutFile.matchText = L"only the match";
    HandOverRequest byId = FullRequest();
    byId.schemeName.clear();
    // Above 32767, so it would not survive being stored as a signed 16-bit number.
    byId.schemeId = 63025;
    // A scheme given by an empty name: the receiver must not take the title
    // that follows for the name.
    HandOverRequest emptyName = FullRequest();
    emptyName.schemeName.clear();
    for (const HandOverRequest &request : {FullRequest(), withoutFile, byId, emptyName, HandOverRequest{}}) {
        const std::vector<std::uint8_t> block = EncodeHandOver(request);
        EXPECT_GE(block.size(), HandOverHeaderSize);
        const std::optional<HandOverRequest> decoded = DecodeHandOver(block.data(), block.size());
        ASSERT_TRUE(decoded.has_value());
        ExpectSame(*decoded, request);
    }
}

// The round trip would still pass if encoder and decoder changed their offsets together; these
// fixed positions would not.
TEST(HandOver, TheLayoutIsFixed) {
    const std::vector<std::uint8_t> block = EncodeHandOver(FullRequest());
    EXPECT_EQ(block[0], 1);
    EXPECT_EQ(block[1], 1);
    EXPECT_EQ(block[5], 0);
    EXPECT_EQ(block[20], 12);   // goto line, little-endian
    // As a 32-bit little-endian number -3 is FD FF FF FF, in bytes 24 to 27.
    EXPECT_EQ(block[24], 0xFD); // -3
    EXPECT_EQ(block[27], 0xFF);
    EXPECT_EQ(block[44], 'C'); // the path begins the strings
    EXPECT_EQ(block[45], 0);
}

TEST(HandOver, DamagedBlocksAreRefusedOrCutShort) {
    std::vector<std::uint8_t> block = EncodeHandOver(FullRequest());
    EXPECT_FALSE(DecodeHandOver(block.data(), HandOverHeaderSize - 1).has_value());
    EXPECT_FALSE(DecodeHandOver(nullptr, 100).has_value());
    // The strings cut off in the middle of the path: no read past the block.
    const std::optional<HandOverRequest> cut = DecodeHandOver(block.data(), HandOverHeaderSize + 2);
    ASSERT_TRUE(cut.has_value());
    // The path starts at byte 44 and these three characters take six bytes, up to byte 50.
    // HandOverHeaderSize therefore already covers the first bytes of the strings and is not the
    // offset at which they begin.
    EXPECT_EQ(cut->path, L"C:\\");
    EXPECT_TRUE(cut->title.empty());
}

// The switches are sent as the named commands they stand for; a number beyond
// the lists (as a damaged or hostile block may hold) sends nothing, where it
// used to run whatever command followed the list.
TEST(HandOver, SwitchesSendOnlyTheirOwnCommands) {
    // Static because the window procedure below must be a lambda without captures to convert to a
    // plain function pointer. It is therefore cleared before each case.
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
    // 0 sends nothing for its half, and the encoding command comes before the line ending. 5 and 3
    // still send commands, while 6 and 4, one higher, send none; nor do negative numbers.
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
        // Compared with no message loop in between, so the commands must be sent, not posted.
        EXPECT_EQ(received, c.commands) << c.encoding << " " << c.lineEnding;
    }
    DestroyWindow(target);
}

} // namespace
} // namespace Korvelin::App
