// A user's toolbar strip ("ToolbarImage") whose images are taller than a
// toolbar can show leaves the window as the built-in strip does: the band
// keeps its height and the text and the status bar their room. Strips of a
// size the bars can show still set the button size. Each run starts the
// program in a process of its own with a strip beside its ini.
#include "win32app/main/ProgramRunning.h"
#include "win32app/support/LogPixelsSetting.h"
#include "win32app/support/TempFolder.h"

#include "app/win32/base/MainWindow.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvelin::App::Testing::ToolbarImageTesting {
namespace {

constexpr int HighDpi = 144;
// The images of a full strip: one a button.
constexpr int StripImages = 27;

// Where the bars and the edit view lie in the main window's client area.
struct Layout {
    RECT client{};
    RECT rebar{};
    RECT edit{};
    RECT status{};
    bool statusShown = false;
    int buttonHeight = 0;

    int Height(const RECT &r) const { return r.bottom - r.top; }
};

RECT ClientRectOf(HWND child, HWND parent) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

// A 24-bit bitmap file of the size, bottom-up, each row padded to four bytes.
std::string BitmapFile(int width, int height) {
    const int rowBytes = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    const auto pixelBytes = static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height);
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixelBytes);
    std::string bytes(reinterpret_cast<const char *>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char *>(&info), sizeof(info));
    // Grey images on a white ground, so that the strip is not one colour.
    std::string pixels(pixelBytes, '\xFF');
    for (std::size_t i = 0; i < pixels.size(); i += 7)
        pixels[i] = '\x80';
    return bytes + pixels;
}

class ToolbarImageStartUp : public StartUpSwitches {
protected:
    void SetUp() override {
        StartUpSwitches::SetUp();
        PutFile(folder.File(L"sample.txt"), "one\r\ntwo\r\n");
    }

    // The layout of the program started with the toolbar scaling setting and,
    // when width is not 0, a strip of that size named by "ToolbarImage".
    Layout LayoutWith(int autoScale, int width = 0, int height = 0) {
        std::string ini = "[Settings]\r\nAutoScaleToolbar=" + std::to_string(autoScale) + "\r\n";
        if (width != 0) {
            PutFile(folder.File(L"tb.bmp"), BitmapFile(width, height));
            ini += "[Settings2]\r\nToolbarImage=tb.bmp\r\n";
        }
        PutFile(folder.File(L"Korvelin.ini"), ini);
        Layout layout;
        Run(Quoted(L"sample.txt"), [&](const SwitchRun &run) {
            GetClientRect(run.window, &layout.client);
            HWND rebar = GetDlgItem(run.window, RebarControlId);
            HWND status = GetDlgItem(run.window, StatusBarControlId);
            layout.rebar = ClientRectOf(rebar, run.window);
            layout.edit = ClientRectOf(run.edit, run.window);
            layout.status = ClientRectOf(status, run.window);
            layout.statusShown = IsWindowVisible(status) != FALSE;
            HWND toolbar = FindWindowExW(rebar, nullptr, TOOLBARCLASSNAMEW, nullptr);
            layout.buttonHeight = HIWORD(SendMessageW(toolbar, TB_GETBUTTONSIZE, 0, 0));
        });
        return layout;
    }

    // A strip too tall to show leaves every bar where the built-in strip puts it.
    static void ExpectLikeBuiltIn(const Layout &seen, const Layout &builtIn) {
        ASSERT_GT(builtIn.buttonHeight, 0);
        ASSERT_GT(builtIn.Height(builtIn.edit), 0);
        EXPECT_EQ(seen.buttonHeight, builtIn.buttonHeight);
        EXPECT_EQ(seen.Height(seen.rebar), builtIn.Height(builtIn.rebar));
        EXPECT_EQ(seen.Height(seen.edit), builtIn.Height(builtIn.edit));
        EXPECT_TRUE(seen.statusShown);
        EXPECT_EQ(seen.status.top, builtIn.status.top);
        EXPECT_EQ(seen.status.bottom, seen.client.bottom);
    }

    // A strip the bars can show makes the buttons and the band taller by what
    // the edit view gives up; the status bar stays in view.
    static void ExpectTallerButtons(const Layout &seen, const Layout &builtIn) {
        EXPECT_GT(seen.buttonHeight, builtIn.buttonHeight);
        EXPECT_GT(seen.Height(seen.rebar), builtIn.Height(builtIn.rebar));
        EXPECT_EQ(seen.Height(seen.rebar) + seen.Height(seen.edit),
                  builtIn.Height(builtIn.rebar) + builtIn.Height(builtIn.edit));
        EXPECT_TRUE(seen.statusShown);
        EXPECT_EQ(seen.status.bottom, seen.client.bottom);
    }
};

struct StripCase {
    const char *name;
    int autoScale;
    int width;
    int height;
};

TEST_F(ToolbarImageStartUp, AStripTallerThanTheLargestBuiltInOneIsLeftForTheBuiltInStrip) {
    const StripCase cases[] = {
        {.name = "a 64 x 2000 strip, not scaled", .autoScale = 0, .width = 64, .height = 2000},
        {.name = "a 16 x 8000 strip, scaled at the most", .autoScale = 288, .width = 16, .height = 8000},
        // The largest built-in strip has images of 48 pixels at 96 DPI.
        {.name = "a full strip of 64-pixel images, not scaled",
         .autoScale = 0,
         .width = 64 * StripImages,
         .height = 64},
    };
    for (const StripCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Layout builtIn = LayoutWith(c.autoScale);
        ExpectLikeBuiltIn(LayoutWith(c.autoScale, c.width, c.height), builtIn);
    }
}

TEST_F(ToolbarImageStartUp, AStripOfImagesTheBarsCanShowSetsTheButtonSize) {
    const Layout builtIn = LayoutWith(0);
    ExpectTallerButtons(LayoutWith(0, 32 * StripImages, 32), builtIn);
}

// The bound grows with the screen's DPI: at 144 DPI a strip of 64-pixel
// images is shown, and a tall one is still left for the built-in strip.
// It runs alone: every process the prefix starts while the setting is held
// takes 144 DPI.
class ToolbarImageDpi : public ToolbarImageStartUp {};

TEST_F(ToolbarImageDpi, AtAHighDpiTheBoundGrowsWithTheScreen) {
    const LogPixelsSetting setting(HighDpi);
    ASSERT_TRUE(setting.Set());
    const Layout builtIn = LayoutWith(0);
    ASSERT_GT(builtIn.Height(builtIn.status), 0);
    ExpectLikeBuiltIn(LayoutWith(0, 64, 2000), builtIn);
    ExpectTallerButtons(LayoutWith(0, 64 * StripImages, 64), builtIn);
}

} // namespace
} // namespace Korvelin::App::Testing::ToolbarImageTesting
