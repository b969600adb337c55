// The one case-insensitive comparison of names.
#include "document/text/CaseInsensitive.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Tessera::Internal;

std::string Narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

TEST(CaseInsensitive, EqualityIgnoresCaseBeyondAsciiButLengthsMustMatch) {
    struct Case {
        std::u16string_view a, b;
        bool same;
    } const cases[] = {
        {u"C:\\ÄRGER.txt", u"c:\\ärger.TXT", true},
        {u"C:\\ΣΟΦΙΑ", u"c:\\σοφια", true},
        {u"Foo_Bar", u"FOO_BAR", true},
        {u"C:\\a.txt", u"C:\\a.txt ", false},
        {u"C:\\a.txt", u"C:\\b.txt", false},
        {u"", u"", true},
        // A character whose upper case is longer than one unit stands for itself.
        {u"straße", u"STRASSE", false},
        {u"straße", u"STRAßE", true},
        // Surrogates are compared as they are.
        {u"\U0001F600", u"\U0001F600", true},
        {u"\U00010428", u"\U00010400", false},
        // Letters beside the ASCII case letters stay apart from them.
        {u"[", u"{", false},
        {u"@", u"`", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EqualsIgnoringCase(c.a, c.b), c.same) << Narrow(c.a);
        EXPECT_EQ(EqualsIgnoringCase(c.b, c.a), c.same) << Narrow(c.a);
        EXPECT_EQ(CompareIgnoringCase(c.a, c.b) == 0, c.same) << Narrow(c.a);
    }
}

TEST(CaseInsensitive, OrderAndPrefixes) {
    EXPECT_LT(CompareIgnoringCase(u"apple", u"Banana"), 0);
    EXPECT_GT(CompareIgnoringCase(u"banana", u"APPLE"), 0);
    EXPECT_LT(CompareIgnoringCase(u"Web", u"web source"), 0) << "a start sorts first";
    EXPECT_LT(CompareIgnoringCase(u"a", u"\u00E4"), 0);
    EXPECT_TRUE(StartsWithIgnoringCase(u"Makefile.am", u"MAKEFILE"));
    EXPECT_TRUE(StartsWithIgnoringCase(u"x", u""));
    EXPECT_FALSE(StartsWithIgnoringCase(u"Make", u"Makefile"));
    // Byte texts (a file's first line) against ASCII words.
    EXPECT_TRUE(StartsWithIgnoringCase(std::string_view("<HTML lang=en>"), "<html"));
    EXPECT_TRUE(EqualsIgnoringCase(std::string_view("DOCTYPE"), "doctype"));
    EXPECT_FALSE(EqualsIgnoringCase(std::string_view("<htm"), "<html"));
}

} // namespace
