// Sort Lines and Pad With Spaces when an allocation of the command fails: for
// every allocation the command makes, that one fails in a run of its own;
// no exception leaves the command and the document, the selection and the
// undo history stay as they were, and the run in which nothing failed gives
// the full result. The editor's own allocations, behind its message entry,
// are left alone: it answers for them itself.
#include "commands/lines/PadLines.h"
#include "commands/lines/SortLines.h"
#include "tests/commands/lines/LinesFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>

namespace {

// The countdown to the allocation that fails; negative while none is to fail.
long allocationsBeforeFailure = -1;
bool failureHappened = false;

void *CountedAllocation(std::size_t size) {
    if (allocationsBeforeFailure == 0) {
        allocationsBeforeFailure = -1;
        failureHappened = true;
        return nullptr;
    }
    if (allocationsBeforeFailure > 0)
        allocationsBeforeFailure--;
    return std::malloc(size ? size : 1);
}

} // namespace

void *operator new(std::size_t size) {
    if (void *block = CountedAllocation(size))
        return block;
    throw std::bad_alloc();
}
void *operator new[](std::size_t size) {
    if (void *block = CountedAllocation(size))
        return block;
    throw std::bad_alloc();
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
    return CountedAllocation(size);
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept {
    return CountedAllocation(size);
}
void operator delete(void *block) noexcept {
    std::free(block);
}
void operator delete[](void *block) noexcept {
    std::free(block);
}
void operator delete(void *block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void *block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void *block, const std::nothrow_t &) noexcept {
    std::free(block);
}
void operator delete[](void *block, const std::nothrow_t &) noexcept {
    std::free(block);
}

namespace Korvelin::CommandsTest {
namespace {

using namespace Korvelin::Commands;

// The editor behind its message entry, with the countdown held while a
// message is served.
class CommandOnlyFailures : public ComponentCaller {
public:
    explicit CommandOnlyFailures(ComponentCaller &inner) : inner(inner) {}
    std::intptr_t Call(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        const long held = allocationsBeforeFailure;
        allocationsBeforeFailure = -1;
        const std::intptr_t result = inner.Call(message, wParam, lParam);
        allocationsBeforeFailure = held;
        return result;
    }

private:
    ComponentCaller &inner;
};

struct FailureCase {
    const char *name;
    const char *marked;
    bool rectangle; // the marks' ends as the rectangle's anchor and caret
    std::function<void(ComponentCaller &)> command;
    const char *after;
};

TEST(AllocationFailure, SortAndPadChangeNothingWhenAnAllocationFails) {
    static OrdinalLineComparisons comparisons;
    const auto sort = [](std::uint32_t flags) {
        return [flags](ComponentCaller &view) { SortLines(view, flags, {.comparisons = comparisons, .tabWidth = 4}); };
    };
    const FailureCase cases[] = {
        {"sort", "{pear\napple\nfig\n}x", false, sort(0), "apple\nfig\npear\nx"},
        {"sort removing duplicates", "{b\na\nb\nc}", false, sort(SortFlag::RemoveDuplicates), "a\nc"},
        {"column sort of a rectangle", "ab  {zz\nxy  aa\ncd\nef  mm}", true, sort(SortFlag::ColumnSort),
         "cd    \nxy  aa\nef  mm\nab  zz"},
        {"pad", "{a\nabc\n\nab}\nx", false, [](ComponentCaller &view) { PadLinesWithSpaces(view, false, false); },
         "a  \nabc\n   \nab \nx"},
        {"pad a rectangle", "a{b\nabcd}\nab", true,
         [](ComponentCaller &view) { PadLinesWithSpaces(view, true, false); }, "ab  \nabcd\nab"},
    };
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        bool completed = false;
        for (long failing = 0; !completed && failing < 10000; failing++) {
            LinesFixture fixture(c.marked);
            fixture.editor.Call(Tessera::ECM_SET_EOL_MODE, 2);
            if (c.rectangle) {
                const std::intptr_t anchor = fixture.Anchor();
                const std::intptr_t caret = fixture.Caret();
                fixture.editor.Call(Tessera::ECM_SET_RECT_SELECTION_ANCHOR, static_cast<std::uintptr_t>(anchor));
                fixture.editor.Call(Tessera::ECM_SET_RECT_SELECTION_CARET, static_cast<std::uintptr_t>(caret));
            }
            const std::string selection = fixture.Marked();
            const std::intptr_t anchor = fixture.Anchor();
            const std::intptr_t caret = fixture.Caret();
            CommandOnlyFailures view(fixture.view);
            failureHappened = false;
            bool threw = false;
            allocationsBeforeFailure = failing;
            try {
                c.command(view);
            } catch (...) {
                threw = true;
            }
            allocationsBeforeFailure = -1;
            EXPECT_FALSE(threw) << "allocation " << failing;
            if (!failureHappened) {
                completed = true;
                EXPECT_EQ(fixture.Text(), c.after);
                EXPECT_EQ(fixture.UndoStepsToOriginal(), 1);
                continue;
            }
            EXPECT_EQ(fixture.Text(), fixture.original) << "allocation " << failing;
            EXPECT_EQ(fixture.Anchor(), anchor) << "allocation " << failing;
            EXPECT_EQ(fixture.Caret(), caret) << "allocation " << failing;
            EXPECT_EQ(fixture.Marked(), selection) << "allocation " << failing;
            EXPECT_FALSE(fixture.editor.Call(Tessera::ECM_CAN_UNDO)) << "allocation " << failing;
            if (::testing::Test::HasFailure())
                return;
        }
        EXPECT_TRUE(completed);
    }
}

} // namespace
} // namespace Korvelin::CommandsTest
