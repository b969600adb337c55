// Windows implementation of the operating-system services of the core: the
// Windows thread pool, SRW locks, a manual-reset waitable timer polled with a
// zero wait, the performance counter, MultiByteToWideChar and WideCharToMultiByte.
#include "platform/OsServices.h"

#include "base/text/Utf8CodePage.h"

#include <windows.h>

#include <bit>
#include <cassert>
#include <cstdint>

namespace Tessera::Platform {

namespace {

// One job serves a whole run. It lives on the stack of RunOnThreadPool, which stays valid because
// that function waits for its callbacks before returning.
struct PoolJob {
    ParallelWork work;
    void *context;
    volatile LONG next;
};

void CALLBACK PoolCallback(PTP_CALLBACK_INSTANCE, void *parameter, PTP_WORK) {
    auto *job = static_cast<PoolJob *>(parameter);
    // The increment returns the new value, so the first callback gets index 0 and the next 1.
    // Callbacks may start in any order, yet no index is handed out twice.
    const LONG index = InterlockedIncrement(&job->next) - 1;
    job->work(job->context, static_cast<int>(index));
}

// Owns a thread-pool work object.
class PoolWork {
public:
    // Creation can fail and leave the handle null, so callers check Get before submitting.
    PoolWork(PTP_WORK_CALLBACK callback, void *parameter)
        : handle(CreateThreadpoolWork(callback, parameter, nullptr)) {}
    ~PoolWork() {
        if (handle)
            CloseThreadpoolWork(handle);
    }
    PoolWork(const PoolWork &) = delete;
    PoolWork &operator=(const PoolWork &) = delete;
    PTP_WORK Get() const { return handle; }

private:
    PTP_WORK handle;
};

// Owns a kernel handle.
class KernelHandle {
public:
    explicit KernelHandle(HANDLE h = nullptr) : handle(h) {}
    ~KernelHandle() {
        if (handle)
            CloseHandle(handle);
    }
    KernelHandle(const KernelHandle &) = delete;
    KernelHandle &operator=(const KernelHandle &) = delete;
    HANDLE Get() const { return handle; }

private:
    HANDLE handle;
};

} // namespace

void RunOnThreadPool(int count, ParallelWork work, void *context) {
    // A count of zero or less runs nothing.
    if (count <= 1) {
        if (count == 1)
            work(context, 0);
        return;
    }
    // Declared before the work object, so it is destroyed after it.
    PoolJob job{work, context, 0};
    PoolWork poolWork(PoolCallback, &job);
    if (!poolWork.Get()) {
        // No pool available: do the work on this thread.
        for (int i = 0; i < count; i++)
            work(context, i);
        return;
    }
    for (int i = 0; i < count; i++)
        SubmitThreadpoolWork(poolWork.Get());
    // FALSE lets callbacks that are still queued run instead of cancelling them. Returning earlier
    // would skip indices and leave callbacks pointing at a dead job.
    WaitForThreadpoolWorkCallbacks(poolWork.Get(), FALSE);
}

int ProcessorCount() {
    // The processors this process may run on (an affinity set at its start or
    // by a job), not all the machine has: more workers than that take turns.
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    // Each set bit is one usable processor, so a mask of 0b1111 gives 4. Windows reports zero
    // masks for a process with threads in several processor groups; the machine's count is used
    // then.
    if (GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask) && processMask != 0)
        return std::popcount(static_cast<std::uintptr_t>(processMask));
    SYSTEM_INFO info{};
    GetNativeSystemInfo(&info);
    return info.dwNumberOfProcessors == 0 ? 1 : static_cast<int>(info.dwNumberOfProcessors);
}

double MonotonicSeconds() {
    // The counter's frequency is fixed while the system runs, so it is queried once. At 10,000,000
    // ticks a second, a counter of 25,000,000 gives 2.5 seconds.
    static const double period = [] {
        LARGE_INTEGER frequency{};
        QueryPerformanceFrequency(&frequency);
        return 1.0 / static_cast<double>(frequency.QuadPart);
    }();
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * period;
}

// The header keeps the lock as a plain pointer to stay free of Windows types; the casts below rely
// on the equal size.
static_assert(sizeof(void *) == sizeof(SRWLOCK), "the lock is stored as one pointer");

ExclusiveLock::ExclusiveLock() {
    InitializeSRWLock(reinterpret_cast<PSRWLOCK>(&srw));
}
// An SRW lock holds no system resource, so there is nothing to release.
ExclusiveLock::~ExclusiveLock() = default;
// The lock is not recursive: a thread that takes it twice blocks itself.
void ExclusiveLock::Lock() {
    AcquireSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&srw));
}
void ExclusiveLock::Unlock() {
    ReleaseSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&srw));
}

// The timer is manual-reset, so once due it stays signalled and repeated polls keep reporting
// expiry.
struct BudgetTimer::State {
    KernelHandle timer{CreateWaitableTimerW(nullptr, TRUE, nullptr)};
    bool armed = false;
};

BudgetTimer::BudgetTimer() : state(std::make_unique<State>()) {}
BudgetTimer::~BudgetTimer() = default;

// Setting the timer again also clears its signalled state, so a budget can be restarted. If the
// timer could not be created or set, the budget stays unarmed and does not expire.
void BudgetTimer::Start(int milliseconds) {
    if (!state->timer.Get())
        return;
    LARGE_INTEGER due{};
    // For example, 50 ms becomes -500,000; the long long factor keeps the product in 64 bits.
    due.QuadPart = -10000LL * milliseconds; // relative, in 100 ns units
    state->armed = SetWaitableTimer(state->timer.Get(), &due, 0, nullptr, nullptr, FALSE) != 0;
}

void BudgetTimer::Cancel() {
    if (state->timer.Get())
        CancelWaitableTimer(state->timer.Get());
    // Cancelling leaves an already signalled timer signalled, so this flag is what stops Expired
    // from reporting true.
    state->armed = false;
}

bool BudgetTimer::Expired() const {
    return state->armed && WaitForSingleObject(state->timer.Get(), 0) == WAIT_OBJECT_0;
}

std::size_t MultiByteToUtf16(int codePage, const char *bytes, std::size_t length, char16_t *output,
                             std::size_t capacity) {
    // The system call takes int lengths, so longer input counts as a failure.
    if (length == 0 || length > 0x7FFFFFFF)
        return 0;
    const UINT cp = codePage == 0 ? CP_ACP : static_cast<UINT>(codePage);
    // This call only measures. With no flags set, invalid bytes are replaced instead of failing
    // the conversion.
    const int needed = MultiByteToWideChar(cp, 0, bytes, static_cast<int>(length), nullptr, 0);
    if (needed <= 0)
        return 0;
    if (output && capacity > 0) {
        // The system call fails outright on a buffer that is too small, so a short output needs
        // the detour below.
        if (capacity >= static_cast<std::size_t>(needed)) {
            MultiByteToWideChar(cp, 0, bytes, static_cast<int>(length), reinterpret_cast<wchar_t *>(output), needed);
        } else {
            // Convert whole, then copy the part that fits.
            std::unique_ptr<wchar_t[]> all(new wchar_t[static_cast<std::size_t>(needed)]);
            MultiByteToWideChar(cp, 0, bytes, static_cast<int>(length), all.get(), needed);
            for (std::size_t i = 0; i < capacity; i++)
                output[i] = static_cast<char16_t>(all[i]);
        }
    }
    return static_cast<std::size_t>(needed);
}

std::size_t Utf16ToMultiByte(int codePage, const char16_t *units, std::size_t count, char *output,
                             std::size_t capacity) {
    if (count == 0 || count > 0x7FFFFFFF)
        return 0;
    const UINT cp = codePage == 0 ? CP_ACP : static_cast<UINT>(codePage);
    const auto *wide = reinterpret_cast<const wchar_t *>(units);
    const int wideCount = static_cast<int>(count);
    // UTF-8 and UTF-7 take neither flags nor the default-character report;
    // they represent every unit anyway.
    const bool unicode = codePage == Internal::Utf8CodePage || cp == CP_UTF7;
    const DWORD flags = unicode ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    const int needed =
        WideCharToMultiByte(cp, flags, wide, wideCount, nullptr, 0, nullptr, unicode ? nullptr : &usedDefault);
    // A substituted default character shows up already while measuring, so a failed conversion
    // leaves the output untouched.
    if (needed <= 0 || usedDefault)
        return 0;
    if (output && capacity > 0) {
        std::unique_ptr<char[]> all(new char[static_cast<std::size_t>(needed)]);
        WideCharToMultiByte(cp, flags, wide, wideCount, all.get(), needed, nullptr, nullptr);
        // With 10 bytes needed and room for 4, 4 are copied and 10 returned. The cut may fall
        // inside a multi-byte character.
        const std::size_t n = capacity < static_cast<std::size_t>(needed) ? capacity : static_cast<std::size_t>(needed);
        for (std::size_t i = 0; i < n; i++)
            output[i] = all[i];
    }
    return static_cast<std::size_t>(needed);
}

} // namespace Tessera::Platform
