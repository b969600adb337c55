// The edit view's start-up options, margin widths, wrap markers and
// line-ending mode as the component messages they send.
#include "schemes/SchemeTestSupport.h"
#include "tests/app/ui/FakeEditView.h"

#include "app/core/ui/EditViewSetup.h"

#include <gtest/gtest.h>

using namespace Korvelin::App;
using Korvelin::AppTest::FakeEditView;
using namespace Tessera;

namespace {

// Runs the edit view's set-up functions against a FakeEditView and checks the messages they send.
// What the view should report is put into its answers before the call, and the recorded calls are
// read afterwards. The settings are input and output at once, so some tests read them back to see
// what was corrected. The recording services count the callbacks made by ConfigureEditView. The
// last two tests check the first colours, once from plain style strings and once from a scheme
// engine.
class RecordingSetupServices : public EditViewSetupServices {
public:
    int wrapIndents = 0;
    int markerColours = 0;
    int controlCharacters = 0;
    void ApplyWrapIndent(int, int) override { ++wrapIndents; }
    void ApplyLongLineMarkerColor() override { ++markerColours; }
    void SetControlCharacterRepresentations(bool) override { ++controlCharacters; }
};

// The text measured is the line count behind two underscores, so 100 lines give "__100". The width
// the view answers, 40 here, becomes the margin width unchanged.
TEST(EditViewMargins, LineNumberMarginGrowsAheadOfTheCount) {
    struct Case {
        std::intptr_t lines;
        const char *measured;
    } const cases[] = {{99, "__99"}, {100, "__100"}, {1, "__1"}};
    for (const Case &c : cases) {
        FakeEditView view;
        view.answers[ECM_GET_LINE_COUNT] = c.lines;
        view.answers[ECM_TEXT_WIDTH] = 40;
        SettingsValues settings;
        UpdateLineNumberMarginWidth(view, settings);
        const auto measured = view.CallsOf(ECM_TEXT_WIDTH);
        ASSERT_EQ(measured.size(), 1u);
        EXPECT_EQ(measured[0].wParam, 32u) << "the margin style";
        EXPECT_EQ(measured[0].text, c.measured);
        EXPECT_EQ(view.CallsOf(ECM_SET_MARGIN_WIDTH)[0].lParam, 40);
    }
    FakeEditView view;
    SettingsValues settings;
    settings.SetFlag(Setting::ShowLineNumbers, false);
    UpdateLineNumberMarginWidth(view, settings);
    // Hidden line numbers need no measuring: the margin is simply set to 0.
    EXPECT_FALSE(view.Sent(ECM_TEXT_WIDTH));
    EXPECT_EQ(view.CallsOf(ECM_SET_MARGIN_WIDTH)[0].lParam, 0);
}

// Bookmarks or a non-zero change-history marker are each enough to show margin 1, 14 wide for a
// text height of 16. With neither, the message is still sent with 0, which closes a margin that
// was open before.
TEST(EditViewMargins, SymbolMarginFollowsBookmarksAndChangeHistory) {
    struct Case {
        bool bookmarks;
        int changeHistory;
        std::intptr_t width;
    } const cases[] = {{false, 0, 0}, {true, 0, 14}, {false, 3, 14}};
    for (const Case &c : cases) {
        FakeEditView view;
        view.answers[ECM_TEXT_HEIGHT] = 16;
        SettingsValues settings;
        settings.SetFlag(Setting::ShowBookmarkMargin, c.bookmarks);
        settings.SetNumber(Setting::ChangeHistoryMarker, c.changeHistory);
        UpdateSymbolMarginWidth(view, settings);
        const auto set = view.CallsOf(ECM_SET_MARGIN_WIDTH);
        ASSERT_EQ(set.size(), 1u);
        EXPECT_EQ(set[0].wParam, 1u);
        EXPECT_EQ(set[0].lParam, c.width);
    }
}

TEST(EditViewWrapMarkers, CodesGiveFlagsAndLocations) {
    // The code is read as two decimal digits. A last digit of 1 or 2 adds flag 1, and a 1 also
    // adds location 1. A first digit of 1 or 2 adds flag 2, and a 1 also adds location 2. A first
    // digit of 3 adds flag 4 and asks for line numbers. So 31 gives flags 4 + 1 = 5 and location
    // 1, and 0 gives the same as 2.
    struct Case {
        int code;
        int flags, location;
        bool lineNumbers;
    } const cases[] = {
        {0, 1, 0, false},  {1, 1, 1, false},  {2, 1, 0, false}, {10, 2, 2, false},
        {11, 3, 3, false}, {22, 3, 0, false}, {31, 5, 1, true}, {30, 4, 0, true},
    };
    for (const Case &c : cases) {
        const WrapVisualFlags wrap = WrapVisualFlagsFor(c.code);
        EXPECT_EQ(wrap.flags, c.flags) << c.code;
        EXPECT_EQ(wrap.location, c.location) << c.code;
        EXPECT_EQ(wrap.showLineNumbers, c.lineNumbers) << c.code;
    }
}

TEST(EditViewWrapMarkers, MarginMarkerTurnsLineNumbersOnAndZeroIsStoredAsTwo) {
    FakeEditView view;
    SettingsValues settings;
    settings.SetFlag(Setting::ShowWordWrapSymbols, true);
    // Line numbers start switched off, so the check below can only pass if applying code 31
    // switches them on in the settings.
    settings.SetFlag(Setting::ShowLineNumbers, false);
    settings.SetNumber(Setting::WordWrapSymbols, 31);
    ApplyWrapVisualFlags(view, settings);
    EXPECT_TRUE(settings.Flag(Setting::ShowLineNumbers));
    EXPECT_TRUE(view.Sent(ECM_TEXT_WIDTH)) << "margin 0 re-measured";
    EXPECT_EQ(view.CallsOf(ECM_SET_WRAP_VISUAL_FLAGS)[0].wParam, 5u);

    settings.SetNumber(Setting::WordWrapSymbols, 0);
    ApplyWrapVisualFlags(view, settings);
    EXPECT_EQ(settings.Number(Setting::WordWrapSymbols), 2);

    // Calls pile up in a view and are not cleared, so a fresh one is needed to show that no
    // location message is sent. Hiding the symbols still sends the flags, as 0, to remove markers
    // already shown.
    FakeEditView hidden;
    settings.SetFlag(Setting::ShowWordWrapSymbols, false);
    ApplyWrapVisualFlags(hidden, settings);
    EXPECT_FALSE(hidden.Sent(ECM_SET_WRAP_VISUAL_FLAGS_LOCATION));
    EXPECT_EQ(hidden.CallsOf(ECM_SET_WRAP_VISUAL_FLAGS)[0].wParam, 0u);
}

TEST(EditViewStartUp, ReadsBackTheAcceptedTechnologyAndSetsDwell) {
    struct Case {
        int showCallTip;
        std::uintptr_t dwell;
    } const cases[] = {{0, 10'000'000}, {1, 250}};
    for (const Case &c : cases) {
        FakeEditView view;
        // The fake does not link the set and get messages, so this answer stands for a view that
        // keeps technology 0 although 1 was asked for.
        view.answers[ECM_GET_TECHNOLOGY] = 0; // Direct2D refused
        view.answers[ECM_GET_BIDIRECTIONAL] = 0;
        SettingsValues settings;
        settings.SetNumber(Setting::RenderingTechnology, 1);
        settings.SetNumber(Setting::ShowCallTip, c.showCallTip);
        settings.SetFlag(Setting::MarkLongLines, true);
        RecordingSetupServices services;
        ConfigureEditView(view, settings, {}, services);
        EXPECT_EQ(view.CallsOf(ECM_SET_TECHNOLOGY)[0].wParam, 1u);
        // The setting must hold what the view reports, not what was requested, otherwise it would
        // name a technology that is not in use.
        EXPECT_EQ(settings.Number(Setting::RenderingTechnology), 0);
        EXPECT_EQ(view.CallsOf(ECM_SET_DWELL_TIME)[0].wParam, c.dwell);
        EXPECT_EQ(view.CallsOf(ECM_ASSIGN_KEY).size(), 8u);
        EXPECT_EQ(view.CallsOf(ECM_MARKER_DEFINE).size(), 7u);
        EXPECT_EQ(services.wrapIndents, 1);
        EXPECT_EQ(services.markerColours, 1);
    }
}

// The new mode is sent twice: once for line ends typed from now on and once to convert those
// already in the text. The fake only records the conversion.
TEST(EditViewLineEndings, SetsModeConvertsAndNames) {
    struct Case {
        int mode;
        std::u16string_view name;
    } const cases[] = {{0, u"CR+LF"}, {1, u"CR"}, {2, u"LF"}};
    for (const Case &c : cases) {
        FakeEditView view;
        EXPECT_EQ(SetLineEndingMode(view, c.mode), c.name);
        EXPECT_EQ(view.CallsOf(ECM_SET_EOL_MODE)[0].wParam, static_cast<std::uintptr_t>(c.mode));
        EXPECT_EQ(view.CallsOf(ECM_CONVERT_EOLS)[0].wParam, static_cast<std::uintptr_t>(c.mode));
    }
}

} // namespace

namespace {

TEST(EditViewFirstColours, TakenFromTheStylesWithFallbacks) {
    // These differ by one from pure black and white, so a fallback that ignored the arguments and
    // used 0 or 0xFFFFFF would fail.
    constexpr std::uint32_t WindowText = 0x000001;
    constexpr std::uint32_t Window = 0xFFFFFE;
    struct Case {
        FirstColourSources sources;
        FirstColours expected;
        const char *what;
    };
    // Style strings write colours as red, green, blue, while the results hold red in the lowest
    // byte: #102030 becomes 0x302010. Each text colour is looked up by itself, so in the second
    // case the foreground falls through to the system while the background comes from the scheme's
    // first style. Margin colours have no such chain: without them in the entry the fields keep
    // their defaults.
    const Case cases[] = {
        {{.baseEntry = u"font:$(Code); fore:#102030; back:#405060",
          .defaultSchemeFirst = u"fore:#FF0000; back:#00FF00",
          .codeFolding = u"back:#E0E0E0",
          .marginAndLineNumber = u"fore:#111111; back:#222222"},
         {.textFore = 0x302010,
          .textBack = 0x605040,
          .foldMargin = 0xE0E0E0,
          .marginFore = 0x111111,
          .marginBack = 0x222222},
         "every entry gives its colours"},
        {{.baseEntry = u"font:$(Code)",
          .defaultSchemeFirst = u"back:#00FF00",
          .codeFolding = u"",
          .marginAndLineNumber = u"size:-1"},
         {.textFore = WindowText, .textBack = 0x00FF00, .foldMargin = 0x00FF00},
         "the scheme's first style, then the system; the fold margin follows the text background"},
        {{}, {.textFore = WindowText, .textBack = Window, .foldMargin = Window}, "no styles at all"},
    };
    for (const Case &c : cases) {
        const FirstColours got = FirstColoursFrom(c.sources, WindowText, Window);
        EXPECT_EQ(got.textFore, c.expected.textFore) << c.what;
        EXPECT_EQ(got.textBack, c.expected.textBack) << c.what;
        EXPECT_EQ(got.foldMargin, c.expected.foldMargin) << c.what;
        EXPECT_EQ(got.marginFore, c.expected.marginFore) << c.what;
        EXPECT_EQ(got.marginBack, c.expected.marginBack) << c.what;
    }
}

} // namespace

namespace {

// The base entry is the code style or the text style as the default scheme says.
TEST(EditViewFirstColours, TheDefaultSchemeChoosesTheBaseEntry) {
    KorvelinTests::EngineFixture fixture;
    Korvelin::Schemes::SchemeEngine &engine = fixture.engine;
    Korvelin::Schemes::SchemeState &global = engine.table.State(engine.GlobalStyles());
    // The list must have its full length before single styles are set by index below.
    global.styleValues.assign(static_cast<std::size_t>(engine.GlobalStyles().StyleCount()), u"");
    global.styleValues[Korvelin::Schemes::GlobalDefaultCodeStyle] = u"fore:#010203";
    global.styleValues[Korvelin::Schemes::GlobalDefaultTextStyle] = u"fore:#0A0B0C";
    global.styleValues[Korvelin::Schemes::GlobalCodeFolding] = u"back:#334455";
    Korvelin::Schemes::SchemeState &scheme = engine.table.State(engine.DefaultScheme());
    scheme.useDefaultCodeStyle = true;
    // The two base styles have different foregrounds, so the result shows which one was taken.
    // Switching the flag on the same engine must change the next result, 0x030201 to 0x0C0B0A.
    FirstColours got = FirstColoursOfEngine(engine, 0, 0xFFFFFF);
    EXPECT_EQ(got.textFore, 0x030201u);
    EXPECT_EQ(got.foldMargin, 0x554433u);
    scheme.useDefaultCodeStyle = false;
    got = FirstColoursOfEngine(engine, 0, 0xFFFFFF);
    EXPECT_EQ(got.textFore, 0x0C0B0Au);
}

} // namespace
