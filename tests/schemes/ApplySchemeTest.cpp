// Applying a scheme to the component: lexer, properties, keyword lists, the
// base style and its size, global colours, new-document settings, and that
// applying again leaves the same state.
#include <gtest/gtest.h>

#include "SchemeTestSupport.h"
#include "schemes/apply/ApplyScheme.h"
#include "schemes/apply/StyleReload.h"
#include "schemes/ini/StyleSets.h"
#include "schemes/table/SchemeCommands.h"

#include <cmath>

namespace KorvelinTests {
namespace {

// Writes the value straight into the table's state, past any settings text. EnsureSchemeStyles
// runs first so that styleValues is indexed only after the scheme's styles are set up. The sink
// shows nothing of it until the next ApplyScheme.
void SetGlobal(EngineFixture &f, GlobalStyle entry, std::u16string_view value) {
    const SchemeRecord &global = f.Scheme(BuiltinGlobalStyles);
    EnsureSchemeStyles(f.engine, global);
    f.engine.table.State(global).styleValues[entry] = std::u16string(value);
}

// Finds the entry by its name, since styleValues is held by position: index i means the same entry
// in scheme.styles and in styleValues. A name the scheme lacks changes nothing and reports
// nothing, so a misspelt one shows up only in the caller's later checks.
void SetEntry(EngineFixture &f, BuiltinScheme which, std::u16string_view name, std::u16string_view value) {
    const SchemeRecord &scheme = f.Scheme(which);
    EnsureSchemeStyles(f.engine, scheme);
    for (std::size_t i = 0; i < scheme.styles.size(); i++) {
        if (scheme.styles[i].name == name)
            f.engine.table.State(scheme).styleValues[i] = std::u16string(value);
    }
}

// The relative sizes are the point here: if an application counted +2 or -1 from the size the last
// one left, the second state would differ from the first.
TEST(ApplyScheme, ApplyingAgainLeavesTheSameState) {
    for (const BuiltinScheme which : {BuiltinCppSource, BuiltinTextFile, BuiltinWebSourceCode, BuiltinPhpScript,
                                      BuiltinMarkdown, BuiltinAnsiArt, BuiltinCsvFile, BuiltinRebolScript}) {
        // A new fixture for each scheme, so that nothing one scheme set can hide or cause a
        // difference in the next.
        EngineFixture f;
        SetGlobal(f, GlobalDefaultCodeStyle, u"font:$(Code); size:+2");
        SetGlobal(f, GlobalDefaultTextStyle, u"font:$(Text); size:-1");
        ApplyScheme(f.engine, &f.Scheme(which), ApplyMode::Chosen);
        // A copy, not a reference: the sink goes on recording into its state during the
        // applications that follow.
        const RecordedState once = f.sink.state;
        ApplyScheme(f.engine, &f.Scheme(which), ApplyMode::Chosen);
        EXPECT_TRUE(f.sink.state == once) << which;
        ApplyScheme(f.engine, &f.Scheme(which), ApplyMode::Restyle);
        EXPECT_TRUE(f.sink.state == once) << which;
    }
}

// Sizes reach the sink in hundredths of a point, so +2 adds 200. The expected 1250 is a default of
// 1050 plus 200. Counting from the size already applied would give 1450 on the second round and
// 1650 on the third.
TEST(ApplyScheme, RelativeBaseSizeCountsFromTheDefaultSize) {
    EngineFixture f;
    InitDefaultFontSizeForMonitor(f.engine, 1280, 1024);
    SetGlobal(f, GlobalDefaultCodeStyle, u"font:$(Code); size:+2");
    for (int i = 0; i < 3; i++)
        ApplyScheme(f.engine, &f.Scheme(BuiltinCppSource), ApplyMode::Restyle);
    EXPECT_EQ(f.sink.Style(0).size, 1250);
    EXPECT_EQ(f.engine.fonts.baseSize, 1250);
}

// A size with a sign in a scheme's own entry counts from the base style: 12 points with -2 gives
// 1200 - 200 = 1000.
TEST(ApplyScheme, BaseStyleSizesAndFonts) {
    EngineFixture f;
    SetGlobal(f, GlobalDefaultCodeStyle, u"font:Consolas; size:12");
    SetEntry(f, BuiltinCppSource, u"Comment", u"size:-2; fore:#608060");
    ApplyScheme(f.engine, &f.Scheme(BuiltinCppSource), ApplyMode::Chosen);
    EXPECT_EQ(f.sink.Style(0).size, 1200);
    EXPECT_EQ(f.sink.Style(0).font, "Consolas");
    EXPECT_EQ(f.sink.Style(1).size, 1000);
    EXPECT_EQ(f.sink.Style(2).size, 1000); // the copy of Comment to style 2
    EXPECT_EQ(f.sink.Style(1).fore, 0x608060u);

    // Text File starts from Default Text Style until Use Default Code Style flips it.
    SetGlobal(f, GlobalDefaultTextStyle, u"font:Segoe UI; size:9");
    ApplyScheme(f.engine, &f.Scheme(BuiltinTextFile), ApplyMode::Chosen);
    EXPECT_EQ(f.sink.Style(0).size, 900);
    EXPECT_EQ(f.sink.Style(0).font, "Segoe UI");
    // The flag lives in the table's state, not in the scheme's record, and takes effect at the
    // next application. The size then comes from the code style set at the start of the test, 12
    // points instead of 9.
    f.engine.table.State(f.Scheme(BuiltinTextFile)).useDefaultCodeStyle = true;
    ApplyScheme(f.engine, &f.Scheme(BuiltinTextFile), ApplyMode::Restyle);
    EXPECT_EQ(f.sink.Style(0).size, 1200);
}

TEST(ApplyScheme, LexerPropertiesAndKeywordLists) {
    EngineFixture f;
    ApplyScheme(f.engine, &f.Scheme(BuiltinCppSource), ApplyMode::Chosen);
    EXPECT_EQ(f.sink.state.lexer, 3);
    EXPECT_EQ(f.sink.state.properties["fold"], "1");
    // Asked with count, because operator[] would insert an empty property and so change the
    // recorded state.
    EXPECT_EQ(f.sink.state.properties.count("lexer.lang"), 0u);
    EXPECT_EQ(f.sink.state.keywords.count(0), 1u);
    EXPECT_EQ(f.sink.state.keywords.count(2), 1u); // directive names go to the lexer
    // The low byte of the key is the list's number; the bits above it are masked off before the
    // comparison.
    for (const auto &[list, words] : f.sink.state.keywords)
        EXPECT_LT(list & 0xFF, 13) << "lists 13-15 are for completion only";

    struct LangCase {
        BuiltinScheme scheme;
        int subScheme;
        std::optional<std::string> value;
    };
    // The four-byte values are built with an explicit length, as a string made from the literal
    // alone would end at its first NUL. An empty optional means that LexerLangValue gives no value
    // for that scheme.
    const LangCase cases[] = {
        {BuiltinTypeScript, 0, "2"},
        {BuiltinTypeScript, SchemeCommand::TypeScriptTsx, "3"},
        {BuiltinJavaScript, 0, std::nullopt},
        {BuiltinJavaScript, SchemeCommand::JavaScriptJsx, "1"},
        {BuiltinResourceScript, 0, "1"},
        {BuiltinXmlDocument, 0, std::string("\x01\x10\0\0", 4)},
        {BuiltinXmlDocument, SchemeCommand::SvgDocument, std::string("\x05\x10\0\0", 4)},
        {BuiltinWebSourceCode, SchemeCommand::WebJspx, std::string("\x37\x10\0\0", 4)},
        {BuiltinWebSourceCode, 0, std::string("\x0E\x10\0\0", 4)},
        {BuiltinShellScript, SchemeCommand::CShell, "1"},
        {BuiltinCsvFile, 0, std::string("\x2C\x22\0\0", 4)},
        {BuiltinPythonScript, 0, std::nullopt},
    };
    for (const LangCase &c : cases) {
        const auto value = LexerLangValue(f.Scheme(c.scheme), c.subScheme, CsvOption::Default);
        EXPECT_EQ(value, c.value) << c.scheme;
        // One-character values are digits as text; longer ones are raw bytes, whose trailing NULs
        // must survive.
        if (value && value->size() > 1) {
            EXPECT_EQ(value->size(), 4u); // all four bytes, NULs included
        }
    }
}

// Ids in the catalogue pass through unchanged, and one it lacks, such as 9999, becomes 1.
TEST(ApplyScheme, LexersNotInTheCatalogueRunAsTheNullLexer) {
    EXPECT_EQ(LexerIdForApply(3), 3);
    EXPECT_EQ(LexerIdForApply(1), 1);
    EXPECT_EQ(LexerIdForApply(9999), 1);
    EngineFixture f;
    ApplyScheme(f.engine, &f.Scheme(BuiltinPythonScript), ApplyMode::Chosen);
    // Compared with the function's own answer, not a fixed number, so the check holds whether or
    // not the catalogue has lexer 2.
    EXPECT_EQ(f.sink.state.lexer, LexerIdForApply(2));
    EXPECT_EQ(f.Scheme(BuiltinPythonScript).lexerId, 2); // the table keeps the real id
}

// Colours are written red first but stored with red in the lowest byte: #123456 arrives as
// 0x563412 and #654321 as 0x214365.
TEST(ApplyScheme, WebPagesTakeScriptAndStyleSheetStylesAtTheirOffsets) {
    EngineFixture f;
    SetEntry(f, BuiltinJavaScript, u"Keyword", u"fore:#123456");
    SetEntry(f, BuiltinCssStyleSheet, u"Property", u"fore:#654321");
    ApplyScheme(f.engine, &f.Scheme(BuiltinWebSourceCode), ApplyMode::Chosen);
    EXPECT_EQ(f.sink.Style(30 + 47).fore, 0x563412u);
    const SchemeRecord &css = f.Scheme(BuiltinCssStyleSheet);
    // The style sheet's number is read from the table, so the test follows a change there: the low
    // byte of styleNumbers, moved up by 94.
    for (const StyleEntry &entry : css.styles) {
        if (entry.name == u"Property") {
            EXPECT_EQ(f.sink.Style(static_cast<int>(entry.styleNumbers & 0xFF) + 94).fore, 0x214365u);
        }
    }
    EXPECT_EQ(f.sink.Style(15).back, 0xC5C5C5u); // CDATA
    EXPECT_TRUE(f.sink.Style(15).eolFilled);
}

// An element's colour carries its alpha in the top byte: alpha 120 is 0x78, and #3399FF with red
// lowest is FF9933, together 0x78FF9933.
TEST(ApplyScheme, SelectionAndCaretColours) {
    EngineFixture f;
    SetGlobal(f, GlobalSelectedText, u"back:#3399FF; alpha:120");
    SetGlobal(f, GlobalCaret, u"fore:#FFFFFF");
    ApplyScheme(f.engine, &f.Scheme(BuiltinCppSource), ApplyMode::Chosen);
    for (const int element : {Element::AdditionalSelectionBackground, Element::SecondarySelectionBackground,
                              Element::InactiveSelectionBackground})
        EXPECT_EQ(f.sink.state.elements[element], 0x78FF9933u);
    EXPECT_EQ(f.sink.state.elements[Element::SelectionBackground], 0x78FF9933u);
    // A white caret on a white background takes the default text colour.
    EXPECT_EQ(f.sink.state.elements[Element::Caret], 0xFF000000u);
}

// The caret's 0x80 is only 0x30 away from the background's 0x50 in each channel, while the text's
// 0xE0 is 0x90 away.
TEST(ApplyScheme, ACaretTooCloseToTheBackgroundTakesTheTextColour) {
    EngineFixture f;
    SetGlobal(f, GlobalDefaultCodeStyle, u"font:$(Code); fore:#E0E0E0; back:#505050");
    SetGlobal(f, GlobalCaret, u"fore:#808080; back:#808080");
    ApplyScheme(f.engine, &f.Scheme(BuiltinCppSource), ApplyMode::Chosen);
    // Checked first because the caret's expected colour depends on this background having been
    // applied.
    ASSERT_EQ(f.sink.Style(0).back, ColourFromRgb(0x505050));
    EXPECT_EQ(f.sink.state.elements[Element::Caret], 0xFF000000u | ColourFromRgb(0xE0E0E0));
    // The additional carets keep their colour, made transparent.
    EXPECT_EQ(f.sink.state.elements[Element::AdditionalCaret], ColourFromRgb(0x808080));
}

TEST(ApplyScheme, FreshDocumentsGetLineEndingAndEncoding) {
    // The length, row and line ending are the document's before the application; wantRow is its
    // encoding row afterwards.
    struct Case {
        BuiltinScheme scheme;
        std::intptr_t length;
        int row;
        int eol;
        int wantRow;
    };
    const Case cases[] = {
        {BuiltinShellScript, 0, 20, 0, 6},   // LF and UTF-8
        {BuiltinBatchFile, 0, 6, 2, 20},     // CR+LF and the ANSI row
        {BuiltinShellScript, 10, 20, 0, 20}, // a document with text keeps both
        {BuiltinBatchFile, 0, 7, 2, 7},      // a byte-order mark keeps the encoding
    };
    for (const Case &c : cases) {
        EngineFixture f;
        f.sink.length = c.length;
        f.engine.document.encodingRow = c.row;
        f.engine.document.eolMode = c.eol;
        ApplyScheme(f.engine, &f.Scheme(c.scheme), ApplyMode::Switched);
        EXPECT_EQ(f.engine.document.encodingRow, c.wantRow) << c.scheme;
        // Only an empty document takes the scheme's line ending: 2 for the shell script, 0 for the
        // batch file. The byte-order mark holds back the encoding alone, so that case still goes
        // from 2 to 0.
        const int wantEol = c.length == 0 ? (c.scheme == BuiltinShellScript ? 2 : 0) : c.eol;
        EXPECT_EQ(f.engine.document.eolMode, wantEol);
    }
}

// A tab that becomes active brings its scheme's look back to the one view;
// its document keeps the lexer, styling, line endings and encoding it has.
TEST(ApplyScheme, AnActivatedDocumentTakesItsStylesAndKeepsItsLexer) {
    EngineFixture f;
    ApplyScheme(f.engine, &f.Scheme(BuiltinShellScript), ApplyMode::Chosen);
    const RecordedState shell = f.sink.state;
    // The shell script's own choice is 2. The 0 set later therefore shows whether activation
    // applies that choice again.
    ASSERT_EQ(f.engine.document.eolMode, 2);
    ApplyScheme(f.engine, &f.Scheme(BuiltinCppSource), ApplyMode::Chosen);
    const RecordedState cpp = f.sink.state;
    // Without a difference between the two looks, finding the shell script's styles back would
    // prove nothing.
    ASSERT_FALSE(shell.styles == cpp.styles);

    // The shell script's tab: an empty document whose line ending the user set to CR+LF.
    f.engine.document.eolMode = 0;
    // The view's record is set along with the document's, since both are checked after the
    // activation.
    f.sink.state.view["eol"] = 0;
    ApplyScheme(f.engine, &f.Scheme(BuiltinShellScript), ApplyMode::Activated);
    EXPECT_TRUE(f.sink.state.styles == shell.styles);
    EXPECT_EQ(f.engine.current, &f.Scheme(BuiltinShellScript));
    EXPECT_EQ(f.sink.state.lexer, cpp.lexer) << "the lexer belongs to the document";
    EXPECT_EQ(f.sink.state.keywords, cpp.keywords);
    EXPECT_EQ(f.sink.state.properties, cpp.properties);
    EXPECT_EQ(f.engine.document.eolMode, 0);
    EXPECT_EQ(f.sink.state.view["eol"], 0);
    // The test never resets this count, so zero covers the two earlier applications as well.
    EXPECT_EQ(f.sink.clearDocumentStyleCalls, 0);
}

TEST(ApplyScheme, DarkThemeTakesTheBuiltInDarkValues) {
    EngineFixture f;
    f.host.systemTheme = ThemeDark;
    ApplyScheme(f.engine, &f.Scheme(BuiltinCppSource), ApplyMode::Chosen);
    SetStyleTheme(f.engine, ThemeDark);
    EXPECT_EQ(f.engine.theme, ThemeDark);
    EXPECT_EQ(f.sink.Style(8).fore, 0x50B000u); // Keyword=fore:#00B050
    EXPECT_EQ(f.sink.Style(0).back, 0x1E1E1Eu); // the dark default background
    // The host still reports the dark theme here, so the light colours must come from the theme
    // passed in. SetStyleTheme restyles the current scheme itself, with no further ApplyScheme.
    SetStyleTheme(f.engine, ThemeLight);
    EXPECT_EQ(f.sink.Style(8).fore, 0xFF0000u);
}

// The pixel sizes of style texts are held to 100 pixels either way before
// they are scaled for the display, so that a line still fits a view and the
// fold margin leaves room for text, at any DPI and zoom.
TEST(ApplyScheme, StylePixelSizesAreHeldToWhatAViewShows) {
    struct Case {
        std::u16string_view value;
        int spacing;   // extra ascent + descent
        int dot;       // visible blanks' dots
        int frame;     // the caret line's frame
        int foldExtra; // the fold margin's width past its "+_"
    };
    // Spacing takes the size's magnitude, so -7 gives 7, while the other three keep the sign. The
    // last rows hold the largest and smallest 32-bit integers and a number too long for one; each
    // must end at the limit instead of wrapping.
    const Case cases[] = {
        {u"size:2", 2, 2, 2, 2},
        {u"size:-7", 7, -7, -7, -7},
        {u"size:100", 100, 100, 100, 100},
        {u"size:2147483647", 100, 100, 100, 100},
        {u"size:-2147483648", 100, -100, -100, -100},
        {u"size:99999999999", 100, 100, 100, 100},
    };
    // At 96 DPI and 100 %, and at 144 DPI and 500 %, where the sizes grow 7.5 times.
    struct Display {
        int dpi;
        int zoom;
    };
    const Display displays[] = {{96, 100}, {144, 500}};
    constexpr int PlusUnderscoreWidth = 2 * 8;
    for (const auto &[dpi, zoom] : displays) {
        // Dividing by 9600, which is 96 times 100, gives the factor: 144 * 500 = 72000 makes 7.5,
        // so 7 pixels become 52.5 and round to 53.
        const int scale = dpi * zoom;
        for (const Case &c : cases) {
            EngineFixture f;
            f.engine.settings.dpi = dpi;
            f.engine.settings.zoom = zoom;
            f.engine.settings.highlightCurrentLine = 2;
            SetGlobal(f, GlobalExtraLineSpacing, c.value);
            SetGlobal(f, GlobalWhitespace, c.value);
            SetGlobal(f, GlobalCurrentLine, std::u16string(c.value) + u"; fore:#FF0000");
            SetGlobal(f, GlobalCodeFolding, c.value);
            ApplyScheme(f.engine, &f.Scheme(BuiltinTextFile), ApplyMode::Chosen);
            // Rounded half away from zero, as the display's scaling rounds.
            const auto scaled = [&](int pixels) { return static_cast<int>(std::lround(pixels * scale / 9600.0)); };
            const std::string name =
                Narrow(c.value) + " at " + std::to_string(dpi) + " DPI, " + std::to_string(zoom) + " %";
            std::map<std::string, int> &view = f.sink.state.view;
            // Only the sum is compared, leaving open how the pixels are shared between ascent and
            // descent.
            EXPECT_EQ(view["extraAscent"] + view["extraDescent"], scaled(c.spacing)) << name;
            // Dots and frame stay at least one pixel, so -7 gives 1 on both displays.
            EXPECT_EQ(view["whitespaceSize"], std::max(1, scaled(c.dot))) << name;
            EXPECT_EQ(view["caretLineFrame"], std::max(1, scaled(c.frame))) << name;
            // The margin may shrink to nothing but not below: -7 leaves 16 - 7 = 9 pixels at 100
            // %, and 16 - 53 is held at 0 on the larger display.
            EXPECT_EQ(view["margin2"], std::max(0, PlusUnderscoreWidth + scaled(c.foldExtra))) << name;
        }
    }
}

// No style is set here, so the font and spacing are the scheme's built-in ones. The single extra
// pixel goes to the ascent.
TEST(ApplyScheme, AnsiArtTakesItsOwnMarginAndSpacing) {
    EngineFixture f;
    ApplyScheme(f.engine, &f.Scheme(BuiltinAnsiArt), ApplyMode::Chosen);
    EXPECT_EQ(f.sink.Style(32).font, "Lucida Console");
    EXPECT_EQ(f.sink.state.view["extraAscent"], 1);
    EXPECT_EQ(f.sink.state.view["extraDescent"], 0);
}

} // namespace
} // namespace KorvelinTests
