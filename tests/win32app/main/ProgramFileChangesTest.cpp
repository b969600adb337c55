// The program itself against other programs' writes and files larger than a
// document holds: a file that grows while it is open ends up shown whole, a
// write that lands as a save ends is not lost at the next save, one that
// lands while a save is under way is asked about, and a file too large to
// hold is refused and left as it is.
#include "win32app/main/ProgramRunning.h"
#include "win32app/support/HostFileProgram.h"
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
#include <string_view>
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

// A program of the system under Wine that waits for the next open of the
// file (inotify) and then appends a line to it, as the program whose line was
// lost did: its write lands while the opener goes on with what it opened the
// file for. It says through files of its own that it watches and that it wrote.
constexpr char AppendOnOpenScript[] = R"(import ctypes, os, select, sys
target, ready, done, line = sys.argv[1:5]
libc = ctypes.CDLL(None, use_errno=True)
watch = libc.inotify_init1(0)
IN_OPEN = 0x20
if watch < 0 or libc.inotify_add_watch(watch, os.fsencode(target), IN_OPEN) < 0:
    sys.exit(2)
open(ready, "w").close()
if not select.select([watch], [], [], 60)[0]:
    sys.exit(3)
with open(target, "ab") as appended:
    appended.write(line.encode() + b"\r\n")
open(done, "w").close()
)";

class AppendOnTheNextOpen {
public:
    AppendOnTheNextOpen(const std::wstring &file, const std::wstring &line) {
        // Its files lie apart from the watched file's folder, whose changes the program may look at.
        armed = !UnixPathOf(file).empty() &&
                StartHostPython(own.File(L"append.py"), AppendOnOpenScript,
                                {UnixPathOf(file), UnixPathOf(ready), UnixPathOf(done), line}) &&
                WaitUntil([&] { return Exists(ready); });
    }

    // Watching the file: its next open appends.
    bool Armed() const { return armed; }
    // Waits until it has appended its line.
    bool Appended() const {
        return WaitUntil([&] { return Exists(done); });
    }

private:
    TempFolder own;
    const std::wstring ready = own.File(L"ready");
    const std::wstring done = own.File(L"done");
    bool armed = false;

    static bool Exists(const std::wstring &path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
};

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
// writes. Its write is a change from outside like any other, and the next
// save keeps it. Should it land while the save still looks at what it wrote,
// the save does not report success but asks (No keeps the other program's
// bytes, and the document its text), and the watch then asks to reload;
// should it land once the save is over, the document reloads it (default
// watching) or asks (watching that asks).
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
    const std::wstring overwrite = StringIn(program, IDS_MSG_OVERWRITE_CHANGED);
    const std::wstring overwriteStart = overwrite.substr(0, overwrite.find(L"%s"));
    ASSERT_FALSE(overwriteStart.empty());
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
        // Posted: the save may ask, and its question waits for an answer from here.
        PostMessageW(running.window, WM_COMMAND, MAKEWPARAM(CMD_FILE_SAVE, 0), 0);
        other.join();
        ASSERT_TRUE(appended) << "the save never wrote: " << FileBytes(file);

        // The questions that come until the document holds the other program's write: No to the
        // save's, Yes to the watch's.
        bool saveAsked = false;
        for (;;) {
            HWND question = nullptr;
            ASSERT_TRUE(WaitUntil([&] {
                question = WindowOf(running.started.dwProcessId, L"#32770");
                return question != nullptr || running.Ask(Tessera::ECM_GET_LENGTH) == 17;
            })) << "the other program's write never came in: "
                << running.Shown();
            if (question == nullptr)
                break;
            const bool overwriteAsked = BoxText(question).find(overwriteStart) != std::wstring::npos;
            if (overwriteAsked) {
                EXPECT_FALSE(saveAsked) << "asked twice";
                saveAsked = true;
                EXPECT_EQ(FileBytes(file), "original\r\nMINEOUT") << "the other program's write is on disk";
            } else {
                EXPECT_TRUE(c.asks || saveAsked) << "a reload without unsaved text is not asked about";
            }
            PostMessageW(question, WM_COMMAND, MAKEWPARAM(overwriteAsked ? IDNO : IDYES, BN_CLICKED), 0);
            ASSERT_TRUE(WaitUntil([&] { return WindowOf(running.started.dwProcessId, L"#32770") != question; }));
        }
        running.Type("2");
        running.Command(CMD_FILE_SAVE);
        EXPECT_EQ(FileBytes(file), "original\r\nMINEOUT2");
        PostMessageW(running.window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(Ends(running.started)) << "nothing to ask at the end";
    }
}

// Another program appends a line the moment the save first opens the file
// (its comparison with the file the document last read or wrote). The save
// then made its copy of the old content and cut the file: the line was gone
// with no question in every watching mode. It is asked about, and No leaves
// it on disk; should the line land only after the save has written, it
// follows the saved text, and nothing is lost either. The watch's own looks
// at the file are put off (a long check interval), so that the save's open
// is the next one.
TEST_F(ProgramStartUp, ALineAppendedWhileASaveIsUnderWayIsAskedAbout) {
    struct Case {
        const char *what;
        const char *settings;
    };
    const Case cases[] = {
        {.what = "not watching", .settings = "FileWatchingMode=0\r\n"},
        {.what = "asking", .settings = "FileWatchingMode=1\r\n"},
        {.what = "reloading", .settings = "FileWatchingMode=2\r\n"},
        {.what = "reloading a continuously written file", .settings = "FileWatchingMode=2\r\nFileWatchingOption=1\r\n"},
    };
    const std::wstring overwrite = StringIn(program, IDS_MSG_OVERWRITE_CHANGED);
    const std::wstring askedStart = overwrite.substr(0, overwrite.find(L"%s"));
    ASSERT_FALSE(askedStart.empty());
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PutFile(folder.File(L"Korvelin.ini"),
                std::string("[Settings]\r\n") + c.settings + "[Settings2]\r\nFileCheckInterval=600000\r\n");
        const std::wstring name = L"during" + std::to_wstring(++round) + L".txt";
        const std::wstring file = folder.File(name);
        PutFile(file, "base\r\n");
        RunningProgram running{.started = Start(file)};
        ASSERT_TRUE(running.Shows(name, 6));
        running.Type("typed");
        const AppendOnTheNextOpen other(file, L"OUTSIDE");
        if (!other.Armed()) {
            TerminateProcess(running.started.hProcess, 1);
            Ends(running.started);
            GTEST_SKIP() << "no program of the system can watch the file's opens";
        }

        PostMessageW(running.window, WM_COMMAND, MAKEWPARAM(CMD_FILE_SAVE, 0), 0);
        ASSERT_TRUE(other.Appended()) << "the save never opened the file: " << FileBytes(file);
        const std::string after = "base\r\ntypedOUTSIDE\r\n";
        HWND question = nullptr;
        EXPECT_TRUE(WaitUntil([&] {
            question = WindowOf(running.started.dwProcessId, L"#32770");
            return question != nullptr || FileBytes(file) == after;
        })) << "the other program's line is gone, and nothing was asked: "
            << FileBytes(file);
        if (question != nullptr) {
            EXPECT_NE(BoxText(question).find(askedStart), std::wstring::npos) << Narrow(BoxText(question));
            PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
            EXPECT_TRUE(WaitUntil([&] { return WindowOf(running.started.dwProcessId, L"#32770") == nullptr; }));
            EXPECT_EQ(FileBytes(file), "base\r\nOUTSIDE\r\n") << "No leaves the other program's line";
        }
        TerminateProcess(running.started.hProcess, 1);
        Ends(running.started);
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
