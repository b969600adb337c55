// What the Customize Schemes dialog does to the scheme table: the backup that
// Cancel restores and OK compares, Reset in either theme, import and export,
// and the style texts rewritten after a font or colour was picked.
#include <gtest/gtest.h>

#include "SchemeTestSupport.h"
#include "schemes/apply/StyleReload.h"
#include "schemes/customize/SchemeBackup.h"
#include "schemes/customize/StyleFontChoice.h"
#include "schemes/customize/StyleReset.h"
#include "schemes/customize/StyleTransfer.h"
#include "schemes/ini/StyleSets.h"

namespace KorvelinTests {
namespace {

constexpr std::u16string_view ExportPath = u"C:\\data\\exported.ini";
// These are positions in the C/C++ scheme's style list, not style numbers of the lexer. The first
// test checks them by name, so a reordered list shows up there and not as odd failures further
// down.
constexpr std::size_t CppKeyword = 4;
constexpr std::size_t CppComment = 1;
constexpr std::size_t CppString = 9;
constexpr int AnsiCharset = 0;
// This is the Windows value for Greek, and the same number appears as "charset:161" in the style
// texts below.
constexpr int GreekCharset = 161;

// The reference leads to the engine's live state, so writing through it is what an edit in the
// dialog amounts to. Tests keep it across reset, import and restore and expect to see the new
// values through it.
SchemeState &StateOf(EngineFixture &f, BuiltinScheme which) {
    return f.engine.table.State(f.Scheme(which));
}

// Every scheme's values loaded for the theme in force, nothing marked dirty.
void LoadEverything(EngineFixture &f) {
    ReloadStyles(f.engine, Reload::Everything);
    // Cleared after loading, so that the flags a test reads come from its own steps. Both levels
    // matter: a scheme left dirty would by itself make Commit report SomeSchemes.
    f.engine.dirtyFlags = 0;
    for (const SchemeRecord *scheme : BuiltinSchemes())
        f.engine.table.State(*scheme).dirty = false;
}

TEST(CustomizeSchemes, TheKeywordEntryIsTheOneTheTestsEdit) {
    EngineFixture f;
    EXPECT_EQ(f.Scheme(BuiltinCppSource).styles[CppKeyword].name, u"Keyword");
    EXPECT_EQ(f.Scheme(BuiltinCppSource).styles[CppComment].name, u"Comment");
    EXPECT_EQ(f.Scheme(BuiltinCppSource).styles[CppString].name, u"String");
}

TEST(CustomizeSchemes, FontChoicesRewriteTheTextInCanonicalOrder) {
    struct Case {
        const char *what;
        std::u16string_view text;
        ChosenFont font;
        // With true a charset can be written to the text, unless it is the ANSI one or
        // DEFAULT_CHARSET. With false it is left out, even when the old text had one.
        bool resolving;
        std::u16string_view expected;
    };
    // In the first row Consolas replaces $(Code), 105 tenths become 10.5 and weight 700 becomes
    // "bold", while the colour and eolfilled are carried over. The font's own attributes come from
    // the choice alone, so the old italic goes in the second row. Overline, case and alpha are not
    // part of a chosen font and survive.
    const Case cases[] = {
        {"the worked example",
         u"font:$(Code); fore:#FF0000; eolfilled",
         {.face = u"Consolas", .charset = AnsiCharset, .sizeTenths = 105, .weight = 700},
         false,
         u"font:Consolas; size:10.5; bold; fore:#FF0000; eolfilled"},
        {"whole points, other weight, flags",
         u"italic; back:#112233; case:u; overline",
         {.face = u"Arial", .sizeTenths = 110, .weight = 600, .underline = true, .strike = true},
         false,
         u"font:Arial; size:11; weight:600; underline; strike; overline; case:u; back:#112233"},
        {"italic chosen, old italic and bold dropped",
         u"font:Arial; bold; italic; alpha:80",
         {.face = u"Arial", .sizeTenths = 90, .italic = true},
         false,
         u"font:Arial; size:9; italic; alpha:80"},
        {"a charset of a non-base style is dropped",
         u"font:Arial; charset:161; locale:el-GR",
         {.face = u"Arial", .charset = GreekCharset, .sizeTenths = 100},
         false,
         u"font:Arial; locale:el-GR; size:10"},
        {"resolving keeps a charset other than the ANSI one",
         u"font:$(Text)",
         {.face = u"Arial", .charset = GreekCharset, .sizeTenths = 100},
         true,
         u"font:Arial; charset:161; size:10"},
        {"resolving drops the ANSI charset",
         u"font:$(Text); charset:161",
         {.face = u"Arial", .charset = AnsiCharset, .sizeTenths = 100},
         true,
         u"font:Arial; size:10"},
        {"resolving drops DEFAULT_CHARSET",
         u"font:$(Text)",
         {.face = u"Arial", .charset = 1, .sizeTenths = 100},
         true,
         u"font:Arial; size:10"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(StyleTextWithFont(c.text, c.font, c.resolving, AnsiCharset, 256), c.expected) << c.what;
    }
    // The last argument limits the text to 12 characters: "font:" takes five and leaves seven for
    // "Consola". The size and the weight no longer fit.
    EXPECT_EQ(StyleTextWithFont(u"", {.face = u"Consolas", .sizeTenths = 105, .weight = 700}, false, 0, 12),
              u"font:Consola");
}

TEST(CustomizeSchemes, TheFontDialogStartsFromTheStyleText) {
    EngineFixture f;
    // A text without a font gives an empty face instead of a made-up one, and the weight falls
    // back to normal.
    const StyleFontRequest plain = FontRequestFromStyle(u"fore:#FF0000", f.engine.fonts, false);
    EXPECT_EQ(plain.face, u"");
    EXPECT_EQ(plain.sizeHundredths, f.engine.fonts.baseSize) << "no size: the base size";
    EXPECT_EQ(plain.weight, NormalWeight);
    EXPECT_EQ(plain.fore, ColourFromRgb(0xFF0000));

    // A code font differing from the built-in one tells the two modes apart. Resolving $(Code)
    // gives Consolas, and without resolving the engine's own setting is used.
    f.engine.fonts.codeFont = u"Lucida Console";
    const StyleFontRequest code =
        FontRequestFromStyle(u"font:$(Code); size:10.5; bold; italic; strike; charset:161", f.engine.fonts, true);
    EXPECT_EQ(code.face, u"Consolas") << "resolving: the built-in code font";
    // The request counts hundredths of a point and the chosen font counts tenths, so 10.5 points
    // are 1050 here and 105 there.
    EXPECT_EQ(code.sizeHundredths, 1050);
    EXPECT_EQ(code.weight, BoldWeight);
    EXPECT_TRUE(code.italic);
    EXPECT_TRUE(code.strike);
    EXPECT_FALSE(code.underline);
    EXPECT_EQ(code.charset, GreekCharset);
    EXPECT_EQ(FontRequestFromStyle(u"font:$(Code)", f.engine.fonts, false).face, u"Lucida Console");
}

TEST(CustomizeSchemes, LongFontNamesAreCutAtACharacterBoundary) {
    EngineFixture f;
    // The long face is invented, so no test for installed fonts may take part.
    f.engine.fonts.isInstalled = nullptr;
    // 30 letters and an emoji: 32 UTF-16 units, so a cut at 31 falls inside the pair.
    const std::u16string longName = std::u16string(30, u'A') + u"\U0001F600" + u"B";
    const StyleFontRequest request = FontRequestFromStyle(u"font:" + longName, f.engine.fonts, false);
    // A cut at 31 would keep the first half of the emoji's surrogate pair, so the cut moves back
    // to 30.
    EXPECT_EQ(request.face, std::u16string(30, u'A'));
    // The face is shortened in the same way before the text is put together, so the size after it
    // is still written.
    EXPECT_EQ(StyleTextWithFont(u"", {.face = longName, .sizeTenths = 100}, false, 0, 256),
              u"font:" + std::u16string(30, u'A') + u"; size:10");
    // The emoji fills units 2 and 3. A limit of 3 would split it and gives "ab", while a limit of
    // 4 keeps it whole.
    EXPECT_EQ(CutAtCharacter(u"ab\U0001F600", 3), u"ab");
    EXPECT_EQ(CutAtCharacter(u"ab\U0001F600", 4), u"ab\U0001F600");

    // What the component receives stays within its 31 bytes and whole characters.
    RecordingSink sink;
    // These names strain the byte limit in different ways. The first is 31 UTF-16 units but 33
    // bytes in UTF-8. The third has only 20 units, yet 14 letters and six signs of three bytes
    // make 32, one too many.
    const std::u16string names[] = {std::u16string(29, u'A') + u"\U0001F600", std::u16string(30, u'A') + u"\U0001F600",
                                    std::u16string(14, u'A') + u"\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC"};
    for (const std::u16string &name : names) {
        ApplyStyleString(sink, 5, u"font:" + name, f.engine.fonts);
        const std::string &bytes = sink.Style(5).font;
        EXPECT_LE(bytes.size(), 31u);
        // An empty name would pass the loop below without a single check.
        ASSERT_FALSE(bytes.empty());
        std::size_t at = 0;
        while (at < bytes.size()) {
            const auto lead = static_cast<unsigned char>(bytes[at]);
            // The length follows from the first byte of a UTF-8 character. The larger limits are
            // tested first, because a lead byte of 0xF0 is also at least 0xE0.
            const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            // Values from 0x80 to 0xBF only continue a character. One of them at this place would
            // mean that the step before landed inside a sequence.
            ASSERT_TRUE(lead < 0x80 || lead >= 0xC0) << "a sequence starts at " << at;
            // This has to stop the test, not just record a failure, because the check below reads
            // the byte at + 1.
            ASSERT_LE(at + length, bytes.size()) << "a sequence is cut at the end";
            // After 0xED, a second byte of 0xA0 or more encodes U+D800 to U+DFFF, the surrogates,
            // which UTF-8 does not permit. Half an emoji converted on its own would look like
            // this.
            if (lead == 0xED) {
                EXPECT_LT(static_cast<unsigned char>(bytes[at + 1]), 0xA0) << "an encoded lone surrogate";
            }
            at += length;
        }
    }
}

TEST(CustomizeSchemes, ColourPicksRewriteTheTextInCanonicalOrder) {
    // Parts that are not picked are rewritten as well: back moves behind fore and its digits
    // become upper case.
    EXPECT_EQ(StyleTextWithColour(u"back:#ffffff; bold", ColourKey::Fore, ColourFromRgb(0x12AB34)),
              u"bold; fore:#12AB34; back:#FFFFFF");
    EXPECT_EQ(StyleTextWithColour(u"fore:#000000; eolfilled", ColourKey::Back, ColourFromRgb(0xFF0000)),
              u"fore:#000000; back:#FF0000; eolfilled");
    // The new colour takes the place of the old one, so the text never holds two fore entries.
    EXPECT_EQ(StyleTextWithColour(u"fore:#000000", ColourKey::Fore, ColourFromRgb(0x0000FF)), u"fore:#0000FF");
}

TEST(CustomizeSchemes, CancelRestoresEverythingTheDialogChanged) {
    EngineFixture f;
    LoadEverything(f);
    // The backup has to be made after the values are loaded and before the first change, since it
    // can only bring back what it saw.
    const SchemeBackup backup(f.engine);
    SchemeState &cpp = StateOf(f, BuiltinCppSource);
    // This is a copy, whereas cpp refers to the live state. The checks at the end compare the two.
    const SchemeState before = cpp;
    const auto coloursBefore = f.engine.customColours;
    cpp.styleValues[CppKeyword] = u"fore:#123456";
    cpp.extensions = u"";
    cpp.useDefaultCodeStyle = !cpp.useDefaultCodeStyle;
    f.engine.customColours[3] = ColourFromRgb(0x010203);
    // The reset touches every scheme on top of the edits above, and Restore has to undo both in
    // one go.
    ResetAllCustomizedSchemes(f.engine);
    backup.Restore(f.engine);
    EXPECT_EQ(cpp.styleValues, before.styleValues);
    EXPECT_EQ(cpp.extensions, before.extensions);
    EXPECT_EQ(cpp.useDefaultCodeStyle, before.useDefaultCodeStyle);
    EXPECT_EQ(f.engine.customColours, coloursBefore);
}

TEST(CustomizeSchemes, OkMarksWhatChangedAndTellsWhetherToApplyAgain) {
    struct Case {
        const char *what;
        // The changes are lambdas without captures, which convert to plain function pointers and
        // get the fixture as their argument.
        void (*change)(EngineFixture &);
        // After a preview, Commit asks for another apply even when nothing differs from the
        // backup.
        bool previewed;
        unsigned flags;
        // Applying again is due when the change is to the current scheme or the global styles. A
        // change to another scheme only has to be stored.
        bool apply;
        bool cppDirty;
    };
    const Case cases[] = {
        {"nothing", [](EngineFixture &) {}, false, 0, false, false},
        {"nothing after a preview", [](EngineFixture &) {}, true, 0, true, false},
        {"a style of another scheme",
         [](EngineFixture &f) { StateOf(f, BuiltinCppSource).styleValues[CppKeyword] = u"bold"; }, false,
         StyleDirty::SomeSchemes, false, true},
        {"a style of the current scheme",
         [](EngineFixture &f) {
             // This replaces the Text File scheme set by the loop, so that the edited scheme is
             // the one in use.
             f.engine.current = &f.Scheme(BuiltinCppSource);
             StateOf(f, BuiltinCppSource).styleValues[CppComment] = u"italic";
         },
         false, StyleDirty::SomeSchemes, true, true},
        {"a global style", [](EngineFixture &f) { StateOf(f, BuiltinGlobalStyles).styleValues[0] = u"size:12"; }, false,
         StyleDirty::SomeSchemes, true, false},
        {"an extension list", [](EngineFixture &f) { StateOf(f, BuiltinCppSource).extensions = u"cc"; }, false,
         StyleDirty::FileExtensions, false, false},
        {"a custom colour", [](EngineFixture &f) { f.engine.customColours[0] = 0x123456; }, false,
         StyleDirty::CustomColours, false, false},
        {"the default code style switch",
         [](EngineFixture &f) {
             SchemeState &cpp = StateOf(f, BuiltinCppSource);
             cpp.useDefaultCodeStyle = !cpp.useDefaultCodeStyle;
         },
         false, StyleDirty::SomeSchemes, false, true},
        {"a scheme dirty before the dialog", [](EngineFixture &f) { StateOf(f, BuiltinCppSource).dirty = true; }, false,
         StyleDirty::SomeSchemes, false, true},
        {"every scheme",
         [](EngineFixture &f) {
             // Appending makes each value differ from its backup, whatever it was before. With all
             // schemes changed, AllSchemes is reported in place of SomeSchemes.
             for (const SchemeRecord *scheme : BuiltinSchemes())
                 f.engine.table.State(*scheme).styleValues[0] += u"; bold";
         },
         false, StyleDirty::AllSchemes, true, true},
    };
    for (const Case &c : cases) {
        EngineFixture f;
        LoadEverything(f);
        f.engine.current = &f.Scheme(BuiltinTextFile);
        const SchemeBackup backup(f.engine);
        // The change has to come after the backup, or Commit would find no difference.
        c.change(f);
        EXPECT_EQ(backup.Commit(f.engine, c.previewed), c.apply) << c.what;
        EXPECT_EQ(f.engine.dirtyFlags, c.flags) << c.what;
        // A new extension list sets its own flag and leaves the scheme clean, so its styles need
        // not be written for it.
        EXPECT_EQ(StateOf(f, BuiltinCppSource).dirty, c.cppDirty) << c.what;
        // No row edits Go Source by itself. It may be dirty only where every scheme was changed,
        // which catches marking that reaches too far.
        EXPECT_EQ(StateOf(f, BuiltinGoSource).dirty, c.flags == StyleDirty::AllSchemes) << c.what;
    }
}

TEST(CustomizeSchemes, AWarningIsDueOnlyWhenChangesHaveNoIniFile) {
    EngineFixture f;
    LoadEverything(f);
    f.engine.dirtyFlags = StyleDirty::SomeSchemes;
    EXPECT_FALSE(StyleChangesHaveNoIniFile(f.engine));
    // With the same flag still set, the missing path alone turns the answer to true.
    f.engine.mainIniPath.clear();
    EXPECT_TRUE(StyleChangesHaveNoIniFile(f.engine));
    f.engine.dirtyFlags = StyleDirty::CustomColours;
    EXPECT_FALSE(StyleChangesHaveNoIniFile(f.engine)) << "colours alone are not warned of";
    f.engine.dirtyFlags = StyleDirty::FileExtensions;
    EXPECT_TRUE(StyleChangesHaveNoIniFile(f.engine));
}

TEST(CustomizeSchemes, ResetGivesTheValueOfTheThemeInForce) {
    EngineFixture f;
    const SchemeRecord &cpp = f.Scheme(BuiltinCppSource);
    EXPECT_EQ(StyleResetValue(f.engine, cpp, CppKeyword), u"fore:#0000FF") << "light: the built-in default";

    f.engine.theme = ThemeDark;
    // The path is set, but the store holds no file under it yet, so the next two checks see the
    // built-in values.
    f.engine.darkIniPath = u"C:\\data\\Korvelin DarkTheme.ini";
    EXPECT_EQ(StyleResetValue(f.engine, cpp, CppKeyword), u"fore:#00B050") << "no dark file: the built-in dark text";
    EXPECT_EQ(StyleResetValue(f.engine, cpp, CppComment), u"fore:#608060") << "not in the dark text: the default";

    // The file overrides the built-in dark text, which in turn overrides the default. String=bold
    // stands under [Other] and must not count for C/C++ Source, so the last check still gets the
    // dark text's colour.
    f.ini.files[f.engine.darkIniPath] =
        IniDocument(u"[C/C++ Source]\nkeyword = fore:#ABCDEF\nComment=NULL\n[Other]\nString=bold\n");
    EXPECT_EQ(StyleResetValue(f.engine, cpp, CppKeyword), u"fore:#ABCDEF") << "the dark file's key, any case";
    EXPECT_EQ(StyleResetValue(f.engine, cpp, CppComment), u"fore:#608060") << "NULL counts as absent";
    EXPECT_EQ(StyleResetValue(f.engine, cpp, CppString), u"fore:#CE9178") << "absent from the file: the dark text";
}

TEST(CustomizeSchemes, ResetAllReturnsToTheSetOfTheThemeInForce) {
    EngineFixture f;
    LoadEverything(f);
    SchemeState &cpp = StateOf(f, BuiltinCppSource);
    cpp.styleValues[CppKeyword] = u"bold";
    cpp.extensions = u"x";
    f.engine.customColours[0] = 1;
    ResetAllCustomizedSchemes(f.engine);
    EXPECT_EQ(cpp.styleValues[CppKeyword], u"fore:#0000FF");
    EXPECT_EQ(cpp.extensions, f.Scheme(BuiltinCppSource).defaultExtensions);
    EXPECT_EQ(f.engine.customColours, BuiltinCustomColours);
    // Only this bit is tested, since the reset may set others beside it, such as those for colours
    // or extensions.
    EXPECT_TRUE(f.engine.dirtyFlags & StyleDirty::AllSchemes);

    // Theme, path and file have to be ready before LoadEverything, which loads the values of the
    // theme in force.
    f.engine.theme = ThemeDark;
    f.engine.darkIniPath = u"C:\\data\\Korvelin DarkTheme.ini";
    f.ini.files[f.engine.darkIniPath] = IniDocument(u"[C/C++ Source]\nKeyword=italic\n");
    LoadEverything(f);
    cpp.styleValues[CppKeyword] = u"bold";
    ResetAllCustomizedSchemes(f.engine);
    // The built-in dark text would give "fore:#00B050" here, so "italic" shows that the reset went
    // back to the file.
    EXPECT_EQ(cpp.styleValues[CppKeyword], u"italic") << "dark: the set as stored";
    // LoadEverything had cleared the mark, so it was the reset that set it.
    EXPECT_TRUE(cpp.dirty);
}

TEST(CustomizeSchemes, ExportThenImportGivesTheSameSettings) {
    EngineFixture f;
    LoadEverything(f);
    SchemeState &cpp = StateOf(f, BuiltinCppSource);
    cpp.styleValues[CppKeyword] = u"fore:#123456; bold";
    cpp.extensions = u"cpp; hpp";
    cpp.useDefaultCodeStyle = false;
    // Import takes no store of its own, so the export goes to f.ini, from which the engine reads.
    ASSERT_TRUE(ExportStyleSettings(f.engine, f.ini, ExportPath));
    const auto exported = f.ini.ReadSection(ExportPath, u"C/C++ Source");
    ASSERT_TRUE(exported);
    EXPECT_EQ(exported->front(), u"UseDefaultCodeStyle=0");
    // One line for each style, plus the UseDefaultCodeStyle line in front.
    EXPECT_EQ(exported->size(), f.Scheme(BuiltinCppSource).styles.size() + 1) << "defaults are written too";

    // This backup is never restored. It records the exported values and serves at the end to
    // compare all schemes with what the import produced.
    const SchemeBackup exportedState(f.engine);
    // Without the reset the values would still be in place, and an import that did nothing would
    // pass.
    ResetAllCustomizedSchemes(f.engine);
    ASSERT_TRUE(ImportStyleSettings(f.engine, ExportPath));
    EXPECT_EQ(cpp.styleValues[CppKeyword], u"fore:#123456; bold");
    EXPECT_EQ(cpp.extensions, u"cpp; hpp");
    EXPECT_FALSE(cpp.useDefaultCodeStyle);
    // The reset and the import may have left marks, and Commit counts earlier ones as changes.
    // They are cleared so that only real differences from the backup can show.
    f.engine.dirtyFlags = 0;
    for (const SchemeRecord *scheme : BuiltinSchemes())
        f.engine.table.State(*scheme).dirty = false;
    // The three checks above cover C/C++ Source alone, and this one extends them to the other
    // schemes.
    EXPECT_FALSE(exportedState.Commit(f.engine, false));
    EXPECT_EQ(f.engine.dirtyFlags, 0u) << "every value came back";
}

TEST(CustomizeSchemes, ImportTakesOnlyWhatTheFileHolds) {
    EngineFixture f;
    LoadEverything(f);
    SchemeState &cpp = StateOf(f, BuiltinCppSource);
    const SchemeState before = cpp;
    // A file that does not exist is reported as a failure, and the values stay as they were.
    EXPECT_FALSE(ImportStyleSettings(f.engine, u"C:\\data\\missing.ini"));
    EXPECT_EQ(cpp.styleValues, before.styleValues);

    // Each entry tries one rule: an empty extension list, a valid one, a switch value that is not
    // a number, a known style and an unknown key. The unusable ones are passed over, and the
    // import still succeeds.
    f.ini.files[u"C:\\data\\partial.ini"] = IniDocument(u"[File Extensions]\nC/C++ Source=\nGo Source=go; go2\n"
                                                        u"[C/C++ Source]\nUseDefaultCodeStyle=x\nComment=italic\n"
                                                        u"Unknown=bold\n");
    ASSERT_TRUE(ImportStyleSettings(f.engine, u"C:\\data\\partial.ini"));
    EXPECT_EQ(cpp.extensions, before.extensions) << "an empty list is not taken";
    EXPECT_EQ(StateOf(f, BuiltinGoSource).extensions, u"go; go2");
    EXPECT_EQ(cpp.useDefaultCodeStyle, before.useDefaultCodeStyle);
    EXPECT_EQ(cpp.styleValues[CppComment], u"italic");
    EXPECT_EQ(cpp.styleValues[CppKeyword], before.styleValues[CppKeyword]);
}

// A store whose writes of one section fail.
class FailingSectionStore : public MemoryIniStore {
public:
    // The attempt is counted before the section is compared, so a refused write counts too. For
    // the failing section the base class is not called, and nothing is stored.
    bool WriteSection(std::u16string_view path, std::u16string_view section, const IniLines &lines) override {
        attempts++;
        return section != failing && MemoryIniStore::WriteSection(path, section, lines);
    }
    // Only a view is kept, so the name has to outlive the store.
    std::u16string_view failing;
    int attempts = 0;
};

TEST(CustomizeSchemes, ExportReportsAFailedWriteAfterTryingEverySection) {
    EngineFixture f;
    LoadEverything(f);
    FailingSectionStore store;
    store.failing = FileExtensionsSection;
    EXPECT_FALSE(ExportStyleSettings(f.engine, store, ExportPath));
    // One section for each built-in scheme and one for the file extensions.
    EXPECT_EQ(store.attempts, BuiltinSchemeCount + 1) << "every section is attempted";
    // A failure in one section does not undo or prevent the others.
    EXPECT_TRUE(store.ReadSection(ExportPath, u"C/C++ Source"));

    // Here the file as a whole is refused, and the check below makes sure that the attempt did not
    // create it.
    f.ini.unwritable.push_back(std::u16string(ExportPath));
    EXPECT_FALSE(ExportStyleSettings(f.engine, f.ini, ExportPath)) << "a file that may not be written";
    EXPECT_FALSE(f.ini.FileExists(ExportPath));
}

} // namespace
} // namespace KorvelinTests
