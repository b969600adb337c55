// Forward slashes in a typed file name.
#include "app/core/files/PathSlashes.h"

#include <gtest/gtest.h>

namespace Korvelin::App {
namespace {

TEST(PathSlashes, ForwardSlashesBecomeBackslashesOutsideASchemeSeparator) {
    struct Case {
        std::u16string_view typed;
        std::u16string_view fixed;
        bool changed;
    };
    // Only a slash pair right after a colon is kept: "a:/" has a single slash and is converted,
    // and so is the leading pair of "//server/share", which has no colon before it.
    const Case cases[] = {
        {u"C:/a/b", u"C:\\a\\b", true},
        {u"C:\\a\\b", u"C:\\a\\b", false},
        {u"file://host/share/x.txt", u"file://host\\share\\x.txt", true},
        {u"http://x", u"http://x", false},
        {u"a:/", u"a:\\", true},
        {u"//server/share", u"\\\\server\\share", true},
        {u"", u"", false},
    };
    for (const Case &c : cases) {
        // The function edits its argument in place, so each row works on its own copy. The result
        // tells whether any character was replaced.
        std::u16string path(c.typed);
        EXPECT_EQ(FixPathSlashes(path), c.changed) << std::string(c.typed.begin(), c.typed.end());
        EXPECT_EQ(path, c.fixed) << std::string(c.typed.begin(), c.typed.end());
    }
}

} // namespace
} // namespace Korvelin::App
