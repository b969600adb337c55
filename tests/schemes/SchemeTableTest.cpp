// The scheme table is complete and consistent: every scheme has the entry and
// keyword-list counts it is meant to have, entries name styles their lexer
// defines, and keyword lists are sorted and free of duplicates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "LexerStyleLists.h"
#include "SchemeTestSupport.h"
#include "schemes/table/SchemeTable.h"

namespace Korvelin::Schemes {
namespace {

// Checks the built-in scheme records against a fixed list of names and counts, then against rules
// that hold across the records: unique identities, style numbers known to the lexer, ordered
// keyword lists and well-formed extension lists. These checks walk the shared built-in records and
// change nothing. The favourites tests instead build a table of their own, load a text of scheme
// numbers into it and look at which scheme ends up at which position. The expected list is matched
// by position, so a scheme added or moved in the built-in order needs the same change here.
struct ExpectedCounts {
    std::u16string_view name;
    int entries;
    int keywordLists;
};

// The number of style entries and keyword lists of each scheme, in built-in order.
constexpr ExpectedCounts Expected[BuiltinSchemeCount] = {
    {u"Global Styles", 22, 1},
    {u"Text File", 1, 1},
    {u"2nd Text File", 1, 1},
    {u"C/C++ Source", 26, 16},
    {u"C# Source", 26, 12},
    {u"CSS Style Sheet", 23, 7},
    {u"Java Source", 24, 11},
    {u"JavaScript", 23, 12},
    {u"JSON Document", 8, 1},
    {u"Python Script", 27, 13},
    {u"SQL Query", 12, 6},
    {u"Web Source Code", 22, 9},
    {u"XML Document", 12, 9},
    {u"ABAQUS", 9, 6},
    {u"ActionScript", 21, 12},
    {u"Android Smali", 13, 12},
    {u"ANSI Art", 4, 1},
    {u"ANSYS APDL", 9, 6},
    {u"Assembler Source", 13, 10},
    {u"Asymptote Code", 12, 6},
    {u"AutoHotkey Script", 20, 8},
    {u"AutoIt3 Script", 11, 10},
    {u"AviSynth Script", 14, 6},
    {u"Awk Script", 14, 6},
    {u"Batch File", 11, 6},
    {u"blockdiag", 10, 6},
    {u"Cangjie Source", 22, 9},
    {u"CIL Assembly", 10, 16},
    {u"CMake Script", 15, 8},
    {u"CoffeeScript", 16, 4},
    {u"Config File", 7, 1},
    {u"CSV File", 12, 1},
    {u"D Source", 29, 16},
    {u"Dart Source", 20, 6},
    {u"Diff File", 8, 1},
    {u"Elixir Source", 13, 2},
    {u"Erlang Source", 13, 2},
    {u"F# Source", 15, 5},
    {u"Fortran Source", 13, 6},
    {u"GN Build Script", 12, 5},
    {u"Go Source", 20, 10},
    {u"Gradle Build Script", 25, 11},
    {u"GraphViz Dot", 10, 6},
    {u"Groovy Script", 24, 11},
    {u"Haskell Source", 11, 2},
    {u"Haxe Script", 20, 10},
    {u"Ini Config File", 6, 1},
    {u"Inno Setup Script", 13, 13},
    {u"Jamfile", 12, 7},
    {u"Julia Script", 22, 8},
    {u"Kotlin Source", 19, 9},
    {u"LaTeX File", 16, 2},
    {u"Lisp Script", 6, 1},
    {u"LLVM IR", 18, 4},
    {u"Lua Script", 14, 4},
    {u"Makefile", 7, 8},
    {u"Markdown", 33, 1},
    {u"Mathematica", 7, 1},
    {u"MATLAB Code", 11, 5},
    {u"Nim Script", 17, 3},
    {u"Nsis Setup Script", 11, 6},
    {u"OCaml Source", 12, 2},
    {u"Pascal Source", 11, 4},
    {u"Perl Script", 26, 3},
    {u"PHP Script", 28, 16},
    {u"PowerBuilder Source", 14, 3},
    {u"PowerShell Script", 22, 7},
    {u"R Code", 12, 2},
    {u"Rebol Script", 23, 5},
    {u"Resource Script", 8, 16},
    {u"Ruby Script", 25, 9},
    {u"Rust Source", 27, 12},
    {u"SAS File", 10, 3},
    {u"Scala Script", 22, 7},
    {u"Shell Script", 14, 3},
    {u"Swift Source", 24, 8},
    {u"Tcl Script", 8, 3},
    {u"Texinfo File", 12, 4},
    {u"TOML File", 11, 1},
    {u"TypeScript", 25, 12},
    {u"Typst File", 27, 1},
    {u"VBScript", 12, 11},
    {u"Verilog HDL Source", 18, 6},
    {u"VHDL Source", 16, 9},
    {u"Vim Script", 14, 2},
    {u"Visual Basic", 18, 11},
    {u"WebAssembly", 11, 4},
    {u"WinHex Script", 8, 4},
    {u"YAML Document", 15, 1},
    {u"Zig Source", 15, 4},
};

using KorvelinTests::Narrow;

// Keeps order and repeats, unlike a set, because the sorting test needs to see both.
std::vector<std::string> Words(const char *list) {
    std::vector<std::string> words;
    std::string word;
    // A null list reads as an empty string and gives no words.
    for (const char *p = list ? list : "";; p++) {
        // The cast matters where char is signed: a byte of 0x80 or more would be negative there
        // and pass for a blank.
        if (*p == '\0' || static_cast<unsigned char>(*p) <= ' ') {
            // Runs of blanks leave the word empty, so they add nothing. The terminator is tested
            // only after this step; otherwise the last word of a list with no trailing blank would
            // be lost.
            if (!word.empty())
                words.push_back(word);
            word.clear();
            if (*p == '\0')
                break;
        } else {
            word += *p;
        }
    }
    return words;
}

TEST(SchemeTable, HoldsNinetySchemesWithTheirCounts) {
    const auto schemes = BuiltinSchemes();
    int totalEntries = 0;
    for (int i = 0; i < BuiltinSchemeCount; i++) {
        const SchemeRecord &scheme = *schemes[static_cast<std::size_t>(i)];
        SCOPED_TRACE(Narrow(scheme.name));
        EXPECT_EQ(scheme.name, Expected[i].name);
        EXPECT_EQ(scheme.StyleCount(), Expected[i].entries);
        EXPECT_EQ(scheme.KeywordListCount(), Expected[i].keywordLists);
        totalEntries += scheme.StyleCount();
        // Global Styles at index 0 is exempt; in the other schemes the first entry is the default
        // style.
        if (i > 0) {
            EXPECT_EQ(scheme.styles[0].name, u"Default");
        }
    }
    // The sum of the entries column above, so changing a count there means changing this number as
    // well.
    EXPECT_EQ(totalEntries, 1403);
}

TEST(SchemeTable, IdentitiesAreUnique) {
    std::set<int> stringIds;
    std::set<std::u16string_view> names;
    for (const SchemeRecord *scheme : BuiltinSchemes()) {
        // insert reports false in second when the value is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(stringIds.insert(scheme->stringId).second) << scheme->stringId;
        EXPECT_TRUE(names.insert(scheme->name).second) << Narrow(scheme->name);
        // Ids lie in a half-open range: 63000 is allowed, 63300 is not.
        EXPECT_GE(scheme->stringId, 63000);
        EXPECT_LT(scheme->stringId, 63300);
    }
}

TEST(SchemeTable, EntryNamesAreUniqueWithinAScheme) {
    for (const SchemeRecord *scheme : BuiltinSchemes()) {
        // The set is renewed for each scheme, since names such as "Default" recur from one scheme
        // to the next.
        std::set<std::u16string_view> names;
        for (const StyleEntry &entry : scheme->styles) {
            EXPECT_TRUE(names.insert(entry.name).second) << Narrow(scheme->name) << ": " << Narrow(entry.name);
            // A default value may fill the capacity exactly.
            EXPECT_LE(entry.defaultValue.size(), static_cast<std::size_t>(StyleValueCapacity));
        }
    }
}

// Styles 32-39 are the component's own (margin, control characters, guides,
// call tips, fold ellipsis) and exist under every lexer.
bool LexerDefinesStyle(int lexerId, int style) {
    // Comes before the search so that these styles pass even for a lexer that has no list.
    if (style >= 32 && style <= 39)
        return true;
    for (const auto &list : KorvelinTests::LexerStyleLists) {
        if (list.lexerId == lexerId)
            return std::find(list.styles.begin(), list.styles.end(), style) != list.styles.end();
    }
    // A lexer without a list defines nothing beyond the shared range, so a scheme with an unlisted
    // lexer id fails the test instead of being skipped.
    return false;
}

TEST(SchemeTable, EntriesNameStylesTheirLexerDefines) {
    const auto schemes = BuiltinSchemes();
    for (int i = 1; i < BuiltinSchemeCount; i++) {
        const SchemeRecord &scheme = *schemes[static_cast<std::size_t>(i)];
        // Starts at 1 because entry 0 is the scheme's "Default", which is not checked here; the
        // outer loop leaves out Global Styles in the same way.
        for (int e = 1; e < scheme.StyleCount(); e++) {
            const StyleEntry &entry = scheme.styles[static_cast<std::size_t>(e)];
            // ANSI Art's Extra Line Spacing stands in for a Global Styles metric, not a style.
            if (i == BuiltinAnsiArt && entry.name == u"Extra Line Spacing")
                continue;
            // One entry packs up to four style numbers, a byte each, lowest first. For 40 and 46
            // the value is 0x2E28: b = 0 gives 0x28, which is 40, b = 1 gives 0x2E, which is 46,
            // and the two upper bytes are 0.
            for (int b = 0; b < 4; b++) {
                const int style = static_cast<int>((entry.styleNumbers >> (8 * b)) & 0xFF);
                // Zero in an upper byte means the place is unused, but in the lowest byte it is
                // the real style 0 and is checked.
                if (b > 0 && style == 0)
                    continue;
                EXPECT_TRUE(LexerDefinesStyle(scheme.lexerId, style))
                    << Narrow(scheme.name) << ": " << Narrow(entry.name) << " style " << style;
            }
        }
    }
}

TEST(SchemeTable, KeywordListsAreSortedWithoutDuplicates) {
    for (const SchemeRecord *scheme : BuiltinSchemes()) {
        for (int list = 0; list < scheme->KeywordListCount(); list++) {
            // Lists flagged for lower-casing are compared in that form, because it can change the
            // order and create duplicates: "Zoo" sorts before "and" as written but after it in
            // lower case, and "If" and "if" become the same word.
            const bool lower = (scheme->KeywordListAttributes(list) & KeywordAttribute::LowerCase) != 0;
            std::vector<std::string> words = Words(scheme->keywordLists[static_cast<std::size_t>(list)]);
            for (std::string &word : words) {
                if (lower)
                    std::transform(word.begin(), word.end(), word.begin(),
                                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
            }
            // Comparing neighbours is enough: strictly rising order rules out equal words anywhere
            // in the list. The order is by byte, so capitals come before small letters. Lists of
            // no words or one word pass without a comparison.
            for (std::size_t w = 1; w < words.size(); w++) {
                EXPECT_LT(std::strcmp(words[w - 1].c_str(), words[w].c_str()), 0)
                    << Narrow(scheme->name) << " list " << list << ": " << words[w - 1] << " / " << words[w];
            }
        }
    }
}

// With a blank at both ends, a search for a word between two blanks also finds the first and the
// last word.
TEST(SchemeTable, CppPreprocessorListsAreFramedByBlanks) {
    const SchemeRecord &cpp = *BuiltinSchemes()[BuiltinCppSource];
    for (const int list : {2, 3}) {
        const std::string_view text = cpp.keywordLists[static_cast<std::size_t>(list)];
        // Must stop the test when it fails, since front and back are undefined on an empty view.
        // Two characters are needed so that one blank cannot count as both ends.
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.front(), ' ');
        EXPECT_EQ(text.back(), ' ');
    }
}

TEST(SchemeTable, ExtensionListsAreSemicolonBlankSeparated) {
    for (const SchemeRecord *scheme : BuiltinSchemes()) {
        const std::u16string_view list = scheme->defaultExtensions;
        EXPECT_EQ(list.find(u'.'), std::u16string_view::npos) << Narrow(scheme->name);
        for (std::size_t i = 0; i < list.size(); i++) {
            if (list[i] == u';') {
                // Makes a trailing semicolon fail and keeps the next line from reading past the
                // end. An empty list passes.
                ASSERT_LT(i + 1, list.size());
                EXPECT_EQ(list[i + 1], u' ');
            }
        }
    }
}

TEST(SchemeTable, SharedExtensionsStandInTwoSchemes) {
    SchemeTable table;
    // Framing the list gives each item a blank before it and a semicolon after it, so only whole
    // items match: "c; cpp" becomes "; c; cpp;", where " c;" is found but " pp;" is not. This
    // depends on the "; " separator checked in the test before.
    const auto holds = [](const SchemeRecord &scheme, std::u16string_view ext) {
        const std::u16string list = u"; " + std::u16string(scheme.defaultExtensions) + u";";
        return list.find(u" " + std::u16string(ext) + u";") != std::u16string::npos;
    };
    EXPECT_TRUE(holds(table.Builtin(BuiltinCppSource), u"mm"));
    EXPECT_TRUE(holds(table.Builtin(BuiltinXmlDocument), u"mm"));
    EXPECT_TRUE(holds(table.Builtin(BuiltinAssemblerSource), u"inc"));
    EXPECT_TRUE(holds(table.Builtin(BuiltinPascalSource), u"inc"));
    EXPECT_TRUE(holds(table.Builtin(BuiltinLatexFile), u"cls"));
    EXPECT_TRUE(holds(table.Builtin(BuiltinVisualBasic), u"cls"));
    EXPECT_TRUE(holds(table.Builtin(BuiltinRCode), u"r"));
    EXPECT_TRUE(holds(table.Builtin(BuiltinRebolScript), u"r"));
}

TEST(SchemeTable, FavouritesMoveSchemesToTheFront) {
    SchemeTable table;
    // 32 is Python Script and 1 is C/C++ Source. The repeated 32 must neither move Python again
    // nor use up a place.
    table.LoadFavoriteSchemes(u"32,1,32");
    EXPECT_EQ(table.At(3).name, u"Python Script");
    // Ranks fall in the order of the text, 31 for the first favourite and 30 for the second, so a
    // higher rank means nearer the front.
    EXPECT_EQ(table.State(table.At(3)).favoriteRank, 31);
    EXPECT_EQ(table.At(4).name, u"C/C++ Source");
    EXPECT_EQ(table.State(table.At(4)).favoriteRank, 30);
    // The first scheme that is not a favourite follows directly, still in built-in order.
    EXPECT_EQ(table.At(5).name, u"C# Source");
    table.CheckInvariants();
}

TEST(SchemeTable, FavouritesTextsThatChangeLittleOrNothing) {
    struct Case {
        std::u16string_view text;
        std::u16string_view atThree;
    };
    const Case cases[] = {
        {u"abc", u"C/C++ Source"},       // no number at all
        {u"12,x,5", u"Haxe Script"},     // only 12 is read
        {u"0 197 200", u"C/C++ Source"}, // the first three schemes never move
        {u" 32  1", u"Python Script"},   // blanks separate as well
    };
    for (const Case &c : cases) {
        // A new table for each case, as favourites from an earlier text would still be in front.
        SchemeTable table;
        table.LoadFavoriteSchemes(c.text);
        EXPECT_EQ(table.At(3).name, c.atThree);
        EXPECT_EQ(table.At(0).name, u"Global Styles");
        EXPECT_EQ(table.At(1).name, u"Text File");
        EXPECT_EQ(table.At(2).name, u"2nd Text File");
    }
}

TEST(SchemeTable, SortingByRankPutsTheRestInNameOrder) {
    SchemeTable table;
    table.LoadFavoriteSchemes(u"32");
    // Loading alone leaves the other schemes in built-in order, with C/C++ Source next after
    // Python; this call is what brings ABAQUS to position 4.
    table.SortByFavoriteRank();
    EXPECT_EQ(table.At(3).name, u"Python Script");
    EXPECT_EQ(table.At(4).name, u"ABAQUS");
    EXPECT_EQ(table.At(5).name, u"ActionScript");
    // The first pair compared is 4 and 5. Python at 3 stays out because its rank, not its name,
    // puts it there.
    for (int i = 5; i < table.Count(); i++)
        EXPECT_LE(CompareSchemesByName(table.At(i - 1), table.At(i)), 0);
}

} // namespace
} // namespace Korvelin::Schemes
