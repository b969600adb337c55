// The program itself against other programs' writes and files larger than a
// document holds: a file that grows while it is open ends up shown whole, a
// write that lands as a save ends is not lost at the next save, and a file
// too large to hold is refused and left as it is.
#include "win32app/main/ProgramRunning.h"
#include "win32app/support/TempFolder.h"

#include "app/resources/AppResourceIds.h"
#include "app/resources/CommandIds.h"
#include "base/handles/FileHandle.h"
#include "document/storage/TextLengthLimit.h"
#include "editor/messages/EditorMessages.h"
#include "win32/Tessera.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace Korvelin::App::Testing {
namespace {

using Tessera::Win32::FileHandle;

// Opened as an appending program opens a log: sharing reading and writing.
FileHandle OpenForAppending(const std::wstring &path) {
    return FileHandle(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool WriteAllTo(const FileHandle &file, const std::string &bytes) {
    DWORD written = 0;
    return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// Appends once the file can be opened: while the program reads it through a
// mapping it lets nobody write.
bool AppendWhenFree(const std::wstring &path, const std::string &bytes) {
    for (DWORD waited = 0; waited < WindowWaitMilliseconds; waited++) {
        const FileHandle file = OpenForAppending(path);
        if (file)
            return WriteAllTo(file, bytes);
        if (GetLastError() != ERROR_SHARING_VIOLATION)
            return false;
        Sleep(1);
    }
    return false;
}

std::uint64_t FileSize(const std::wstring &path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

std::uint64_t LastWrite(const std::wstring &path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// The file made (or grown) to the size without writing its bytes: the
// file system keeps it sparse, so it costs no disk.
void SizeFile(const std::wstring &path, std::uint64_t size) {
    const FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    ASSERT_TRUE(SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file.Get()));
}

// The texts of a message box, one a line.
std::wstring BoxText(HWND box) {
    std::vector<std::wstring> texts;
    EnumChildWindows(box, CollectChildText, reinterpret_cast<LPARAM>(&texts));
    std::wstring joined;
    for (const std::wstring &text : texts)
        joined += text + L"\n";
    return joined;
}

std::string Narrow(const std::wstring &text) {
    return std::string(text.begin(), text.end());
}

// A started program, driven and looked at from outside: its main window,
// its edit view and the message boxes it shows.
struct RunningProgram {
    PROCESS_INFORMATION started{};
    HWND window = nullptr;
    HWND edit = nullptr;

    // Waits for the main window titled with `title` whose document holds `length` bytes.
    bool Shows(std::wstring_view title, std::uint64_t length) {
        window = WaitForAnsweringMainWindow(started, title);
        edit = window != nullptr ? FindWindowExW(window, nullptr, Tessera::WindowClassName, nullptr) : nullptr;
        return edit != nullptr && DocumentHolds(length);
    }
    LRESULT Ask(UINT message, WPARAM wParam = 0) const { return SendMessageW(edit, message, wParam, 0); }
    bool DocumentHolds(std::uint64_t length, DWORD milliseconds = WindowWaitMilliseconds) const {
        return WaitUntil([&] { return static_cast<std::uint64_t>(Ask(Tessera::ECM_GET_LENGTH)) == length; },
                         milliseconds);
    }
    // The document's last bytes, read one by one.
    std::string DocumentEnd(std::size_t count) const {
        const auto length = static_cast<std::size_t>(Ask(Tessera::ECM_GET_LENGTH));
        std::string end;
        for (std::size_t at = length > count ? length - count : 0; at < length; at++)
            end += static_cast<char>(Ask(Tessera::ECM_GET_CHAR_AT, at));
        return end;
    }
    void Type(std::string_view text) const {
        Ask(Tessera::ECM_DOCUMENT_END);
        for (const char c : text)
            SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
    }
    void Command(int id) const { SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    HWND Box() const { return WaitForWindow(started.dwProcessId, L"#32770"); }
    // What the program shows, for a failure's message.
    std::string Shown() const {
        HWND box = WindowOf(started.dwProcessId, L"#32770");
        return "the document holds " + std::to_string(Ask(Tessera::ECM_GET_LENGTH)) + " bytes" +
               (Ask(Tessera::ECM_IS_MODIFIED) != 0 ? ", changed" : "") + "; title \"" + Narrow(TitleOf(window)) + "\"" +
               (box != nullptr ? "; a message: " + Narrow(BoxText(box)) : "");
    }
};

// Default watching reloads a file without unsaved changes. The file grows in
// pieces while the program reloads it again and again; the last line lands
// just as a reload has read the file, before watching starts again from
// what it read (the program reads through a mapping, which keeps writers out
// until it is done). That line must still come in: the document ends up as
// the file is.
TEST_F(ProgramStartUp, AFileGrowingWhileOpenEndsUpShownWhole) {
    const std::wstring file = folder.File(L"growing.log");
    std::string start;
    for (int line = 0; start.size() < (4u << 20); line++)
        start += "first part, line " + std::to_string(line) + " of the log as it was opened\r\n";
    PutFile(file, start);
    RunningProgram running{.started = Start(file)};
    ASSERT_TRUE(running.Shows(L"growing.log", start.size()));

    const std::string lastLine = "GROWN-END-LINE\r\n";
    bool lastDuringReload = false;
    for (int piece = 0; piece < 40 && !lastDuringReload; piece++) {
        std::string bytes;
        for (int line = 0; line < 500; line++)
            bytes += "piece " + std::to_string(piece) + ", line " + std::to_string(line) + " appended\r\n";
        ASSERT_TRUE(AppendWhenFree(file, bytes));
        // A third of a second between the pieces, looking for a reload all along.
        for (const DWORD begin = GetTickCount(); GetTickCount() - begin < 300;) {
            if (OpenForAppending(file) || GetLastError() != ERROR_SHARING_VIOLATION) {
                Sleep(1);
                continue;
            }
            // A reload holds the file: the last line goes in the moment it lets go.
            FileHandle free;
            while (!free) {
                free = OpenForAppending(file);
                ASSERT_TRUE(free || GetLastError() == ERROR_SHARING_VIOLATION);
            }
            ASSERT_TRUE(WriteAllTo(free, lastLine));
            lastDuringReload = true;
            break;
        }
    }
    if (!lastDuringReload)
        ASSERT_TRUE(AppendWhenFree(file, lastLine));
    EXPECT_TRUE(lastDuringReload) << "no reload was seen while the file grew";

    const std::uint64_t size = FileSize(file);
    EXPECT_TRUE(running.DocumentHolds(size)) << running.Shown() << "; the file " << size << " bytes";
    EXPECT_EQ(running.DocumentEnd(lastLine.size()), lastLine);
    PostMessageW(running.window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(running.started)) << "nothing to ask at the end";
}

// Another program appends to the file as soon as it holds the bytes a save
// writes. Its write is a change from outside like any other: the document
// reloads it (default watching) or asks (watching that asks), and the next
// save keeps it.
TEST_F(ProgramStartUp, AWriteLandingAsASaveEndsIsNotLostAtTheNextSave) {
    struct Case {
        const char *what;
        const char *ini;
        bool asks;
    };
    const Case cases[] = {
        {.what = "reloading without asking", .ini = "[Settings]\r\n", .asks = false},
        {.what = "asking", .ini = "[Settings]\r\nFileWatchingMode=1\r\n", .asks = true},
    };
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PutFile(folder.File(L"Korvelin.ini"), c.ini);
        const std::wstring name = L"a" + std::to_wstring(++round) + L".txt";
        const std::wstring file = folder.File(name);
        PutFile(file, "original\r\n");
        RunningProgram running{.started = Start(file)};
        ASSERT_TRUE(running.Shows(name, 10));
        running.Type("MINE");

        std::atomic<bool> appended = false;
        std::thread other([&] {
            for (const DWORD begin = GetTickCount(); GetTickCount() - begin < WindowWaitMilliseconds;) {
                if (FileBytes(file) == "original\r\nMINE") {
                    appended = AppendWhenFree(file, "OUT");
                    return;
                }
            }
        });
        running.Command(CMD_FILE_SAVE);
        other.join();
        ASSERT_TRUE(appended) << "the save never wrote: " << FileBytes(file);

        if (c.asks) {
            HWND question = running.Box();
            ASSERT_NE(question, nullptr) << "the change was never asked about";
            PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
        }
        EXPECT_TRUE(running.DocumentHolds(17)) << "the other program's write never came in: " << running.Shown();
        running.Type("2");
        running.Command(CMD_FILE_SAVE);
        EXPECT_EQ(FileBytes(file), "original\r\nMINEOUT2");
        PostMessageW(running.window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(Ends(running.started)) << "nothing to ask at the end";
    }
}

// A file one byte longer than a document holds: opening it, or reloading the
// document when its file grows to that, shows the too-large message; no
// document stands for the file, and the file is left as it was. Nothing of
// it is read, so the sparse file costs no time.
TEST_F(ProgramStartUp, AFileLongerThanADocumentHoldsIsRefusedAndLeftAlone) {
    const auto tooLong = static_cast<std::uint64_t>(Tessera::Internal::MaxTextLength) + 1;
    const std::wstring tooLarge = StringIn(program, IDS_MSG_FILE_TOO_LARGE);
    const std::wstring refusedStart = tooLarge.substr(0, tooLarge.find(L"%s"));
    ASSERT_FALSE(refusedStart.empty());

    const std::wstring big = folder.File(L"big.txt");
    SizeFile(big, tooLong);
    const std::uint64_t written = LastWrite(big);
    RunningProgram opening{.started = Start(big)};
    HWND box = opening.Box();
    ASSERT_NE(box, nullptr) << "no message";
    const std::wstring text = BoxText(box);
    EXPECT_NE(text.find(refusedStart), std::wstring::npos) << Narrow(text);
    EXPECT_NE(text.find(L"big.txt"), std::wstring::npos) << Narrow(text);
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_TRUE(opening.Shows(L"", 0));
    EXPECT_EQ(TitleOf(opening.window).find(L"big.txt"), std::wstring::npos) << Narrow(TitleOf(opening.window));
    PostMessageW(opening.window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(opening.started)) << "nothing to ask at the end";
    EXPECT_EQ(FileSize(big), tooLong);
    EXPECT_EQ(LastWrite(big), written);

    // A reload after the file grew: the document keeps what it held.
    const std::wstring small = folder.File(L"small.txt");
    PutFile(small, "small\r\n");
    RunningProgram reloading{.started = Start(small)};
    ASSERT_TRUE(reloading.Shows(L"small.txt", 7));
    SizeFile(small, tooLong);
    box = reloading.Box();
    ASSERT_NE(box, nullptr) << "no message at the reload";
    EXPECT_NE(BoxText(box).find(refusedStart), std::wstring::npos) << Narrow(BoxText(box));
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(WaitUntil([&] { return WindowOf(reloading.started.dwProcessId, L"#32770") == nullptr; }));
    EXPECT_EQ(reloading.Ask(Tessera::ECM_GET_LENGTH), 7) << "the document keeps its text";
    EXPECT_NE(TitleOf(reloading.window).find(L"small.txt"), std::wstring::npos);
    PostMessageW(reloading.window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(reloading.started)) << "nothing to ask at the end";
    EXPECT_EQ(FileSize(small), tooLong);
}

} // namespace
} // namespace Korvelin::App::Testing
