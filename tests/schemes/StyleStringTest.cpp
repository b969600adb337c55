// Style strings: each item's reading rules, applying a text to a style, and
// the canonical rewrite.
#include <gtest/gtest.h>

#include "SchemeTestSupport.h"
#include "schemes/styles/StyleString.h"

namespace KorvelinTests {
namespace {

// Runs the style string readers on literal texts and compares the results with exact values, then
// takes whole texts through two longer paths. ReadStyleItems turns a text into items that
// WriteStyleItems puts back in a fixed order, and ApplyStyleString sets a numbered style on a
// RecordingSink, whose record is read back with Style. Sizes are in hundredths of a point, and
// colours come out with red in the low byte. Each test builds its own sink and fonts, so the tests
// do not depend on the order they run in.
TEST(StyleString, SizesAbsoluteRelativeAndInvalid) {
    struct Case {
        std::u16string_view text;
        int base;
        std::optional<int> size;
    };
    // The base counts only when a sign directly follows the colon: 1050 with -2 gives 1050 - 200 =
    // 850, while "size: -2" is absolute and is raised to the floor of 200. Fractions round to the
    // nearest hundredth, so 10.555 points gives 1056.
    const Case cases[] = {
        {u"size:-2", 1050, 850},
        {u"size:1", 1050, 200},
        {u"size:+0.5", 1050, 1100},
        {u"size: -2", 1050, 200},
        {u"size:10.555", 1100, 1056},
        {u"size:abc", 1100, std::nullopt},
        {u"size:12", 1100, 1200},
        {u"bold", 1100, std::nullopt},
        {u"size:-20", 1100, 200},
        // Held at 200 points, however large the number or the relative step.
        {u"size:199.5", 1100, 19950},
        {u"size:1000000", 1100, 20000},
        {u"size:+2147483647", 1100, 20000},
        {u"size:99999999999", 1100, 20000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseStyleSize(c.text, c.base), c.size) << std::string(c.text.begin(), c.text.end());
}

TEST(StyleString, ColoursWeightsAndAlphas) {
    // The digits read RRGGBB but the result is BBGGRR, so FF0000 becomes 0x0000FF. Without the #
    // there is no colour at all.
    EXPECT_EQ(ParseStyleColour(ColourKey::Fore, u"fore:#FF0000"), 0x0000FFu);
    EXPECT_EQ(ParseStyleColour(ColourKey::Fore, u"fore:FF0000"), std::nullopt);
    EXPECT_EQ(ParseStyleColour(ColourKey::Fore, u"fore:#F"), 0x0F0000u); // RRGGBB 00000F, a dark blue
    EXPECT_EQ(ParseStyleColour(ColourKey::Fore, u"fore:#"), std::nullopt);
    EXPECT_EQ(ParseStyleColour(ColourKey::Back, u"fore:#112233; back:#445566"), 0x665544u);
    // A weight of 1000 is refused, not lowered to a limit as a size or an alpha is.
    EXPECT_EQ(ParseStyleWeight(u"weight:1000"), std::nullopt);
    // The word bold wins over a numeric weight, even one that comes later in the text.
    EXPECT_EQ(ParseStyleWeight(u"bold; weight:300"), 700);
    EXPECT_EQ(ParseStyleWeight(u"weight:300"), 300);
    // An alpha out of range is held at the nearer end of 0 to 255, but a missing number gives no
    // value.
    EXPECT_EQ(ParseStyleAlpha(AlphaKey::Alpha, u"alpha:300"), 255);
    EXPECT_EQ(ParseStyleAlpha(AlphaKey::Alpha, u"alpha:-5"), 0);
    EXPECT_EQ(ParseStyleAlpha(AlphaKey::Outline, u"alpha:5"), std::nullopt);
    EXPECT_EQ(ParseStyleAlpha(AlphaKey::Alpha, u"alpha:"), std::nullopt);
}

TEST(StyleString, FlagWordsCountOnlyAsWholeItems) {
    struct Case {
        std::u16string_view text;
        bool italic;
    };
    // An item ends at a semicolon and loses its outer blanks before the comparison, so " italic "
    // matches while "x italic" is one different item.
    const Case cases[] = {
        {u"italic", true},    {u" italic ", true},    {u"x; italic", true},    {u"italics", false},
        {u"x italic", false}, {u"italic;bold", true}, {u"font:italic", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StyleHasFlagWord(c.text, u"italic"), c.italic) << std::string(c.text.begin(), c.text.end());
    EXPECT_FALSE(StyleHasFlagWord(u"font:Boldface", u"bold"));
    EXPECT_FALSE(StyleHasFlagWord(u"boldish", u"bold"));
    EXPECT_TRUE(StyleHasFlagWord(u"boldish; bold", u"bold"));
}

TEST(StyleString, FontsResolveTokensAndUnknownFamilies) {
    // Only Lucida Console counts as installed here, so any other plain family name has to fall
    // back to the code font.
    StyleFonts fonts{.codeFont = u"Consolas",
                     .textFont = u"Segoe UI",
                     .builtinCodeFont = u"Cascadia Mono",
                     .builtinTextFont = u"Tahoma",
                     .isInstalled = [](std::u16string_view name) { return name == u"Lucida Console"; }};
    EXPECT_EQ(ParseStyleFont(u"font:Nonexistent Font", fonts, false), u"Consolas");
    EXPECT_EQ(ParseStyleFont(u"font: $(Text) ;", fonts, false), u"Segoe UI");
    // With the last argument true, the same tokens resolve to the built-in fonts and not the
    // configured ones.
    EXPECT_EQ(ParseStyleFont(u"font:$(Code)", fonts, true), u"Cascadia Mono");
    EXPECT_EQ(ParseStyleFont(u"font:$(Text)", fonts, true), u"Tahoma");
    EXPECT_EQ(ParseStyleFont(u"font:Lucida Console; size:9", fonts, false), u"Lucida Console");
    EXPECT_EQ(ParseStyleFont(u"size:9", fonts, false), std::nullopt);
}

TEST(StyleString, ApplyingSetsOnlyWhatIsPresent) {
    RecordingSink sink;
    StyleFonts fonts{.codeFont = u"Consolas", .textFont = u"Segoe UI", .baseSize = 1000};
    RecordedStyle before = sink.Style(5);
    // The relative size starts from baseSize: 1000 + 2 * 100 = 1200.
    ApplyStyleString(sink, 5, u"size:+2; bold; italic; fore:#FF8000; eolfilled", fonts);
    RecordedStyle after = sink.Style(5);
    EXPECT_EQ(after.size, 1200);
    EXPECT_EQ(after.weight, 700);
    EXPECT_TRUE(after.italic);
    EXPECT_TRUE(after.eolFilled);
    EXPECT_EQ(after.fore, 0x0080FFu);
    EXPECT_EQ(after.back, before.back);
    EXPECT_EQ(after.font, before.font);

    // Malformed items leave the style as it was.
    const RecordedStyle kept = sink.Style(6);
    // Each item fails for a reason of its own: a colour without #, a size or alpha that is no
    // number, a weight out of range and a word that only begins like a flag.
    ApplyStyleString(sink, 6, u"fore:red; size:big; weight:0; alpha:x; italics", fonts);
    EXPECT_EQ(sink.Style(6), kept);
}

TEST(StyleString, ParseApplyRewriteKeepsCanonicalTexts) {
    const std::u16string_view texts[] = {
        u"font:Consolas; size:-2; bold; fore:#FF8000",
        u"font:$(Code); charset:2; locale:zh-Hans; size:10.5; weight:300; italic; underline; case:u; fore:#000000",
        u"strike; overline; back:#FFFFFF; alpha:50; outline:200; eolfilled",
        u"fore:#0000FF",
        u"back:#C5C5C5; eolfilled",
        u"size:+1",
        u"",
    };
    for (const std::u16string_view text : texts) {
        const StyleItems items = ReadStyleItems(text);
        // These texts are already in the writer's order and spelling, so reading and writing must
        // give back the same characters, including nothing for the empty text.
        EXPECT_EQ(WriteStyleItems(items), text);
        // Applying then writing from the applied record agrees with the items.
        RecordingSink sink;
        ApplyStyleString(sink, 1, text, StyleFonts{.codeFont = u"Consolas", .textFont = u"Segoe UI"});
        // Only the colour and the bold weight are compared with the record; the other items are
        // checked through the rewritten text alone.
        if (items.fore) {
            EXPECT_EQ(sink.Style(1).fore, *items.fore);
        }
        if (items.bold) {
            EXPECT_EQ(sink.Style(1).weight, 700);
        }
    }
}

TEST(StyleString, RewriteOrdersAndDropsItems) {
    EXPECT_EQ(WriteStyleItems(ReadStyleItems(u"back:#ffffff; fore:#000000")), u"fore:#000000; back:#FFFFFF");
    EXPECT_EQ(WriteStyleItems(ReadStyleItems(u"eolfilled; unknown:1; bold; font:Arial")),
              u"font:Arial; bold; eolfilled");
    // The writer uses the shortest form: 700 becomes the word bold, and the normal weight of 400
    // is left out.
    EXPECT_EQ(WriteStyleItems(ReadStyleItems(u"weight:700")), u"bold");
    EXPECT_EQ(WriteStyleItems(ReadStyleItems(u"weight:400")), u"");
    // The limit of 12 counts characters of the whole result: "font:" takes 5, which leaves 7 for
    // the name and none for the colour.
    EXPECT_EQ(WriteStyleItems(ReadStyleItems(u"font:Consolas; fore:#123456"), 12), u"font:Consola");
}

TEST(StyleString, ARewriteKeepsASizeRelativeOrAbsolute) {
    // A sign right after the colon is relative; after a blank, absolute.
    const struct {
        std::u16string_view text;
        std::u16string_view rewritten;
    } cases[] = {
        {u"size: -2", u"size: -2"},
        {u"size:   +3; bold", u"size: +3; bold"},
        {u"size:-2", u"size:-2"},
        {u"size:  12", u"size:12"},
        {u"italic; size: -2; bold", u"size: -2; bold; italic"},
    };
    for (const auto &c : cases) {
        const std::u16string written = WriteStyleItems(ReadStyleItems(c.text));
        EXPECT_EQ(written, c.rewritten) << std::string(c.text.begin(), c.text.end());
        // Losing the blank in "size: -2" would turn an absolute 200 into a relative 850 at this
        // base, so the meaning is compared as well as the text.
        EXPECT_EQ(ParseStyleSize(written, 1050), ParseStyleSize(c.text, 1050));
        EXPECT_EQ(WriteStyleItems(ReadStyleItems(written)), written);
    }
}

TEST(StyleString, FontNamesAreCutToTheirCapacityInUtf8) {
    RecordingSink sink;
    StyleFonts fonts;
    // U+00C9 takes two bytes in UTF-8, so a limit of 31 bytes holds 15 whole characters in 30
    // bytes; a cut at exactly 31 would leave an odd size.
    ApplyStyleString(
        sink, 3,
        u"font:\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9",
        fonts);
    EXPECT_LE(sink.Style(3).font.size(), 31u);
    EXPECT_EQ(sink.Style(3).font.size() % 2, 0u); // never half a character
}

} // namespace
} // namespace KorvelinTests
