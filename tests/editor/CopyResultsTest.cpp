// The three ways a message hands text back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/messages/CopyResults.h"

namespace Tessera::Internal {
namespace {

// Checks the helpers that return text through a buffer; the buffer is filled with '#' first, so a
// byte written too far, or not at all, shows up.
TEST(CopyResultsTest, TerminatedCopy) {
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(CopyTextResult(nullptr, "abc"), 3);
    EXPECT_EQ(CopyTextResult(buffer, "abc"), 3);
    // The explicit length of 5 takes the zero byte into the comparison, along with the untouched
    // '#' after it.
    EXPECT_EQ(std::string(buffer, 5), std::string("abc\0#", 5));
    EXPECT_EQ(CopyTextResult(buffer, nullptr), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(CopyTextResult(nullptr, nullptr), 0);
}

TEST(CopyResultsTest, CountedCopyWithoutTerminator) {
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(CopyCountedResult(nullptr, "abcdef", 4), 4);
    EXPECT_EQ(CopyCountedResult(buffer, "abcdef", 0), 0);
    // A count of 0 writes nothing, not even a terminator, whereas the missing text further down
    // does store a zero byte.
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(CopyCountedResult(nullptr, nullptr, 4), 0);
    EXPECT_EQ(CopyCountedResult(buffer, "abcdef", 4), 4);
    EXPECT_EQ(std::string(buffer, 5), "abcd#");
    EXPECT_EQ(CopyCountedResult(buffer, nullptr, 4), 0);
    EXPECT_EQ(buffer[0], '\0');

    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(CopyBytesResult(buffer, 3, "xyz!"), 3);
    EXPECT_EQ(std::string(buffer, 4), "xyz#");
    EXPECT_EQ(CopyBytesResult(nullptr, 3, "xyz!"), 3);
    EXPECT_EQ(CopyBytesResult(buffer, 0, "xyz!"), 0);
}

} // namespace
} // namespace Tessera::Internal
