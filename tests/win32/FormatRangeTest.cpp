// Printing through the edit control's format-range message into a memory
// device context: a page draws the text and returns where the next page
// starts, measuring alone draws nothing, and bad records are refused.
#include "TesseraWindowFixture.h"

#include <richedit.h>

#include "base/handles/GdiHandles.h"
#include "win32/print/PageFormatter.h"

namespace Tessera::Win32::Testing {
namespace {

constexpr int pageWidth = 300;
constexpr int pageHeight = 120;
constexpr std::uint32_t white = 0xFFFFFF;

// A white page in a 32-bit bitmap selected into a memory device context.
class MemoryPage {
public:
    MemoryPage() : dc(::CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        // The negative height makes the bitmap top-down, so bits[0] is the top left pixel. At 32
        // bits a pixel the rows have no padding, so the 300 * 120 = 36,000 values are contiguous.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), pageWidth, -pageHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        bitmap.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void **>(&bits), nullptr, 0));
        previous = ::SelectObject(dc.Get(), bitmap.Get());
        // A new DIB section is zeroed, which is black, and would count as ink everywhere.
        std::fill(bits, bits + pageWidth * pageHeight, white);
    }
    // Members are destroyed in reverse order, the bitmap before the context, and GDI does not
    // delete a bitmap that is still selected. So the old one goes back first.
    ~MemoryPage() { ::SelectObject(dc.Get(), previous); }
    MemoryPage(const MemoryPage &) = delete;
    MemoryPage &operator=(const MemoryPage &) = delete;

    // GDI may batch drawing calls, so the batch is flushed before the bits are read directly.
    // Masking with white ignores the unused top byte of a pixel.
    int InkedPixels() const {
        ::GdiFlush();
        return static_cast<int>(
            std::count_if(bits, bits + pageWidth * pageHeight, [](std::uint32_t p) { return (p & white) != white; }));
    }
    HDC Dc() const { return dc.Get(); }

private:
    MemoryDcHandle dc;
    BitmapHandle bitmap;
    HGDIOBJ previous = nullptr;
    std::uint32_t *bits = nullptr;
};

class FormatRangeTest : public TesseraWindowTest {
protected:
    // Sends one page the size of the whole bitmap. The same context serves as output and as
    // target, so layout and drawing use the same metrics.
    LRESULT Format(bool draw, const MemoryPage &page, LONG start, LONG end) {
        FORMATRANGE range{};
        range.hdc = page.Dc();
        range.hdcTarget = page.Dc();
        range.rc = RECT{0, 0, pageWidth, pageHeight};
        range.rcPage = range.rc;
        range.chrg = CHARRANGE{start, end};
        return Send(EM_FORMATRANGE, draw ? 1 : 0, reinterpret_cast<LPARAM>(&range));
    }
};

TEST_F(FormatRangeTest, RecordLayoutMatchesTheEditControls) {
    // Equal size and offsets let one record's memory be read as the other; adding or moving a
    // field in RangeToFormat would break that.
    EXPECT_EQ(sizeof(RangeToFormat), sizeof(FORMATRANGE));
    EXPECT_EQ(offsetof(RangeToFormat, target), offsetof(FORMATRANGE, hdcTarget));
    EXPECT_EQ(offsetof(RangeToFormat, start), offsetof(FORMATRANGE, chrg));
}

TEST_F(FormatRangeTest, APageDrawsTheTextAndMeasuringDrawsNothing) {
    SetText("Printed words on a page\nand a second line\n");
    const auto length = static_cast<LRESULT>(Text().size());
    MemoryPage measured;
    // An end of -1 means up to the end of the text. The whole text fits on the page, so the next
    // start equals its length.
    EXPECT_EQ(Format(false, measured, 0, -1), length);
    EXPECT_EQ(measured.InkedPixels(), 0);

    MemoryPage drawn;
    EXPECT_EQ(Format(true, drawn, 0, -1), length);
    EXPECT_GT(drawn.InkedPixels(), 50);
    // The window's own display is left as it was.
    EXPECT_EQ(Text(), "Printed words on a page\nand a second line\n");
}

TEST_F(FormatRangeTest, PagesFollowEachOtherToTheEnd) {
    std::string text;
    for (int line = 0; line < 40; line++)
        text += "line " + std::to_string(line) + "\n";
    SetText(text);
    const auto length = static_cast<LRESULT>(text.size());
    LRESULT position = 0;
    int pages = 0;
    // The limit of 40 pages ends the loop even if positions stop advancing.
    while (position < length && pages < 40) {
        MemoryPage page;
        const LRESULT next = Format(true, page, static_cast<LONG>(position), static_cast<LONG>(length));
        ASSERT_GT(next, position) << "page " << pages;
        EXPECT_GT(page.InkedPixels(), 0) << "page " << pages;
        position = next;
        pages++;
    }
    EXPECT_EQ(position, length);
    EXPECT_GT(pages, 1);
}

TEST_F(FormatRangeTest, MissingRecordOrDeviceGivesZero) {
    SetText("text");
    EXPECT_EQ(Send(EM_FORMATRANGE, 1, 0), 0);
    EXPECT_EQ(Call(ECM_FORMAT_RANGE, 1, 0), 0);
    // The device handles stay null while the rectangle and character range are valid, so the zero
    // result comes from the missing device.
    FORMATRANGE noDevice{};
    noDevice.rc = RECT{0, 0, pageWidth, pageHeight};
    noDevice.chrg = CHARRANGE{0, -1};
    EXPECT_EQ(Send(EM_FORMATRANGE, 1, reinterpret_cast<LPARAM>(&noDevice)), 0);
}

} // namespace
} // namespace Tessera::Win32::Testing
