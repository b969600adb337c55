/*
 * Checks the Win32 helpers against the running system: DPI queries, window placement, the mirrored
 * arrow cursor, system colours and timers, and the owners of file handles and DIB sections. Many
 * expected values are read from the matching Win32 call at run time, so the tests do not depend on
 * one screen setup. The DPI tests switch a function lookup that is shared state, not owned by a
 * test object, so the order of initialising, querying and finalising matters within them.
 */
#include "base/handles/FileHandle.h"
#include "base/handles/GdiHandles.h"
#include "win32/platform/BorrowedWindow.h"
#include "win32/platform/DibSection.h"
#include "win32/platform/Dpi.h"
#include "win32/platform/ReverseArrowCursor.h"
#include "win32/platform/SystemServices.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Tessera::Win32 {
namespace {

using Internal::RectangleD;

// A top-level window of the system's static class, destroyed with the test.
class TestWindow {
public:
    explicit TestWindow(DWORD style)
        : window(::CreateWindowExW(0, L"STATIC", L"", style, 100, 100, 200, 100, nullptr, nullptr, nullptr, nullptr)) {}
    // Also runs when a failed ASSERT returns from the test early, so no window outlives its test.
    ~TestWindow() { window.Destroy(); }
    BorrowedWindow &Window() { return window; }

private:
    BorrowedWindow window;
};

TEST(Dpi, QueriesAnswerWithOrWithoutTheNewerFunctions) {
    InitializeDpiFunctions();
    const int system = SystemDpi();
    EXPECT_GE(system, 96);
    TestWindow test(WS_POPUP);
    EXPECT_GE(GetWindowDpi(test.Window().Handle()), 96);
    // The system DPI gives the plain metric; twice the DPI about twice as much.
    const int scrollBar = ::GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(GetSystemMetricForDpi(SM_CXVSCROLL, system), scrollBar);
    // The tolerance allows for rounding: a 17 pixel scroll bar may come out as 32 to 36 at twice
    // the DPI.
    EXPECT_NEAR(GetSystemMetricForDpi(SM_CXVSCROLL, system * 2), scrollBar * 2, 2);

    RECT client{0, 0, 100, 50};
    // The client rectangle is grown in place into a window rectangle: the frame pushes the left
    // edge below 0 and the bottom past 50.
    AdjustWindowRectForDpi(client, WS_OVERLAPPEDWINDOW, 0, system);
    EXPECT_LT(client.left, 0);
    EXPECT_GT(client.bottom, 50);
    FinalizeDpiFunctions();
    // Queries must still answer once the functions have been released.
    EXPECT_GE(GetWindowDpi(test.Window().Handle()), 96);
}

TEST(Dpi, SystemsWithoutUser32DpiFunctionsFallBack) {
    // The newest functions answer first, as the reference for the fallback that replaces them
    // next.
    InitializeDpiFunctions(DpiFunctionLookup::Newest);
    const int newestSystemDpi = SystemDpi();
    InitializeDpiFunctions(DpiFunctionLookup::WithoutUser32DpiFunctions);
    EXPECT_EQ(SystemDpi(), newestSystemDpi); // measured on the screen instead
    TestWindow test(WS_POPUP);
    EXPECT_EQ(GetWindowDpi(test.Window().Handle()), SystemDpi()); // the monitor's effective DPI

    // Metrics are scaled from the system DPI's.
    const int system = SystemDpi();
    for (int index : {SM_CXVSCROLL, SM_CYCAPTION, SM_CXCURSOR}) {
        const int value = ::GetSystemMetrics(index);
        EXPECT_EQ(GetSystemMetricForDpi(index, system), value);
        // MulDiv rounds to the nearest value: a metric of 17 at 96 DPI gives 25.5 at 144, so 26.
        EXPECT_EQ(GetSystemMetricForDpi(index, system * 3 / 2), ::MulDiv(value, system * 3 / 2, system));
    }
    RECT adjusted{10, 20, 110, 70};
    RECT plain = adjusted;
    // In this lookup the DPI argument has no effect: even at twice the system DPI the result
    // equals that of plain AdjustWindowRectEx.
    AdjustWindowRectForDpi(adjusted, WS_OVERLAPPEDWINDOW, WS_EX_CLIENTEDGE, system * 2);
    ::AdjustWindowRectEx(&plain, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CLIENTEDGE);
    EXPECT_TRUE(::EqualRect(&adjusted, &plain));
    // Puts the default lookup back, because the choice would otherwise carry over into later tests
    // of the same process.
    InitializeDpiFunctions();
}

TEST(BorrowedWindow, RectanglesAreKeptInsideTheWorkArea) {
    struct Case {
        RECT rc;
        RECT expected;
    };
    const RECT area{0, 0, 1000, 800};
    // Only the position changes, never the size. A bottom edge at 840 overflows by 40, so the top
    // moves from 790 to 750; a corner at (-20, -10) moves to (0, 0).
    const Case cases[] = {
        {{100, 100, 200, 150}, {100, 100, 200, 150}},   // inside: unchanged
        {{950, 100, 1050, 150}, {900, 100, 1000, 150}}, // past the right edge: shifted left by the overflow
        {{100, 790, 200, 840}, {100, 750, 200, 800}},   {{-20, -10, 80, 40}, {0, 0, 100, 50}},
        {{-50, 0, 1100, 50}, {0, 0, 1150, 50}}, // wider than the area: the left edge wins
    };
    for (const Case &c : cases) {
        const RECT kept = KeepRectInside(c.rc, area);
        EXPECT_TRUE(::EqualRect(&kept, &c.expected)) << c.rc.left << "," << c.rc.top;
    }
}

TEST(BorrowedWindow, PopupsArePlacedRelativeToAnotherWindowOnItsMonitor) {
    TestWindow owner(WS_OVERLAPPED);
    TestWindow popup(WS_POPUP);
    BorrowedWindow empty;
    EXPECT_EQ(empty.GetClientPosition(), (RectangleD{}));

    POINT origin{0, 0};
    ::ClientToScreen(owner.Window().Handle(), &origin);
    popup.Window().SetPositionRelative({10, 20, 60, 40}, owner.Window());
    EXPECT_EQ(popup.Window().GetPosition(),
              (RectangleD{origin.x + 10.0, origin.y + 20.0, origin.x + 60.0, origin.y + 40.0}));
    // A bare WS_POPUP window has no frame, so its client area is the whole 50 by 20 window.
    EXPECT_EQ(popup.Window().GetClientPosition(), (RectangleD{0, 0, 50, 20}));

    const RECT work = GetMonitorWorkRect(::MonitorFromWindow(owner.Window().Handle(), MONITOR_DEFAULTTONEAREST));
    ASSERT_GT(work.right, work.left);
    // In the owner's client coordinates, this right edge lies 30 pixels beyond the work area. The
    // popup must move left by those 30 and keep its width of 100.
    const double beyond = work.right - origin.x + 30.0;
    popup.Window().SetPositionRelative({beyond - 100, 20, beyond, 40}, owner.Window());
    const RectangleD placed = popup.Window().GetPosition();
    EXPECT_EQ(placed.right, work.right);
    EXPECT_EQ(placed.Width(), 100);

    // Not a popup: placed as given, without the owner's origin.
    TestWindow plain(WS_OVERLAPPED);
    plain.Window().SetPositionRelative({30, 40, 230, 140}, owner.Window());
    EXPECT_EQ(plain.Window().GetPosition(), (RectangleD{30, 40, 230, 140}));

    // The answer is relative to the window's own corner at (30, 40): a work area starting at (0,
    // 0) is reported as starting at (-30, -40).
    const RectangleD monitor = plain.Window().MonitorWorkArea({0, 0, 1, 1});
    EXPECT_EQ(monitor, (RectangleD{work.left - 30.0, work.top - 40.0, work.right - 30.0, work.bottom - 40.0}));
}

TEST(ReverseArrowCursor, SizesFollowTheUsersCursorBaseSize) {
    InitializeDpiFunctions();
    const int system = SystemDpi();
    // Must differ from the system DPI, or the last check would meet the case that yields no size.
    const int other = system == 144 ? 120 : 144;
    struct Case {
        std::optional<DWORD> base;
        int dpi;
        std::optional<LONG> side;
    };
    // Rounding to 16 comes before scaling: 48 at 144 DPI gives 72, which is itself no multiple of
    // 16. An empty side means that no size of its own is needed.
    const Case cases[] = {
        {48, 144, 72},
        {300, 96, 256},             // at most 256
        {63, 96, 48},               // rounded down to a multiple of 16
        {40, system, std::nullopt}, // 32: the system's own size
        {std::nullopt, system, std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<SIZE> size = ReverseArrowSize(c.base, c.dpi);
        // Comparing presence first makes it valid to dereference the expected side below.
        ASSERT_EQ(size.has_value(), c.side.has_value()) << c.base.value_or(0);
        if (size) {
            EXPECT_EQ(size->cx, *c.side);
            EXPECT_EQ(size->cy, *c.side);
        }
    }
    // A small base size at another DPI takes the system cursor size of that DPI.
    const std::optional<SIZE> scaled = ReverseArrowSize(40, other);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->cx, GetSystemMetricForDpi(SM_CXCURSOR, other));
}

TEST(ReverseArrowCursor, MirroringMovesPixelsAndTheHotspot) {
    constexpr int side = 32;
    Win32::DibSection colour;
    // The negative height puts the top row first, so pixel (x, y) is at index y * side + x.
    ASSERT_TRUE(colour.Create(nullptr, side, -side));
    std::fill_n(colour.Pixels(), side * side, 0xFF000000u);
    colour.Pixels()[5 * side + 1] = 0xFFFF0000u; // red at (1, 5)
    ::GdiFlush();
    const BitmapHandle mask(::CreateBitmap(side, side, 1, 1, nullptr));
    // FALSE makes this a cursor, so the hotspot (2, 3) counts. CreateIconIndirect copies both
    // bitmaps, which stay with their present owners.
    ICONINFO info{FALSE, 2, 3, mask.Get(), static_cast<HBITMAP>(::GetCurrentObject(colour.Dc(), OBJ_BITMAP))};
    const CursorHandle cursor(::CreateIconIndirect(&info));
    ASSERT_TRUE(cursor);
    const CursorHandle mirrored(MirrorCursor(cursor.Get()));
    ASSERT_TRUE(mirrored);

    ICONINFO result{};
    ASSERT_TRUE(::GetIconInfo(mirrored.Get(), &result));
    // GetIconInfo hands out new bitmaps that the caller must delete, so both are owned before any
    // further check can return.
    const BitmapHandle resultMask(result.hbmMask);
    const BitmapHandle resultColour(result.hbmColor);
    // Column x becomes side - 1 - x: 2 turns into 29, while the row stays 3.
    EXPECT_EQ(result.xHotspot, static_cast<DWORD>(side - 2 - 1));
    EXPECT_EQ(result.yHotspot, 3u);
    ASSERT_TRUE(resultColour);
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), side, -side, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint32_t> pixels(side * side);
    const MemoryDcHandle dc(::CreateCompatibleDC(nullptr));
    ASSERT_EQ(::GetDIBits(dc.Get(), resultColour.Get(), 0, side, pixels.data(), &format, DIB_RGB_COLORS), side);
    // The red pixel moves from column 1 to column 30 of row 5, index 190. The alpha byte is masked
    // out of the comparison.
    EXPECT_EQ(pixels[5 * side + (side - 1 - 1)] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(pixels[5 * side + 1] & 0xFFFFFF, 0u);

    // The system arrow is a shared cursor that must not be destroyed, so only the new cursor gets
    // an owner.
    const CursorHandle reversed(
        CreateReverseArrowCursor(::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)), SystemDpi()));
    EXPECT_TRUE(reversed);
}

TEST(SystemServices, ColoursClockAndDefaults) {
    const Internal::RgbaColour face = ButtonFaceColour();
    EXPECT_EQ(face.Alpha(), 0xFFu);
    // The low 24 bits keep the COLORREF layout, with red in the lowest byte; opaque alpha fills
    // the top byte.
    EXPECT_EQ(face.value & 0xFFFFFF, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(SystemColour(COLOR_WINDOWTEXT).value, ::GetSysColor(COLOR_WINDOWTEXT) | 0xFF000000u);
    EXPECT_GT(QueryTimerFrequency(), 0);
    const std::int64_t before = QueryTimerCounter();
    ::Sleep(1); // time passing is what the counter must show
    EXPECT_GT(QueryTimerCounter(), before);
    EXPECT_GT(DoubleClickInterval(), 0);
    EXPECT_STREQ(DefaultFontName, "Segoe UI");
}

// The file variant owns handles whose empty value is INVALID_HANDLE_VALUE:
// a move leaves the source empty, and the file closes once, with the last owner.
TEST(FileHandle, TheLastOwnerClosesTheFileOnce) {
    wchar_t folder[MAX_PATH + 1]{};
    wchar_t name[MAX_PATH + 1]{};
    ASSERT_NE(::GetTempPathW(MAX_PATH + 1, folder), 0u);
    // With 0 as the number, this call also creates the file, so the open below has to accept an
    // existing one.
    ASSERT_NE(::GetTempFileNameW(folder, L"kfh", 0, name), 0u);
    // Delete-on-close makes the closing visible: the file disappears once its last handle is
    // closed.
    const HANDLE raw =
        ::CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(raw, INVALID_HANDLE_VALUE);
    FileHandle first(raw);
    {
        FileHandle second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(first.Get(), INVALID_HANDLE_VALUE);
        EXPECT_TRUE(first.Close()) << "an empty owner has nothing to close";
        DWORD flags = 0;
        // GetHandleInformation succeeds only for a handle that is still open.
        EXPECT_TRUE(::GetHandleInformation(second.Get(), &flags)) << "the move closed nothing";
    }
    EXPECT_EQ(::GetFileAttributesW(name), INVALID_FILE_ATTRIBUTES) << "closed when the last owner ended";

    // CreateFileW reports failure as INVALID_HANDLE_VALUE, not null, and the owner must count that
    // as empty.
    FileHandle failed(::CreateFileW(L"Z:\\no\\such\\folder\\file.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_FALSE(failed) << "a failed open leaves the owner empty";
}

TEST(DibSection, PixelsAreTopDownAndVisibleToGdi) {
    DibSection dib;
    ASSERT_TRUE(dib.Create(nullptr, 4, -3));
    ASSERT_NE(dib.Pixels(), nullptr);
    dib.Pixels()[0] = 0xFF0000FFu;         // blue at the top-left
    // Row 2, column 3 of a 4 by 3 image is index 11, the last pixel.
    dib.Pixels()[2 * 4 + 3] = 0xFFFF0000u; // red at the bottom-right
    ::GdiFlush();
    // Pixels are stored as 0xAARRGGBB, but GetPixel returns a COLORREF with red in the lowest
    // byte, hence RGB() here.
    EXPECT_EQ(::GetPixel(dib.Dc(), 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(::GetPixel(dib.Dc(), 3, 2), RGB(255, 0, 0));
    dib.Release();
    EXPECT_EQ(dib.Dc(), nullptr);
    EXPECT_FALSE(dib.Create(nullptr, 0, 0));
}

} // namespace
} // namespace Tessera::Win32
