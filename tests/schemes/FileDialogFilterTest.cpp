// The Open and Save As dialogs' filters made from the schemes.
#include <gtest/gtest.h>

#include "SchemeTestSupport.h"
#include "schemes/choose/FileDialogFilter.h"

namespace KorvelinTests {
namespace {

using Korvelin::Schemes::BuildFileDialogFilter;
using Korvelin::Schemes::FileDialogFilterList;
using Korvelin::Schemes::FilterPatterns;
using Korvelin::Schemes::ParseFilterText;
namespace Flag = Korvelin::Schemes::FileDialogFilterFlag;

// Checks how scheme extension lists and ready-made filter text turn into file dialog filters. An
// extension list becomes wildcard patterns, which serve both as a filter's patterns and as the
// bracketed part of its displayed name. A fixture engine then supplies the current scheme and the
// favourites for a whole filter list, built once with All Files first and once with it last.
// Scheme ids run parallel to the filters, so the two are compared together: when All Files moves,
// its id has to move with it.
constexpr std::u16string_view AllFiles = u"All Files (*.*)|*.*|";

TEST(FileDialogFilter, PatternsOfAnExtensionList) {
    struct Case {
        std::u16string_view list;
        std::u16string_view current;
        std::u16string_view patterns;
    };
    // The current extension is appended only when no item equals it, ignoring case: for "c; cpp;
    // cxx", ".CXX" adds nothing, while ".ino" after "c; cpp" adds "*.ino" at the end. Blank items
    // vanish, and a lone "." counts as no extension.
    const Case cases[] = {
        {u"c; cpp; h", u"", u"*.c;*.cpp;*.h"},
        {u"py ; pyw;;", u"", u"*.py;*.pyw"},
        {u"c; cpp; cxx", u".cxx", u"*.c;*.cpp;*.cxx"},
        {u"c; cpp; cxx", u".CXX", u"*.c;*.cpp;*.cxx"},
        {u"c; cpp", u".ino", u"*.c;*.cpp;*.ino"},
        {u"cpp", u".c", u"*.cpp;*.c"},                          // ".c" is not found inside "*.cpp;"
        {u"old*.txt; log", u".txt", u"*.old*.txt;*.log;*.txt"}, // nor "*.txt" at the end of another item
        {u"", u".txt", u"*.txt"},
        {u" ; ;", u"", u""},
        {u"txt", u".", u"*.txt"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Narrow(FilterPatterns(c.list, c.current)), Narrow(c.patterns)) << Narrow(c.list);
}

TEST(FileDialogFilter, CurrentSchemeFirstThenTextSchemesAndFavourites) {
    EngineFixture f;
    f.engine.current = &f.Scheme(BuiltinCppSource);
    f.engine.table.State(f.Scheme(BuiltinPythonScript)).extensions = u"py ; pyw;;";
    // Python and C/C++ are favourites; C/C++ is current and listed once, first.
    const auto number = [&](BuiltinScheme which) {
        // The favourites text holds offsets from the string id base, so the id itself would not
        // do.
        const std::string text = std::to_string(f.Scheme(which).stringId - SchemeStringIdBase);
        return std::u16string(text.begin(), text.end());
    };
    f.engine.table.LoadFavoriteSchemes(number(BuiltinPythonScript) + u"," + number(BuiltinCppSource));

    // ".ino" is foreign to the C/C++ list, so it must turn up as the last pattern of the current
    // scheme's filter.
    const FileDialogFilterList open = BuildFileDialogFilter(f.engine, Flag::AllFilesFirst, AllFiles, u"C:\\a\\b.ino");
    ASSERT_EQ(open.filters.size(), 5u);
    EXPECT_EQ(Narrow(open.filters[0].name), "All Files (*.*)");
    EXPECT_EQ(Narrow(open.filters[0].patterns), "*.*");
    EXPECT_TRUE(open.filters[1].patterns.ends_with(u";*.ino"));
    EXPECT_TRUE(open.filters[1].name.starts_with(u"C/C++ Source (*.c;*.cpp;*.cxx;"));
    EXPECT_EQ(Narrow(open.filters[2].patterns), "*.txt;*.text;*.wtx;*.doc");
    EXPECT_EQ(Narrow(open.filters[3].patterns), "*.log;*.asc;*.map;*.bnf");
    EXPECT_EQ(Narrow(open.filters[4].name), "Python Script (*.py;*.pyw)");
    // Indexed by the dialog's 1-based filter index.
    const std::vector<int> openIds{0,
                                   0,
                                   f.Scheme(BuiltinCppSource).stringId,
                                   f.Scheme(BuiltinTextFile).stringId,
                                   f.Scheme(BuiltinSecondTextFile).stringId,
                                   f.Scheme(BuiltinPythonScript).stringId};
    // There is one id more than there are filters, 6 for 5, and All Files in slot 1 carries 0
    // because it stands for no scheme.
    EXPECT_EQ(open.schemeIds, openIds);

    const FileDialogFilterList save = BuildFileDialogFilter(f.engine, Flag::AllFilesLast, AllFiles, u"C:\\a\\b.cxx");
    ASSERT_EQ(save.filters.size(), 5u);
    EXPECT_EQ(save.filters[0].patterns.find(u"*.cxx"), save.filters[0].patterns.rfind(u"*.cxx")) << "not added twice";
    EXPECT_EQ(Narrow(save.filters[4].name), "All Files (*.*)");
    // Slot 0 now holds the default scheme's id instead of 0, and the 0 of All Files moves to slot
    // 5.
    const std::vector<int> saveIds{f.engine.DefaultScheme().stringId,      f.Scheme(BuiltinCppSource).stringId,
                                   f.Scheme(BuiltinTextFile).stringId,     f.Scheme(BuiltinSecondTextFile).stringId,
                                   f.Scheme(BuiltinPythonScript).stringId, 0};
    EXPECT_EQ(save.schemeIds, saveIds);
}

TEST(FileDialogFilter, FilterTextsSplitIntoPairs) {
    // A name with no pattern after it makes no pair, so "Dangling" is dropped and three pairs
    // remain.
    const auto pairs = ParseFilterText(u"Executable Files (*.exe)|*.exe|All Files (*.*)|*.*|Extra|*.x|Dangling|");
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(Narrow(pairs[1].name), "All Files (*.*)");
    EXPECT_EQ(Narrow(pairs[2].patterns), "*.x");
    EXPECT_TRUE(ParseFilterText(u"").empty());
}

} // namespace
} // namespace KorvelinTests
