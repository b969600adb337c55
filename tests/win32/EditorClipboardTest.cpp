// Copy and paste through the real clipboard in the three shapes, with the
// marker formats other programs write and read.
#include "TesseraWindowFixture.h"

#include "base/handles/ClipboardSession.h"

namespace Tessera::Win32::Testing {
namespace {

// The clipboard is shared by the whole system, so each test first puts its own contents there, by
// a copy from the editor or through PutForeign, and then checks the formats offered or the text a
// paste gives.
class ClipboardTest : public TesseraWindowTest {
protected:
    const ClipboardFormats &Formats() const { return static_cast<EditorWindow &>(Core()).Formats(); }

    bool Available(UINT format) const { return ::IsClipboardFormatAvailable(format) != FALSE; }

    // The bytes a program reading the format gets (asking for a delayed
    // marker makes the owner render it).
    std::string DataOf(UINT format) const {
        const ClipboardSession clipboard(parent);
        if (!clipboard.IsOpen())
            return "<closed>";
        HGLOBAL block = ::GetClipboardData(format);
        if (!block)
            return "<none>";
        const auto *bytes = static_cast<const char *>(::GlobalLock(block));
        // Takes the block by its size instead of stopping at a NUL, so embedded and trailing NUL
        // bytes stay in the result.
        std::string data(bytes, ::GlobalSize(block));
        ::GlobalUnlock(block);
        return data;
    }

    // Puts blocks on the clipboard as another program would.
    void PutForeign(const std::vector<std::pair<UINT, std::string>> &blocks) const {
        const ClipboardSession clipboard(parent);
        ASSERT_TRUE(clipboard.IsOpen());
        ::EmptyClipboard();
        for (const auto &[format, data] : blocks) {
            // SetClipboardData wants a movable block and owns it once it succeeds, which is why
            // the block is not freed here.
            HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, data.size());
            std::memcpy(::GlobalLock(block), data.data(), data.size());
            ::GlobalUnlock(block);
            ::SetClipboardData(format, block);
        }
    }
    static std::string Unicode(const std::wstring &text) {
        // The terminating NUL is counted because CF_UNICODETEXT data ends with one: L"x\r\ny" has
        // 4 units and gives 10 bytes.
        return std::string(reinterpret_cast<const char *>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
    }

    void SelectRectangle(Internal::Position anchor, Internal::Position caret) {
        Call(ECM_SET_RECT_SELECTION_ANCHOR, static_cast<std::uintptr_t>(anchor));
        Call(ECM_SET_RECT_SELECTION_CARET, static_cast<std::uintptr_t>(caret));
    }
};

TEST_F(ClipboardTest, StreamCopyPastesBackAsStream) {
    SetText("one two");
    Call(ECM_SET_SEL, 0, 3);
    Send(WM_COPY);
    EXPECT_TRUE(Available(CF_UNICODETEXT));
    EXPECT_FALSE(Available(Formats().columnSelect));
    EXPECT_FALSE(Available(Formats().lineSelect));
    Call(ECM_SET_SEL, 7, 7);
    Send(WM_PASTE);
    EXPECT_EQ(Text(), "one twoone");
}

TEST_F(ClipboardTest, RectangularCopyCarriesColumnMarkersAndPastesAsColumns) {
    SetText("abcd\r\nefgh\r\nijkl\r\n");
    // Each line takes 6 bytes with its line end, so position 9 is column 3 of the second line and
    // the rectangle holds "bc" and "fg".
    SelectRectangle(1, 9); // columns 1..3 of the first two lines
    Send(WM_COPY);
    EXPECT_TRUE(Available(CF_UNICODETEXT));
    EXPECT_TRUE(Available(Formats().columnSelect));
    EXPECT_EQ(DataOf(Formats().blockType), std::string(1, '\x02'));
    EXPECT_NE(DataOf(Formats().columnSelect), "<none>") << "the delayed marker is rendered on request";
    Call(ECM_SET_SEL, 12, 12); // start of "ijkl"
    Send(WM_PASTE);
    // "bc" goes in front of "ijkl", and "fg" goes to the same column one line further down, which
    // is the empty line after the last line end.
    EXPECT_EQ(Text(), "abcd\r\nefgh\r\nbcijkl\r\nfg");
}

TEST_F(ClipboardTest, LineCopyPastesWholeLinesOnlyIntoAnEmptySelection) {
    SetText("first\r\nsecond\r\n");
    Call(ECM_SET_SEL, 9, 9);
    // Nothing is selected, so the copy takes the whole line around position 9: "second" with its
    // line end.
    Call(ECM_COPY_SELECTION_OR_LINE);
    EXPECT_TRUE(Available(Formats().lineSelect));
    EXPECT_TRUE(Available(Formats().lineCutTag));
    Call(ECM_SET_SEL, 2, 2);
    Send(WM_PASTE);
    // The line goes in front of the caret's line, not at position 2 inside "first".
    EXPECT_EQ(Text(), "second\r\nfirst\r\nsecond\r\n");
    Call(ECM_SET_SEL, 0, 3);
    Send(WM_PASTE);
    EXPECT_EQ(Text(), "second\r\nond\r\nfirst\r\nsecond\r\n") << "a selection turns the line paste into a stream";
}

struct ForeignBlockType {
    const char *name;
    std::string blockType;
    std::string expected;
};

// Pasting "x\r\ny" at position 0 tells the two shapes apart: as a rectangle, x goes before a and y
// before b; as a stream, the text goes in whole, so y ends up before a.
TEST_F(ClipboardTest, ForeignBlockTypeMarksRectangularTextOnlyWhenItIsTheOneByteTwo) {
    const ForeignBlockType cases[] = {
        {.name = "one byte 2", .blockType = std::string(1, '\x02'), .expected = "xa\r\nyb\r\n"},
        {.name = "one byte 3", .blockType = std::string(1, '\x03'), .expected = "x\r\nya\r\nb\r\n"},
        {.name = "two bytes", .blockType = std::string("\x02\x00", 2), .expected = "x\r\nya\r\nb\r\n"},
    };
    for (const ForeignBlockType &c : cases) {
        SetText("a\r\nb\r\n");
        PutForeign({{CF_UNICODETEXT, Unicode(L"x\r\ny")}, {Formats().blockType, c.blockType}});
        Call(ECM_SET_SEL, 0, 0);
        Send(WM_PASTE);
        EXPECT_EQ(Text(), c.expected) << c.name;
    }
}

TEST_F(ClipboardTest, PasteWithoutTextInsertsNothing) {
    SetText("keep");
    // Only the column marker is on the clipboard, with no text format beside it.
    PutForeign({{Formats().columnSelect, std::string(1, '\0')}});
    Call(ECM_SET_SEL, 4, 4);
    Send(WM_PASTE);
    EXPECT_EQ(Text(), "keep");
}

TEST_F(ClipboardTest, BinaryCopyKeepsNulBytesAsRawText) {
    Call(ECM_CLEAR_ALL);
    // The length 3 is passed along with the pointer, so the NUL in the middle does not end the
    // text.
    Call(ECM_INSERT_TEXT_AT_CARET, 3, reinterpret_cast<std::intptr_t>("a\0b"));
    Call(ECM_SET_SEL, 0, 3);
    Call(ECM_COPY, 1);
    EXPECT_TRUE(Available(CF_TEXT));
    // Only the first three bytes are compared, since the block may be longer than the copied text.
    EXPECT_EQ(DataOf(CF_TEXT).substr(0, 3), std::string("a\0b", 3));
}

} // namespace
} // namespace Tessera::Win32::Testing
