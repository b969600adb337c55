// The view's answers to the style, appearance, margin, marker and indicator
// messages: setter/getter round trips with their clamps and the refresh
// each asks for, and indexes from the caller that lie outside the stores.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <exception>
#include <string>

#include "editor/messages/EditorMessages.h"
#include "editor/messages/MessageCatalogue.h"
#include "editor/messages/MessageRoutes.h"
#include "view/layout/CharRepresentations.h"
#include "view/margins/MarginPainter.h"
#include "view/messages/ViewMessages.h"
#include "view/paint/TextView.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal {
namespace {

// Messages carry pointers as integers, so strings to read and buffers to fill both travel through
// this cast. The const parameter accepts either kind, but a getter writes through the address, so
// it must be given writable memory.
std::intptr_t Address(const void *pointer) {
    return reinterpret_cast<std::intptr_t>(pointer);
}

// Brings a negative test value into the unsigned wParam. The conversion wraps, so -1 arrives as
// the largest value of the type.
std::uintptr_t Unsigned(std::intptr_t value) {
    return static_cast<std::uintptr_t>(value);
}

// A whole view: settings, text view, representations and margin painter.
struct ViewUnderTest {
    ViewSettings settings;
    Display::TextView textView;
    CharRepresentations representations;
    MarginPainter marginPainter;

    // Sends one message with all four parts connected, starting from a new reply. The handler's
    // answer replaces handled on each call, also on calls made through Get, so a test has to look
    // at it before sending the next message.
    ViewMessageReply Send(unsigned int number, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
        ViewMessageReply reply;
        handled = HandleViewMessage({.settings = settings,
                                     .textView = &textView,
                                     .representations = &representations,
                                     .marginPainter = &marginPainter},
                                    {.number = number, .wParam = wParam, .lParam = lParam}, reply);
        return reply;
    }
    // Keeps the result and drops the rest of the reply. It also serves messages that act and
    // answer, such as ECM_ALLOCATE_EXTENDED_STYLES, so a Get can change the view.
    std::intptr_t Get(unsigned int number, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
        return Send(number, wParam, lParam).result;
    }
    bool handled = false;
};

// A setter with wParam = the value, then its getter.
struct ValueCase {
    const char *name;
    unsigned int setter;
    // Zero means that the row has no getter, and then only the reply is checked.
    unsigned int getter;
    std::intptr_t value;
    std::intptr_t expected;
    ViewRefresh refresh;
};

// Each row runs on a new view, so the rows marked same depend on the defaults: a caret width of 1,
// a zoom of 100, and 0 for line ends, tab drawing and wrapping. A changed default shows up as an
// unexpected refresh.
TEST(ViewMessagesTest, ValueSettersStoreClampAndRefresh) {
    // Out-of-range input is treated in different ways. A zoom of 5 is raised to 10 and one of 900
    // lowered to 500, a width cache of 100 is rounded up to 128, while caret style 307 is refused
    // and leaves 1. The edge colour getter drops the top byte, so 0x80123456 reads as 0x123456.
    // That literal needs a 64-bit intptr_t, because the braces forbid narrowing.
    const ValueCase cases[] = {
        {"caret width below", ECM_SET_CARET_WIDTH, ECM_GET_CARET_WIDTH, -5, 0, ViewRefresh::restyle},
        {"caret width above", ECM_SET_CARET_WIDTH, ECM_GET_CARET_WIDTH, 25, 20, ViewRefresh::restyle},
        {"caret width same", ECM_SET_CARET_WIDTH, ECM_GET_CARET_WIDTH, 1, 1, ViewRefresh::none},
        {"caret style 307", ECM_SET_CARET_STYLE, ECM_GET_CARET_STYLE, 307, 1, ViewRefresh::none},
        {"caret style 306", ECM_SET_CARET_STYLE, ECM_GET_CARET_STYLE, 306, 306, ViewRefresh::restyle},
        {"zoom low", ECM_SET_ZOOM, ECM_GET_ZOOM, 5, 10, ViewRefresh::restyle},
        {"zoom high", ECM_SET_ZOOM, ECM_GET_ZOOM, 900, 500, ViewRefresh::restyle},
        {"zoom same", ECM_SET_ZOOM, ECM_GET_ZOOM, 100, 100, ViewRefresh::none},
        {"selection size high", ECM_SET_SELECTION_SIZE_PERCENT, 0, 150, 100, ViewRefresh::restyle},
        {"whitespace", ECM_SET_VIEW_WHITESPACE, ECM_GET_VIEW_WHITESPACE, 2, 2, ViewRefresh::repaint},
        {"whitespace size", ECM_SET_WHITESPACE_SIZE, ECM_GET_WHITESPACE_SIZE, 3, 3, ViewRefresh::repaint},
        {"view eol", ECM_SET_VIEW_EOL, ECM_GET_VIEW_EOL, 7, 1, ViewRefresh::restyle},
        {"view eol same", ECM_SET_VIEW_EOL, ECM_GET_VIEW_EOL, 0, 0, ViewRefresh::none},
        {"tab draw mode same", ECM_SET_TAB_DRAW_MODE, ECM_GET_TAB_DRAW_MODE, 0, 0, ViewRefresh::repaint},
        {"tab draw mode", ECM_SET_TAB_DRAW_MODE, ECM_GET_TAB_DRAW_MODE, 1, 1, ViewRefresh::restyle},
        {"control symbol", ECM_SET_CONTROL_CHAR_SYMBOL, ECM_GET_CONTROL_CHAR_SYMBOL, 33, 33, ViewRefresh::restyle},
        {"guides", ECM_SET_INDENT_GUIDES, ECM_GET_INDENT_GUIDES, 3, 3, ViewRefresh::repaint},
        {"edge mode", ECM_SET_EDGE_MODE, ECM_GET_EDGE_MODE, 1, 1, ViewRefresh::restyle},
        {"edge column", ECM_SET_EDGE_COLUMN, ECM_GET_EDGE_COLUMN, 80, 80, ViewRefresh::restyle},
        {"edge colour", ECM_SET_EDGE_COLOUR, ECM_GET_EDGE_COLOUR, 0x80123456, 0x123456, ViewRefresh::restyle},
        {"line frame", ECM_SET_CARET_LINE_FRAME, ECM_GET_CARET_LINE_FRAME, 2, 2, ViewRefresh::restyle},
        {"line always", ECM_SET_CARET_LINE_VISIBLE_ALWAYS, ECM_GET_CARET_LINE_VISIBLE_ALWAYS, 5, 1,
         ViewRefresh::restyle},
        {"subline only", ECM_SET_CARET_LINE_SUBLINE_ONLY, ECM_GET_CARET_LINE_SUBLINE_ONLY, 1, 1, ViewRefresh::restyle},
        {"line layer", ECM_SET_CARET_LINE_LAYER, ECM_GET_CARET_LINE_LAYER, 2, 2, ViewRefresh::restyle},
        {"selection layer", ECM_SET_SELECTION_LAYER, ECM_GET_SELECTION_LAYER, 1, 1, ViewRefresh::restyle},
        {"selection eol", ECM_SET_SELECTION_EOL_FILLED, ECM_GET_SELECTION_EOL_FILLED, 3, 1, ViewRefresh::restyle},
        {"hotspot underline", ECM_SET_HOTSPOT_ACTIVE_UNDERLINE, ECM_GET_HOTSPOT_ACTIVE_UNDERLINE, 0, 0,
         ViewRefresh::restyle},
        {"wrap mode", ECM_SET_WRAP_MODE, ECM_GET_WRAP_MODE, 1, 1, ViewRefresh::restyle},
        {"wrap mode same", ECM_SET_WRAP_MODE, ECM_GET_WRAP_MODE, 0, 0, ViewRefresh::none},
        {"wrap flags", ECM_SET_WRAP_VISUAL_FLAGS, ECM_GET_WRAP_VISUAL_FLAGS, 3, 3, ViewRefresh::restyle},
        {"wrap location", ECM_SET_WRAP_VISUAL_FLAGS_LOCATION, ECM_GET_WRAP_VISUAL_FLAGS_LOCATION, 1, 1,
         ViewRefresh::restyle},
        {"wrap indent", ECM_SET_WRAP_START_INDENT, ECM_GET_WRAP_START_INDENT, 4, 4, ViewRefresh::restyle},
        {"wrap indent mode", ECM_SET_WRAP_INDENT_MODE, ECM_GET_WRAP_INDENT_MODE, 2, 2, ViewRefresh::restyle},
        {"text margin left", ECM_SET_TEXT_MARGIN_LEFT, ECM_GET_TEXT_MARGIN_LEFT, 6, 6, ViewRefresh::restyle},
        {"text margin right", ECM_SET_TEXT_MARGIN_RIGHT, ECM_GET_TEXT_MARGIN_RIGHT, 4, 4, ViewRefresh::restyle},
        {"text margin negative", ECM_SET_TEXT_MARGIN_LEFT, ECM_GET_TEXT_MARGIN_LEFT, -0x7FFFFFFF - 1, 0,
         ViewRefresh::restyle},
        {"text margin huge", ECM_SET_TEXT_MARGIN_RIGHT, ECM_GET_TEXT_MARGIN_RIGHT, 0x7FFFFFFF, largestMarginPixels,
         ViewRefresh::restyle},
        {"layout cache 3", ECM_SET_LAYOUT_CACHE, ECM_GET_LAYOUT_CACHE, 3, 3, ViewRefresh::none},
        {"width cache", ECM_SET_WIDTH_CACHE_SIZE, ECM_GET_WIDTH_CACHE_SIZE, 64, 64, ViewRefresh::none},
        {"width cache rounded up", ECM_SET_WIDTH_CACHE_SIZE, ECM_GET_WIDTH_CACHE_SIZE, 100, 128, ViewRefresh::none},
        {"width cache negative", ECM_SET_WIDTH_CACHE_SIZE, ECM_GET_WIDTH_CACHE_SIZE, -1, 1, ViewRefresh::none},
        {"width cache huge", ECM_SET_WIDTH_CACHE_SIZE, ECM_GET_WIDTH_CACHE_SIZE, 0x7FFFFFFF, 1 << 20,
         ViewRefresh::none},
        {"phases", ECM_SET_PHASES_DRAW, ECM_GET_PHASES_DRAW, 2, 2, ViewRefresh::restyle},
        {"off-screen", ECM_SET_OFFSCREEN_DRAWING, ECM_GET_OFFSCREEN_DRAWING, 0, 0, ViewRefresh::none},
        {"carets blink", ECM_SET_ADDITIONAL_CARETS_BLINK, ECM_GET_ADDITIONAL_CARETS_BLINK, 0, 0, ViewRefresh::none},
        {"carets visible", ECM_SET_ADDITIONAL_CARETS_VISIBLE, ECM_GET_ADDITIONAL_CARETS_VISIBLE, 0, 0,
         ViewRefresh::none},
        {"print low", ECM_SET_PRINT_MAGNIFICATION, ECM_GET_PRINT_MAGNIFICATION, 5, 10, ViewRefresh::none},
        {"print high", ECM_SET_PRINT_MAGNIFICATION, ECM_GET_PRINT_MAGNIFICATION, 1000, 500, ViewRefresh::none},
        {"print colour", ECM_SET_PRINT_COLOUR_MODE, ECM_GET_PRINT_COLOUR_MODE, 3, 3, ViewRefresh::none},
        {"print wrap 2", ECM_SET_PRINT_WRAP, ECM_GET_PRINT_WRAP, 2, 0, ViewRefresh::none},
        {"extra ascent", ECM_SET_EXTRA_ASCENT, ECM_GET_EXTRA_ASCENT, 3, 3, ViewRefresh::restyle},
        {"extra descent", ECM_SET_EXTRA_DESCENT, ECM_GET_EXTRA_DESCENT, -1, -1, ViewRefresh::restyle},
        {"extra ascent huge", ECM_SET_EXTRA_ASCENT, ECM_GET_EXTRA_ASCENT, 0x7FFFFFFF, 10000, ViewRefresh::restyle},
        {"margin style offset", ECM_SET_MARGIN_STYLE_OFFSET, ECM_GET_MARGIN_STYLE_OFFSET, 256, 256,
         ViewRefresh::restyle},
        {"annotation visible", ECM_SET_ANNOTATION_VISIBLE, ECM_GET_ANNOTATION_VISIBLE, 2, 2, ViewRefresh::repaint},
        {"annotation offset", ECM_SET_ANNOTATION_STYLE_OFFSET, ECM_GET_ANNOTATION_STYLE_OFFSET, 512, 512,
         ViewRefresh::restyle},
        {"eol annotation", ECM_SET_EOL_ANNOTATION_VISIBLE, ECM_GET_EOL_ANNOTATION_VISIBLE, 1, 1, ViewRefresh::repaint},
        {"eol annotation offset", ECM_SET_EOL_ANNOTATION_STYLE_OFFSET, ECM_GET_EOL_ANNOTATION_STYLE_OFFSET, 300, 300,
         ViewRefresh::restyle},
    };
    for (const ValueCase &c : cases) {
        ViewUnderTest view;
        const ViewMessageReply reply = view.Send(c.setter, Unsigned(c.value));
        EXPECT_TRUE(view.handled) << c.name;
        EXPECT_EQ(reply.result, 0) << c.name;
        EXPECT_EQ(reply.refresh, c.refresh) << c.name;
        if (c.getter)
            EXPECT_EQ(view.Get(c.getter), c.expected) << c.name;
    }
    ViewUnderTest view;
    // The selection size has no getter in the table, so the field is read directly: -1 is stored
    // as 0.
    view.Send(ECM_SET_SELECTION_SIZE_PERCENT, Unsigned(-1));
    EXPECT_EQ(view.settings.selectionSizePercent, 0);
    view.Send(ECM_SET_LAYOUT_CACHE, 2);
    view.Send(ECM_SET_LAYOUT_CACHE, 4);
    EXPECT_EQ(view.Get(ECM_GET_LAYOUT_CACHE), 2) << "levels above 3 change nothing";
}

// Hiding is a switch: the 5 sent here reads back as 1, and 0 shows the selection again.
TEST(ViewMessagesTest, SelectionHiddenAndGuideDefaults) {
    ViewUnderTest view;
    EXPECT_EQ(view.Get(ECM_GET_SELECTION_HIDDEN), 0);
    EXPECT_EQ(view.Get(ECM_GET_HOTSPOT_ACTIVE_UNDERLINE), 1);
    EXPECT_EQ(view.Send(ECM_HIDE_SELECTION, 5).refresh, ViewRefresh::repaint);
    EXPECT_EQ(view.Get(ECM_GET_SELECTION_HIDDEN), 1);
    view.Send(ECM_HIDE_SELECTION, 0);
    EXPECT_EQ(view.Get(ECM_GET_SELECTION_HIDDEN), 0);
}

// Sets each attribute on style 12 alone and checks four things: the refresh, the value read back,
// whether the fonts must be realised again, and that style 13 still equals style 0.
TEST(ViewMessagesTest, StyleSettersAndGettersRoundTrip) {
    struct Case {
        const char *name;
        unsigned int setter;
        unsigned int getter;
        std::intptr_t value;
        std::intptr_t expected;
        // True where the attribute affects the choice of font, as weight, italic, size, character
        // set and stretch do; colours, underlines, visibility and case leave the fonts valid.
        bool fonts;
    };
    // Some values come back in another form. A size of 11 reads as 1100 hundredths, while 1150
    // hundredths read as a whole size of 11. A weight of 401 counts as bold, and a case of 0x102
    // keeps only its low byte, 2.
    const Case cases[] = {
        {"fore", ECM_STYLE_SET_FORE, ECM_STYLE_GET_FORE, 0x00336699, 0x336699, false},
        {"back", ECM_STYLE_SET_BACK, ECM_STYLE_GET_BACK, 0x7F112233, 0x112233, false},
        {"bold", ECM_STYLE_SET_BOLD, ECM_STYLE_GET_BOLD, 5, 1, true},
        {"weight 401", ECM_STYLE_SET_WEIGHT, ECM_STYLE_GET_BOLD, 401, 1, true},
        {"weight", ECM_STYLE_SET_WEIGHT, ECM_STYLE_GET_WEIGHT, 300, 300, true},
        {"italic", ECM_STYLE_SET_ITALIC, ECM_STYLE_GET_ITALIC, 2, 2, true},
        {"size", ECM_STYLE_SET_SIZE, ECM_STYLE_GET_SIZE_HUNDREDTHS, 11, 1100, true},
        {"size hundredths", ECM_STYLE_SET_SIZE_HUNDREDTHS, ECM_STYLE_GET_SIZE, 1150, 11, true},
        {"eol filled", ECM_STYLE_SET_EOL_FILLED, ECM_STYLE_GET_EOL_FILLED, 9, 1, false},
        {"underline", ECM_STYLE_SET_UNDERLINE, ECM_STYLE_GET_UNDERLINE, 1, 1, false},
        {"strike", ECM_STYLE_SET_STRIKE, ECM_STYLE_GET_STRIKE, 1, 1, false},
        {"case", ECM_STYLE_SET_CASE, ECM_STYLE_GET_CASE, 0x102, 2, false},
        {"charset", ECM_STYLE_SET_CHARSET, ECM_STYLE_GET_CHARSET, 128, 128, true},
        {"visible", ECM_STYLE_SET_VISIBLE, ECM_STYLE_GET_VISIBLE, 0, 0, false},
        {"changeable", ECM_STYLE_SET_CHANGEABLE, ECM_STYLE_GET_CHANGEABLE, 0, 0, false},
        {"stretch", ECM_STYLE_SET_STRETCH, ECM_STYLE_GET_STRETCH, 7, 7, true},
        {"hotspot", ECM_STYLE_SET_HOTSPOT, ECM_STYLE_GET_HOTSPOT, 1, 1, false},
    };
    for (const Case &c : cases) {
        ViewUnderTest view;
        // Set by hand so that the row can tell a setter that clears the flag from one that leaves
        // it alone.
        view.settings.fontsValid = true;
        EXPECT_EQ(view.Send(c.setter, 12, c.value).refresh, ViewRefresh::restyle) << c.name;
        EXPECT_EQ(view.Get(c.getter, 12), c.expected) << c.name;
        EXPECT_EQ(view.settings.fontsValid, !c.fonts) << c.name;
        EXPECT_EQ(view.Get(c.getter, 13), view.Get(c.getter, 0)) << c.name << ": other styles keep their value";
    }
    ViewUnderTest view;
    view.Send(ECM_STYLE_SET_FORE, 4, 0x00336699);
    // The colour arrives with a top byte of 0 and is stored with 0xFF there, which the getter
    // masks off again.
    EXPECT_EQ(view.settings.styles[4].foreground.value, 0xFF336699u) << "stored opaque";
    view.Send(ECM_STYLE_SET_OVERLINE, 4, 1);
    EXPECT_TRUE(view.settings.styles[4].overline);
}

// Number 256 is the first beyond the 256 styles of a new view, and -1 wraps to a huge index. Such
// numbers store nothing, though the colour setter still asks for a restyle, and the getters answer
// 0.
TEST(ViewMessagesTest, StyleNumbersOutsideTheTableAreIgnored) {
    ViewUnderTest view;
    const std::uintptr_t outside[] = {256, 100000, Unsigned(-1)};
    for (const std::uintptr_t style : outside) {
        EXPECT_EQ(view.Send(ECM_STYLE_SET_FORE, style, 0x123456).refresh, ViewRefresh::restyle);
        view.Send(ECM_STYLE_SET_FONT, style, Address("Consolas"));
        view.Send(ECM_STYLE_SET_INVISIBLE_TEXT, style, Address("x"));
        EXPECT_EQ(view.Get(ECM_STYLE_GET_FORE, style), 0);
        EXPECT_EQ(view.Get(ECM_STYLE_GET_SIZE, style), 0);
        // Filled beforehand so that the terminator written at index 0 can be seen. A caller may
        // then read the buffer as a string even after asking with a bad style number.
        char buffer[8] = "#######";
        EXPECT_EQ(view.Get(ECM_STYLE_GET_FONT, style, Address(buffer)), 0);
        EXPECT_EQ(buffer[0], '\0') << "an empty string";
    }
    EXPECT_EQ(view.settings.styles.size(), 256u);
    // Allocated extended styles become usable style numbers.
    EXPECT_EQ(view.Get(ECM_ALLOCATE_EXTENDED_STYLES, 10), 256);
    view.Send(ECM_STYLE_SET_FORE, 260, 0x123456);
    EXPECT_EQ(view.Get(ECM_STYLE_GET_FORE, 260), 0x123456);
}

// The result is the first number of the block handed out: ten styles from 256 cover 256 to 265, so
// the next block starts at 266. Releasing moves the start back to 256, so numbers held from before
// the release are handed out again.
TEST(ViewMessagesTest, ExtendedStylesAreHandedOutInBlocks) {
    ViewUnderTest view;
    EXPECT_EQ(view.Get(ECM_ALLOCATE_EXTENDED_STYLES, 10), 256);
    EXPECT_EQ(view.Get(ECM_ALLOCATE_EXTENDED_STYLES, 10), 266);
    view.Send(ECM_RELEASE_ALL_EXTENDED_STYLES);
    EXPECT_EQ(view.Get(ECM_ALLOCATE_EXTENDED_STYLES, 10), 256);
    // Counts that would run past every usable number hand out nothing.
    EXPECT_EQ(view.Get(ECM_ALLOCATE_EXTENDED_STYLES, Unsigned(-5)), 266);
    // The reply to a refused count is still the next free number, 266, so the counter is checked
    // as well, to show that nothing was taken.
    EXPECT_EQ(view.Get(ECM_ALLOCATE_EXTENDED_STYLES, 0x7FFFFFFF), 266);
    EXPECT_EQ(view.settings.nextExtendedStyle, 266);
}

TEST(ViewMessagesTest, StringStylesCopyWithTheirTerminator) {
    ViewUnderTest view;
    view.Send(ECM_STYLE_SET_FONT, 3, Address("Consolas"));
    // With a null buffer the getter only reports the length, 8, which leaves out the terminator,
    // so a caller needs one byte more than the result.
    EXPECT_EQ(view.Get(ECM_STYLE_GET_FONT, 3, 0), 8);
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(view.Get(ECM_STYLE_GET_FONT, 3, Address(buffer)), 8);
    // Ten bytes take in the eight letters, the terminator and one # that must be untouched. The
    // explicit length is needed because the literal contains a zero byte.
    EXPECT_EQ(std::string(buffer, 10), std::string("Consolas\0#", 10));
    view.Send(ECM_STYLE_SET_FONT, 3, 0);
    EXPECT_EQ(view.Get(ECM_STYLE_GET_FONT, 3, Address(buffer)), 8) << "a null name changes nothing";
    // Invisible representations are cut to the 15 bytes of their field.
    view.Send(ECM_STYLE_SET_INVISIBLE_TEXT, 3, Address("0123456789abcdefghij"));
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(view.Get(ECM_STYLE_GET_INVISIBLE_TEXT, 3, Address(buffer)), 15);
    EXPECT_EQ(std::string(buffer, 17), std::string("0123456789abcde\0#", 17));
    view.Send(ECM_STYLE_SET_INVISIBLE_TEXT, 3, 0);
    EXPECT_EQ(view.Get(ECM_STYLE_GET_INVISIBLE_TEXT, 3, 0), 0);
    // The font locale.
    EXPECT_EQ(view.Get(ECM_GET_FONT_LOCALE, 0, Address(buffer)), 0);
    EXPECT_EQ(buffer[0], '\0');
    view.settings.fontsValid = true;
    EXPECT_EQ(view.Send(ECM_SET_FONT_LOCALE, 0, Address("de-DE")).refresh, ViewRefresh::none);
    EXPECT_FALSE(view.settings.fontsValid);
    EXPECT_EQ(view.Get(ECM_GET_FONT_LOCALE, 0, Address(buffer)), 5);
    EXPECT_STREQ(buffer, "de-DE");
    view.Send(ECM_SET_FONT_LOCALE, 0, 0);
    EXPECT_EQ(view.Get(ECM_GET_FONT_LOCALE, 0, 0), 5) << "null does nothing";
}

// Only the low four bits hold the quality that the getter reports. Sending 0x12 to a value of
// 0x130 gives 0x132, which reads as 2, and the bits above are kept.
TEST(ViewMessagesTest, FontQualityKeepsTheHighBits) {
    ViewUnderTest view;
    view.settings.fontQuality = 0x130;
    EXPECT_EQ(view.Send(ECM_SET_FONT_QUALITY, 0x12).refresh, ViewRefresh::restyle);
    EXPECT_EQ(view.settings.fontQuality, 0x132);
    EXPECT_EQ(view.Get(ECM_GET_FONT_QUALITY), 2);
    // Set again because the next message stores the same low bits, 2: it asks for no refresh, but
    // must still clear the flag.
    view.settings.fontsValid = true;
    EXPECT_EQ(view.Send(ECM_SET_FONT_QUALITY, 2).refresh, ViewRefresh::none) << "unchanged";
    EXPECT_FALSE(view.settings.fontsValid) << "the fonts are realised again in any case";
}

// Style 0 is the source of the copies. The colour and size given to it reach the sampled styles,
// and the background that style 7 had before is lost to the white of style 0, 0xFFFFFF.
TEST(ViewMessagesTest, ClearAllMakesEveryStyleACopyOfTheDefault) {
    ViewUnderTest view;
    view.Send(ECM_STYLE_SET_FORE, 0, 0x0000FF);
    view.Send(ECM_STYLE_SET_SIZE, 0, 14);
    view.Send(ECM_STYLE_SET_BACK, 7, 0x00FF00);
    EXPECT_EQ(view.Send(ECM_STYLE_CLEAR_ALL).refresh, ViewRefresh::restyle);
    for (const std::uintptr_t style : {1u, 7u, 33u, 255u}) {
        EXPECT_EQ(view.Get(ECM_STYLE_GET_FORE, style), 0x0000FF) << style;
        EXPECT_EQ(view.Get(ECM_STYLE_GET_SIZE, style), 14) << style;
    }
    EXPECT_EQ(view.Get(ECM_STYLE_GET_BACK, 7), 0xFFFFFF);
    // Styles 38 and 32 end up with colours of their own in place of the copies: a grey foreground
    // and the system's button face.
    EXPECT_EQ(view.Get(ECM_STYLE_GET_FORE, 38), 0x808080);
    EXPECT_EQ(view.Get(ECM_STYLE_GET_BACK, 32), view.settings.system.buttonFace.value & 0xFFFFFF);
    view.Send(ECM_STYLE_RESET_DEFAULT);
    EXPECT_EQ(view.Get(ECM_STYLE_GET_FORE, 0), 0);
    EXPECT_EQ(view.Get(ECM_STYLE_GET_SIZE, 0), 9);
}

// Setting the hotspot on style 33 also writes indicator 7, whose colour is taken from the style's
// foreground, set here beforehand. URL marking decides the rest: with it on the indicator colours
// the text and is flagged as a URL, with it off it is plain.
TEST(ViewMessagesTest, HotspotOfStyle33SetsTheUrlIndicator) {
    for (const bool marking : {false, true}) {
        ViewUnderTest view;
        view.Send(ECM_STYLE_SET_FORE, 33, 0x0000EE);
        ViewMessageReply reply;
        // Calls the handler directly because Send doesn't fill in urlMarking. Only the settings
        // are passed, which shows that this message needs none of the other parts.
        HandleViewMessage({.settings = view.settings},
                          {.number = ECM_STYLE_SET_HOTSPOT, .wParam = 33, .lParam = 1, .urlMarking = marking}, reply);
        const IndicatorLook &look = view.settings.indicators[7];
        EXPECT_EQ(look.style, marking ? indicatorTextColour : indicatorPlain);
        EXPECT_EQ(look.hoverStyle, look.style);
        EXPECT_EQ(look.colour.value, 0xFF0000EEu);
        EXPECT_EQ(look.isUrl, marking);
    }
}

// Margin indexes run from 0 to one less than the count, so with five margins index 5 is outside:
// its setter stores nothing and its getter gives 0. Raising the count to 6 makes the same index
// usable, and lowering it to 2 puts margins 3 and 4 out of reach.
TEST(ViewMessagesTest, MarginsWithinTheCountAndBeyondIt) {
    ViewUnderTest view;
    EXPECT_EQ(view.Get(ECM_GET_MARGIN_COUNT), 5);
    view.Send(ECM_SET_MARGIN_WIDTH, 5, 16);
    EXPECT_EQ(view.Get(ECM_GET_MARGIN_WIDTH, 5), 0) << "margin 5 of five";
    view.Send(ECM_SET_MARGIN_WIDTH, Unsigned(-1), 16);
    EXPECT_EQ(view.Get(ECM_GET_MARGIN_WIDTH, Unsigned(-1)), 0);
    EXPECT_EQ(view.Send(ECM_SET_MARGIN_COUNT, 6).refresh, ViewRefresh::none);
    EXPECT_EQ(view.Get(ECM_GET_MARGIN_COUNT), 6);
    EXPECT_EQ(view.Get(ECM_GET_MARGIN_CURSOR, 5), 7) << "a new margin";
    EXPECT_EQ(view.Get(ECM_GET_MARGIN_WIDTH, 5), 0);
    // A width change reports more than a refresh: the caller gets the previous width and a flag,
    // which stays false when the same width is sent again.
    const ViewMessageReply widened = view.Send(ECM_SET_MARGIN_WIDTH, 5, 16);
    EXPECT_TRUE(widened.changed);
    EXPECT_EQ(widened.previous, 0);
    EXPECT_EQ(widened.refresh, ViewRefresh::restyle);
    EXPECT_EQ(view.Get(ECM_GET_MARGIN_WIDTH, 5), 16);
    EXPECT_FALSE(view.Send(ECM_SET_MARGIN_WIDTH, 5, 16).changed);
    view.Send(ECM_SET_MARGIN_COUNT, 1000);
    EXPECT_EQ(view.Get(ECM_GET_MARGIN_COUNT), 6) << "1000 and above change nothing";
    view.Send(ECM_SET_MARGIN_COUNT, 2);
    EXPECT_EQ(view.Get(ECM_GET_MARGIN_WIDTH, 3), 0);
    EXPECT_EQ(view.settings.MarginAtX(1000), -1);

    struct Case {
        const char *name;
        unsigned int setter;
        unsigned int getter;
        std::intptr_t value;
        std::intptr_t expected;
        ViewRefresh refresh;
    };
    // All rows work on margin 1 of this same view, so their order matters: the negative width
    // follows the huge one and is a real change from largestMarginPixels to 0.
    const Case cases[] = {
        {"type", ECM_SET_MARGIN_TYPE, ECM_GET_MARGIN_TYPE, 4, 4, ViewRefresh::restyle},
        {"mask", ECM_SET_MARGIN_MASK, ECM_GET_MARGIN_MASK, 0x1F, 0x1F, ViewRefresh::restyle},
        {"sensitive", ECM_SET_MARGIN_SENSITIVE, ECM_GET_MARGIN_SENSITIVE, 9, 1, ViewRefresh::restyle},
        {"cursor", ECM_SET_MARGIN_CURSOR, ECM_GET_MARGIN_CURSOR, 2, 2, ViewRefresh::none},
        {"back", ECM_SET_MARGIN_BACK, ECM_GET_MARGIN_BACK, 0x40ABCDEF, 0xABCDEF, ViewRefresh::restyle},
        {"width huge", ECM_SET_MARGIN_WIDTH, ECM_GET_MARGIN_WIDTH, 0x7FFFFFFF, largestMarginPixels,
         ViewRefresh::restyle},
        {"width negative", ECM_SET_MARGIN_WIDTH, ECM_GET_MARGIN_WIDTH, -0x7FFFFFFF - 1, 0, ViewRefresh::restyle},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(view.Send(c.setter, 1, c.value).refresh, c.refresh) << c.name;
        EXPECT_EQ(view.Get(c.getter, 1), c.expected) << c.name;
        EXPECT_EQ(view.Send(c.setter, 4, c.value).refresh, ViewRefresh::none) << c.name << ": out of range";
        EXPECT_EQ(view.Get(c.getter, 4), 0) << c.name;
    }
    // The setter replaced the top byte 0x40 with 0xFF. The getter can't show this, as it returns
    // only the low three bytes.
    EXPECT_EQ(view.settings.margins[1].background.value, 0xFFABCDEFu);
}

// The first argument says whether a colour is in use, the second gives it. Switching it off on a
// new view changes nothing, so no refresh is asked for; once a colour has been stored, switching
// it off restyles.
TEST(ViewMessagesTest, FoldMarginColoursStoreOnlyRealChanges) {
    ViewUnderTest view;
    EXPECT_EQ(view.Send(ECM_SET_FOLD_MARGIN_COLOUR, 0, 0x123456).refresh, ViewRefresh::none);
    EXPECT_FALSE(view.settings.foldMarginColourSet);
    EXPECT_EQ(view.Send(ECM_SET_FOLD_MARGIN_COLOUR, 1, 0x123456).refresh, ViewRefresh::restyle);
    EXPECT_EQ(view.settings.foldMarginColour.value, 0xFF123456u);
    EXPECT_EQ(view.Send(ECM_SET_FOLD_MARGIN_COLOUR, 1, 0x123456).refresh, ViewRefresh::none);
    EXPECT_EQ(view.Send(ECM_SET_FOLD_MARGIN_HILIGHT_COLOUR, 1, 0x654321).refresh, ViewRefresh::restyle);
    EXPECT_TRUE(view.settings.foldMarginHighlightColourSet);
    EXPECT_EQ(view.Send(ECM_SET_FOLD_MARGIN_COLOUR, 0, 0).refresh, ViewRefresh::restyle);
    EXPECT_FALSE(view.settings.foldMarginColourSet);
    // The value 2 doesn't enable the highlight, but the margin is refreshed all the same.
    EXPECT_EQ(view.Send(ECM_SET_FOLD_BLOCK_HIGHLIGHT, 2).refresh, ViewRefresh::margin);
    EXPECT_FALSE(view.marginPainter.highlight.enabled) << "only 1 switches it on";
    view.Send(ECM_SET_FOLD_BLOCK_HIGHLIGHT, 1);
    EXPECT_TRUE(view.marginPainter.highlight.enabled);
}

// Marker colours keep the top byte they are given, 0x80 here, unlike style colours, which are
// stored with 0xFF. The foreground message asks for a colour refresh even for marker 40, which is
// out of range, while defining marker 32 asks for nothing.
TEST(ViewMessagesTest, MarkersKeepAlphaAndRefreshColoursEvenOutOfRange) {
    ViewUnderTest view;
    EXPECT_EQ(view.Send(ECM_MARKER_SET_FORE, 3, 0x80FF0000).refresh, ViewRefresh::colours);
    EXPECT_EQ(view.settings.markers[3].foreground.value, 0x80FF0000u);
    EXPECT_EQ(view.Send(ECM_MARKER_SET_FORE, 40, 0x80FF0000).refresh, ViewRefresh::colours);
    view.Send(ECM_MARKER_SET_BACK, 3, 0x11223344);
    view.Send(ECM_MARKER_SET_BACK_SELECTED, 3, 0x55667788);
    EXPECT_EQ(view.settings.markers[3].background.value, 0x11223344u);
    EXPECT_EQ(view.settings.markers[3].selectedBackground.value, 0x55667788u);
    // The width is sent in hundredths, so 250 is stored as 2.5.
    view.Send(ECM_MARKER_SET_STROKE_WIDTH, 3, 250);
    EXPECT_DOUBLE_EQ(view.settings.markers[3].strokeWidth, 2.5);
    EXPECT_EQ(view.Send(ECM_MARKER_DEFINE, 3, markArrow).refresh, ViewRefresh::markers);
    EXPECT_EQ(view.Get(ECM_MARKER_SYMBOL_DEFINED, 3), markArrow);
    EXPECT_EQ(view.Send(ECM_MARKER_DEFINE, 32, markArrow).refresh, ViewRefresh::none);
    EXPECT_EQ(view.Get(ECM_MARKER_SYMBOL_DEFINED, 32), 0);
    EXPECT_EQ(view.Send(ECM_MARKER_SET_LAYER, 3, 1).refresh, ViewRefresh::restyle);
    EXPECT_EQ(view.Send(ECM_MARKER_SET_LAYER, 3, 1).refresh, ViewRefresh::none);
    EXPECT_EQ(view.Get(ECM_MARKER_GET_LAYER, 3), 1);
    EXPECT_EQ(view.Get(ECM_MARKER_GET_LAYER, Unsigned(-3)), 0);
}

// The image message has room only for the marker number and the address of the pixels, so the
// width, height and scale must be sent beforehand and are remembered by the view.
TEST(ViewMessagesTest, RgbaMarkerImagesUseTheSizeSetBefore) {
    ViewUnderTest view;
    view.Send(ECM_SET_RGBA_IMAGE_WIDTH, 2);
    view.Send(ECM_SET_RGBA_IMAGE_HEIGHT, 3);
    view.Send(ECM_SET_RGBA_IMAGE_SCALE, 200);
    // Two by three pixels of four bytes each, 24 in all. The array has to match the size sent
    // before, since the message carries no length.
    const unsigned char pixels[2 * 3 * 4] = {};
    EXPECT_EQ(view.Send(ECM_MARKER_DEFINE_RGBA_IMAGE, 5, Address(pixels)).refresh, ViewRefresh::markers);
    EXPECT_EQ(view.Get(ECM_MARKER_SYMBOL_DEFINED, 5), markRgbaImage);
    ASSERT_NE(view.settings.markers[5].image, nullptr);
    EXPECT_EQ(view.settings.largestMarkerHeight, view.settings.markers[5].image->Height())
        << "the marker height follows the new image";
}

// Alpha and stroke values outside their limits are refused, not clamped: an alpha of 256 or -1
// leaves the default 30, an outline alpha of 300 leaves 50, and a stroke of 1001 leaves 100.
TEST(ViewMessagesTest, IndicatorLooksRoundTripWithTheirLimits) {
    struct Case {
        const char *name;
        unsigned int setter;
        unsigned int getter;
        std::intptr_t value;
        std::intptr_t expected;
        bool changes;
    };
    const Case cases[] = {
        {"style", ECM_INDICATOR_SET_STYLE, ECM_INDICATOR_GET_STYLE, indicatorBox, indicatorBox, true},
        {"fore", ECM_INDICATOR_SET_FORE, ECM_INDICATOR_GET_FORE, 0x80FF0000, 0xFF0000, true},
        {"hover style", ECM_INDICATOR_SET_HOVER_STYLE, ECM_INDICATOR_GET_HOVER_STYLE, 6, 6, true},
        {"hover fore", ECM_INDICATOR_SET_HOVER_FORE, ECM_INDICATOR_GET_HOVER_FORE, 0x123456, 0x123456, true},
        {"under", ECM_INDICATOR_SET_UNDER, ECM_INDICATOR_GET_UNDER, 4, 1, true},
        {"alpha", ECM_INDICATOR_SET_ALPHA, ECM_INDICATOR_GET_ALPHA, 200, 200, true},
        {"alpha 256", ECM_INDICATOR_SET_ALPHA, ECM_INDICATOR_GET_ALPHA, 256, 30, false},
        {"alpha negative", ECM_INDICATOR_SET_ALPHA, ECM_INDICATOR_GET_ALPHA, -1, 30, false},
        {"outline", ECM_INDICATOR_SET_OUTLINE_ALPHA, ECM_INDICATOR_GET_OUTLINE_ALPHA, 255, 255, true},
        {"outline 300", ECM_INDICATOR_SET_OUTLINE_ALPHA, ECM_INDICATOR_GET_OUTLINE_ALPHA, 300, 50, false},
        {"flags", ECM_INDICATOR_SET_FLAGS, ECM_INDICATOR_GET_FLAGS, 1, 1, true},
        {"stroke", ECM_INDICATOR_SET_STROKE_WIDTH, ECM_INDICATOR_GET_STROKE_WIDTH, 150, 150, true},
        {"stroke 1001", ECM_INDICATOR_SET_STROKE_WIDTH, ECM_INDICATOR_GET_STROKE_WIDTH, 1001, 100, false},
    };
    for (const Case &c : cases) {
        ViewUnderTest view;
        const ViewMessageReply reply = view.Send(c.setter, 20, c.value);
        EXPECT_EQ(reply.refresh, c.changes ? ViewRefresh::restyle : ViewRefresh::none) << c.name;
        EXPECT_EQ(view.Get(c.getter, 20), c.expected) << c.name;
        // The second send finds the value already stored, or refuses it again, so it asks for
        // nothing either way.
        EXPECT_EQ(view.Send(c.setter, 20, c.value).refresh, ViewRefresh::none) << c.name << ": again";
        EXPECT_EQ(view.Send(c.setter, 44, c.value).refresh, ViewRefresh::none) << c.name << ": indicator 44";
        EXPECT_EQ(view.Get(c.getter, 44), 0) << c.name;
    }
    ViewUnderTest view;
    // The foreground message sets both colours, so a separate hover colour has to be sent after
    // it.
    view.Send(ECM_INDICATOR_SET_FORE, 2, 0x80FF0000);
    EXPECT_EQ(view.settings.indicators[2].colour.value, 0xFFFF0000u);
    EXPECT_EQ(view.settings.indicators[2].hoverColour.value, 0xFFFF0000u) << "hover follows";
    view.Send(ECM_INDICATOR_SET_STROKE_WIDTH, 2, 150);
    EXPECT_DOUBLE_EQ(view.settings.indicators[2].strokeWidth, 1.5);
    // The first argument switches the indicator on and the second names it. An indicator that
    // doesn't exist leaves the feature off, even though 1 was sent.
    view.Send(ECM_BRACE_HIGHLIGHT_INDICATOR, 1, 9);
    EXPECT_TRUE(view.settings.braceHighlightIndicatorUsed);
    EXPECT_EQ(view.settings.braceHighlightIndicator, 9);
    view.Send(ECM_BRACE_BAD_LIGHT_INDICATOR, 1, 44);
    EXPECT_FALSE(view.settings.braceBadLightIndicatorUsed) << "indicator 44 does not exist";
}

// Element colours keep their top byte, so 0x40112233 comes back whole. Setting the stored colour
// again, or resetting one that is already reset, asks for no refresh.
TEST(ViewMessagesTest, ElementColoursAndTheirIndexes) {
    ViewUnderTest view;
    EXPECT_EQ(view.Send(ECM_SET_ELEMENT_COLOUR, elementCaret, 0x40112233).refresh, ViewRefresh::restyle);
    EXPECT_EQ(view.Get(ECM_GET_ELEMENT_COLOUR, elementCaret), 0x40112233);
    EXPECT_EQ(view.Get(ECM_GET_ELEMENT_HAS_COLOUR, elementCaret), 1);
    EXPECT_EQ(view.Send(ECM_SET_ELEMENT_COLOUR, elementCaret, 0x40112233).refresh, ViewRefresh::none);
    EXPECT_EQ(view.Send(ECM_RESET_ELEMENT_COLOUR, elementCaret).refresh, ViewRefresh::restyle);
    EXPECT_EQ(view.Send(ECM_RESET_ELEMENT_COLOUR, elementCaret).refresh, ViewRefresh::none);
    const struct {
        std::uintptr_t element;
        std::intptr_t flag;
    } flags[] = {{3, 0}, {4, 1}, {17, 1}, {18, 0}, {19, 1}, {20, 0}, {1000, 0}};
    for (const auto &f : flags)
        EXPECT_EQ(view.Get(ECM_GET_ELEMENT_FLAG, f.element), f.flag) << f.element;
    // Written straight into the settings at index 22, the last of the 23 entries. The top bit is
    // set, so the check below also fails if the colour is sign-extended into the wider result.
    view.settings.elementBaseColours[22] = RgbaColour{0xFF010203u};
    EXPECT_EQ(view.Get(ECM_GET_ELEMENT_BASE_COLOUR, 22), 0xFF010203);
    // Past the table of 23 base colours: 0, nothing read outside it.
    for (const std::uintptr_t element : {std::uintptr_t{23}, std::uintptr_t{100000}, Unsigned(-1)}) {
        EXPECT_EQ(view.Get(ECM_GET_ELEMENT_BASE_COLOUR, element), 0) << element;
        EXPECT_EQ(view.Get(ECM_GET_ELEMENT_COLOUR, element), 0) << element;
        EXPECT_EQ(view.Send(ECM_SET_ELEMENT_COLOUR, element, 1).refresh, ViewRefresh::none) << element;
    }
}

// The lines are added as 80 and then 40 but listed as 40 and then 80, so an index isn't tied to
// the order of adding. The colour moves with its column: entry 0 holds the one given for 40.
TEST(ViewMessagesTest, EdgeLinesAreListedByColumn) {
    ViewUnderTest view;
    view.Send(ECM_ADD_EDGE_LINE, 80, 0x0000FF);
    EXPECT_EQ(view.Send(ECM_ADD_EDGE_LINE, 40, 0x00FF00).refresh, ViewRefresh::restyle);
    EXPECT_EQ(view.Get(ECM_GET_EDGE_LINE_COLUMN, 0), 40);
    EXPECT_EQ(view.Get(ECM_GET_EDGE_LINE_COLUMN, 1), 80);
    EXPECT_EQ(view.Get(ECM_GET_EDGE_LINE_COLUMN, 2), -1) << "the index equal to the count";
    EXPECT_EQ(view.Get(ECM_GET_EDGE_LINE_COLUMN, Unsigned(-1)), -1);
    EXPECT_EQ(view.settings.edgeLines[0].colour.value, 0xFF00FF00u);
    view.Send(ECM_CLEAR_EDGE_LINES);
    EXPECT_EQ(view.Get(ECM_GET_EDGE_LINE_COLUMN, 0), -1);
    // A capacity of 0 means that the memory was given back; clear() alone would leave it
    // allocated.
    EXPECT_EQ(view.settings.edgeLines.capacity(), 0u);
}

// Both arguments can be addresses here: the key string goes in wParam, and the representation or
// the buffer in lParam. Seven bytes of text are kept, so the ten digits below are cut to 0123456.
TEST(ViewMessagesTest, RepresentationsAreCutToTheirField) {
    ViewUnderTest view;
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    // Without a representation the getter returns 0 and writes nothing, unlike the font getter,
    // which writes an empty string for a bad style number.
    EXPECT_EQ(view.Get(ECM_GET_REPRESENTATION, Unsigned(Address("\x01")), Address(buffer)), 0);
    EXPECT_EQ(buffer[0], '#') << "no representation: the buffer is untouched";
    view.Send(ECM_SET_REPRESENTATION, Unsigned(Address("\x01")), Address("SOH"));
    EXPECT_EQ(view.Get(ECM_GET_REPRESENTATION, Unsigned(Address("\x01")), 0), 3);
    EXPECT_EQ(view.Get(ECM_GET_REPRESENTATION, Unsigned(Address("\x01")), Address(buffer)), 3);
    EXPECT_EQ(std::string(buffer, 5), std::string("SOH\0#", 5));
    // Longer than the field: cut, and never inside a UTF-8 sequence.
    view.Send(ECM_SET_REPRESENTATION, Unsigned(Address("\x02")), Address("0123456789"));
    EXPECT_EQ(view.Get(ECM_GET_REPRESENTATION, Unsigned(Address("\x02")), Address(buffer)), 7);
    EXPECT_STREQ(buffer, "0123456");
    view.Send(ECM_SET_REPRESENTATION, Unsigned(Address("\x03")), Address("abcde\xE2\x86\x92"));
    // The text is five letters and a three-byte arrow, eight bytes in all. Cutting at seven would
    // leave two bytes of the arrow, so the whole arrow goes and five bytes remain.
    EXPECT_EQ(view.Get(ECM_GET_REPRESENTATION, Unsigned(Address("\x03")), Address(buffer)), 5);
    view.Send(ECM_SET_REPRESENTATION_APPEARANCE, Unsigned(Address("\x01")), 1);
    EXPECT_EQ(view.Get(ECM_GET_REPRESENTATION_APPEARANCE, Unsigned(Address("\x01"))), 1);
    view.Send(ECM_SET_REPRESENTATION_COLOUR, Unsigned(Address("\x01")), 0x800000FF);
    EXPECT_EQ(view.Get(ECM_GET_REPRESENTATION_COLOUR, Unsigned(Address("\x01"))), 0x800000FF);
    view.Send(ECM_CLEAR_REPRESENTATION, Unsigned(Address("\x01")));
    EXPECT_EQ(view.Get(ECM_GET_REPRESENTATION, Unsigned(Address("\x01")), 0), 0);
    // Keys of more than four bytes or none at all are not keys.
    view.Send(ECM_SET_REPRESENTATION, Unsigned(Address("abcde")), Address("x"));
    // Five bytes are one too many for a key, so nothing was stored and the length is 0. The null
    // key that follows is ignored in the same way.
    EXPECT_EQ(view.Get(ECM_GET_REPRESENTATION, Unsigned(Address("abcde")), 0), 0);
    view.Send(ECM_SET_REPRESENTATION, 0, Address("x"));
    EXPECT_EQ(view.Get(ECM_GET_REPRESENTATION, 0, 0), 0);
}

// The line goes in wParam and the x position in lParam. Adding a stop that is already there, or
// clearing a line without stops, asks for no repaint.
TEST(ViewMessagesTest, TabStopsRepaintOnlyWhenTheyChange) {
    ViewUnderTest view;
    EXPECT_EQ(view.Send(ECM_ADD_TAB_STOP, 2, 40).refresh, ViewRefresh::repaint);
    EXPECT_EQ(view.Send(ECM_ADD_TAB_STOP, 2, 40).refresh, ViewRefresh::none);
    EXPECT_EQ(view.Get(ECM_GET_NEXT_TAB_STOP, 2, 10), 40);
    // The search looks strictly beyond the given position: the stop at 40 isn't found from 40, and
    // 0 stands for no further stop.
    EXPECT_EQ(view.Get(ECM_GET_NEXT_TAB_STOP, 2, 40), 0);
    EXPECT_EQ(view.Send(ECM_ADD_TAB_STOP, Unsigned(-1), 40).refresh, ViewRefresh::none) << "no line -1";
    EXPECT_EQ(view.Get(ECM_GET_NEXT_TAB_STOP, Unsigned(-1), 10), 0);
    EXPECT_EQ(view.Send(ECM_CLEAR_TAB_STOPS, 2).refresh, ViewRefresh::repaint);
    EXPECT_EQ(view.Get(ECM_GET_NEXT_TAB_STOP, 2, 10), 0);
    EXPECT_EQ(view.Send(ECM_CLEAR_TAB_STOPS, 7).refresh, ViewRefresh::none) << "a line without stops";
}

// The handler must return false for messages that belong elsewhere, the number 0 included, so that
// the caller can tell they weren't answered.
TEST(ViewMessagesTest, OtherMessagesAreNotTheViews) {
    ViewUnderTest view;
    for (const unsigned int number : {ECM_GET_LENGTH, ECM_SET_CODE_PAGE, ECM_SET_HIGHLIGHT_GUIDE, 0u}) {
        view.Send(number, 1, 1);
        EXPECT_FALSE(view.handled) << number;
    }
    // Without a margin painter the fold block highlight is not answered.
    ViewMessageReply reply;
    // Only the settings are passed, so there is no painter whose highlight could be switched, and
    // the message counts as not handled.
    EXPECT_FALSE(
        HandleViewMessage({.settings = view.settings}, {.number = ECM_SET_FOLD_BLOCK_HIGHLIGHT, .wParam = 1}, reply));
}

// Every view message with numbers for arguments, given values no caller
// should send: nothing is read or written outside the settings' stores.
TEST(ViewMessagesTest, ExtremeArgumentsStayInsideTheStores) {
    // These are -1, the largest and the smallest 32-bit int, and 2 to the power of 40, whose low
    // 32 bits are zero: cut to an int, it would look like the valid index 0.
    const std::intptr_t values[] = {-1, 0x7FFFFFFF, -0x7FFFFFFF - 1, std::intptr_t{1} << 40};
    // Driven by the catalogue, so a message added to one of the three families below is tried here
    // without a new row.
    for (const MessageEntry &entry : MessageCatalogue()) {
        const bool family = entry.family == MessageFamily::styles || entry.family == MessageFamily::appearance ||
                            entry.family == MessageFamily::margins;
        // Messages that take an address are skipped, because the handler would follow these
        // numbers as pointers.
        if (!family || TakesAddressArgument(entry.number))
            continue;
        for (const std::intptr_t w : values) {
            for (const std::intptr_t l : {std::intptr_t{0}, std::intptr_t{-1}, w}) {
                // A new view for each pair of arguments, so the effect of one message can't be
                // mistaken for that of a later one.
                ViewUnderTest view;
                try {
                    view.Send(entry.number, Unsigned(w), l);
                } catch (const std::exception &) {
                    // A store refusing to grow that far: the editor's guard
                    // turns this into an error status.
                }
                // Also reached after an exception, so a store that refused to grow must have left
                // the settings consistent.
                view.settings.CheckInvariants();
            }
        }
    }
}

} // namespace
} // namespace Tessera::Internal
