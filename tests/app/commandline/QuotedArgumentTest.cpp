// Quoting a path for another program's command line.
#include "app/core/commandline/QuotedArgument.h"

#include "tests/app/NarrowText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Korvelin::App {
namespace {

// The usual way a program splits its command line into arguments.
std::vector<std::string> SplitLikeAProgram(std::string_view line) {
    std::vector<std::string> arguments;
    std::string current;
    bool quoted = false;
    // Records that an argument has begun, even if it has no characters yet. Without it a pair of
    // quotes around nothing would vanish instead of giving an empty argument.
    bool any = false;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '\\') {
            std::size_t n = 0;
            while (i < line.size() && line[i] == '\\')
                ++n, ++i;
            if (i < line.size() && line[i] == '"') {
                current.append(n / 2, '\\');
                if (n % 2 == 1) {
                    current += '"';
                    ++i;
                }
            } else {
                current.append(n, '\\');
            }
            any = true;
        } else if (line[i] == '"') {
            quoted = !quoted;
            any = true;
            ++i;
        } else if (line[i] == ' ' && !quoted) {
            if (any)
                arguments.push_back(current);
            current.clear();
            any = false;
            ++i;
        } else {
            current += line[i++];
            any = true;
        }
    }
    // A line need not end in a blank, so the last argument is still pending here.
    if (any)
        arguments.push_back(current);
    return arguments;
}

TEST(QuotedArgument, ItStaysOneArgumentWhateverItHolds) {
    struct Case {
        std::u16string_view text;
        std::string_view quoted;
    };
    const Case cases[] = {
        {u"C:\\plain.txt", "\"C:\\plain.txt\""},
        {u"C:\\with blanks\\a b.txt", "\"C:\\with blanks\\a b.txt\""},
        {u"C:\\folder with blank\\", "\"C:\\folder with blank\\\\\""},
        {u"D:\\", "\"D:\\\\\""},
        {u"a\" -evil \"b", "\"a\\\" -evil \\\"b\""},
        {u"x\\\"y", "\"x\\\\\\\"y\""},
        {u"", "\"\""},
    };
    for (const Case &c : cases) {
        const std::string quoted = Narrow(QuotedArgument(c.text));
        EXPECT_EQ(quoted, c.quoted);
        // The words around it reveal a quoting error. If a trailing backslash escaped the closing
        // quote, "after" would be swallowed, and if an inner quote ended the argument early, the
        // count would rise above 4.
        const std::string line = "-T light " + quoted + " after";
        const std::vector<std::string> arguments = SplitLikeAProgram(line);
        ASSERT_EQ(arguments.size(), 4u) << line;
        EXPECT_EQ(arguments[2], Narrow(c.text)) << line;
        EXPECT_EQ(arguments[3], "after") << line;
    }
}

} // namespace
} // namespace Korvelin::App
