// The platform's script evaluator: values of expressions and of the
// with(Math) block, an array's text, errors with their line, and, where the
// system's engine runs, a refused object and a script stopped at the limit.
// Number texts are the engine's own, so numbers are compared as values. On
// Windows the same through a child process of this program, which is ended
// at the limit and refuses to run when started by hand.
#include "platform/ScriptEvaluator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#if defined(_WIN32)
#include "base/handles/FileHandle.h"
#include "base/handles/GdiHandles.h"
#include "base/paths/FilePaths.h"
#include "platform/HangingScriptChild.h"
#include "platform/ModulePathWin32.h"
#include "support/EventWaitBound.h"

#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <vector>
#endif

namespace {

using namespace Tessera::Platform;
using Kind = ScriptOutcome::Kind;

double NumberOf(const std::u16string &text) {
    return std::stod(std::string(text.begin(), text.end()));
}

TEST(ScriptEvaluator, NumbersAreValues) {
    struct Case {
        std::u16string_view text;
        double value;
    } const cases[] = {
        {u"with(Math){\nsqrt(2)*PI}", 4.442882938158366},
        {u"1+2*3", 7},
        {u"(1+2)*3", 9},
        {u"-7 % 4", -3},
        {u"Math.max(3, 9, 4) / 2", 4.5},
        {u"with(Math){\nround(2.5) + floor(-0.5)}", 2},
        {u"0x1F", 31},
        {u"1.5e3", 1500},
    };
    for (const Case &c : cases) {
        const ScriptOutcome outcome = SystemScriptEvaluator().EvaluateExpression(c.text);
        ASSERT_EQ(outcome.kind, Kind::Value) << std::string(c.text.begin(), c.text.end());
        EXPECT_NEAR(NumberOf(outcome.value), c.value, 1e-12) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(ScriptEvaluator, TextsAndArrays) {
    struct Case {
        std::u16string_view text;
        std::u16string_view value;
    } const cases[] = {
        {u"[1,2,3]", u"1,2,3"}, {u"[]", u""},        {u"[1,[2,3],'a']", u"1,2,3,a"},
        {u"'a' + 1", u"a1"},    {u"undefined", u""}, {u"\"x\" + \"y\"", u"xy"},
    };
    for (const Case &c : cases) {
        const ScriptOutcome outcome = SystemScriptEvaluator().EvaluateExpression(c.text);
        ASSERT_EQ(outcome.kind, Kind::Value) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(outcome.value, c.value) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(ScriptEvaluator, ErrorsNameTheirLine) {
    struct Case {
        std::u16string_view text;
        long line;
    } const cases[] = {
        {u"1 +", 0},
        {u"1 +\n2 +\n)", 2},
#if !defined(_WIN32)
        // The system engine of the machines running the Windows tests puts
        // an error inside a block on the block's first line.
        {u"with(Math){\n1\n2 * * 3}", 2},
#endif
        {u"sqrt(2)", 0}, // no Math names outside the block
        {u"'open", 0},
    };
    for (const Case &c : cases) {
        const ScriptOutcome outcome = SystemScriptEvaluator().EvaluateExpression(c.text);
        ASSERT_EQ(outcome.kind, Kind::Error) << std::string(c.text.begin(), c.text.end());
        EXPECT_FALSE(outcome.error.description.empty());
        EXPECT_EQ(outcome.error.line, c.line) << std::string(c.text.begin(), c.text.end());
    }
}

#if defined(_WIN32)
TEST(ScriptEvaluator, AnObjectThatRunsProgramsIsRefused) {
    const ScriptOutcome outcome = SystemScriptEvaluator().EvaluateExpression(u"new ActiveXObject(\"WScript.Shell\")");
    EXPECT_NE(outcome.kind, Kind::Value) << std::string(outcome.value.begin(), outcome.value.end());
}

TEST(ScriptEvaluator, AnEndlessScriptIsStoppedAtTheLimit) {
    const auto start = std::chrono::steady_clock::now();
    const ScriptOutcome outcome = SystemScriptEvaluator().EvaluateExpression(u"while(1);");
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The answer itself says the limit ended it; the time shows it was not ended early. (An upper
    // bound on the time would fail by chance on a loaded machine; an evaluation the limit never
    // ends is caught by the test's own time-out.)
    EXPECT_EQ(outcome.kind, Kind::TimedOut);
    EXPECT_GE(seconds, ScriptTimeLimitMilliseconds / 1000.0 - 0.5);
}

using Korvelin::Testing::EventWaitBoundMilliseconds;
using Korvelin::Testing::HangingScriptChildVariable;
using Korvelin::Testing::SlowScriptChildVariable;

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(IsolatedScriptEvaluator, GivesTheEnginesOutcomes) {
    const ScriptOutcome number = IsolatedScriptEvaluator().EvaluateExpression(u"with(Math){\nsqrt(2)*PI}");
    ASSERT_EQ(number.kind, Kind::Value);
    EXPECT_NEAR(NumberOf(number.value), 4.442882938158366, 1e-12);

    const ScriptOutcome array = IsolatedScriptEvaluator().EvaluateExpression(u"[1,[2,3],'\u00e9']");
    ASSERT_EQ(array.kind, Kind::Value);
    EXPECT_EQ(array.value, u"1,2,3,\u00e9");

    const ScriptOutcome error = IsolatedScriptEvaluator().EvaluateExpression(u"1 +\n2 +\n)");
    ASSERT_EQ(error.kind, Kind::Error);
    EXPECT_FALSE(error.error.description.empty());
    EXPECT_EQ(error.error.line, 2);

    const ScriptOutcome refused = IsolatedScriptEvaluator().EvaluateExpression(u"new ActiveXObject(\"WScript.Shell\")");
    EXPECT_NE(refused.kind, Kind::Value);
}

// The children of this process that run this same program and were started
// since a given time, each opened once; looked for by a timer while an
// evaluation dispatches the thread's messages. An earlier evaluation's child
// may still be on its way out: it started before.
struct SeenChildren {
    ULONGLONG since = 0; // a FILETIME's value
    std::vector<DWORD> looked;
    std::vector<Tessera::Win32::KernelHandle> started;
};
SeenChildren seenChildren;

ULONGLONG TimeValue(const FILETIME &time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

void CALLBACK LookForChildren(HWND, UINT, UINT_PTR, DWORD) {
    const std::wstring program = ModulePath(nullptr);
    const std::wstring_view programName = Korvelin::FileNamePart(std::wstring_view(program));
    const Tessera::Win32::KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot || snapshot.Get() == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
        if (entry.th32ParentProcessID != GetCurrentProcessId() ||
            CompareStringOrdinal(entry.szExeFile, -1, programName.data(), static_cast<int>(programName.size()), TRUE) !=
                CSTR_EQUAL ||
            std::find(seenChildren.looked.begin(), seenChildren.looked.end(), entry.th32ProcessID) !=
                seenChildren.looked.end())
            continue;
        seenChildren.looked.push_back(entry.th32ProcessID);
        Tessera::Win32::KernelHandle child(
            OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
        FILETIME created{};
        FILETIME exited{};
        FILETIME kernel{};
        FILETIME user{};
        if (child && GetProcessTimes(child.Get(), &created, &exited, &kernel, &user) &&
            TimeValue(created) >= seenChildren.since)
            seenChildren.started.push_back(std::move(child));
    }
}

// An isolated evaluation with the child processes it started, and how long it took.
struct WatchedEvaluation {
    ScriptOutcome outcome;
    double seconds = 0;
    std::vector<Tessera::Win32::KernelHandle> children;
};

WatchedEvaluation EvaluateWatchingChildren(std::u16string_view text) {
    constexpr UINT LookMilliseconds = 100;
    seenChildren = SeenChildren();
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    seenChildren.since = TimeValue(now);
    const UINT_PTR timer = SetTimer(nullptr, 0, LookMilliseconds, LookForChildren);
    EXPECT_NE(timer, 0U);
    WatchedEvaluation watched;
    const auto start = std::chrono::steady_clock::now();
    watched.outcome = IsolatedScriptEvaluator().EvaluateExpression(text);
    watched.seconds = SecondsSince(start);
    KillTimer(nullptr, timer);
    watched.children = std::move(seenChildren.started);
    seenChildren = SeenChildren();
    return watched;
}

// What an evaluation stopped at the limit leaves: the limit reported, and
// not early; its one child gone; and the next evaluation runs.
void ExpectStoppedAtTheLimit(const WatchedEvaluation &stopped) {
    EXPECT_EQ(stopped.outcome.kind, Kind::TimedOut);
    EXPECT_GE(stopped.seconds, ScriptTimeLimitMilliseconds / 1000.0 - 0.5);
    ASSERT_EQ(stopped.children.size(), 1U) << "the script ran in one child process";
    EXPECT_EQ(WaitForSingleObject(stopped.children.front().Get(), EventWaitBoundMilliseconds), WAIT_OBJECT_0)
        << "the child was left running";
    const ScriptOutcome after = IsolatedScriptEvaluator().EvaluateExpression(u"6*7");
    ASSERT_EQ(after.kind, Kind::Value);
    EXPECT_EQ(NumberOf(after.value), 42);
}

// The engine of the machines running the Windows tests ignores the
// interrupt. The child is ended at the limit by the evaluator or, where that
// came late on a loaded machine, by its own evaluation giving up a moment
// after: either way it is gone and its answer is not used.
TEST(IsolatedScriptEvaluator, AnEndlessScriptEndsWithItsProcessAndTheNextOneRuns) {
    ExpectStoppedAtTheLimit(EvaluateWatchingChildren(u"while(1);"));
}

// One of the variables that make this test program's evaluation child
// misbehave (see its entry), set while it lives: the child inherits it.
class ChildrenMisbehave {
public:
    explicit ChildrenMisbehave(const wchar_t *variable) : variable(variable) {
        SetEnvironmentVariableW(variable, L"1");
    }
    ~ChildrenMisbehave() { SetEnvironmentVariableW(variable, nullptr); }
    ChildrenMisbehave(const ChildrenMisbehave &) = delete;
    ChildrenMisbehave &operator=(const ChildrenMisbehave &) = delete;

private:
    const wchar_t *variable;
};

// A child that never answers (its engine stuck where not even its own limit
// reaches) ends only when the evaluator ends it at the limit.
TEST(IsolatedScriptEvaluator, AChildThatNeverAnswersIsEndedAtTheLimit) {
    WatchedEvaluation hung;
    {
        const ChildrenMisbehave hanging(HangingScriptChildVariable);
        hung = EvaluateWatchingChildren(u"6*7");
    }
    ExpectStoppedAtTheLimit(hung);
}

// On a busy machine starting the child and its engine may take longer than
// the time limit: the limit is the script's, counted from its start, and the
// evaluation still answers.
TEST(IsolatedScriptEvaluator, AChildSlowToStartStillAnswers) {
    ScriptOutcome outcome;
    {
        const ChildrenMisbehave slow(SlowScriptChildVariable);
        outcome = IsolatedScriptEvaluator().EvaluateExpression(u"6*7");
    }
    ASSERT_EQ(outcome.kind, Kind::Value);
    EXPECT_EQ(NumberOf(outcome.value), 42);
}

// Started with the child's switch but no pipes, as by hand: it ends at once
// with a failure and writes nothing.
TEST(IsolatedScriptEvaluator, TheChildRefusesToRunWithoutItsPipes) {
    const std::wstring program = ModulePath(nullptr);
    ASSERT_FALSE(program.empty());
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    wchar_t folder[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, folder), 0U);
    const std::wstring outputPath = std::wstring(folder) + L"korvelin-script-child-refusal.txt";
    Tessera::Win32::FileHandle output(CreateFileW(outputPath.c_str(), GENERIC_WRITE,
                                                  FILE_SHARE_READ | FILE_SHARE_DELETE, &inheritable, CREATE_ALWAYS,
                                                  FILE_ATTRIBUTE_TEMPORARY, nullptr));
    ASSERT_TRUE(output);
    Tessera::Win32::FileHandle input(
        CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(input);
    std::wstring commandLine = L"\"" + program + L"\" --evaluate-script-child";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.Get();
    startup.hStdOutput = output.Get();
    startup.hStdError = output.Get();
    PROCESS_INFORMATION created{};
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                               nullptr, &startup, &created));
    const Tessera::Win32::KernelHandle process(created.hProcess);
    const Tessera::Win32::KernelHandle thread(created.hThread);
    const DWORD waited = WaitForSingleObject(process.Get(), EventWaitBoundMilliseconds);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.Get(), &exitCode);
    if (waited != WAIT_OBJECT_0)
        TerminateProcess(process.Get(), 1);
    LARGE_INTEGER written{};
    GetFileSizeEx(output.Get(), &written);
    output.Close();
    DeleteFileW(outputPath.c_str());
    EXPECT_EQ(waited, WAIT_OBJECT_0);
    EXPECT_NE(exitCode, 0U);
    EXPECT_EQ(written.QuadPart, 0) << "the child ran the tests or wrote a reply";
}
#endif

} // namespace
