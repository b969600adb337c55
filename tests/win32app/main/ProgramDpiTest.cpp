// The program started on a 144 DPI screen draws its editor one and a half
// times as large as on a 96 DPI screen, like its bars: the text's lines and
// the margins measured from the text. Each run is a process of its own,
// started while the Wine prefix's "LogPixels" says its DPI.
#include "win32app/main/ProgramRunning.h"
#include "win32app/support/LogPixelsSetting.h"
#include "win32app/support/TempFolder.h"

#include "app/win32/base/MainWindow.h"
#include "editor/messages/EditorMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App::Testing {
namespace {

constexpr int ScreenDpi = 96;
constexpr int HighDpi = 144;
// The margins as the program numbers them.
constexpr WPARAM LineNumberMargin = 0;
constexpr WPARAM FoldMargin = 2;

// What the program shows at one DPI, in pixels.
struct Sizes {
    int lineHeight = 0;
    int lineNumberMargin = 0;
    int foldMargin = 0;
    int statusBarHeight = 0;
};

class ProgramDpiTest : public StartUpSwitches {
protected:
    // The sizes of the program started on a screen of the DPI.
    Sizes SizesAt(DWORD dpi) {
        const LogPixelsSetting setting(dpi);
        EXPECT_TRUE(setting.Set());
        Sizes sizes;
        Run(Quoted(L"sample.c"), [&](const SwitchRun &run) {
            sizes.lineHeight = static_cast<int>(run.Ask(Tessera::ECM_TEXT_HEIGHT, 0));
            sizes.lineNumberMargin = static_cast<int>(run.Ask(Tessera::ECM_GET_MARGIN_WIDTH, LineNumberMargin));
            sizes.foldMargin = static_cast<int>(run.Ask(Tessera::ECM_GET_MARGIN_WIDTH, FoldMargin));
            RECT bar{};
            GetWindowRect(GetDlgItem(run.window, StatusBarControlId), &bar);
            sizes.statusBarHeight = bar.bottom - bar.top;
        });
        return sizes;
    }
};

// This test runs alone: every process the prefix starts while the setting is
// held takes 144 DPI.
TEST_F(ProgramDpiTest, TheEditorsTextAndMarginsGrowWithTheScreensDpi) {
    PutFile(folder.File(L"sample.c"), "int main()\r\n{\r\n    return 0;\r\n}\r\n");
    const Sizes low = SizesAt(ScreenDpi);
    const Sizes high = SizesAt(HighDpi);
    // The status bar scaled with the window: the program did start at 144 DPI.
    ASSERT_GT(low.statusBarHeight, 0);
    ASSERT_GT(high.statusBarHeight, low.statusBarHeight);
    struct Measure {
        const char *name;
        int Sizes::*size;
    };
    constexpr Measure measures[] = {
        {.name = "the height of a line of text", .size = &Sizes::lineHeight},
        {.name = "the line-number margin's width", .size = &Sizes::lineNumberMargin},
        {.name = "the fold margin's width", .size = &Sizes::foldMargin},
    };
    for (const Measure &measure : measures) {
        const int atScreenDpi = low.*measure.size;
        const int expected = MulDiv(atScreenDpi, HighDpi, ScreenDpi);
        ASSERT_GT(atScreenDpi, 0) << measure.name;
        // The fonts' own rounding at each size: within a tenth.
        EXPECT_NEAR(high.*measure.size, expected, expected / 10)
            << measure.name << ": " << atScreenDpi << " px at 96 DPI, " << high.*measure.size << " px at 144 DPI";
    }
}

} // namespace
} // namespace Korvelin::App::Testing
