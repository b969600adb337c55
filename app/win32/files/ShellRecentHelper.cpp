#include "app/win32/files/ShellRecentHelper.h"

#include "app/core/shell/HandOverBlock.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/base/WideText.h"
#include "base/handles/FileHandle.h"
#include "base/handles/GdiHandles.h"
#include "base/handles/ShellMemory.h"
#include "platform/ModulePathWin32.h"
#include "win32/platform/SystemServices.h"

#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

namespace Korvelin::App {

namespace {

using Tessera::Win32::KernelHandle;

// The switch the helper is started with; no help text names it.
constexpr std::u16string_view HelperSwitch = u"--shell-recent-child";
constexpr int HelperEndedExitCode = 0;
constexpr int HelperRefusedExitCode = 2;
// Paths are short: the pipe's buffer holds a few dozen requests.
constexpr DWORD PipeBufferBytes = 64 * 1024;
// How long an open waits for a start still under way (under load, Wine took
// 0.1-0.4 s); past it the open goes on.
constexpr DWORD StartWaitMilliseconds = 3000;

// Set once the program's entry asked whether it was started as the helper:
// only such a program starts itself as one.
bool programServesHelper = false;

// The running helper as the parent holds it; the pool threads that send
// paths and the thread that starts it share it under the lock.
struct HelperState {
    std::mutex lock;
    KernelHandle requests; // the write end of the helper's standard input
    // Made when a start is begun, set when it is done; never made again.
    KernelHandle started;
};

HelperState &Helper() {
    static HelperState state;
    return state;
}

// Reads the given count of bytes unless the pipe ends or fails first; the count read.
std::size_t ReadUpTo(HANDLE input, void *into, std::size_t bytes) {
    auto *at = static_cast<char *>(into);
    std::size_t done = 0;
    while (done < bytes) {
        DWORD read = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes - done, PipeBufferBytes));
        if (!ReadFile(input, at + done, want, &read, nullptr) || read == 0)
            break;
        done += read;
    }
    return done;
}

bool WriteAll(HANDLE output, const std::string &bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - at, PipeBufferBytes));
        if (!WriteFile(output, bytes.data() + at, chunk, &written, nullptr) || written == 0)
            return false;
        at += written;
    }
    return true;
}

bool IsPipe(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_PIPE;
}

// Opened for its attributes alone, which reads no content, changes nothing
// and meets no other opener's sharing: the handle tells what the path names,
// after the system's own reading of it and any link followed. Only a file on
// a disk that is no folder; a device, a pipe or a console reads otherwise.
bool NamesRegularFile(std::wstring_view path) {
    const Tessera::Win32::FileHandle file(CreateFileW(ExtendedPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file || GetFileType(file.Get()) != FILE_TYPE_DISK)
        return false;
    BY_HANDLE_FILE_INFORMATION information{};
    return GetFileInformationByHandle(file.Get(), &information) &&
           (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void AddToShellRecent(const std::wstring &path) {
    SHAddToRecentDocs(SHARD_PATHW, path.c_str());
}

// Starts this program as the helper with only the read end of its request
// pipe inherited, as its standard input; the pipe's write end, empty when the
// helper did not start.
KernelHandle StartHelperProcess() {
    const std::wstring program = Tessera::Platform::ModulePath(nullptr);
    if (program.empty())
        return KernelHandle();
    std::wstring commandLine = L"\"" + program + L"\" " + std::wstring(HelperSwitch.begin(), HelperSwitch.end());
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!CreatePipe(&read, &write, nullptr, PipeBufferBytes))
        return KernelHandle();
    const KernelHandle childEnd(read);
    KernelHandle ownEnd(write);
    if (!SetHandleInformation(childEnd.Get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT))
        return KernelHandle();

    HANDLE inherited[] = {childEnd.Get()};
    SIZE_T listBytes = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &listBytes);
    std::vector<char> listMemory(listBytes);
    auto *list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listMemory.data());
    if (!InitializeProcThreadAttributeList(list, 1, 0, &listBytes))
        return KernelHandle();
    const bool listed = UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                                  sizeof inherited, nullptr, nullptr) != FALSE;
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = childEnd.Get();
    startup.lpAttributeList = list;
    PROCESS_INFORMATION created{};
    const bool started = listed && CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                                  CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                                                  &startup.StartupInfo, &created) != FALSE;
    DeleteProcThreadAttributeList(list);
    if (!started)
        return KernelHandle();
    const KernelHandle thread(created.hThread);
    const KernelHandle process(created.hProcess);
    return ownEnd;
}

DWORD WINAPI StartHelperThread(void *) {
    KernelHandle requests = StartHelperProcess();
    HelperState &helper = Helper();
    const std::lock_guard<std::mutex> held(helper.lock);
    helper.requests = std::move(requests);
    SetEvent(helper.started.Get());
    return 0;
}

} // namespace

std::string EncodeRecentEntryRequest(std::wstring_view path) {
    const auto units = static_cast<std::uint32_t>(path.size());
    std::string bytes(sizeof units + path.size() * sizeof(wchar_t), '\0');
    std::memcpy(bytes.data(), &units, sizeof units);
    if (!path.empty())
        std::memcpy(bytes.data() + sizeof units, path.data(), path.size() * sizeof(wchar_t));
    return bytes;
}

bool IsRecentEntryPath(std::wstring_view path) {
    if (path.empty() || path.size() >= MaxPathUnits)
        return false;
    for (const wchar_t unit : path) {
        if (unit < L' ')
            return false;
    }
    // "C:\..." or "\\server\share\...": never a relative path, which the
    // helper would resolve against its own folder, nor one the system reads
    // as a device ("\\.\", "\\?\", "C:\NUL", "con.txt"), which is not opened.
    if (!IsPlainFilePath(ToU16(path)))
        return false;
    return NamesRegularFile(path);
}

RecentEntryServing ServeRecentEntryRequests(HANDLE input, const RecentEntryAdder &add) {
    for (;;) {
        std::uint32_t units = 0;
        const std::size_t header = ReadUpTo(input, &units, sizeof units);
        if (header == 0)
            return RecentEntryServing::Ended;
        if (header < sizeof units || units == 0 || units >= MaxPathUnits)
            return RecentEntryServing::Refused;
        std::wstring path(units, L'\0');
        const std::size_t bytes = units * sizeof(wchar_t);
        if (ReadUpTo(input, path.data(), bytes) < bytes)
            return RecentEntryServing::Refused;
        if (IsRecentEntryPath(path))
            add(path);
    }
}

std::optional<int> ServeShellRecentHelper(std::u16string_view arguments) {
    if (arguments != HelperSwitch) {
        programServesHelper = true;
        return std::nullopt;
    }
    // Started by hand, or by anything but the parent's start: no pipe, no work.
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (!IsPipe(input))
        return HelperRefusedExitCode;
    const Tessera::Win32::ComApartment apartment(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    return ServeRecentEntryRequests(input, AddToShellRecent) == RecentEntryServing::Ended ? HelperEndedExitCode
                                                                                          : HelperRefusedExitCode;
}

void StartShellRecentHelper() {
    // Wine's shell starts a process to save each entry's shortcut, and it
    // does so by forking the whole calling process: every page the program
    // holds then becomes copy-on-write and faults on its next write (seconds
    // for the first edit across a large file). A helper started while the
    // program is small takes those forks instead. Windows starts no process
    // for an entry, so there the program keeps making its entries itself.
    if (!programServesHelper || !Tessera::Win32::RunningUnderWine())
        return;
    HelperState &helper = Helper();
    {
        const std::lock_guard<std::mutex> held(helper.lock);
        if (helper.started)
            return;
        helper.started.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        if (!helper.started)
            return;
    }
    // Wine's start of a process takes a while: the program's own start goes on meanwhile.
    const KernelHandle thread(CreateThread(nullptr, 0, StartHelperThread, nullptr, 0, nullptr));
    if (!thread)
        StartHelperThread(nullptr);
}

void AwaitShellRecentHelperStart() {
    HelperState &helper = Helper();
    HANDLE started = nullptr;
    {
        const std::lock_guard<std::mutex> held(helper.lock);
        started = helper.started.Get();
    }
    if (started != nullptr)
        WaitForSingleObject(started, StartWaitMilliseconds);
}

bool SendToShellRecentHelper(const std::wstring &path) {
    HelperState &helper = Helper();
    const std::lock_guard<std::mutex> held(helper.lock);
    if (!helper.requests)
        return false;
    if (WriteAll(helper.requests.Get(), EncodeRecentEntryRequest(path)))
        return true;
    // The helper is gone: the entries are made here from now on.
    helper.requests.Reset();
    return false;
}

} // namespace Korvelin::App
