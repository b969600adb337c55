// Script evaluation in a short-lived child process of this same program. The
// program starts itself with a private switch; the child inherits exactly two
// handles, the read end of a request pipe as its standard input and the write
// end of a reply pipe as its standard output, and runs in a job that lets it
// start no process and ends it with the job. A worker thread of the parent
// writes the expression, closes the request and reads the reply to its end,
// while the calling thread keeps dispatching its messages. The child tells
// when its engine starts the script, and the time limit counts from then; at
// the limit (or when the start takes longer than its own bound) the child is
// terminated, which breaks both pipes and so ends the worker.
#include "base/handles/GdiHandles.h"
#include "platform/ModulePathWin32.h"
#include "platform/ScriptChildMessages.h"
#include "platform/ScriptEngineWin32.h"
#include "platform/ScriptEvaluator.h"
#include "platform/WaitDispatchingWin32.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Tessera::Platform {

namespace {

using Win32::KernelHandle;

// The switch the child is started with; no help text names it.
constexpr std::u16string_view ChildSwitch = u"--evaluate-script-child";
constexpr int ChildServedExitCode = 0;
constexpr int ChildRefusedExitCode = 2;
constexpr UINT ChildTerminatedExitCode = 1;
// How long a worker gets to finish once its child is gone.
constexpr DWORD WorkerEndGraceMilliseconds = 1000;
constexpr DWORD PipeChunkBytes = 64 * 1024;

// Set once the program's entry asked whether it was started as the child:
// only such a program is started as one.
bool programServesChild = false;

// What the caller and the worker share; the worker holds its own reference,
// so a worker that outlives the wait never writes into freed memory.
struct Exchange {
    std::string request;
    std::optional<bool> startTold; // the reply's first byte, when it was one of its two values
    std::string reply;
    KernelHandle requestWrite;
    KernelHandle replyRead;
    KernelHandle started;
    KernelHandle done;
};

bool WriteAll(HANDLE pipe, const std::string &bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - at, PipeChunkBytes));
        DWORD written = 0;
        if (!WriteFile(pipe, bytes.data() + at, chunk, &written, nullptr) || written == 0)
            return false;
        at += written;
    }
    return true;
}

// Reads until the other end is closed.
std::string ReadAll(HANDLE pipe) {
    std::string bytes;
    std::vector<char> chunk(PipeChunkBytes);
    DWORD read = 0;
    while (ReadFile(pipe, chunk.data(), PipeChunkBytes, &read, nullptr) && read > 0)
        bytes.append(chunk.data(), read);
    return bytes;
}

DWORD WINAPI ExchangeThread(void *parameter) {
    const std::unique_ptr<std::shared_ptr<Exchange>> held(static_cast<std::shared_ptr<Exchange> *>(parameter));
    Exchange &exchange = **held;
    WriteAll(exchange.requestWrite.Get(), exchange.request);
    exchange.requestWrite.Reset();
    char first = 0;
    DWORD read = 0;
    if (ReadFile(exchange.replyRead.Get(), &first, 1, &read, nullptr) && read == 1) {
        exchange.startTold = DecodeScriptStart(first);
        if (exchange.startTold == true)
            SetEvent(exchange.started.Get());
    }
    exchange.reply = ReadAll(exchange.replyRead.Get());
    exchange.replyRead.Reset();
    SetEvent(exchange.done.Get());
    return 0;
}

// A pipe whose one end, the child's, is inheritable.
struct ChildPipe {
    KernelHandle childEnd;
    KernelHandle ownEnd;
};

bool MakePipe(ChildPipe &pipe, bool childReads) {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!CreatePipe(&read, &write, nullptr, 0))
        return false;
    pipe.childEnd.Reset(childReads ? read : write);
    pipe.ownEnd.Reset(childReads ? write : read);
    return SetHandleInformation(pipe.childEnd.Get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT) != FALSE;
}

// A job that ends its process when its last handle closes and lets it start
// no other process.
KernelHandle MakeChildJob() {
    KernelHandle job(CreateJobObjectW(nullptr, nullptr));
    if (!job)
        return job;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_ACTIVE_PROCESS;
    limits.BasicLimitInformation.ActiveProcessLimit = 1;
    if (!SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits))
        job.Reset();
    return job;
}

// The started child: its process, and the job it runs in while it has one.
struct StartedChild {
    KernelHandle process;
    KernelHandle job;
};

// Starts this program as the evaluation child with only the two pipe ends
// inherited.
bool StartChild(ChildPipe &request, ChildPipe &reply, StartedChild &child) {
    const std::wstring program = ModulePath(nullptr);
    if (program.empty())
        return false;
    std::wstring commandLine = L"\"" + program + L"\" " + std::wstring(ChildSwitch.begin(), ChildSwitch.end());

    HANDLE inherited[] = {request.childEnd.Get(), reply.childEnd.Get()};
    SIZE_T listBytes = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &listBytes);
    std::vector<char> listMemory(listBytes);
    auto *list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listMemory.data());
    if (!InitializeProcThreadAttributeList(list, 1, 0, &listBytes))
        return false;
    const bool listed = UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                                  sizeof inherited, nullptr, nullptr) != FALSE;

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = request.childEnd.Get();
    startup.StartupInfo.hStdOutput = reply.childEnd.Get();
    startup.StartupInfo.hStdError = nullptr;
    startup.lpAttributeList = list;
    PROCESS_INFORMATION created{};
    const bool started = listed && CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                                  CREATE_SUSPENDED | CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT,
                                                  nullptr, nullptr, &startup.StartupInfo, &created) != FALSE;
    DeleteProcThreadAttributeList(list);
    if (!started)
        return false;
    child.process.Reset(created.hProcess);
    const KernelHandle thread(created.hThread);
    // Where the system allows no job around this one, the child runs without.
    child.job = MakeChildJob();
    if (child.job && !AssignProcessToJobObject(child.job.Get(), child.process.Get()))
        child.job.Reset();
    if (ResumeThread(thread.Get()) == static_cast<DWORD>(-1)) {
        TerminateProcess(child.process.Get(), ChildTerminatedExitCode);
        return false;
    }
    return true;
}

class ChildProcessScriptEvaluator final : public ScriptEvaluator {
public:
    ScriptOutcome EvaluateExpression(std::u16string_view text) override {
        // The messages dispatched while a script runs may ask for another.
        if (running || !programServesChild)
            return {};
        running = true;
        const ScriptOutcome outcome = Run(text);
        running = false;
        return outcome;
    }

private:
    static ScriptOutcome Run(std::u16string_view text) {
        auto exchange = std::make_shared<Exchange>();
        exchange->request = EncodeScriptRequest(text);
        exchange->started.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        exchange->done.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        ChildPipe request;
        ChildPipe reply;
        StartedChild child;
        if (!exchange->started || !exchange->done || !MakePipe(request, true) || !MakePipe(reply, false) ||
            !StartChild(request, reply, child))
            return {};
        // The child's ends are its own now: the reply ends when the child does.
        request.childEnd.Reset();
        reply.childEnd.Reset();
        exchange->requestWrite = std::move(request.ownEnd);
        exchange->replyRead = std::move(reply.ownEnd);

        auto *held = new std::shared_ptr<Exchange>(exchange);
        const KernelHandle thread(CreateThread(nullptr, 0, ExchangeThread, held, 0, nullptr));
        if (!thread) {
            delete held;
            TerminateProcess(child.process.Get(), ChildTerminatedExitCode);
            return {};
        }
        if (!WaitForScriptEnd(exchange->done.Get(), exchange->started.Get())) {
            TerminateProcess(child.process.Get(), ChildTerminatedExitCode);
            // The broken pipes end the worker; one that still hangs keeps
            // its own reference to what it uses.
            WaitDispatching(exchange->done.Get(), GetTickCount64() + WorkerEndGraceMilliseconds);
            ScriptOutcome stopped;
            stopped.kind = ScriptOutcome::Kind::TimedOut;
            return stopped;
        }
        if (!exchange->startTold)
            return {};
        return DecodeScriptOutcome(exchange->reply).value_or(ScriptOutcome{});
    }

    bool running = false;
};

// The reply's first byte, written once by whichever thread comes first.
class StartNotice {
public:
    explicit StartNotice(HANDLE output) : output(output) {}
    void Tell(bool started) {
        const std::lock_guard<std::mutex> lock(guard);
        if (told)
            return;
        told = true;
        WriteAll(output, std::string(1, EncodeScriptStart(started)));
    }

private:
    HANDLE output;
    std::mutex guard;
    bool told = false;
};

bool IsPipe(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_PIPE;
}

} // namespace

ScriptEvaluator &IsolatedScriptEvaluator() {
    static ChildProcessScriptEvaluator evaluator;
    return evaluator;
}

std::optional<int> ServeScriptEvaluationChild(std::u16string_view arguments) {
    if (arguments != ChildSwitch) {
        programServesChild = true;
        return std::nullopt;
    }
    // Started by hand, or by anything but the evaluator: no pipes, no work.
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (!IsPipe(input) || !IsPipe(output))
        return ChildRefusedExitCode;
    const std::optional<std::u16string> text = DecodeScriptRequest(ReadAll(input));
    if (!text)
        return ChildRefusedExitCode;
    // The start is told once: by the engine's worker as it starts the
    // script, or else here, that it never did. A worker left running holds
    // its own reference.
    const auto start = std::make_shared<StartNotice>(output);
    const ScriptOutcome outcome = EvaluateWithSystemEngine(*text, [start] { start->Tell(true); });
    start->Tell(false);
    if (!WriteAll(output, EncodeScriptOutcome(outcome)))
        return ChildRefusedExitCode;
    return ChildServedExitCode;
}

} // namespace Tessera::Platform
