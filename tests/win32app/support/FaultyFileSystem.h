// A file system that passes every call to the real one except the one a test
// chose to fail, records the order of the calls, and runs what a test gave
// right after a chosen call (another program acting at that moment).
#pragma once

#include "app/win32/files/saving/FileSystem.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Korvelin::App::Testing {

enum class FileStep {
    Open,
    Read,
    Write,
    Flush,
    Truncate,
    Close,
    Move,
    Remove,
    ReadAt, // a read at an offset: the writer's check of what its next write or cut covers
    Look,   // the open file's time, size and identity
    LookAt, // the same of the file a path names
};

class FaultyFileSystem final : public FileSystem {
public:
    // Also fails the occurrence-th call (1-based) of the step with the error.
    void FailAt(FileStep step, int occurrence, DWORD error) {
        if (occurrence > 0)
            faults.push_back(Fault{.step = step, .occurrence = occurrence, .error = error});
    }
    // Runs the action once the occurrence-th call (1-based) of the step has gone through.
    void After(FileStep step, int occurrence, std::function<void()> action) {
        actions.push_back(Action{.step = step, .occurrence = occurrence, .action = std::move(action)});
    }
    const std::vector<FileStep> &Calls() const { return calls; }

    HANDLE Open(const std::wstring &path, DWORD access, DWORD share, DWORD disposition, DWORD attributes,
                PSECURITY_DESCRIPTOR security) override {
        if (Fails(FileStep::Open))
            return INVALID_HANDLE_VALUE;
        return Then(FileStep::Open, real.Open(path, access, share, disposition, attributes, security));
    }
    bool Read(HANDLE file, void *bytes, DWORD count, DWORD &read) override {
        read = 0;
        return !Fails(FileStep::Read) && Then(FileStep::Read, real.Read(file, bytes, count, read));
    }
    bool ReadAt(HANDLE file, void *bytes, DWORD count, std::uint64_t at, DWORD &read) override {
        read = 0;
        return !Fails(FileStep::ReadAt) && Then(FileStep::ReadAt, real.ReadAt(file, bytes, count, at, read));
    }
    bool Write(HANDLE file, const void *bytes, DWORD count, std::uint64_t at) override {
        return !Fails(FileStep::Write) && Then(FileStep::Write, real.Write(file, bytes, count, at));
    }
    bool Flush(HANDLE file) override { return !Fails(FileStep::Flush) && Then(FileStep::Flush, real.Flush(file)); }
    bool Truncate(HANDLE file, std::uint64_t length) override {
        return !Fails(FileStep::Truncate) && Then(FileStep::Truncate, real.Truncate(file, length));
    }
    bool Close(HANDLE file) override {
        // A failed close still releases the handle, as the system does.
        const bool fail = Fails(FileStep::Close);
        const DWORD error = GetLastError();
        const bool closed = real.Close(file);
        if (fail)
            SetLastError(error);
        return Then(FileStep::Close, closed && !fail);
    }
    bool Move(const std::wstring &from, const std::wstring &to, DWORD flags) override {
        return !Fails(FileStep::Move) && Then(FileStep::Move, real.Move(from, to, flags));
    }
    bool Remove(const std::wstring &path) override {
        return !Fails(FileStep::Remove) && Then(FileStep::Remove, real.Remove(path));
    }
    WatchedFileFacts Facts(HANDLE file) override {
        return Fails(FileStep::Look) ? WatchedFileFacts{} : Then(FileStep::Look, real.Facts(file));
    }
    WatchedFileFacts FactsAt(const std::wstring &path) override {
        return Fails(FileStep::LookAt) ? WatchedFileFacts{} : Then(FileStep::LookAt, real.FactsAt(path));
    }

private:
    FileSystem &real = SystemFileSystem();
    struct Fault {
        FileStep step;
        int occurrence;
        DWORD error;
    };
    struct Action {
        FileStep step;
        int occurrence;
        std::function<void()> action;
    };
    std::vector<FileStep> calls;
    std::vector<Fault> faults;
    std::vector<Action> actions;

    int Seen(FileStep step) const {
        int seen = 0;
        for (FileStep call : calls)
            seen += call == step;
        return seen;
    }
    // Runs the actions due after this call of the step; the call's result and last error stay.
    template <typename Result>
    Result Then(FileStep step, Result result) {
        const DWORD error = GetLastError();
        const int seen = Seen(step);
        for (const Action &action : actions)
            if (action.step == step && action.occurrence == seen)
                action.action();
        SetLastError(error);
        return result;
    }

    bool Fails(FileStep step) {
        calls.push_back(step);
        const int seen = Seen(step);
        for (const Fault &fault : faults) {
            if (fault.step == step && fault.occurrence == seen) {
                SetLastError(fault.error);
                return true;
            }
        }
        return false;
    }
};

} // namespace Korvelin::App::Testing
