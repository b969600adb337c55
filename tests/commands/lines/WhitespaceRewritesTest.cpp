#include "commands/lines/WhitespaceRewrites.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Korvelin::CommandsTest {
namespace {

using namespace Korvelin::Commands;

std::string Narrow(const std::u16string &text) {
    return std::string(text.begin(), text.end());
}
std::u16string Wide(const std::string &text) {
    return std::u16string(text.begin(), text.end());
}

// nullopt is written as "=" (nothing changes).
std::string Shown(const std::optional<std::string> &text) {
    return text ? *text : "=";
}
std::string Shown(const std::optional<std::u16string> &text) {
    return text ? Narrow(*text) : "=";
}

struct CompressCase {
    const char *text;
    char before;
    char after;
    const char *expected;
};

TEST(WhitespaceRewrites, CompressWhitespace) {
    const CompressCase cases[] = {
        {"  a \t b  \nc", '\n', '\n', "a b\nc"},
        {"a\tb", '\n', '\n', "a b"},   // a lone tab becomes a space
        {"a b\nc d", '\n', '\n', "="}, // nothing to do
        {" a b ", 'x', 'y', "="},      // ... single spaces kept at both range ends
        {" a", '\n', 'y', "a"},        // ... but not one after a line break
        {"a  ", 'x', 'y', "a "},       // the run at the end keeps one space before more text
        {"a  ", 'x', '\r', "a"},       // ... and goes before a line break
        {"  a", 'x', '\n', " a"},      // a run at the range start after text
        {"\r\n  a  \r\n", '\n', '\n', "\r\na\r\n"},
        {"", '\n', '\n', "="},
    };
    for (const CompressCase &c : cases)
        EXPECT_EQ(Shown(CompressWhitespaceText(c.text, c.before, c.after)), c.expected) << c.text;
}

struct TabCase {
    const char *text;
    int tabWidth;
    bool indentOnly;
    const char *untabified;
    const char *tabified;
};

TEST(WhitespaceRewrites, UntabifyAndTabify) {
    const TabCase cases[] = {
        {"a\tb", 4, false, "a   b", "="},          {"\ta\tb", 4, true, "    a\tb", "="},
        {"        x", 4, false, "=", "\t\tx"},     {"abc d", 4, false, "=", "="},
        {"abc  d", 4, false, "=", "abc\t d"},      {"  \tx", 4, false, "    x", "\tx"},
        {"ab\r\n\tc", 2, false, "ab\r\n  c", "="}, // a line break starts the columns again
        {"  x    y", 2, true, "=", "\tx    y"},    // blanks after the indentation stay in Indent mode
        {"x \t", 8, false, "x       ", "x\t"},
    };
    for (const TabCase &c : cases) {
        EXPECT_EQ(Shown(UntabifyText(Wide(c.text), c.tabWidth, c.indentOnly)), c.untabified) << c.text;
        EXPECT_EQ(Shown(TabifyText(Wide(c.text), c.tabWidth, c.indentOnly)), c.tabified) << c.text;
    }
}

struct WrapCase {
    const char *text;
    int column;
    const char *expected;
};

TEST(WhitespaceRewrites, ColumnWrap) {
    const WrapCase cases[] = {
        {"aaa bbb ccc ddd", 10, "aaa bbb\nccc ddd"},
        {"aaa bbb cc", 11, "="},                            // fits: nothing changes
        {"aaa  bbb", 20, "aaa bbb"},                        // a run of blanks becomes one space
        {"averyverylongword x", 5, "averyverylongword\nx"}, // long words stay whole
        {"a b  \nc", 20, "a b\nc"},                         // blanks before a break go
        {"   a", 20, "a"},                                  // and at a line's start
        {"ab cd ef", 3, "ab\ncd\nef"},
    };
    for (const WrapCase &c : cases)
        EXPECT_EQ(Shown(WrapTextAtColumn(Wide(c.text), c.column, u"\n")), c.expected) << c.text;
}

struct JoinCase {
    const char *text;
    const char *lineEnd;
    const char *expected;
};

TEST(WhitespaceRewrites, JoinParagraphs) {
    const JoinCase cases[] = {
        {"a\nb\n\n\nc\nmore", "\n", "a b\n\nc more"},
        {"a\r\nb\r\n\r\nc", "\r\n", "a b\r\n\r\nc"},
        {"a\nb\n\nc", "\r\n", "a b\r\n\r\nc"}, // LF breaks in a CR LF document: longer
        {"\n\n\nx", "\n", "\nx"},              // leading empty lines: one line end
        {"a\nb\n", "\n", "a b\n"},             // the final break stays: the next line does not join
        {"a\nb\n\n", "\n", "a b\n\n"},
        {"ab", "\n", "="},
    };
    for (const JoinCase &c : cases)
        EXPECT_EQ(Shown(JoinParagraphText(c.text, c.lineEnd)), c.expected) << c.text;
}

} // namespace
} // namespace Korvelin::CommandsTest
