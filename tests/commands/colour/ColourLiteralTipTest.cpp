// The colour tip over colour literals on the real editor core: which literals
// give a tip, its text and colours in each digit order, and the digits the
// picked colour writes back.

#include "commands/colour/ColourLiteralTip.h"
#include "tests/commands/CoreEditorCaller.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::CommandsTest {
namespace {

using namespace Tessera;
using Commands::ColourDigitOrder;
using Commands::ColourLiteralTip;
using Commands::LiteralColour;

// The editor with what the tip sent it: the last tip text and colours.
class TipCaller : public ComponentCaller {
public:
    explicit TipCaller(ComponentCaller &editor) : editor(editor) {}
    std::intptr_t Call(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) override {
        if (message == ECM_CALL_TIP_SHOW) {
            tipPosition = static_cast<std::intptr_t>(wParam);
            tipText = reinterpret_cast<const char *>(lParam);
            shows++;
        } else if (message == ECM_CALL_TIP_SET_BACK) {
            back = static_cast<LiteralColour>(wParam);
        } else if (message == ECM_CALL_TIP_SET_FORE) {
            fore = static_cast<LiteralColour>(wParam);
        }
        return editor.Call(message, wParam, lParam);
    }
    ComponentCaller &editor;
    std::intptr_t tipPosition = -1;
    std::string tipText;
    int shows = 0;
    LiteralColour back = 0;
    LiteralColour fore = 0;
};

// Answers the chooser with a fixed colour and records what it was shown.
class PickingHost : public Commands::ColourLiteralHost {
public:
    LiteralColour PickColour(LiteralColour colour) override {
        offered = colour;
        picks++;
        return answer;
    }
    bool UpperCaseDigits() override { return shift; }
    LiteralColour answer = 0;
    bool shift = false;
    LiteralColour offered = 0;
    int picks = 0;
};

struct TipFixture {
    explicit TipFixture(const std::string &text) : editor(), calls(editor) {
        editor.SetText(text);
        editor.Call(ECM_EMPTY_UNDO_BUFFER);
    }
    bool Active() { return editor.Call(ECM_CALL_TIP_ACTIVE) != 0; }
    CoreEditorCaller editor;
    TipCaller calls;
    ColourLiteralTip tip;
    PickingHost host;
};

TEST(ColourLiteralTip, LiteralsShowTheirColourInEachDigitOrder) {
    struct Case {
        const char *text;
        std::intptr_t rest; // where the mouse rests
        ColourDigitOrder order;
        std::intptr_t prefix;
        const char *tip;
        LiteralColour colour; // 0x00BBGGRR
    };
    const Case cases[] = {
        {"c = #F80;", 6, ColourDigitOrder::Rgba, 4, "\n#F80\n", 0x0088FF},
        {"c = #F80;", 4, ColourDigitOrder::Rgba, 4, "\n#F80\n", 0x0088FF}, // on the '#'
        {"#F80C", 2, ColourDigitOrder::Argb, 0, "\n#F80C\n", 0xCC0088},    // A R G B
        {"#F80C", 2, ColourDigitOrder::Bgra, 0, "\n#F80C\n", 0x0088FF},    // R G B A
        {"x #FF8000 y", 8, ColourDigitOrder::Rgba, 2, "\n#FF8000\n", 0x0080FF},
        {"x #FF8000 y", 8, ColourDigitOrder::Abgr, 2, "\n#FF8000\n", 0xFF8000},
        {"v=0x80FF8000,", 5, ColourDigitOrder::Argb, 3, "\n0x80FF8000\n", 0x0080FF},
        {"v=0X80FF8000,", 11, ColourDigitOrder::Rgba, 3, "\n0X80FF8000\n", 0x80FF80},
        {"v=0x11223344", 6, ColourDigitOrder::Bgra, 3, "\n0x11223344\n", 0x112233},
        {"v=0x11223344", 6, ColourDigitOrder::Abgr, 3, "\n0x11223344\n", 0x223344},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(static_cast<int>(c.order));
        TipFixture f(c.text);
        f.tip.Show(f.calls, c.rest, c.order);
        ASSERT_TRUE(f.tip.Shown());
        EXPECT_TRUE(f.Active());
        EXPECT_EQ(f.calls.tipPosition, c.prefix);
        EXPECT_EQ(f.calls.tipText, c.tip);
        EXPECT_EQ(f.calls.back, c.colour);
        EXPECT_EQ(f.calls.fore, ~c.colour & 0xFFFFFF);
    }
}

TEST(ColourLiteralTip, NoTipWhereThereIsNoLiteral) {
    struct Case {
        const char *text;
        std::intptr_t rest;
        ColourDigitOrder order;
    };
    const Case cases[] = {
        {"#12345", 2, ColourDigitOrder::Rgba},                 // five digits
        {"0xFFF", 3, ColourDigitOrder::Rgba},                  // "0x" needs six or eight
        {"#123456789", 3, ColourDigitOrder::Rgba},             // nine
        {"a #F80 b", 1, ColourDigitOrder::Rgba},               // a space beside it
        {"a #F80 b", 6, ColourDigitOrder::Rgba},               // the space after it
        {"1x80FF8000", 4, ColourDigitOrder::Rgba},             // 'x' not after '0'
        {"ABCDEF", 2, ColourDigitOrder::Rgba},                 // digits without a prefix
        {"#F80", 1, ColourDigitOrder::Off},                    // tips switched off
        {"#F80", -1, ColourDigitOrder::Rgba},                  // the mouse over no text
        {"#F80", 4, ColourDigitOrder::Rgba},                   // past the end
        {"#0123456789ABCDEF0123", 12, ColourDigitOrder::Rgba}, // longer than the look-around
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        TipFixture f(c.text);
        f.tip.Show(f.calls, c.rest, c.order);
        EXPECT_FALSE(f.tip.Shown());
        EXPECT_EQ(f.calls.shows, 0);
        EXPECT_FALSE(f.Active());
    }
}

TEST(ColourLiteralTip, RestingWithinTheLiteralKeepsTheTipAndAnotherLiteralReplacesIt) {
    TipFixture f("#F80 #00FF00 x");
    f.tip.Show(f.calls, 1, ColourDigitOrder::Rgba);
    f.tip.Show(f.calls, 3, ColourDigitOrder::Rgba);
    f.tip.Show(f.calls, 0, ColourDigitOrder::Rgba);
    EXPECT_EQ(f.calls.shows, 1);
    EXPECT_TRUE(f.Active());
    f.tip.Show(f.calls, 8, ColourDigitOrder::Rgba);
    EXPECT_EQ(f.calls.shows, 2);
    EXPECT_EQ(f.calls.tipText, "\n#00FF00\n");
    // Off the literals the tip closes.
    f.tip.Show(f.calls, 13, ColourDigitOrder::Rgba);
    EXPECT_FALSE(f.tip.Shown());
    EXPECT_FALSE(f.Active());
    // A tip closed by the component is shown again on the same literal.
    f.tip.Show(f.calls, 2, ColourDigitOrder::Rgba);
    f.editor.Call(ECM_CALL_TIP_CANCEL);
    f.tip.Show(f.calls, 2, ColourDigitOrder::Rgba);
    EXPECT_EQ(f.calls.shows, 4);
}

TEST(ColourLiteralTip, APickedColourReplacesOnlyTheDigitsAndKeepsAlpha) {
    struct Case {
        const char *text;
        std::intptr_t rest;
        ColourDigitOrder order;
        LiteralColour picked;
        bool shift;
        const char *edited;
    };
    const Case cases[] = {
        // Pure blue: a short form is written out in six digits.
        {"c=#F80;", 4, ColourDigitOrder::Rgba, 0xFF0000, false, "c=#0000ff;"},
        {"c=#F80;", 4, ColourDigitOrder::Rgba, 0xFF0000, true, "c=#0000FF;"},
        {"c=#F80;", 4, ColourDigitOrder::Bgra, 0x0000FF, false, "c=#0000ff;"},
        // Alpha 80 stays in front; the character after the literal stays.
        {"v=0x80FF8000L", 6, ColourDigitOrder::Argb, 0x123456, false, "v=0x80563412L"},
        {"v=0x80FF8000L", 6, ColourDigitOrder::Abgr, 0xABCDEF, true, "v=0x80ABCDEFL"},
        // Read in these orders the last byte is alpha, 00: six digits.
        {"v=0x80FF8000L", 6, ColourDigitOrder::Rgba, 0x123456, false, "v=0x563412L"},
        {"v=0x80FF8000L", 6, ColourDigitOrder::Bgra, 0x123456, false, "v=0x123456L"},
        {"#F80C", 1, ColourDigitOrder::Rgba, 0x010203, false, "#030201cc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(static_cast<int>(c.order));
        TipFixture f(c.text);
        f.tip.Show(f.calls, c.rest, c.order);
        f.host.answer = c.picked;
        f.host.shift = c.shift;
        EXPECT_TRUE(f.tip.Edit(f.calls, f.host));
        EXPECT_EQ(f.editor.Text(), c.edited);
        EXPECT_FALSE(f.Active());
        f.editor.Call(ECM_UNDO);
        EXPECT_EQ(f.editor.Text(), c.text) << "one undo step";
    }
}

TEST(ColourLiteralTip, TheChooserGetsTheColourWithoutAlphaAndAnUnchangedPickWritesNothing) {
    TipFixture f("0x80FF8000");
    f.tip.Show(f.calls, 4, ColourDigitOrder::Argb);
    f.host.answer = 0x0080FF;
    EXPECT_FALSE(f.tip.Edit(f.calls, f.host));
    EXPECT_EQ(f.host.offered, 0x0080FFu);
    EXPECT_EQ(f.editor.Text(), "0x80FF8000");
    EXPECT_FALSE(f.editor.Call(ECM_CAN_UNDO));
    // A click with no colour tip shown opens no chooser.
    EXPECT_FALSE(f.tip.Edit(f.calls, f.host));
    EXPECT_EQ(f.host.picks, 1);
}

} // namespace
} // namespace Korvelin::CommandsTest
