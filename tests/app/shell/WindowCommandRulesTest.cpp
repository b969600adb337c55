// The rules of the window commands: the default window position, always on
// top with the command line's override, transparency, the long-line limit
// step, the change-history switch, the sections of the position history and
// the language commands' ids.
#include "app/core/shell/WindowCommandRules.h"
#include "app/core/settings/Settings2Section.h"

#include <gtest/gtest.h>

namespace Korvelin::App {
namespace {

TEST(DefaultWindowRect, RightEdgeThenLeftEdgeAndBelowATaskbarAtTheTop) {
    struct Case {
        ScreenRect work;
        ScreenRect right;
        ScreenRect left;
    } const cases[] = {
        // A wide area: as wide as high, right then left.
        {{0, 0, 1920, 1040}, {896, 16, 1904, 1024}, {16, 16, 1024, 1024}},
        // A taskbar at the top: 16 pixels below it.
        {{0, 40, 1920, 1080}, {896, 56, 1904, 1064}, {16, 56, 1024, 1064}},
        // A narrow area: the width is the area's less the margins, so both places are one.
        {{100, 0, 700, 1000}, {116, 16, 684, 984}, {116, 16, 684, 984}},
    };
    for (const Case &c : cases) {
        const ScreenRect first = DefaultWindowRect(c.work, ScreenRect{5, 5, 300, 300});
        EXPECT_EQ(first, c.right);
        EXPECT_EQ(DefaultWindowRect(c.work, first), c.left) << "pressed a second time";
        EXPECT_EQ(DefaultWindowRect(c.work, c.left), c.right) << "from the left edge back to the right";
    }
}

TEST(AlwaysOnTop, TheOverrideCountsUntilTheFirstToggle) {
    struct Case {
        AlwaysOnTopState before;
        bool onTop;
        bool settingAfter;
    } const cases[] = {
        {{.override = AlwaysOnTopFollowsSetting, .setting = false}, false, true},
        {{.override = AlwaysOnTopFollowsSetting, .setting = true}, true, false},
        // Started with /o while the setting is off: on top, and the toggle switches it off.
        {{.override = 1, .setting = false}, true, false},
        {{.override = 1, .setting = true}, true, false},
        // Started with the switch that forbids it: not on top whatever the setting says.
        {{.override = 0, .setting = true}, false, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WindowOnTop(c.before), c.onTop) << c.before.override << c.before.setting;
        const AlwaysOnTopState after = ToggleAlwaysOnTop(c.before);
        EXPECT_EQ(after.setting, c.settingAfter);
        EXPECT_EQ(after.override, AlwaysOnTopFollowsSetting);
        EXPECT_EQ(WindowOnTop(after), c.settingAfter) << "from then on the window follows the setting";
        EXPECT_EQ(WindowOnTop(ToggleAlwaysOnTop(after)), !c.settingAfter);
    }
}

TEST(Transparency, TheModeInForceSwitchesOffAnotherReplacesIt) {
    struct Case {
        int current;
        int chosen;
        int mode;
        bool layered;
    } const cases[] = {
        {TransparencyOff, TransparencyAlways, TransparencyAlways, true},
        {TransparencyAlways, TransparencyAlways, TransparencyOff, false},
        {TransparencyOff, TransparencyWhileInactive, TransparencyWhileInactive, false},
        {TransparencyWhileInactive, TransparencyWhileInactive, TransparencyOff, false},
        {TransparencyWhileInactive, TransparencyAlways, TransparencyAlways, true},
        {TransparencyAlways, TransparencyWhileInactive, TransparencyWhileInactive, false},
    };
    for (const Case &c : cases) {
        const TransparencyChange change = ChooseTransparency(c.current, c.chosen);
        EXPECT_EQ(change.mode, c.mode) << c.current << "->" << c.chosen;
        EXPECT_EQ(change.layered, c.layered) << c.current << "->" << c.chosen;
    }
    // Twice the same mode: off again.
    EXPECT_EQ(ChooseTransparency(ChooseTransparency(TransparencyOff, TransparencyAlways).mode, TransparencyAlways).mode,
              TransparencyOff);
}

TEST(LongLinesLimit, StepsStayInTheSettingsRange) {
    struct Case {
        int limit;
        int step;
        int expected;
    } const cases[] = {
        {80, 1, 81}, {80, -1, 79}, {0, -1, 0}, {4096, 1, 4096}, {5000, 1, 4096}, {5000, -1, 4096}, {-3, 1, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StepLongLinesLimit(c.limit, c.step), c.expected) << c.limit << " " << c.step;
}

TEST(ChangeHistory, OnlyOffWhileTheDocumentHasUndoHistory) {
    EXPECT_EQ(ToggleChangeHistory(0, false), ChangeHistoryShown);
    EXPECT_EQ(ToggleChangeHistory(0, true), 0);
    EXPECT_EQ(ToggleChangeHistory(ChangeHistoryShown, true), 0);
    EXPECT_EQ(ToggleChangeHistory(1, false), 0);
}

TEST(PositionHistory, EverySectionNamedWindowPositionInAnyCase) {
    EXPECT_TRUE(IsWindowPositionSection(u"Window Position 1920x1080"));
    EXPECT_TRUE(IsWindowPositionSection(u"WINDOW POSITION 800x600"));
    EXPECT_TRUE(IsWindowPositionSection(u"window position"));
    EXPECT_FALSE(IsWindowPositionSection(u"Window Positio"));
    EXPECT_FALSE(IsWindowPositionSection(u"Settings"));
    EXPECT_FALSE(IsWindowPositionSection(u" Window Position 1x1"));
}

TEST(LanguageCommands, IdsInMenuOrderAndBack) {
    EXPECT_EQ(LanguageIdOfCommand(LanguageCommands::System), UserDefaultLanguage);
    EXPECT_EQ(LanguageIdOfCommand(LanguageCommands::English), 0x409);
    EXPECT_EQ(LanguageIdOfCommand(LanguageCommands::ChineseTraditional), 0x404);
    EXPECT_EQ(LanguageIdOfCommand(LanguageCommands::Slovenian), 0x424);
    EXPECT_EQ(LanguageIdOfCommand(LanguageCommands::System - 1), 0);
    EXPECT_EQ(LanguageIdOfCommand(LanguageCommands::Slovenian + 1), 0);
    // Every command's id selects that command again.
    for (int command = LanguageCommands::System; command <= LanguageCommands::Slovenian; ++command)
        EXPECT_EQ(LanguageCommand(LanguageIdOfCommand(command)), command) << command;
}

} // namespace
} // namespace Korvelin::App
