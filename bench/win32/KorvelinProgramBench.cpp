// Measures the program a user runs on large files: the main window of
// Korvelin.exe, built as the program starts it, opens each file, jumps to its
// end and back at once, takes keys typed far from the last edit (each timed
// until the window answered it, the idle work after it apart), saves with
// Ctrl+S's command, and reports its working set, and makes an autosave copy of
// the edited document; each figure beside a floor measured in the same run
// (reading the file into fresh memory, the bare storage's load and gap move,
// writing and flushing the same bytes). Windows only (run it under Wine on
// Linux). With --select-all, the Find dialog's Select All and Find All of a
// word instead of the keys and the save.
//
//     korvelin-program-bench [--keys N] [--replace WORD REPLACEMENT] [--end-edits WORD REPLACEMENT]
//                            [--select-all WORD] [--system-mru 0|1] [--ini SECTION KEY VALUE]...
//                            [--extension EXT] FILE...
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/core/files/EncodingDetection.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/BackgroundWork.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/files/AutoSave.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/files/FileReader.h"
#include "app/win32/files/ShellRecentHelper.h"
#include "app/win32/files/TextDetectorWin32.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/settings/SettingsStore.h"
#include "app/win32/ui/UserInterface.h"
#include "app/win32/ui/commands/CommandShellServices.h"
#include "app/win32/ui/commands/search/MarkingServices.h"
#include "commands/find/FindFlags.h"
#include "commands/find/FindReplace.h"
#include "commands/find/FindState.h"
#include "commands/marking/MarkState.h"
#include "commands/navigation/GotoRequest.h"
#include "document/buffer/CellBuffer.h"
#include "editor/messages/EditorMessages.h"
#include "win32/Tessera.h"
#include "win32/window/EditorWindow.h"

#include <commctrl.h>
#include <ole2.h>

namespace {

using namespace Korvelin::App;
using Tessera::Internal::CellBuffer;
using Tessera::Internal::Position;

constexpr DWORD ReadBlock = 1u << 20;
constexpr int FarKeyPairs = 5;
constexpr int DefaultKeyCount = 100;
constexpr int AutoSaveRounds = 3;
constexpr auto SamplePeriod = std::chrono::milliseconds(1);
// Idle work has ended once no message came for this long (its timer's period is 10 ms).
constexpr DWORD IdleQuietMilliseconds = 100;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::size_t WorkingSetBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return counters.WorkingSetSize;
}

// Samples the working set on its own thread, so that each step's peak is its
// own and not the process's lifetime peak.
class WorkingSetSampler {
public:
    WorkingSetSampler()
        : thread([this] {
              while (!stop.load()) {
                  const std::size_t now = WorkingSetBytes();
                  std::size_t seen = peak.load();
                  while (now > seen && !peak.compare_exchange_weak(seen, now)) {
                  }
                  std::this_thread::sleep_for(SamplePeriod);
              }
          }) {}
    ~WorkingSetSampler() {
        stop = true;
        thread.join();
    }
    // Starts a new step; returns the peak of the step that ends.
    std::size_t Restart() {
        const std::size_t now = WorkingSetBytes();
        std::size_t ended = std::max(peak.exchange(now), now);
        return ended;
    }

private:
    std::atomic<bool> stop{false};
    std::atomic<std::size_t> peak{0};
    std::thread thread;
};

double Mb(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The times the program's own progress texts mark: the start of a load or
// save (a text) and its end (an empty text), around reading, detecting and
// converting the file and handing the text to the document, or around the
// conversion and the safe writer.
struct PhaseMarks {
    double started = 0;
    double ended = 0;
    double schemeChosen = 0; // after the open's load: the scheme (and lexer) set
    double fileUsed = 0;     // recent lists and watching done
};

PhaseMarks &Marks() {
    static PhaseMarks marks;
    return marks;
}

void WatchProgress() {
    DocumentFileHooks &hooks = FileHooks();
    hooks.progress = [shown = std::move(hooks.progress)](const std::wstring &text) {
        (text.empty() ? Marks().ended : Marks().started) = Now();
        if (shown)
            shown(text);
    };
    hooks.chooseScheme = [choose = std::move(hooks.chooseScheme)](const std::wstring &path) {
        if (choose)
            choose(path);
        Marks().schemeChosen = Now();
    };
    hooks.fileUsed = [used = std::move(hooks.fileUsed)](const std::wstring &path) {
        if (used)
            used(path);
        Marks().fileUsed = Now();
    };
}

// The load's first steps apart, on the same file: the program's reading of
// the whole file, then the detection and conversion into the document's text.
struct DecodePhases {
    double read = 0;
    double detect = 0;
    double decode = 0;
};

DecodePhases MeasureDecode(const std::wstring &path) {
    DecodePhases phases;
    const double start = Now();
    FileReadResult read = MapOrReadWholeFile(path, MachineLoadLimit());
    phases.read = Now() - start;
    const Win32TextDetector detector;
    const std::u16string path16(path.begin(), path.end());
    LoadSettings settings = CurrentLoadSettings(OpenRequest{.path = path});
    settings.convertInPieces = true; // as the program's load decodes
    Korvelin::Schemes::FileVariables variables;
    DetectEncoding(read.Bytes(), path16, settings, Process().encodings, &detector, variables);
    phases.detect = Now() - start - phases.read;
    const LoadedFile file = DecodeFileInPlace(read.Bytes(), path16, settings, Process().encodings, &detector);
    phases.decode = Now() - start - phases.read - phases.detect;
    return phases;
}

HANDLE OpenForReading(const std::wstring &path) {
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// The floor of every open: the file's bytes read into memory nobody touched before.
double ReadFloorSeconds(const std::wstring &path, std::size_t size) {
    const double start = Now();
    HANDLE file = OpenForReading(path);
    char *memory = static_cast<char *>(VirtualAlloc(nullptr, size + 1, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    std::size_t done = 0;
    while (done < size) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size - done, ReadBlock));
        if (!ReadFile(file, memory + done, want, &got, nullptr) || got == 0)
            break;
        done += got;
    }
    const double seconds = Now() - start;
    VirtualFree(memory, 0, MEM_RELEASE);
    CloseHandle(file);
    return seconds;
}

// The bare storage loading the file, as the native load benchmark does: read
// in blocks straight into the storage, line index built on the way.
std::unique_ptr<CellBuffer> LoadStorage(const std::wstring &path, double &seconds) {
    const double start = Now();
    HANDLE file = OpenForReading(path);
    LARGE_INTEGER size{};
    GetFileSizeEx(file, &size);
    auto storage = std::make_unique<CellBuffer>(false, false);
    storage->SetCollectUndo(false);
    storage->ReserveForLoading(static_cast<Position>(size.QuadPart));
    bool startsStep = false;
    // Room is asked for no further than the file: one near the longest text
    // a document holds has no more.
    for (auto left = static_cast<std::uint64_t>(size.QuadPart); left > 0;) {
        const DWORD block = static_cast<DWORD>(std::min<std::uint64_t>(left, ReadBlock));
        char *room = storage->AppendRoom(block);
        DWORD got = 0;
        if (!ReadFile(file, room, block, &got, nullptr) || got == 0)
            break;
        storage->CommitAppended(got, startsStep);
        left -= got;
    }
    seconds = Now() - start;
    CloseHandle(file);
    return storage;
}

// The floor of a far key: one byte typed at the other end of the same text
// in the bare storage, the gap moving over the whole text.
double GapMoveSeconds(CellBuffer &storage, bool toEnd) {
    bool startsStep = false;
    const char byte = 'x';
    // The gap to the one end by a byte taken there (the text keeps its
    // length, which may be the longest a document holds).
    storage.DeleteText(toEnd ? 0 : storage.Length() - 1, 1, startsStep);
    const double start = Now();
    storage.InsertText(toEnd ? storage.Length() : 0, &byte, 1, startsStep);
    return Now() - start;
}

// The floor of the first key after an open: the text moved by a gap's width
// within memory, as a gap move over the whole text does, once over pages
// nobody touched before (each written page first faults in) and once over
// pages in use.
double MoveFloorSeconds(std::size_t size, bool touched) {
    const std::size_t gap = std::min<std::size_t>(size / 8, std::size_t{8} << 20) + 1;
    char *memory = static_cast<char *>(VirtualAlloc(nullptr, size + gap, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (memory == nullptr)
        return 0;
    if (touched)
        std::memset(memory, 'x', size + gap);
    const double start = Now();
    std::memmove(memory + gap, memory, size);
    const double seconds = Now() - start;
    VirtualFree(memory, 0, MEM_RELEASE);
    return seconds;
}

// The floor of a save: the same bytes written to a new file in the same folder and flushed.
double WriteFloorSeconds(const std::wstring &folder, const std::string &bytes) {
    const std::wstring path = folder + L"\\write-floor.tmp";
    const double start = Now();
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD wrote = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 64u << 20));
        if (!WriteFile(file, bytes.data() + done, want, &wrote, nullptr) || wrote == 0)
            break;
        done += wrote;
    }
    FlushFileBuffers(file);
    CloseHandle(file);
    const double seconds = Now() - start;
    DeleteFileW(path.c_str());
    return seconds;
}

std::string FileBytes(const std::wstring &path) {
    HANDLE file = OpenForReading(path);
    LARGE_INTEGER size{};
    GetFileSizeEx(file, &size);
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, ReadBlock));
        if (!ReadFile(file, bytes.data() + done, want, &got, nullptr) || got == 0)
            break;
        done += got;
    }
    CloseHandle(file);
    return bytes;
}

// Everything the window has been asked to do, done: queued messages handled
// and every invalid part painted.
void Settle(HWND window) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The editor's idle work: the steps it runs in bursts while no input waits.
bool IsIdleStep(const MSG &message, HWND edit) {
    return message.hwnd == edit && (message.message == Tessera::Win32::HOST_IDLE_STEP ||
                                    (message.message == WM_TIMER && message.wParam == Tessera::Win32::idleTimerId));
}

// What the window was asked to do at once, done: the queued messages handled
// and every invalid part painted, the editor's idle work left pending (input
// interrupts it between two steps; the idle timer brings it back).
void Answer(HWND window, HWND edit) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (IsIdleStep(message, edit))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// A step the user takes (a key, a move), timed until the window has answered
// it, its idle work left pending.
template <typename Step>
double UntilAnswered(HWND window, HWND edit, Step step) {
    const double start = Now();
    step();
    Answer(window, edit);
    return Now() - start;
}

// The idle work left, run to its end. Its longest step is what a key typed
// meanwhile would have waited for before the window saw it.
struct IdleWork {
    double seconds = 0;
    double longestStep = 0;
    int steps = 0;
    int paints = 0;
};

IdleWork RunIdleWork(HWND window, HWND edit) {
    IdleWork idle;
    const double start = Now();
    MSG message;
    for (;;) {
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // While idle work remains, its timer comes back every 10 ms.
            if (MsgWaitForMultipleObjects(0, nullptr, FALSE, IdleQuietMilliseconds, QS_ALLINPUT) == WAIT_TIMEOUT)
                break;
            continue;
        }
        const double stepStart = Now();
        const bool step = IsIdleStep(message, edit);
        TranslateMessage(&message);
        DispatchMessageW(&message);
        if (step) {
            idle.longestStep = std::max(idle.longestStep, Now() - stepStart);
            idle.steps++;
        }
        idle.paints += message.message == WM_PAINT ? 1 : 0;
    }
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    idle.seconds = Now() - start - IdleQuietMilliseconds / 1000.0;
    return idle;
}

// A step the user takes (a key, a move, an undo): the time until the window
// has answered it, its idle work then run to the end, and the longest idle
// step noted.
struct Answered {
    HWND window;
    HWND edit;
    double longestIdleStep = 0;
    template <typename Step>
    double operator()(Step step) {
        const double seconds = UntilAnswered(window, edit, step);
        longestIdleStep = std::max(longestIdleStep, RunIdleWork(window, edit).longestStep);
        return seconds;
    }
};

// A key typed as the keyboard types it: the window's character message.
void TypeKey(const EditView &edit) {
    SendMessageW(edit.Window(), WM_CHAR, L'x', 1);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double Slowest(const std::vector<double> &values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

std::wstring FolderOf(const std::wstring &path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

std::string Narrow(const std::wstring &text) {
    return std::string(text.begin(), text.end());
}

// Go To asks for columns of the first line at these fractions of its length,
// the middle first.
constexpr std::array<std::array<std::intptr_t, 2>, 3> GotoColumnFractions{{{1, 2}, {3, 4}, {1, 4}}};

// The floor of a Go To column: the bytes of the line up to the column read
// once in memory (its tabs counted), the least a count of its columns reads.
double ColumnScanFloorSeconds(const std::string &bytes, std::size_t column) {
    const double start = Now();
    // Kept, so that the scan is not left out.
    volatile std::ptrdiff_t tabs = std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(column), '\t');
    (void)tabs;
    return Now() - start;
}

// Far places right after opening, before idle work has styled and measured
// the file, and once it has: Ctrl+End and the first key there (then undone),
// and Go To a column of the first line with the Go To dialog's command (its
// line and column texts), each until the window answered it, idle work
// pending; then the idle work to its end and Go To a column, Ctrl+End and a
// key at the end again, styling done. The file is closed unchanged.
void RunFarPlaces(const std::wstring &path, double gapToEnd) {
    MainWindow &main = TheMainWindow();
    EditView &edit = main.Edit();
    const HWND window = main.Handle();
    const HWND editWindow = edit.Window();
    OpenFile(OpenRequest{.flags = OpenFlag::InPlace, .path = path});
    UpdateWindow(window);
    const auto answered = [&](auto step) { return UntilAnswered(window, editWindow, step); };
    const auto gotoColumn = [&](std::intptr_t column) {
        const std::string digits = std::to_string(column);
        const std::u16string text(digits.begin(), digits.end());
        return answered([&] { Korvelin::Commands::GotoFromTexts(ViewCaller(), u"1", text); });
    };
    const auto lineLength = static_cast<std::size_t>(edit.Call(Tessera::ECM_GET_LINE_END_POSITION, 0));
    const double toEnd = answered([&] { edit.Call(Tessera::ECM_DOCUMENT_END); });
    const double firstKey = answered([&] { TypeKey(edit); });
    answered([&] { edit.Call(Tessera::ECM_UNDO); });
    const std::string bytes = FileBytes(path);
    std::vector<double> jumps;
    std::vector<double> floors;
    for (const auto &fraction : GotoColumnFractions) {
        const auto column = static_cast<std::intptr_t>(lineLength) * fraction[0] / fraction[1] + 1;
        jumps.push_back(gotoColumn(column));
        floors.push_back(ColumnScanFloorSeconds(bytes, std::min(static_cast<std::size_t>(column), bytes.size())));
    }
    const IdleWork idle = RunIdleWork(window, editWindow);
    const double styledJump = gotoColumn(static_cast<std::intptr_t>(lineLength) / 4 + 1);
    const double styledToEnd = answered([&] { edit.Call(Tessera::ECM_DOCUMENT_END); });
    const double styledKey = answered([&] { TypeKey(edit); });
    answered([&] { edit.Call(Tessera::ECM_UNDO); });
    RunIdleWork(window, editWindow);
    std::printf("  far places right after the open (the first line %zu bytes), each until the window answered it: "
                "Ctrl+End %.4f s, the first key there %.4f s   floor: gap move %.4f s   ratio %.2f\n",
                lineLength, toEnd, firstKey, gapToEnd, firstKey / gapToEnd);
    std::printf("  go to     column 1/2, 3/4, 1/4 of the line: %.4f / %.4f / %.4f s   floor: the line read up to the "
                "column %.4f / %.4f / %.4f s\n",
                jumps[0], jumps[1], jumps[2], floors[0], floors[1], floors[2]);
    std::printf("  styled    after the idle work (%.3f s, longest step %.4f s): Go To column 1/4 %.4f s, Ctrl+End "
                "%.4f s, a key there %.4f s   floor: gap move %.4f s   ratio %.2f\n",
                idle.seconds, idle.longestStep, styledJump, styledToEnd, styledKey, gapToEnd, styledKey / gapToEnd);
    OpenFile(OpenRequest{.flags = OpenFlag::InPlace | OpenFlag::NewDocument});
    Settle(window);
}

// A Replace All of one word through the command the Replace dialog runs,
// and its undo: each until the window answered it (a key typed meanwhile
// waits that long: the command runs on the window's thread), then the idle
// work it set off to its end. Floor: the file read into fresh memory, and
// the same replacement made in memory over its bytes.
struct Replacement {
    std::wstring word;
    std::wstring replacement;
};

double ReplacedInMemorySeconds(const std::string &text, const std::string &word, const std::string &replacement) {
    const double start = Now();
    std::string result;
    result.reserve(text.size() + text.size() / std::max<std::size_t>(word.size(), 1) * replacement.size());
    std::size_t copied = 0;
    for (std::size_t at = text.find(word); !word.empty() && at != std::string::npos; at = text.find(word, copied)) {
        result.append(text, copied, at - copied);
        result += replacement;
        copied = at + word.size();
    }
    result.append(text, copied);
    const double seconds = Now() - start;
    std::printf("  (the replaced text in memory: %zu bytes)\n", result.size());
    std::fflush(stdout);
    return seconds;
}

void ReplaceAllTimed(HWND window, const EditView &edit, const Replacement &replace, const std::wstring &path,
                     double readFloor) {
    const double spliceFloor =
        ReplacedInMemorySeconds(FileBytes(path), Narrow(replace.word), Narrow(replace.replacement));
    const double floor = readFloor + spliceFloor;
    const HWND editWindow = edit.Window();
    Korvelin::Commands::FindState state;
    state.SetFindText(std::u16string(replace.word.begin(), replace.word.end()));
    state.replaceText = std::u16string(replace.replacement.begin(), replace.replacement.end());
    state.searchFlags = Korvelin::Commands::SearchFlag::MatchCase;
    Korvelin::Commands::CommandShell &shell = MainCommandShell();
    int replaced = 0;
    // Of each, the command alone; the rest is the paint and what else the
    // window was asked meanwhile.
    double commandSeconds = 0;
    const double replaceSeconds = UntilAnswered(window, editWindow, [&] {
        const double start = Now();
        if (state.Prepare(Korvelin::Commands::FindStatus::ForReplace, shell))
            replaced = Korvelin::Commands::ReplaceAllInDocument(state, shell);
        commandSeconds = Now() - start;
    });
    const IdleWork replaceIdle = RunIdleWork(window, editWindow);
    double undoCommandSeconds = 0;
    const double undoSeconds = UntilAnswered(window, editWindow, [&] {
        const double start = Now();
        edit.Call(Tessera::ECM_UNDO);
        undoCommandSeconds = Now() - start;
    });
    const IdleWork undoIdle = RunIdleWork(window, editWindow);
    std::printf("  replace all %d matches of %s: %.3f s until the window answered (the command %.3f s), its undo %.3f "
                "s (the command %.3f s)   floor: ReadFile %.3f s + the replacement in memory %.3f s = %.3f s   ratio "
                "%.2f / %.2f\n",
                replaced, Narrow(replace.word).c_str(), replaceSeconds, commandSeconds, undoSeconds, undoCommandSeconds,
                readFloor, spliceFloor, floor, replaceSeconds / floor, undoSeconds / floor);
    std::printf("  replace all idle work after it %.3f s in %d steps, the longest %.4f s; after its undo %.3f s in %d "
                "steps, the longest %.4f s\n",
                replaceIdle.seconds, replaceIdle.steps, replaceIdle.longestStep, undoIdle.seconds, undoIdle.steps,
                undoIdle.longestStep);
}

// A user's few edits at the end of a file styled and wrapped to its end: 12
// Backspaces, Replace All of a word (at the size limit only the first
// replacements fit), two undos, a Backspace and a typed "p"; each until the
// window answered it, then the idle work it set off to its end. Floors: a
// Backspace and a key at the end before them, each with its idle work.
void EndEditsTimed(HWND window, const EditView &edit, const Replacement &replace) {
    const HWND editWindow = edit.Window();
    const auto answered = [&](const char *name, auto step) {
        const double start = Now();
        step();
        Answer(window, editWindow);
        const double seconds = Now() - start;
        const IdleWork idle = RunIdleWork(window, editWindow);
        std::printf("  end edit  %-16s %8.4f s; its idle work %.3f s in %d steps, the longest %.4f s\n", name, seconds,
                    idle.seconds, idle.steps, idle.longestStep);
        std::fflush(stdout);
    };
    const auto backspace = [&] { SendMessageW(editWindow, WM_KEYDOWN, VK_BACK, 1); };
    answered("Ctrl+End", [&] { edit.Call(Tessera::ECM_DOCUMENT_END); });
    answered("floor Backspace", backspace);
    answered("floor key", [&] { SendMessageW(editWindow, WM_CHAR, L'x', 1); });
    answered("12 Backspaces", [&] {
        for (int i = 0; i < 12; i++)
            backspace();
    });
    int replaced = 0;
    answered("Replace All", [&] {
        Korvelin::Commands::FindState state;
        state.SetFindText(std::u16string(replace.word.begin(), replace.word.end()));
        state.replaceText = std::u16string(replace.replacement.begin(), replace.replacement.end());
        state.searchFlags = Korvelin::Commands::SearchFlag::MatchCase;
        if (state.Prepare(Korvelin::Commands::FindStatus::ForReplace, MainCommandShell()))
            replaced = Korvelin::Commands::ReplaceAllInDocument(state, MainCommandShell());
    });
    std::printf("  end edit  Replace All replaced %d\n", replaced);
    // Ctrl+Z twice in a row: the second comes before idle work has run.
    answered("two undos", [&] {
        edit.Call(Tessera::ECM_UNDO);
        Answer(window, editWindow);
        edit.Call(Tessera::ECM_UNDO);
    });
    answered("Backspace", backspace);
    answered("key p", [&] { SendMessageW(editWindow, WM_CHAR, L'p', 1); });
    answered("Backspace after", backspace);
    answered("key after", [&] { SendMessageW(editWindow, WM_CHAR, L'p', 1); });
}

// The Find dialog's marking of a word (match case), as its buttons start it:
// the first slice at once, the others run between the window's messages as
// the program's main loop runs them, until the marking ended. The longest
// slice, the longest stretch of the window's messages between two slices
// (its paints among them) and the longest of the two together: what a key
// typed meanwhile waits for at most.
struct MarkingTimes {
    double seconds = 0;
    double longestSlice = 0;
    double longestMessages = 0;
    double longestWait = 0;
    int slices = 0;
    long long count = 0;
};

MarkingTimes MarkTimed(const std::wstring &word, bool select) {
    Korvelin::Commands::FindState state;
    state.SetFindText(std::u16string(word.begin(), word.end()));
    state.searchFlags = Korvelin::Commands::SearchFlag::MatchCase;
    MarkingTimes times;
    const double start = Now();
    double sliceStart = start;
    Korvelin::Commands::MarkAllFromFindState(MainMarkingContext(), state, select);
    ScheduleMarkingSlices();
    for (;;) {
        const double sliceEnd = Now();
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        const double messagesEnd = Now();
        times.longestSlice = std::max(times.longestSlice, sliceEnd - sliceStart);
        times.longestMessages = std::max(times.longestMessages, messagesEnd - sliceEnd);
        times.longestWait = std::max(times.longestWait, messagesEnd - sliceStart);
        times.slices++;
        if (!Process().backgroundWorkPending)
            break;
        sliceStart = Now();
        RunBackgroundSlice();
    }
    times.seconds = Now() - start;
    times.count = Korvelin::Commands::GlobalMarkState().count;
    return times;
}

// The floor: the component's find from each match's end to the text's end,
// counting the same matches; the end of the last one through lastEnd.
double FindLoopSeconds(const EditView &edit, const std::string &word, long long &matches, std::intptr_t &lastEnd) {
    const std::intptr_t length = edit.Length();
    const double start = Now();
    matches = 0;
    std::intptr_t position = 0;
    for (;;) {
        Tessera::FindTextRecord request{position, length, word.data(), static_cast<std::intptr_t>(word.size()), -1, -1};
        if (edit.Call(Tessera::ECM_FIND_TEXT, Korvelin::Commands::SearchFlag::MatchCase,
                      reinterpret_cast<std::intptr_t>(&request)) < 0)
            break;
        matches++;
        lastEnd = request.foundEnd;
        position = request.foundEnd;
    }
    return Now() - start;
}

// The window's messages for a while after a marking (the caret's blinks
// among them): the longest one, the most a key typed then waits.
double LongestMessageWhileIdle(double seconds) {
    double longest = 0;
    const double end = Now() + seconds;
    MSG message;
    while (Now() < end) {
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            continue;
        }
        const double start = Now();
        TranslateMessage(&message);
        DispatchMessageW(&message);
        longest = std::max(longest, Now() - start);
    }
    return longest;
}

void SelectAllTimed(HWND window, const EditView &edit, const std::wstring &word) {
    const std::string narrow = Narrow(word);
    long long floorMatches = 0;
    std::intptr_t lastEnd = -1;
    const double floor = FindLoopSeconds(edit, narrow, floorMatches, lastEnd);
    const std::size_t before = WorkingSetBytes();
    const MarkingTimes selected = MarkTimed(word, true);
    const std::size_t after = WorkingSetBytes();
    const auto selections = static_cast<long long>(edit.Call(Tessera::ECM_GET_SELECTIONS));
    const bool lastIsMain =
        edit.Call(Tessera::ECM_GET_SELECTION_N_CARET,
                  static_cast<std::uintptr_t>(edit.Call(Tessera::ECM_GET_MAIN_SELECTION))) == lastEnd;
    const double idleLongest = LongestMessageWhileIdle(2.0);
    const double scrolled = UntilAnswered(window, edit.Window(), [&] { edit.Call(Tessera::ECM_SCROLL_CARET); });
    Korvelin::Commands::ResetMarkAll(MainMarkingContext(), 0, {});
    edit.Call(Tessera::ECM_GOTO_POS, 0);
    Settle(window);
    const MarkingTimes found = MarkTimed(word, false);
    const auto report = [&](const char *what, const MarkingTimes &times) {
        std::printf("  %s %lld of %s: %.3f s until the marking ended, in %d slices, the longest %.4f s; the window's "
                    "messages between slices, the longest %.4f s; the longest wait of the window %.4f s\n",
                    what, times.count, narrow.c_str(), times.seconds, times.slices, times.longestSlice,
                    times.longestMessages, times.longestWait);
    };
    report("select all", selected);
    report("find all  ", found);
    std::printf("  select all: %lld selections of %lld matches, the last the main one: %s; working set %+.1f MB; "
                "afterwards the longest message in 2 s %.4f s, scrolled to the main selection and painted %.4f s   "
                "floor: the component's find loop %.3f s   ratio %.2f to Find All\n",
                selections, floorMatches, lastIsMain ? "yes" : "no", (static_cast<double>(after) - before) / 1048576.0,
                idleLongest, scrolled, floor, selected.seconds / found.seconds);
    Korvelin::Commands::ResetMarkAll(MainMarkingContext(), 0, {});
}

void RunFile(const std::wstring &given, int keyCount, const std::optional<Replacement> &replace,
             const std::optional<Replacement> &endEdits, const std::optional<std::wstring> &selectAll,
             const std::wstring &extension, std::size_t emptyProgram) {
    MainWindow &main = TheMainWindow();
    EditView &edit = main.Edit();
    HWND window = main.Handle();
    // The program saves into the file: it works on a copy beside the original,
    // named so that the scheme of the extension (by default the C scheme) and
    // its lexer style it.
    const std::wstring path = given + L".bench-copy." + extension;
    CopyFileW(given.c_str(), path.c_str(), FALSE);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    // A 32-bit build cannot hold a file past 4 GB in memory anyway; the bench
    // runs in the 64-bit build.
    const auto size =
        static_cast<std::size_t>((static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    std::printf("file=%s bytes=%zu\n", Narrow(given).c_str(), size);

    // Floors of the open and of a far key, their memory given back before the program's turn.
    const double readFloor = ReadFloorSeconds(path, size);
    double loadFloor = 0;
    double gapToEnd = 0;
    double gapToStart = 0;
    {
        std::unique_ptr<CellBuffer> storage = LoadStorage(path, loadFloor);
        storage->SetCollectUndo(true);
        gapToEnd = GapMoveSeconds(*storage, true);
        gapToStart = GapMoveSeconds(*storage, false);
    }

    RunFarPlaces(path, gapToEnd);

    const DecodePhases apart = MeasureDecode(path);
    const double moveUntouched = MoveFloorSeconds(size, false);
    const double moveInUse = MoveFloorSeconds(size, true);

    WorkingSetSampler sampler;
    const double openStart = Now();
    OpenFile(OpenRequest{.flags = OpenFlag::InPlace, .path = path});
    const double opened = Now();
    const PhaseMarks load = Marks();
    // The first screen: the window paints what the open made invalid.
    UpdateWindow(window);
    const double openSeconds = Now() - openStart;
    const HWND editWindow = edit.Window();
    // Far moves at once, before idle work has styled and wrapped the file,
    // each answered with its paint while the idle work waits.
    const auto answered = [&](auto step) { return UntilAnswered(window, editWindow, step); };
    const auto lineCount = static_cast<std::uintptr_t>(edit.Call(Tessera::ECM_GET_LINE_COUNT));
    const double jumpToEnd = answered([&] { edit.Call(Tessera::ECM_DOCUMENT_END); });
    const double jumpToStart = answered([&] { edit.Call(Tessera::ECM_DOCUMENT_START); });
    const double jumpToMiddle = answered([&] { edit.Call(Tessera::ECM_GOTO_LINE, lineCount / 2); });
    const double thumbToEnd = answered([&] { SendMessageW(editWindow, WM_VSCROLL, SB_BOTTOM, 0); });
    answered([&] { edit.Call(Tessera::ECM_DOCUMENT_START); });
    const double idleStart = Now();
    const IdleWork openIdle = RunIdleWork(window, editWindow);
    Settle(window);
    const double settledSeconds = openSeconds + (Now() - idleStart);
    const std::size_t afterOpen = WorkingSetBytes();
    const std::size_t peakOpen = sampler.Restart();
    const std::size_t documentLength = static_cast<std::size_t>(edit.Length());
    std::printf("  open      %8.3f s   floor: ReadFile %.3f s + storage load %.3f s = %.3f s   ratio %.2f%s\n",
                openSeconds, readFloor, loadFloor, readFloor + loadFloor, openSeconds / (readFloor + loadFloor),
                documentLength == size ? "" : "   (length differs: converted)");
    std::printf("  open      phases: load %.3f s (apart: read %.3f s, detect %.3f s, decode %.3f s), "
                "before it %.3f s; after it scheme %.3f s, recent and watching %.3f s, the rest %.3f s; first paint "
                "%.3f s; idle styling to the end %.3f s more\n",
                load.ended - load.started, apart.read, apart.detect, apart.decode, load.started - openStart,
                load.schemeChosen - load.ended, load.fileUsed - load.schemeChosen, opened - load.fileUsed,
                openStart + openSeconds - opened, settledSeconds - openSeconds);
    std::printf(
        "  jumps     right after the open, each with its paint, idle work pending: Ctrl+End %.4f s, Ctrl+Home "
        "%.4f s, Go To line %zu %.4f s, the scroll box to the end %.4f s; the idle work after them %.3f s in %d "
        "steps (%d paints), its longest step %.4f s\n",
        jumpToEnd, jumpToStart, static_cast<std::size_t>(lineCount / 2), jumpToMiddle, thumbToEnd, openIdle.seconds,
        openIdle.steps, openIdle.paints, openIdle.longestStep);
    if (endEdits || selectAll) {
        if (endEdits)
            EndEditsTimed(window, edit, *endEdits);
        else
            SelectAllTimed(window, edit, *selectAll);
        OpenFile(OpenRequest{.flags = OpenFlag::InPlace | OpenFlag::NewDocument});
        Settle(window);
        DeleteFileW(path.c_str());
        return;
    }

    // The first key typed after the open, where the caret stands (the start).
    Answered timed{.window = window, .edit = editWindow};
    const double firstKey = timed([&] { TypeKey(edit); });
    std::printf("  first key %8.4f s after the open, at the start   floor: the text moved by the gap over untouched "
                "memory %.4f s, over memory in use %.4f s   ratio %.2f to the latter\n",
                firstKey, moveUntouched, moveInUse, firstKey / moveInUse);

    // An edit at the start, the caret taken to the end (Ctrl+End) and a key
    // typed there, and back, each until the window answered it.
    const auto move = [&](unsigned message) { return timed([&] { edit.Call(message); }); };
    const auto key = [&] { return timed([&] { TypeKey(edit); }); };
    const double firstEnd = move(Tessera::ECM_DOCUMENT_END);
    move(Tessera::ECM_DOCUMENT_START);
    std::vector<double> toEnd;
    std::vector<double> toStart;
    std::vector<double> moves;
    // The key just typed undone and done again, each with its paint.
    std::vector<double> undoAtEnd;
    std::vector<double> undoAtStart;
    const auto undoAndRedo = [&](std::vector<double> &times) {
        times.push_back(move(Tessera::ECM_UNDO));
        times.push_back(move(Tessera::ECM_REDO));
    };
    const double firstEdit = key();
    for (int pair = 0; pair < FarKeyPairs; pair++) {
        moves.push_back(move(Tessera::ECM_DOCUMENT_END));
        toEnd.push_back(key());
        undoAndRedo(undoAtEnd);
        moves.push_back(move(Tessera::ECM_DOCUMENT_START));
        toStart.push_back(key());
        undoAndRedo(undoAtStart);
    }
    std::printf("  first Ctrl+End %.3f s once idle work ended; then a key at the start %.4f s\n", firstEnd, firstEdit);
    std::printf("  far-move  %8.4f s first, median %.4f s, worst %.4f s (Ctrl+End or Ctrl+Home after an edit at the "
                "other end, with its paint)\n",
                moves.front(), Median(moves), *std::max_element(moves.begin(), moves.end()));
    std::printf("  far-key   %8.4f s first, median %.4f s, worst %.4f s at the end   floor: gap move %.4f s   "
                "ratio %.2f\n",
                toEnd.front(), Median(toEnd), *std::max_element(toEnd.begin(), toEnd.end()), gapToEnd,
                Median(toEnd) / gapToEnd);
    std::printf("  far-key   %8.4f s first, median %.4f s, worst %.4f s at the start   floor: gap move %.4f s   "
                "ratio %.2f\n",
                toStart.front(), Median(toStart), *std::max_element(toStart.begin(), toStart.end()), gapToStart,
                Median(toStart) / gapToStart);
    std::printf("  undo/redo %8.4f s first, median %.4f s, worst %.4f s at the end; %.4f s first, median %.4f s, "
                "worst %.4f s at the start (of the key just typed, with its paint)\n",
                undoAtEnd.front(), Median(undoAtEnd), *std::max_element(undoAtEnd.begin(), undoAtEnd.end()),
                undoAtStart.front(), Median(undoAtStart), *std::max_element(undoAtStart.begin(), undoAtStart.end()));
    sampler.Restart();
    const double keysStart = Now();
    std::vector<double> moreKeys;
    for (int i = 0; i < keyCount; i++) {
        moves.push_back(move(i % 2 == 0 ? Tessera::ECM_DOCUMENT_END : Tessera::ECM_DOCUMENT_START));
        moreKeys.push_back(key());
    }
    const double keysSeconds = Now() - keysStart;
    const std::size_t afterKeys = WorkingSetBytes();
    const std::size_t peakKeys = sampler.Restart();
    double answeredSeconds = 0;
    for (std::size_t i = moves.size() - moreKeys.size(); i < moves.size(); i++)
        answeredSeconds += moves[i] + moreKeys[i - (moves.size() - moreKeys.size())];
    std::printf("  %d far keys with their moves and paints: %.3f s (%.4f s a key); with the idle work after each %.3f "
                "s\n",
                keyCount, answeredSeconds, answeredSeconds / std::max(keyCount, 1), keysSeconds);
    // Every key and undo of the file, each until the window answered it:
    // the slowest beside the median, and the longest idle step any of them
    // left (a key typed during idle work waits for the step that runs).
    std::vector<double> keys = moreKeys;
    keys.insert(keys.end(), toEnd.begin(), toEnd.end());
    keys.insert(keys.end(), toStart.begin(), toStart.end());
    std::vector<double> undos = undoAtEnd;
    undos.insert(undos.end(), undoAtStart.begin(), undoAtStart.end());
    std::printf("  slowest   key %.4f s (median %.4f s of %zu), undo or redo %.4f s (median %.4f s of %zu), far move "
                "%.4f s (median %.4f s of %zu); the longest idle step after them %.4f s   floor: gap move %.4f / %.4f "
                "s\n",
                Slowest(keys), Median(keys), keys.size(), Slowest(undos), Median(undos), undos.size(), Slowest(moves),
                Median(moves), moves.size(), timed.longestIdleStep, gapToEnd, gapToStart);
    if (replace)
        ReplaceAllTimed(window, edit, *replace, path, readFloor);

    const double saveStart = Now();
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(CMD_FILE_SAVE, 0), 0);
    Settle(window);
    const double saveSeconds = Now() - saveStart;
    const PhaseMarks saving = Marks();
    const std::size_t afterSave = WorkingSetBytes();
    const std::size_t peakSave = sampler.Restart();
    const double writeFloor = WriteFloorSeconds(FolderOf(path), FileBytes(path));
    std::printf("  save      %8.3f s   floor: WriteFile + FlushFileBuffers %.3f s   ratio %.2f   (of it the "
                "conversion and the safe writer %.3f s)\n",
                saveSeconds, writeFloor, saveSeconds / writeFloor, saving.ended - saving.started);

    // Autosave copies of the edited document beside the file, each followed by
    // its floor (the machine's load varies by the second: medians of three).
    std::vector<double> copies;
    std::vector<double> copyFloors;
    std::size_t copyMemory = 0;
    bool copied = true;
    const std::string savedBytes = FileBytes(path);
    for (int round = 0; round < AutoSaveRounds; round++) {
        TypeKey(edit);
        Settle(window);
        const std::size_t beforeCopy = WorkingSetBytes();
        sampler.Restart();
        const double copyStart = Now();
        copied = AutoSaveDocument(AutoSaveMode::Periodic) && copied;
        copies.push_back(Now() - copyStart);
        const std::size_t peakCopy = sampler.Restart();
        copyMemory = std::max(copyMemory, peakCopy - std::min(peakCopy, beforeCopy));
        DeleteAutoSaveCopies(false);
        copyFloors.push_back(WriteFloorSeconds(FolderOf(path), savedBytes));
    }
    for (int round = 0; round < AutoSaveRounds; round++)
        edit.Call(Tessera::ECM_UNDO);
    Settle(window);
    std::printf("  autosave  %8.3f s median of %d%s (%.3f to %.3f s)   floor: WriteFile + FlushFileBuffers median %.3f "
                "s   ratio %.2f   memory peak %.1f MB above the state before\n",
                Median(copies), AutoSaveRounds, copied ? "" : " (a copy was not written)",
                *std::min_element(copies.begin(), copies.end()), *std::max_element(copies.begin(), copies.end()),
                Median(copyFloors), Median(copies) / Median(copyFloors), Mb(copyMemory));
    std::printf("  memory    MB: empty program %.1f; file %.1f; after open %.1f (peak %.1f); after keys %.1f (peak "
                "%.1f); after save %.1f (peak during save %.1f, %.1f above the state before)\n",
                Mb(emptyProgram), Mb(size), Mb(afterOpen), Mb(peakOpen), Mb(afterKeys), Mb(peakKeys), Mb(afterSave),
                Mb(peakSave), Mb(peakSave - std::min(peakSave, afterKeys)));
    std::printf("  memory    ratios to the file plus the empty program: after open %.2f, after keys and save %.2f\n",
                static_cast<double>(afterOpen) / static_cast<double>(size + emptyProgram),
                static_cast<double>(std::max(afterKeys, afterSave)) / static_cast<double>(size + emptyProgram));
    std::fflush(stdout);

    OpenFile(OpenRequest{.flags = OpenFlag::InPlace | OpenFlag::NewDocument});
    Settle(window);
    DeleteFileW(path.c_str());
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    // Started as the program's helper for the shell's recent-documents entries: serve and end.
    if (const std::optional<int> served = ServeShellRecentHelper(
            argc == 2 ? std::u16string_view(reinterpret_cast<const char16_t *>(argv[1])) : std::u16string_view()))
        return *served;
    int keyCount = DefaultKeyCount;
    std::optional<Replacement> replace;
    // With --end-edits, the edits at the end after the open, and nothing else.
    std::optional<Replacement> endEdits;
    // With --select-all, the Find dialog's Select All and Find All of a word after the open, and nothing else.
    std::optional<std::wstring> selectAll;
    std::wstring extension = L"c";
    // The ini's "ShellUseSystemMRU", when given: the shell's recent-documents
    // entry may start a helper process, whose start marks the program's pages
    // copy-on-write.
    const wchar_t *systemMru = nullptr;
    // Other ini settings given, for runs that switch a feature off to see its share.
    std::vector<std::array<std::wstring, 3>> settings;
    std::vector<std::wstring> files;
    for (int i = 1; i < argc; i++) {
        const std::wstring argument = argv[i];
        if (argument == L"--keys" && i + 1 < argc) {
            keyCount = _wtoi(argv[++i]);
        } else if (argument == L"--replace" && i + 2 < argc) {
            replace = Replacement{argv[i + 1], argv[i + 2]};
            i += 2;
        } else if (argument == L"--end-edits" && i + 2 < argc) {
            endEdits = Replacement{argv[i + 1], argv[i + 2]};
            i += 2;
        } else if (argument == L"--select-all" && i + 1 < argc) {
            selectAll = argv[++i];
        } else if (argument == L"--extension" && i + 1 < argc) {
            extension = argv[++i];
        } else if (argument == L"--system-mru" && i + 1 < argc)
            systemMru = argv[++i];
        else if (argument == L"--ini" && i + 3 < argc) {
            settings.push_back({argv[i + 1], argv[i + 2], argv[i + 3]});
            i += 3;
        } else
            files.push_back(argument);
    }
    if (files.empty()) {
        std::fprintf(
            stderr,
            "usage: korvelin-program-bench [--keys N] [--replace WORD REPLACEMENT] [--end-edits WORD REPLACEMENT] "
            "[--select-all WORD] [--system-mru 0|1] [--ini SECTION KEY VALUE]... [--extension EXT] FILE...\n");
        return 2;
    }

    // The program's start-up, with its settings in a fresh ini file of the temporary folder.
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    PrepareProcess(instance);
    AppProcess &process = Process();
    wchar_t temp[MAX_PATH + 1]{};
    GetTempPathW(MAX_PATH + 1, temp);
    process.iniPath = std::wstring(temp) + L"korvelin-program-bench.ini";
    DeleteFileW(process.iniPath.c_str());
    if (systemMru != nullptr)
        WritePrivateProfileStringW(L"Settings2", L"ShellUseSystemMRU", systemMru, process.iniPath.c_str());
    for (const auto &setting : settings)
        WritePrivateProfileStringW(setting[0].c_str(), setting[1].c_str(), setting[2].c_str(), process.iniPath.c_str());
    ReadSettings2FromIni(CommandLineChoices{});
    // As the program's start-up does, while the process is small.
    PrepareSystemRecentEntries();
    OleInitialize(nullptr);
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES | ICC_USEREX_CLASSES | ICC_COOL_CLASSES;
    InitCommonControlsEx(&controls);
    Tessera::RegisterWindowClass(process.resourceInstance);
    ReadSettingsFromIni(false);
    // A question the program would ask takes its default answer.
    SetMessagePresenter([](HWND, const MessageRequest &request) {
        std::fprintf(stderr, "message %u answered\n", request.id);
        return IDOK;
    });
    MainWindow::RegisterWindowClass(process.resourceInstance, process.mainClassName.c_str());
    QueryPerformanceFrequency(&process.performanceFrequency);
    MainWindow &main = TheMainWindow();
    InstallUserInterface(main);
    WatchProgress();
    HWND window = main.Create(process.resourceInstance, process.mainClassName.c_str(), RECT{0, 0, 1024, 768});
    if (window == nullptr) {
        std::fprintf(stderr, "no main window\n");
        return 1;
    }
    ShowWindow(window, SW_SHOWNORMAL);
    OpenFile(OpenRequest{.flags = OpenFlag::InPlace | OpenFlag::NewDocument});
    process.uiReady = true;
    main.DocumentChanged();
    Settle(window);
    const std::size_t emptyProgram = WorkingSetBytes();

    for (const std::wstring &file : files)
        RunFile(file, keyCount, replace, endEdits, selectAll, extension, emptyProgram);

    DestroyWindow(window);
    DeleteFileW(process.iniPath.c_str());
    OleUninitialize();
    return 0;
}
