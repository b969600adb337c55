#include "platform/OsServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>
#if defined(__linux__)
#include <sched.h>
#elif defined(_WIN32)
#include <windows.h>

#include <bit>
#include <cstdint>
#endif

namespace {

using namespace Tessera::Platform;

TEST(ThreadPool, RunsEveryIndexExactlyOnce) {
    for (int count : {0, 1, 2, 7, 32}) {
        std::vector<std::atomic<int>> hits(static_cast<std::size_t>(count > 0 ? count : 1));
        struct Context {
            std::vector<std::atomic<int>> *hits;
        } context{&hits};
        RunOnThreadPool(
            count, [](void *c, int i) { (*static_cast<Context *>(c)->hits)[static_cast<std::size_t>(i)]++; }, &context);
        for (int i = 0; i < count; i++)
            EXPECT_EQ(hits[static_cast<std::size_t>(i)].load(), 1) << "count " << count << " index " << i;
    }
}

TEST(ThreadPool, ExclusiveLockSerialisesWorkers) {
    struct Context {
        ExclusiveLock lock;
        long total = 0;
    } context;
    RunOnThreadPool(
        8,
        [](void *c, int) {
            auto *ctx = static_cast<Context *>(c);
            for (int i = 0; i < 10000; i++) {
                LockGuard guard(ctx->lock);
                ctx->total++;
            }
        },
        &context);
    EXPECT_EQ(context.total, 80000);
}

#if defined(__linux__)
// The processor count is what the process may run on: held to one
// processor, it is 1; given its processors back, as many as before.
TEST(Processors, CountFollowsTheAffinity) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    EXPECT_EQ(ProcessorCount(), CPU_COUNT(&allowed));
    int first = 0;
    while (!CPU_ISSET(first, &allowed))
        first++;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    EXPECT_EQ(ProcessorCount(), 1);
    ASSERT_EQ(sched_setaffinity(0, sizeof(allowed), &allowed), 0);
    EXPECT_EQ(ProcessorCount(), CPU_COUNT(&allowed));
}
#elif defined(_WIN32)
// The same through the process affinity mask.
TEST(Processors, CountFollowsTheAffinity) {
    DWORD_PTR allowed = 0;
    DWORD_PTR system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &allowed, &system));
    const int count = std::popcount(static_cast<std::uintptr_t>(allowed));
    EXPECT_EQ(ProcessorCount(), count);
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), allowed & (~allowed + 1)));
    EXPECT_EQ(ProcessorCount(), 1);
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), allowed));
    EXPECT_EQ(ProcessorCount(), count);
}
#endif

TEST(Clock, TimerExpiresAfterItsBudgetOnly) {
    BudgetTimer timer;
    EXPECT_FALSE(timer.Expired()) << "an unarmed timer never expires";
    // An hour: no pause of a loaded machine between these two lines comes near it.
    timer.Start(3'600'000);
    EXPECT_FALSE(timer.Expired());
    timer.Start(1);
    // Only a guard against a timer that never expires.
    const double start = MonotonicSeconds();
    while (!timer.Expired() && MonotonicSeconds() - start < 120.0) {
    }
    EXPECT_TRUE(timer.Expired());
    timer.Cancel();
    EXPECT_FALSE(timer.Expired());
    EXPECT_GE(ProcessorCount(), 1);
}

TEST(CodePages, ConvertsToUtf16) {
    struct Case {
        int codePage;
        std::string bytes;
        std::u16string expected;
    };
    const Case cases[] = {
        {932, "\x82\xa0", u"\u3042"},     // HIRAGANA LETTER A
        {932, "a\x83\x41z", u"a\u30a2z"}, // KATAKANA LETTER A between ASCII
        {936, "\xc4\xe3", u"\u4f60"},     // GBK
        {949, "\xb0\xa1", u"\uac00"},     // HANGUL SYLLABLE GA
        {950, "\xa4\xa4", u"\u4e2d"},     // Big5
        {1252, "caf\xe9", u"caf\u00e9"},  {65001, "caf\xc3\xa9\xf0\x9f\x98\x80", u"caf\u00e9\U0001F600"},
    };
    for (const Case &c : cases) {
        const std::size_t n = MultiByteToUtf16(c.codePage, c.bytes.data(), c.bytes.size(), nullptr, 0);
        ASSERT_EQ(n, c.expected.size()) << "code page " << c.codePage;
        std::u16string out(n, u'\0');
        EXPECT_EQ(MultiByteToUtf16(c.codePage, c.bytes.data(), c.bytes.size(), out.data(), out.size()), n);
        EXPECT_EQ(out, c.expected) << "code page " << c.codePage;
    }
    EXPECT_EQ(MultiByteToUtf16(932, "", 0, nullptr, 0), 0u);
    // Bytes a converter may fail on after taking all of them (glibc's CP949
    // does): the conversion ends there, a unit at most for each byte, and
    // reads nothing beyond them (which the address sanitizer would report).
    const std::string cut = "\xe8\x02\xa2\xe8";
    std::u16string replaced(cut.size() + 1, u'\0');
    const std::size_t converted = MultiByteToUtf16(949, cut.data(), cut.size(), replaced.data(), replaced.size());
    EXPECT_GT(converted, 0u);
    EXPECT_LE(converted, cut.size());
    char16_t small[1] = {};
    EXPECT_EQ(MultiByteToUtf16(932, "ab", 2, small, 1), 2u) << "reports the full size";
    EXPECT_EQ(small[0], u'a');
}

TEST(CodePages, ConvertsFromUtf16Strictly) {
    struct Case {
        int codePage;
        std::u16string units;
        std::string expected; // empty: the code page cannot represent the units
    };
    const Case cases[] = {
        {932, u"\u3042", "\x82\xa0"},
        {932, u"a\u2170", "a\xfa\x40"}, // small roman numeral one: the platform's preferred pair
        {936, u"\u4f60", "\xc4\xe3"},
        {1252, u"caf\u00e9", "caf\xe9"},
        {1252, u"\u03bc", ""}, // Greek mu: no best-fit substitute
        {932, u"\u00e4", ""},
    };
    for (const Case &c : cases) {
        const std::size_t n = Utf16ToMultiByte(c.codePage, c.units.data(), c.units.size(), nullptr, 0);
        ASSERT_EQ(n, c.expected.size()) << "code page " << c.codePage;
        std::string out(n, '\0');
        if (n > 0) {
            EXPECT_EQ(Utf16ToMultiByte(c.codePage, c.units.data(), c.units.size(), out.data(), out.size()), n);
            EXPECT_EQ(out, c.expected) << "code page " << c.codePage;
        }
    }
    EXPECT_EQ(Utf16ToMultiByte(1252, u"", 0, nullptr, 0), 0u);
    char small[1] = {};
    EXPECT_EQ(Utf16ToMultiByte(1252, u"ab", 2, small, 1), 2u) << "reports the full size";
    EXPECT_EQ(small[0], 'a');
}

} // namespace
