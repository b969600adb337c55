// Copy as RTF's writer against the real editor and view: the exact text for
// one style, the tables shared between equal looks, escapes, line breaks,
// tabs and shaded paragraphs.

#include "commands/format/RtfWriter.h"
#include "commands/ComponentCaller.h"
#include "tests/editor/ViewedEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Korvelin::CommandsTest {
namespace {

using namespace Tessera;
using Commands::RtfSettings;
using Commands::SelectionAsRtf;

constexpr const char *OneFontHeader = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab420{\\fonttbl{\\f0\\fnil Consolas;}}"
                                      "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue255;}\n";

// A viewed editor whose styles all start as Consolas 10, black on white:
// clearing the styles copies style 0 to every other.
class RtfFixture : public Commands::ComponentCaller {
public:
    explicit RtfFixture(const std::string &text) {
        editor.UseDocumentWithStyles();
        editor.Call(ECM_SET_CODE_PAGE, 65001);
        editor.Call(ECM_STYLE_SET_FONT, 0, reinterpret_cast<std::intptr_t>("Consolas"));
        editor.Call(ECM_STYLE_SET_SIZE_HUNDREDTHS, 0, 1000);
        editor.Call(ECM_STYLE_SET_FORE, 0, 0x000000);
        editor.Call(ECM_STYLE_SET_BACK, 0, 0xFFFFFF);
        editor.Call(ECM_STYLE_SET_CHARSET, 0, 0);
        editor.Call(ECM_STYLE_CLEAR_ALL);
        editor.SetText(text);
    }
    std::intptr_t Call(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) override {
        return editor.Call(message, wParam, lParam);
    }
    // Styles the text: run i covers the given number of bytes in style i's entry.
    void Style(const std::vector<std::pair<int, int>> &runs) {
        Call(ECM_START_STYLING, 0);
        for (const auto &[length, style] : runs)
            Call(ECM_FILL_STYLES, static_cast<std::uintptr_t>(length), style);
    }
    std::string Rtf(RtfSettings settings = {}) { return SelectionAsRtf(*this, settings); }

    Tessera::Internal::Testing::ViewedEditor editor;
};

TEST(RtfWriter, OneStyleGivesOneFontTwoColoursAndAllSevenWords) {
    RtfFixture view("a{b}\\c");
    EXPECT_EQ(view.Rtf(), std::string(OneFontHeader) +
                              "\\pard\\box\\cbpat2\\f0\\fs20\\cf1\\b0\\i0\\ulnone\\strike0 a\\{b\\}\\\\c\\par\n}");
    // An empty document gives nothing.
    RtfFixture empty("");
    EXPECT_EQ(empty.Rtf(), "");
}

TEST(RtfWriter, CharactersOutsideAsciiAsSixteenBitEscapes) {
    RtfFixture view("\xC3\xA9\xF0\x9F\x98\x80x");
    const std::string rtf = view.Rtf();
    EXPECT_NE(rtf.find("\\strike0 \\u233?\\u-10179?\\u-8704?x\\par"), std::string::npos) << rtf;
}

TEST(RtfWriter, OnlyTheWordsThatChangeAreWritten) {
    RtfFixture view("abcdef");
    view.Call(ECM_STYLE_SET_BOLD, 2, 1);
    view.Call(ECM_STYLE_SET_FONT, 3, reinterpret_cast<std::intptr_t>("CONSOLAS"));
    view.Call(ECM_STYLE_SET_BACK, 4, 0x000000);
    view.Style({{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 0}});
    const std::string rtf = view.Rtf();
    // Style 1 looks like style 0: nothing between 'a' and 'b'. Bold only: "\b ".
    // "CONSOLAS" shares font 0, yet is a look of its own: "\b0 " back from bold.
    // A black background equals only the first colour entry: appended as 3.
    EXPECT_EQ(rtf, "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab420{\\fonttbl{\\f0\\fnil Consolas;}}"
                   "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red0\\green0\\blue0;}\n"
                   "\\pard\\box\\cbpat2\\f0\\fs20\\cf1\\b0\\i0\\ulnone\\strike0 ab\\b c\\b0 d\\highlight3 "
                   "e\\highlight0 f\\par\n}");
}

TEST(RtfWriter, EveryKindOfLineEndIsOneBreakAndTabsBecomeSpaces) {
    RtfFixture view("a\r\nb\rc\nd");
    EXPECT_NE(view.Rtf().find("\\strike0 a\\line\nb\\line\nc\\line\nd\\par\n}"), std::string::npos);
    // Columns 11 and 12 with tab width 4: one space, then four.
    RtfFixture tabs("0123456789A\t\t");
    const std::string spaced = tabs.Rtf({.tabWidth = 4, .tabsAsSpaces = true});
    EXPECT_NE(spaced.find("0123456789A     \\par"), std::string::npos) << spaced;
    EXPECT_NE(tabs.Rtf({.tabWidth = 4, .tabsAsSpaces = false}).find("A\\tab \\tab \\par"), std::string::npos);
}

TEST(RtfWriter, LinesWhoseEndFillsWithItsBackgroundGetShadedParagraphs) {
    // Lines 1 and 2 end in a filled style with colour 3; line 3 does not.
    RtfFixture view("a\nb\nc\nd\ne");
    view.Call(ECM_STYLE_SET_BACK, 5, 0x00FFFF);
    view.Call(ECM_STYLE_SET_EOL_FILLED, 5, 1);
    view.Style({{2, 0}, {2, 5}, {2, 5}, {4, 0}, {1, 0}});
    const std::string rtf = view.Rtf();
    EXPECT_EQ(rtf.substr(rtf.find("\\pard")),
              "\\pard\\box\\cbpat2\\f0\\fs20\\cf1\\b0\\i0\\ulnone\\strike0 a\\par\n"
              "\\pard\\box\\cbpat3\\f0\\fs20\\cf1\\b0\\i0\\ulnone\\strike0 b\\line\n"
              "c\\par\n"
              "\\pard\\box\\cbpat2\\f0\\fs20\\cf1\\b0\\i0\\ulnone\\strike0 d\\line\ne\\par\n}");
    // A selection within one line is one plain paragraph without a break.
    view.editor.Call(ECM_SET_SEL, 2, 3);
    const std::string inside = view.Rtf();
    EXPECT_NE(inside.find("\\pard\\box\\cbpat2"), std::string::npos);
    EXPECT_EQ(inside.find("\\line"), std::string::npos);
}

TEST(RtfWriter, ALongFontNameIsCutAtACharacterBoundary) {
    // Sixteen two-byte letters: the record holds 31 bytes, so fifteen stay,
    // written in the RTF code page.
    RtfFixture view("a");
    std::string name;
    for (int i = 0; i < 16; i++)
        name += "\xC3\xA9";
    view.Call(ECM_STYLE_SET_FONT, 0, reinterpret_cast<std::intptr_t>(name.c_str()));
    const std::string rtf = view.Rtf();
    EXPECT_NE(rtf.find("{\\f0\\fnil " + std::string(15, '\xE9') + ";}"), std::string::npos) << rtf;
}

TEST(RtfWriter, ControlWordsAreSplitAtBackslashes) {
    std::string_view cursor = "\\f0\\fs20\\b0";
    EXPECT_EQ(Commands::NextRtfControlWord(cursor), "\\f0");
    EXPECT_EQ(Commands::NextRtfControlWord(cursor), "\\fs20");
    EXPECT_EQ(Commands::NextRtfControlWord(cursor), "\\b0");
    EXPECT_EQ(Commands::NextRtfControlWord(cursor), "");
    EXPECT_TRUE(cursor.empty());
}

} // namespace
} // namespace Korvelin::CommandsTest
