// The few operating-system services the platform-neutral core needs: a thread
// pool, an exclusive lock, a polled time budget, a high-resolution clock, the
// processor count and conversion between ANSI/DBCS code-page bytes and UTF-16.
// platform/OsServicesWin32.cpp implements them on Windows, platform/OsServicesPortable.cpp
// elsewhere; nothing in this header depends on either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#if !defined(_WIN32)
#include <mutex>
#endif

namespace Tessera::Platform {

// Runs work(context, i) for every i in [0, count) on pool threads and returns
// when all of them have finished. With count <= 1 the work runs on the caller.
using ParallelWork = void (*)(void *context, int index);
void RunOnThreadPool(int count, ParallelWork work, void *context);

// Number of logical processors of the machine (at least 1).
int ProcessorCount();

// Seconds from an arbitrary fixed origin, at the best resolution available.
double MonotonicSeconds();

// A mutual-exclusion lock without reader sharing (an SRW lock on Windows).
class ExclusiveLock {
public:
    ExclusiveLock();
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock &) = delete;
    ExclusiveLock &operator=(const ExclusiveLock &) = delete;
    void Lock();
    void Unlock();

private:
#if defined(_WIN32)
    void *srw = nullptr;
#else
    std::mutex mutex;
#endif
};

// Holds an ExclusiveLock for the lifetime of a scope.
class LockGuard {
public:
    explicit LockGuard(ExclusiveLock &lock_) : lock(lock_) { lock.Lock(); }
    ~LockGuard() { lock.Unlock(); }
    LockGuard(const LockGuard &) = delete;
    LockGuard &operator=(const LockGuard &) = delete;

private:
    ExclusiveLock &lock;
};

// A manual-reset timer that long work polls without waiting: Start arms it for a
// number of milliseconds and Expired reports whether that time has passed.
class BudgetTimer {
public:
    BudgetTimer();
    ~BudgetTimer();
    BudgetTimer(const BudgetTimer &) = delete;
    BudgetTimer &operator=(const BudgetTimer &) = delete;
    void Start(int milliseconds);
    void Cancel();
    bool Expired() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

// Converts bytes of a code page (0 = the system ANSI code page) to UTF-16.
// Writes at most `capacity` units to `output` (which may be null to measure)
// and returns the number of units the whole conversion needs; 0 on failure.
std::size_t MultiByteToUtf16(int codePage, const char *bytes, std::size_t length, char16_t *output,
                             std::size_t capacity);

// Converts UTF-16 units to bytes of a code page (0 = the system ANSI code page),
// strictly: a unit the code page cannot represent exactly (no best-fit
// substitute, no default character) makes the whole conversion fail. Writes at
// most `capacity` bytes to `output` (which may be null to measure) and returns
// the number of bytes the whole conversion needs; 0 on failure.
std::size_t Utf16ToMultiByte(int codePage, const char16_t *units, std::size_t count, char *output,
                             std::size_t capacity);

} // namespace Tessera::Platform
