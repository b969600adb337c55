// File variables: emacs mode lines, local-variables blocks, encoding tags and
// how the tab settings reach the component.
#include <gtest/gtest.h>

#include "SchemeTestSupport.h"
#include "schemes/filevars/FileVariables.h"

namespace KorvelinTests {
namespace {

// Checks what is read from settings embedded in a file's text and how the result reaches the
// editing component. Text goes through a parser that fills in values and sets a bit in a found
// mask for what it met, so a default can be told from a value that was read. Encoding names are
// resolved through a callback, replaced here by a small fixed lookup that gives -1 for unknown
// names. The last test passes parsed variables on to a recording sink, where missing values are
// filled from scheme or global settings.
FileVariableSettings Settings() {
    FileVariableSettings settings;
    // The lookup does offer a row for "utf-16", so the -1 expected for that tag further down must
    // come from the parser refusing the row, not from an unknown name.
    settings.findEncodingByName = [](std::string_view name) {
        if (name == "utf-16" || name == "UTF-16LE")
            return 3;
        if (name == "iso-8859-2")
            return 40;
        if (name == "utf8mb4" || name == "utf-8")
            return 6;
        return -1;
    };
    return settings;
}

// Starts from a fresh object on each call, so no found bits or values carry over from an earlier
// text.
FileVariables Parse(std::string_view text, const FileVariableSettings &settings = Settings()) {
    FileVariables variables;
    variables.Parse(text, settings);
    return variables;
}

TEST(FileVariables, ModeLineSetsTabsAndMode) {
    const FileVariables v = Parse("# -*- mode: text; tab-width: 8; indent-tabs-mode: nil -*-\nbody\n");
    // 0x87 is the 0x3 that a tab width sets plus 0x84 for the mode and the tabs setting together.
    EXPECT_EQ(v.found, 0x87u);
    EXPECT_EQ(v.tabWidth, 8);
    EXPECT_EQ(v.indentWidth, 8);
    EXPECT_TRUE(v.tabsAsSpaces);
    EXPECT_EQ(v.modeName, "text");
}

TEST(FileVariables, KeysAndValuesAsTheyAreRead) {
    struct Case {
        std::string_view text;
        std::uint32_t found;
        int tabWidth;
        int indentWidth;
        int longLineLimit;
    };
    // Either width key sets both widths, hence 0x3. Numbers are clamped rather than rejected: 0
    // and -3 become 1, and 5000 becomes 4096, as does a number too large for 32 bits. "t" reads as
    // 1, but "maybe" leaves the key unfound. A key must not be the tail of a longer word, and its
    // value must stand on the same line.
    const Case cases[] = {
        {"c-basic-offset: 2", 0x3, 2, 2, 80},    {"tab-width: 0", 0x3, 1, 1, 80},
        {"fill-column: 5000", 0x20, 0, 0, 4096}, {"x-tab-width: 3", 0x0, 0, 0, 80},
        {"mytab-width: 3", 0x0, 0, 0, 80},       {"tab-width = \"4\"", 0x3, 4, 4, 80},
        {"tab-width: t", 0x3, 1, 1, 80},         {"tab-width: maybe", 0x0, 0, 0, 80},
        {"tab-width: -3", 0x3, 1, 1, 80},        {"fill-column: 99999999999", 0x20, 0, 0, 4096},
        {"tab-width: +6", 0x3, 6, 6, 80},        {"tab-width:\n8", 0x0, 0, 0, 80},
    };
    for (const Case &c : cases) {
        const FileVariables v = Parse(c.text);
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(v.found, c.found);
        EXPECT_EQ(v.tabWidth, c.tabWidth);
        EXPECT_EQ(v.indentWidth, c.indentWidth);
        EXPECT_EQ(v.longLineLimit, c.longLineLimit);
    }
}

TEST(FileVariables, EncodingTags) {
    FileVariables v = Parse("# vim: set fileencoding=iso-8859-2 :\n");
    EXPECT_EQ(v.encodingName, "iso-8859-2");
    EXPECT_EQ(v.encodingRow, 40);
    EXPECT_EQ(Parse("/*!40101 SET NAMES utf8mb4 */;\n").encodingName, "utf8mb4");
    v = Parse("<?xml version=\"1.0\" encoding=\"utf-16\"?>");
    EXPECT_EQ(v.encodingName, "utf-16");
    EXPECT_EQ(v.encodingRow, -1); // UTF-16 rows are never taken from a tag
    // The "#" also ends the last hex escape; a "c" directly after "\xBF" would be taken as another
    // hex digit.
    v = Parse("\xEF\xBB\xBF# coding: iso-8859-2\n");
    EXPECT_EQ(v.found & FileVariableFound::Encoding, 0u); // a UTF-8 file with a BOM keeps its encoding
}

TEST(FileVariables, EndOfFileBlockOnlyWithoutSettingsAtTheStart) {
    // Long enough to push the closing lines out of the part that is read as the start of the file.
    const std::string filler(600, 'x');
    FileVariables v = Parse(filler + "\n;; Local Variables:\n;; tab-width: 3\n;; End:\n");
    EXPECT_EQ(v.tabWidth, 3);
    v = Parse("-*- fill-column: 70 -*-\n" + filler + "\n;; tab-width: 3\n");
    EXPECT_EQ(v.found & FileVariableFound::TabWidth, 0u);
    EXPECT_EQ(v.longLineLimit, 70);
    // The nil switch wins over everything after it: neither the width on its own line nor the one
    // at the end is taken.
    v = Parse("enable-local-variables: nil tab-width: 2\n" + filler + "\n;; tab-width: 3\n");
    EXPECT_EQ(v.found, 0u);
}

TEST(FileVariables, SwitchedOffReadsNothingButEncodings) {
    FileVariableSettings settings = Settings();
    settings.noFileVariables = true;
    const FileVariables v = Parse("-*- tab-width: 2; coding: utf-8 -*-", settings);
    EXPECT_EQ(v.found, FileVariableFound::Encoding);
    settings.noEncodingTags = true;
    EXPECT_EQ(Parse("-*- tab-width: 2; coding: utf-8 -*-", settings).found, 0u);
}

TEST(FileVariables, NamesStopAtDisallowedCharacters) {
    EXPECT_EQ(Parse("mode: c++; x").modeName, "c++");
    // "." ends an unquoted name, so the version is cut to "python3"; quotes let the blank in
    // "emacs lisp" through.
    EXPECT_EQ(Parse("mode: python3.11").modeName, "python3");
    EXPECT_EQ(Parse("mode: \"emacs lisp\"").modeName, "emacs lisp");
    EXPECT_EQ(Parse(std::string("mode: ") + std::string(40, 'a')).modeName.size(), 31u);
}

TEST(FileVariables, TabSettingsTakeFileThenSchemeOrGlobalValues) {
    RecordingSink sink;
    EditSettings settings;
    // The global and scheme values differ in every field, so each recorded number shows which
    // source it came from.
    settings.global = {.tabWidth = 8, .indentWidth = 8, .tabsAsSpaces = false};
    settings.wordWrapIndent = 3;
    const TabSettings scheme{.tabWidth = 2, .indentWidth = 2, .tabsAsSpaces = true};
    FileVariables v = Parse("tab-width: 3");
    // With false, gaps are filled from the scheme: the widths are the file's 3, but useTabs is 0
    // because the scheme wants spaces.
    ApplyTabSettings(sink, v, settings, false, scheme);
    EXPECT_EQ(sink.state.view["tabWidth"], 3);
    EXPECT_EQ(sink.state.view["indent"], 3);
    EXPECT_EQ(sink.state.view["useTabs"], 0);
    EXPECT_EQ(sink.state.view["wrapStartIndent"], 3);
    v = Parse("");
    // With true, the global values fill the gaps, giving width 8 and real tabs although the scheme
    // says otherwise.
    ApplyTabSettings(sink, v, settings, true, scheme);
    EXPECT_EQ(sink.state.view["tabWidth"], 8);
    EXPECT_EQ(sink.state.view["useTabs"], 1);
    EXPECT_EQ(sink.state.view["edgeColumn"], 80);
}

} // namespace
} // namespace KorvelinTests
