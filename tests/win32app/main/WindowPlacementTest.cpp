#include "app/win32/main/StartUp.h"

#include <gtest/gtest.h>

namespace Korvelin::App {
namespace {

// A work area with the taskbar on the left: 1000 by 800 starting at x = 100.
constexpr RECT Work{100, 0, 1100, 800};

bool Same(const RECT &a, const RECT &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(WindowPlacement, SideLetters) {
    using namespace PlacementFlag;
    struct Case {
        int flags;
        RECT expected; // left, top, width, height
    };
    const Case cases[] = {
        {Right, {600, 0, 500, 800}}, // the right half, not shifted by the taskbar
        {Left, {100, 0, 500, 800}},
        {Top, {100, 0, 1000, 400}},
        {Bottom, {100, 400, 1000, 400}},
        {Right | Bottom, {600, 400, 500, 400}},
        {Full, {100, 0, 1000, 800}},
        {Full | Margin, {108, 8, 984, 784}},
        {Right | Margin, {604, 8, 488, 784}},
        {Left | Top | Margin, {108, 8, 488, 388}},
        {Bottom | Margin, {108, 404, 984, 388}},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(Same(LetterPlacement(c.flags, Work), c.expected)) << "flags " << c.flags;
}

TEST(WindowPlacement, SidesAreAsTallAsTheWorkAreaLessMargins) {
    EXPECT_TRUE(Same(SidePlacement(true, Work), RECT{116, 16, 768, 768}));
    EXPECT_TRUE(Same(SidePlacement(false, Work), RECT{316, 16, 768, 768}));
    // Narrower than tall: the width is what the work area leaves.
    EXPECT_TRUE(Same(SidePlacement(false, RECT{0, 0, 400, 800}), RECT{16, 16, 368, 768}));
    // A work area too small for the margins: the system decides.
    EXPECT_EQ(SidePlacement(false, RECT{0, 0, 20, 20}).left, CW_USEDEFAULT);
}

} // namespace
} // namespace Korvelin::App
