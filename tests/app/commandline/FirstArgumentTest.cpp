// Splitting a typed command into what to start and its arguments.
#include "app/core/commandline/FirstArgument.h"

#include <gtest/gtest.h>

using namespace Korvelin::App;

namespace {

TEST(FirstArgument, SplitsQuotedPathsSwitchesAndPlainWords) {
    struct Case {
        std::u16string line;
        std::u16string first;
        std::u16string rest;
    } const cases[] = {
        {u"notepad.exe  a.txt ", u"notepad.exe", u"a.txt"},
        {u"  \"C:\\Program Files\\x.exe\"   -n \"b c.txt\"", u"C:\\Program Files\\x.exe", u"-n \"b c.txt\""},
        {u"/opt=\"a b\" file.txt", u"/opt=\"a b", u"file.txt"},
        {u"-x file.txt", u"-x", u"file.txt"},
        {u"/flag=value file.txt", u"/flag=value", u"file.txt"},
        {u"\"unclosed path", u"unclosed path", u""},
        {u"single", u"single", u""},
        {u"\ttabbed\targ", u"tabbed", u"arg"},
    };
    for (const Case &c : cases) {
        // Both strings are new for each case, so a result left over from the previous line cannot
        // pass for the current one.
        std::u16string first, rest;
        // The character-by-character narrowing in the messages is enough because the sample lines
        // are plain ASCII.
        ASSERT_TRUE(SplitFirstArgument(c.line, first, &rest)) << std::string(c.line.begin(), c.line.end());
        EXPECT_EQ(first, c.first) << std::string(c.line.begin(), c.line.end());
        EXPECT_EQ(rest, c.rest) << std::string(c.line.begin(), c.line.end());
    }
}

TEST(FirstArgument, BlankLinesHaveNoArgument) {
    // Starting from "old" shows that a blank line clears the program name instead of leaving the
    // previous one in place.
    std::u16string first = u"old", rest = u"old";
    EXPECT_FALSE(SplitFirstArgument(u"", first, &rest));
    // The rest is optional: a caller that wants only the first argument passes null.
    EXPECT_FALSE(SplitFirstArgument(u" \t ", first, nullptr));
    EXPECT_TRUE(first.empty());
    std::u16string only;
    // The return value separates the two empty results: a blank line gives false, while a pair of
    // quotes is an argument, though an empty one, and gives true.
    EXPECT_TRUE(SplitFirstArgument(u"\"\"", only, nullptr));
    EXPECT_TRUE(only.empty()) << "quotes around nothing leave an empty program name";
}

} // namespace
