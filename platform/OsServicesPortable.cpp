// Portable implementation of the operating-system services, for native builds
// (tests, fuzzing and benchmarks on Linux): std::thread, std::mutex,
// std::chrono and iconv stand in for the Windows services.
#include "platform/OsServices.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <iconv.h>
#if defined(__linux__)
#include <sched.h>
#endif
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/text/Utf8CodePage.h"

namespace Tessera::Platform {

namespace {

// Worker threads kept for the life of the process, as the system's pool is:
// starting threads for every parallel pass would cost more than short passes
// gain. A pass queues its work items and waits until all have run.
class WorkerPool {
public:
    WorkerPool() {
        // One thread per processor the process may run on: a pass submits at
        // most that many items, and spare threads only crowd the wake-ups.
        const int count = std::max(2, ProcessorCount());
        for (int i = 0; i < count; i++)
            threads.emplace_back([this] { Serve(); });
    }
    ~WorkerPool() {
        {
            const std::lock_guard<std::mutex> guard(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread &t : threads)
            t.join();
    }
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    void Run(int count, ParallelWork work, void *context) {
        Pass pass;
        pass.remaining = count;
        {
            const std::lock_guard<std::mutex> guard(mutex);
            for (int i = 0; i < count; i++)
                queue.push_back(Item{work, context, i, &pass});
        }
        wake.notify_all();
        std::unique_lock<std::mutex> lock(mutex);
        finished.wait(lock, [&pass] { return pass.remaining == 0; });
    }

    static bool OnWorkerThread() noexcept { return onWorker; }

private:
    struct Pass {
        int remaining = 0;
    };
    struct Item {
        ParallelWork work;
        void *context;
        int index;
        Pass *pass;
    };

    void Serve() {
        onWorker = true;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty())
                return;
            const Item item = queue.front();
            queue.pop_front();
            lock.unlock();
            item.work(item.context, item.index);
            lock.lock();
            if (--item.pass->remaining == 0)
                finished.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<Item> queue;
    std::vector<std::thread> threads;
    bool stopping = false;
    static thread_local bool onWorker;
};

thread_local bool WorkerPool::onWorker = false;

} // namespace

void RunOnThreadPool(int count, ParallelWork work, void *context) {
    // Work items never wait for other work items: one started from a pool
    // thread runs where it is.
    if (count <= 1 || WorkerPool::OnWorkerThread()) {
        for (int i = 0; i < count; i++)
            work(context, i);
        return;
    }
    static WorkerPool pool;
    pool.Run(count, work, context);
}

int ProcessorCount() {
#if defined(__linux__)
    // The processors this process may run on (taskset, container limits),
    // not all the machine has: more workers than that only take turns.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return CPU_COUNT(&allowed);
#endif
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

double MonotonicSeconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

ExclusiveLock::ExclusiveLock() = default;
ExclusiveLock::~ExclusiveLock() = default;
void ExclusiveLock::Lock() {
    mutex.lock();
}
void ExclusiveLock::Unlock() {
    mutex.unlock();
}

struct BudgetTimer::State {
    bool armed = false;
    std::chrono::steady_clock::time_point deadline;
};

BudgetTimer::BudgetTimer() : state(std::make_unique<State>()) {}
BudgetTimer::~BudgetTimer() = default;

void BudgetTimer::Start(int milliseconds) {
    state->armed = true;
    state->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

void BudgetTimer::Cancel() {
    state->armed = false;
}

bool BudgetTimer::Expired() const {
    return state->armed && std::chrono::steady_clock::now() >= state->deadline;
}

namespace {

std::string IconvName(int codePage) {
    switch (codePage) {
    case 0:
        return "CP1252"; // stands in for the system ANSI code page
    case 1361:
        return "JOHAB";
    case Internal::Utf8CodePage:
        return "UTF-8";
    default:
        return "CP" + std::to_string(codePage);
    }
}

// Owns an iconv conversion descriptor.
class IconvHandle {
public:
    IconvHandle(const std::string &to, const std::string &from) : cd(iconv_open(to.c_str(), from.c_str())) {}
    ~IconvHandle() {
        if (Valid())
            iconv_close(cd);
    }
    IconvHandle(const IconvHandle &) = delete;
    IconvHandle &operator=(const IconvHandle &) = delete;
    bool Valid() const { return cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return cd; }

private:
    iconv_t cd;
};

// The descriptor for one direction of conversion, opened on first use and
// kept for the thread's life: opening one costs far more than converting a
// few characters, and searches convert a character at a time. Its shift
// state is reset before it is handed out. Null when iconv cannot convert.
iconv_t CachedConverter(int codePage, bool toUtf16) {
    struct Entry {
        int codePage;
        bool toUtf16;
        std::unique_ptr<IconvHandle> handle;
    };
    thread_local std::vector<Entry> converters;
    auto found = std::find_if(converters.begin(), converters.end(), [&](const Entry &entry) {
        return entry.codePage == codePage && entry.toUtf16 == toUtf16;
    });
    if (found == converters.end()) {
        const std::string name = IconvName(codePage);
        converters.push_back({codePage, toUtf16,
                              toUtf16 ? std::make_unique<IconvHandle>("UTF-16LE", name)
                                      : std::make_unique<IconvHandle>(name, "UTF-16LE")});
        found = converters.end() - 1;
    }
    if (!found->handle->Valid())
        return nullptr;
    iconv(found->handle->Get(), nullptr, nullptr, nullptr, nullptr);
    return found->handle->Get();
}

} // namespace

std::size_t MultiByteToUtf16(int codePage, const char *bytes, std::size_t length, char16_t *output,
                             std::size_t capacity) {
    if (length == 0)
        return 0;
    iconv_t converter = CachedConverter(codePage, true);
    if (!converter)
        return 0;
    std::vector<char> wide(length * 4 + 8);
    char *in = const_cast<char *>(bytes);
    std::size_t inLeft = length;
    char *out = wide.data();
    std::size_t outLeft = wide.size();
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
            break;
        // An unmappable or cut byte becomes one U+FFFD and conversion goes on,
        // as the Windows conversion does without its strict flag.
        if (outLeft < 2)
            return 0;
        out[0] = static_cast<char>(0xFD);
        out[1] = static_cast<char>(0xFF);
        out += 2;
        outLeft -= 2;
        // Some converters fail having taken the rest of the input (glibc's
        // CP949 on a cut pair after a control character): nothing is left
        // to step over.
        if (inLeft == 0)
            break;
        in++;
        inLeft--;
    }
    const std::size_t units = static_cast<std::size_t>(out - wide.data()) / 2;
    if (output) {
        const std::size_t n = units < capacity ? units : capacity;
        for (std::size_t i = 0; i < n; i++) {
            const auto lo = static_cast<unsigned char>(wide[2 * i]);
            const auto hi = static_cast<unsigned char>(wide[2 * i + 1]);
            output[i] = static_cast<char16_t>(lo | (hi << 8));
        }
    }
    return units;
}

std::size_t Utf16ToMultiByte(int codePage, const char16_t *units, std::size_t count, char *output,
                             std::size_t capacity) {
    if (count == 0)
        return 0;
    iconv_t converter = CachedConverter(codePage, false);
    if (!converter)
        return 0;
    std::vector<char> wide(count * 2);
    for (std::size_t i = 0; i < count; i++) {
        wide[2 * i] = static_cast<char>(units[i] & 0xFF);
        wide[2 * i + 1] = static_cast<char>(units[i] >> 8);
    }
    std::vector<char> bytes(count * 4 + 8);
    char *in = wide.data();
    std::size_t inLeft = wide.size();
    char *out = bytes.data();
    std::size_t outLeft = bytes.size();
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) ||
        iconv(converter, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1))
        return 0;
    const std::size_t length = static_cast<std::size_t>(out - bytes.data());
    if (output) {
        const std::size_t n = length < capacity ? length : capacity;
        std::memcpy(output, bytes.data(), n);
    }
    return length;
}

} // namespace Tessera::Platform
