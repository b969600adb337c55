// File > Reload > Default Encoding in the program itself reads the file in the
// row the stored "DefaultEncoding" value stands for (its BOM rows as the rows
// without BOM), whatever number the row has.
#include "win32app/main/ProgramRunning.h"
#include "win32app/support/TempFolder.h"

#include "app/resources/CommandIds.h"
#include "editor/messages/EditorMessages.h"
#include "win32/Tessera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Korvelin::App::Testing {
namespace {

// The document's bytes (the view holds text as UTF-8), read number by number.
std::string DocumentBytes(HWND edit) {
    const auto length = static_cast<std::intptr_t>(SendMessageW(edit, Tessera::ECM_GET_LENGTH, 0, 0));
    std::string bytes;
    for (std::intptr_t i = 0; i < length; ++i)
        bytes += static_cast<char>(SendMessageW(edit, Tessera::ECM_GET_CHAR_AT, static_cast<WPARAM>(i), 0) & 0xFF);
    return bytes;
}

TEST_F(ProgramStartUp, ReloadWithDefaultEncodingReadsTheRowTheSettingStandsFor) {
    // "ça va" in UTF-8.
    const std::string file = "\xC3\xA7\x61 va\r\n";
    struct Case {
        const char *setting;
        const char *what;
        std::string text; // the document after the reload, as UTF-8
    };
    const Case cases[] = {
        {"3", "UTF-8", file},
        {"4", "UTF-8 with BOM: read as UTF-8", file},
        // The byte pairs as units: U+C3A7 U+6120 U+7661 U+0D0A, or swapped.
        {"7", "UTF-16BE", "\xEC\x8E\xA7\xE6\x84\xA0\xE7\x99\xA1\xE0\xB4\x8A"},
        {"1", "UTF-16LE with BOM: read as UTF-16LE", "\xEA\x9F\x83\xE2\x81\xA1\xE6\x85\xB6\xE0\xA8\x8D"},
        {"1252", "Windows-1252, stored as its code page", "\xC3\x83\xC2\xA7\x61 va\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("DefaultEncoding=") + c.setting + " (" + c.what + ")");
        PutFile(folder.File(L"Korvelin.ini"), std::string("[Settings]\r\nDefaultEncoding=") + c.setting + "\r\n");
        const std::wstring path = folder.File(L"u.txt");
        PutFile(path, file);
        PROCESS_INFORMATION started = Start(path);
        HWND window = WaitForAnsweringMainWindow(started, L"u.txt");
        ASSERT_NE(window, nullptr);
        HWND edit = FindWindowExW(window, nullptr, Tessera::WindowClassName, nullptr);
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return DocumentBytes(edit) == file; })) << "opened as UTF-8 first";

        SendMessageW(window, WM_COMMAND, MAKEWPARAM(CMD_FILE_RELOAD_DEFAULT_ENCODING, 0), 0);
        EXPECT_EQ(DocumentBytes(edit), c.text);

        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(Ends(started)) << "a reload leaves nothing to save";
        EXPECT_EQ(FileBytes(path), file);
    }
}

} // namespace
} // namespace Korvelin::App::Testing
