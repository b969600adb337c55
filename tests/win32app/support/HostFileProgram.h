// Another program acting on files as a program of the host system does under
// Wine: it appends, rewrites, writes over, cuts, renames a new file over one or removes
// one with the system's own calls, which neither Wine's sharing modes nor its
// byte-range locks hold back. It runs apart (Python), started once, and acts
// when asked; each act is done when the call returns.
#pragma once

#include "win32app/support/TempFolder.h"

#include "support/EventWaitBound.h"

#include <windows.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace Korvelin::App::Testing {

// The system's own name of a file under Wine (its Unix path, widened: the
// tests' paths are ASCII); empty elsewhere.
inline std::wstring UnixPathOf(const std::wstring &path) {
    using UnixFileName = char *(CDECL *)(const wchar_t *);
    const auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char *name = unixFileName != nullptr ? unixFileName(path.c_str()) : nullptr;
    if (name == nullptr)
        return {};
    const std::string_view unixPath(name);
    std::wstring wide(unixPath.begin(), unixPath.end());
    HeapFree(GetProcessHeap(), 0, name);
    return wide;
}

// Starts the host system's Python on a script, put first in the file named,
// with the arguments given (Unix paths, or words); false where there is no
// host system or no Python, or it did not start.
inline bool StartHostPython(const std::wstring &script, const char *source,
                            std::initializer_list<std::wstring> arguments) {
    const std::wstring python = L"Z:\\usr\\bin\\python3";
    const std::wstring unixScript = UnixPathOf(script);
    if (unixScript.empty() || GetFileAttributesW(python.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    PutFile(script, source);
    std::wstring commandLine = L"python3 \"" + unixScript + L"\"";
    for (const std::wstring &argument : arguments)
        commandLine += L" \"" + argument + L"\"";
    STARTUPINFOW startup{.cb = sizeof(startup)};
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(python.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return false;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

// The n-th request is a file "request-n" in the program's own folder: the
// act, the target's path and the bytes, a line each (the bytes to the end),
// handed over once whole by an empty file "go-n". The answer, "answer-n",
// says "ok" or why the act failed, and takes its name once whole. The
// program ends when asked, or once its folder is gone.
inline constexpr char HostFileProgramScript[] = R"(import os, sys, time
folder = sys.argv[1]
open(os.path.join(folder, "ready"), "w").close()
number = 0
while os.path.isdir(folder):
    number += 1
    go = os.path.join(folder, "go-%d" % number)
    while os.path.isdir(folder) and not os.path.exists(go):
        time.sleep(0.0005)
    if not os.path.isdir(folder):
        break
    with open(os.path.join(folder, "request-%d" % number), "rb") as given:
        act, target, data = given.read().split(b"\n", 2)
    act, target = act.decode(), os.fsdecode(target)
    if act == "quit":
        break
    try:
        if act == "append":
            with open(target, "ab") as file:
                file.write(data)
        elif act == "rewrite":
            with open(target, "wb") as file:
                file.write(data)
        elif act == "overwrite":
            with open(target, "r+b") as file:
                file.write(data)
        elif act == "truncate":
            os.truncate(target, 0)
        elif act == "rename":
            with open(target + ".new", "wb") as file:
                file.write(data)
            os.replace(target + ".new", target)
        elif act == "delete":
            os.unlink(target)
        result = b"ok"
    except OSError as error:
        result = str(error).encode()
    answer = os.path.join(folder, "answer-%d" % number)
    with open(answer + ".tmp", "wb") as file:
        file.write(result)
    os.replace(answer + ".tmp", answer)
)";

class HostFileProgram {
public:
    enum class Act {
        Append,     // the bytes at the end, as a log writer does (O_APPEND)
        Rewrite,    // the file cut and the bytes written in its place
        Overwrite,  // the bytes written over the file's first ones
        Truncate,   // the file cut to nothing
        RenameOver, // a new file holding the bytes takes the file's name
        Delete,
    };

    HostFileProgram() {
        ready = StartHostPython(own.File(L"act.py"), HostFileProgramScript, {UnixPathOf(own.Path())}) &&
                WaitFor(own.File(L"ready"));
    }
    ~HostFileProgram() {
        if (ready)
            Request("quit", {}, {});
    }
    HostFileProgram(const HostFileProgram &) = delete;
    HostFileProgram &operator=(const HostFileProgram &) = delete;

    // The program runs (false where there is no host system or no Python).
    bool Ready() const { return ready; }

    // Does the act on the file and waits until it is done; false when it failed.
    bool Do(Act act, const std::wstring &file, std::string_view bytes) {
        static constexpr const char *Names[] = {"append", "rewrite", "overwrite", "truncate", "rename", "delete"};
        if (!ready || !Request(Names[static_cast<int>(act)], UnixPathOf(file), bytes))
            return false;
        const std::wstring answer = own.File(L"answer-" + std::to_wstring(requests));
        return WaitFor(answer) && FileBytes(answer) == "ok";
    }

private:
    TempFolder own;
    bool ready = false;
    int requests = 0;

    bool Request(std::string_view act, const std::wstring &target, std::string_view bytes) {
        const std::wstring number = std::to_wstring(++requests);
        PutFile(own.File(L"request-" + number),
                std::string(act) + "\n" + std::string(target.begin(), target.end()) + "\n" + std::string(bytes));
        const HANDLE go = CreateFileW(own.File(L"go-" + number).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
        return go != INVALID_HANDLE_VALUE && CloseHandle(go);
    }

    // Waits for the file the program makes when it is done; false after the bound that guards against a hang.
    static bool WaitFor(const std::wstring &path) {
        for (const DWORD start = GetTickCount();
             GetTickCount() - start < Korvelin::Testing::EventWaitBoundMilliseconds;) {
            if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
                return true;
            Sleep(1);
        }
        return false;
    }
};

} // namespace Korvelin::App::Testing
