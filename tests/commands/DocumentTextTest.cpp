// The commands' reading of the document and the conversion between UTF-16
// and the document's code page, against the real editor core.
#include <gtest/gtest.h>

#include "commands/text/DocumentText.h"
#include "document/text/DbcsCharacterTable.h"
#include "tests/commands/CommandFixture.h"

namespace Korvelin::CommandsTest {
namespace {

TEST(DocumentTextTest, RangesSelectionAndLineEnd) {
    CommandFixture f("alpha\nbeta");
    EXPECT_EQ(TextRangeBytes(f.view, 2, 8), "pha\nbe");
    EXPECT_EQ(TextRangeBytes(f.view, 5, 5), "");
    f.Select(8, 6); // a backward selection reads the same bytes
    EXPECT_EQ(SelectedBytes(f.view), "be");
    for (const auto &[mode, end] : {std::pair{0, "\r\n"}, {1, "\r"}, {2, "\n"}}) {
        f.editor.Call(Tessera::ECM_SET_EOL_MODE, static_cast<std::uintptr_t>(mode));
        EXPECT_EQ(LineEndOf(f.view), end) << mode;
    }
}

TEST(DocumentTextTest, CodePageAndItsDoubleByteTable) {
    CommandFixture utf8;
    EXPECT_EQ(CodePageOf(utf8.view).codePage, 65001);
    EXPECT_EQ(CodePageOf(utf8.view).dbcs, nullptr);
    CommandFixture japanese({}, 932);
    const DocumentCodePage page = CodePageOf(japanese.view);
    EXPECT_EQ(page.codePage, 932);
    ASSERT_NE(page.dbcs, nullptr);
    EXPECT_TRUE(page.dbcs->IsLeadByte(0x82));
    EXPECT_TRUE(page.dbcs->IsTrailByte('\\'));
}

TEST(DocumentTextTest, ConversionsBothWays) {
    struct Case {
        int codePage;
        std::u16string units;
        std::string bytes;
    };
    const Case cases[] = {
        {65001, u"\u00E9t\u00E9", "\xC3\xA9t\xC3\xA9"},
        {65001, u"\U0001F600", "\xF0\x9F\x98\x80"},
        {932, u"\u30BD", "\x83\x5C"}, // a trail byte that is a backslash
        {0, u"caf\u00E9", "caf\xE9"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Utf16ToDocumentText(c.codePage, c.units), c.bytes) << c.codePage;
        EXPECT_EQ(DocumentTextToUtf16(c.codePage, c.bytes), c.units) << c.codePage;
    }
    EXPECT_EQ(Utf16ToDocumentText(0, u"\u4E00"), "") << "a unit the page cannot hold";
}

} // namespace
} // namespace Korvelin::CommandsTest
