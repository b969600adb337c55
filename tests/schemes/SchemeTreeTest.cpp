/*
 * Checks the scheme tree, the order of the favourites and the choice of current and default
 * scheme. Favourites exist in two forms, a text of numbers and a rank for each scheme:
 * LoadFavoriteSchemes turns the text into ranks, while StoreFavoriteOrder takes an ordered list,
 * writes both forms and sorts the table. Sorting moves schemes to other positions but leaves their
 * records in place, which is why the tests compare addresses or names and treat an index as
 * short-lived. Tests that need an engine build a new EngineFixture, so no state carries over
 * between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SchemeTestSupport.h"
#include "schemes/apply/ApplyScheme.h"
#include "schemes/tree/FavoriteOrder.h"
#include "schemes/tree/SchemeChoice.h"
#include "schemes/tree/SchemeTreeContent.h"

namespace KorvelinTests {
namespace {

// Gives the form in which favourites are stored: the string id less the common base, so a scheme
// with id SchemeStringIdBase + 32 becomes "32".
std::u16string FavoriteNumber(const SchemeRecord &scheme) {
    const std::string text = std::to_string(scheme.stringId - SchemeStringIdBase);
    // Digits are ASCII, so widening them one by one gives correct UTF-16.
    return std::u16string(text.begin(), text.end());
}

// The views point into the records and copy nothing, so the result must not outlive them. Order is
// kept, which lets one comparison check both content and sequence.
std::vector<std::u16string_view> TreeNames(const std::vector<const SchemeRecord *> &schemes) {
    std::vector<std::u16string_view> names;
    for (const SchemeRecord *scheme : schemes)
        names.push_back(scheme->name);
    return names;
}

TEST(SchemeTree, ListsTopSchemesFavouritesAndEveryLanguageSchemeOnceByLetter) {
    EngineFixture f;
    SchemeTable &table = f.engine.table;
    // Python is named first on purpose. By name C/C++ would lead, so the expected favourites below
    // show that the order comes from the text.
    table.LoadFavoriteSchemes(FavoriteNumber(f.Scheme(BuiltinPythonScript)) + u" " +
                              FavoriteNumber(f.Scheme(BuiltinCppSource)));

    // The second argument decides whether Global Styles appears among the top schemes; the folders
    // are checked for the call that leaves it out.
    const SchemeTreeContent plain = SchemeTreeContentOf(table, false);
    EXPECT_EQ(TreeNames(plain.top), (std::vector<std::u16string_view>{u"Text File", u"2nd Text File"}));
    EXPECT_EQ(TreeNames(plain.favorites), (std::vector<std::u16string_view>{u"Python Script", u"C/C++ Source"}));
    EXPECT_EQ(TreeNames(SchemeTreeContentOf(table, true).top),
              (std::vector<std::u16string_view>{u"Global Styles", u"Text File", u"2nd Text File"}));

    int listed = 0;
    // Carried over from one folder to the next, so the order is checked across folder borders as
    // well as inside each folder.
    const SchemeRecord *previous = nullptr;
    for (const SchemeLetterFolder &folder : plain.folders) {
        ASSERT_FALSE(folder.schemes.empty());
        for (const SchemeRecord *scheme : folder.schemes) {
            SCOPED_TRACE(Narrow(scheme->name));
            EXPECT_EQ(SchemeFolderLetter(scheme->name), folder.letter);
            // Positions below FirstMovableScheme belong to the fixed schemes at the top, which
            // must not turn up in a letter folder.
            EXPECT_GE(table.IndexOf(*scheme), FirstMovableScheme);
            if (previous) {
                // Strictly less, so a scheme listed twice would fail here with a result of 0.
                // Together with the count after the loop this proves that each movable scheme is
                // listed exactly once.
                EXPECT_LT(CompareSchemesByName(*previous, *scheme), 0);
            }
            previous = scheme;
            listed++;
        }
    }
    EXPECT_EQ(listed, BuiltinSchemeCount - FirstMovableScheme); // favourites are listed in their folder as well
    // "blockdiag" and "Batch File" share the folder B.
    const auto b = std::find_if(plain.folders.begin(), plain.folders.end(),
                                [](const SchemeLetterFolder &folder) { return folder.letter == u'B'; });
    // Has to stop the test, because the next check reads through the iterator.
    ASSERT_NE(b, plain.folders.end());
    EXPECT_EQ(TreeNames(b->schemes), (std::vector<std::u16string_view>{u"Batch File", u"blockdiag"}));
}

TEST(SchemeTree, GroupsSortedNamesByTheirFirstCharacter) {
    const SchemeRecord &sample = *BuiltinSchemes()[BuiltinTextFile];
    // The first three share the folder C although their case differs. The last two differ only in
    // the case of a letter outside ASCII and so need a folder each, which gives four in all.
    const std::u16string_view names[] = {u"cmake", u"C#", u"Coffee", u"d", u"\u00e9t\u00e9", u"\u00c9t\u00e9"};
    std::vector<SchemeRecord> records;
    for (const std::u16string_view name : names) {
        // Copying a real record fills every other field with valid data; only the name matters for
        // the grouping.
        SchemeRecord record = sample;
        record.name = name;
        records.push_back(record);
    }
    // The pointers are collected in a second loop because push_back may move the records while the
    // vector grows, which would leave earlier pointers dangling.
    std::vector<const SchemeRecord *> sorted;
    for (const SchemeRecord &record : records)
        sorted.push_back(&record);
    const std::vector<SchemeLetterFolder> folders = GroupSchemesByLetter(sorted);
    ASSERT_EQ(folders.size(), 4u);
    EXPECT_EQ(folders[0].letter, u'C');
    EXPECT_EQ(folders[0].schemes.size(), 3u);
    EXPECT_EQ(folders[1].letter, u'D');
    // Only ASCII letters are taken in upper case.
    EXPECT_EQ(folders[2].letter, u'\u00e9');
    EXPECT_EQ(folders[3].letter, u'\u00c9');
    // An empty name has no first character, and the answer is 0 instead of a read past the end.
    EXPECT_EQ(SchemeFolderLetter(u""), 0);
}

TEST(SchemeTree, IconExtensionIsTheFirstItemOfTheListInUse) {
    struct Case {
        std::u16string_view extensions;
        std::u16string_view expected;
    };
    // In ";py" the first item is empty. The result is then "txt": the search does not go on to
    // "py", nor does it turn to the built-in list, which is used only when the whole text is
    // empty.
    const Case cases[] = {
        {u"py; pyw", u"py"}, {u"", u"c"}, // the built-in list when the one in use is empty
        {u";py", u"txt"},    {u";", u"txt"}, {u"x", u"x"},
    };
    for (const Case &c : cases) {
        // A new fixture for each case, since the extensions are written into the state of the
        // table.
        EngineFixture f;
        const SchemeRecord &cpp = f.Scheme(BuiltinCppSource);
        f.engine.table.State(cpp).extensions = std::u16string(c.extensions);
        EXPECT_EQ(SchemeIconExtension(f.engine.table, cpp), c.expected) << Narrow(c.extensions);
    }
    // Global Styles has no list at all.
    EngineFixture f;
    const SchemeRecord &global = f.Scheme(BuiltinGlobalStyles);
    EXPECT_EQ(SchemeIconExtension(f.engine.table, global), u"txt");
    // With no separator the whole text is one item, and its 300 characters are cut to 258.
    f.engine.table.State(global).extensions = std::u16string(300, u'a');
    EXPECT_EQ(SchemeIconExtension(f.engine.table, global), std::u16string(258, u'a'));
}

TEST(FavoriteOrder, TextKeepsAtMost31NumbersAndStopsOncePast123Characters) {
    struct Case {
        std::vector<int> numbers;
        int kept;
        std::size_t size;
    };
    const std::vector<int> two(40, 12);     // "12 " each: 31 fit well below the limit
    const std::vector<int> five(40, 12345); // "12345 " each: the 21st passes 123 characters
    // Sizes leave out the final space. For 7, 88 and 0 the pieces take 2 + 3 + 2 = 7 characters,
    // less one is 6, and the 0 counts as a number like any other. For the five-digit numbers 20
    // pieces take 120 characters, which is still within 123, so a 21st is added and makes 126, or
    // 125 once trimmed.
    const Case cases[] = {
        {{}, 0, 0}, {{7}, 1, 1}, {{7, 88, 0}, 3, 6}, {two, 31, 31 * 3 - 1}, {five, 21, 21 * 6 - 1},
    };
    for (const Case &c : cases) {
        const FavoritesText text = BuildFavoritesText(c.numbers);
        EXPECT_EQ(text.kept, c.kept);
        EXPECT_EQ(text.text.size(), c.size);
        // Calling back on an empty string is undefined, and the case without numbers yields one.
        if (!text.text.empty()) {
            EXPECT_NE(text.text.back(), u' ');
        }
    }
    EXPECT_EQ(BuildFavoritesText(std::vector<int>{7, 88, 0}).text, u"7 88 0");
}

TEST(FavoriteOrder, RanksFollowTheOrderAndTheTableIsSortedAgain) {
    EngineFixture f;
    SchemeTable &table = f.engine.table;
    table.LoadFavoriteSchemes(FavoriteNumber(f.Scheme(BuiltinPythonScript)) + u" " +
                              FavoriteNumber(f.Scheme(BuiltinCppSource)));
    // Stored as a position, which the sort below makes stale.
    f.engine.defaultSchemeIndex = table.IndexOf(f.Scheme(BuiltinGoSource));

    // Go dropped onto the folder goes first, C/C++ was unchecked.
    const SchemeRecord *order[] = {&f.Scheme(BuiltinGoSource), &f.Scheme(BuiltinPythonScript)};
    // C/C++ is not in the order handed over, so its rank is cleared here before the store.
    table.State(f.Scheme(BuiltinCppSource)).favoriteRank = 0;
    StoreFavoriteOrder(f.engine, order);

    EXPECT_EQ(f.engine.favorites,
              FavoriteNumber(f.Scheme(BuiltinGoSource)) + u" " + FavoriteNumber(f.Scheme(BuiltinPythonScript)));
    // The first favourite gets 31 and each later one gets one less, so a higher rank sorts nearer
    // the top and 0 means no favourite.
    EXPECT_EQ(table.State(f.Scheme(BuiltinGoSource)).favoriteRank, 31);
    EXPECT_EQ(table.State(f.Scheme(BuiltinPythonScript)).favoriteRank, 30);
    EXPECT_EQ(table.State(f.Scheme(BuiltinCppSource)).favoriteRank, 0);
    // Three fixed schemes hold positions 0 to 2, so the favourites start at 3 and the remaining
    // schemes follow by name from 5.
    EXPECT_EQ(table.At(3).name, u"Go Source");
    EXPECT_EQ(table.At(4).name, u"Python Script");
    EXPECT_EQ(table.At(5).name, u"ABAQUS");
    // Starts at 6 so that the first pair compared is 5 and 6. The favourites before them follow
    // the user's order and not the alphabet.
    for (int i = 6; i < table.Count(); i++)
        EXPECT_LE(CompareSchemesByName(table.At(i - 1), table.At(i)), 0);
    EXPECT_EQ(TreeNames(SchemeTreeContentOf(table, false).favorites),
              (std::vector<std::u16string_view>{u"Go Source", u"Python Script"}));

    // The default is found again by its string id after the sort.
    TakeDefaultScheme(f.engine, f.Scheme(BuiltinGoSource).stringId);
    EXPECT_EQ(&f.engine.DefaultScheme(), &f.Scheme(BuiltinGoSource));

    // A reload from the same text gives the same table.
    SchemeTable reloaded;
    reloaded.LoadFavoriteSchemes(f.engine.favorites);
    // The ranks must be loaded first, as the sort only arranges what they say.
    reloaded.SortByFavoriteRank();
    for (int i = 0; i < table.Count(); i++)
        EXPECT_EQ(&reloaded.At(i), &table.At(i));
}

TEST(FavoriteOrder, OnlyThe31FirstAreKeptAndTheRestLoseTheirRank) {
    EngineFixture f;
    SchemeTable &table = f.engine.table;
    std::vector<const SchemeRecord *> order;
    // Takes 33 schemes, two more than can be kept, so both the last one inside the limit and the
    // first one outside can be checked.
    for (int i = FirstMovableScheme; i < FirstMovableScheme + 33; i++)
        order.push_back(&table.At(i));
    // Reversed so that the wanted order differs from the one the table already has; otherwise the
    // position checks at the end would pass without any sorting.
    std::reverse(order.begin(), order.end());
    table.State(*order[32]).favoriteRank = 5; // a favourite pushed past the limit
    StoreFavoriteOrder(f.engine, order);
    // The rank is 31 less the position in the list: position 0 gives 31, position 30 gives 1, and
    // positions 31 and 32 drop to 0.
    EXPECT_EQ(table.State(*order[0]).favoriteRank, 31);
    EXPECT_EQ(table.State(*order[30]).favoriteRank, 1);
    EXPECT_EQ(table.State(*order[31]).favoriteRank, 0);
    EXPECT_EQ(table.State(*order[32]).favoriteRank, 0);
    EXPECT_EQ(SchemeTreeContentOf(table, false).favorites.size(), 31u);
    for (int k = 0; k < 31; k++)
        EXPECT_EQ(&table.At(FirstMovableScheme + k), order[static_cast<std::size_t>(k)]);
}

TEST(FavoriteOrder, CancelRestoresTheRanksFromTheUnchangedText) {
    EngineFixture f;
    SchemeTable &table = f.engine.table;
    // The engine keeps the text while the dialog works on the ranks alone, and that is what makes
    // cancelling possible.
    f.engine.favorites =
        FavoriteNumber(f.Scheme(BuiltinPythonScript)) + u" " + FavoriteNumber(f.Scheme(BuiltinCppSource));
    table.LoadFavoriteSchemes(f.engine.favorites);
    // Both unchecked in the dialog, then cancelled.
    table.State(f.Scheme(BuiltinPythonScript)).favoriteRank = 0;
    table.State(f.Scheme(BuiltinCppSource)).favoriteRank = 0;
    // Rebuilds the ranks from the text. No sort is needed, because the order of the table was
    // never changed.
    table.LoadFavoriteSchemes(f.engine.favorites);
    EXPECT_EQ(table.State(f.Scheme(BuiltinPythonScript)).favoriteRank, 31);
    EXPECT_EQ(table.State(f.Scheme(BuiltinCppSource)).favoriteRank, 30);
    EXPECT_EQ(TreeNames(SchemeTreeContentOf(table, false).favorites),
              (std::vector<std::u16string_view>{u"Python Script", u"C/C++ Source"}));
}

TEST(SchemeChoice, DefaultSchemeByStringIdFallsBackToTextFile) {
    EngineFixture f;
    TakeDefaultScheme(f.engine, f.Scheme(BuiltinRustSource).stringId);
    EXPECT_EQ(&f.engine.DefaultScheme(), &f.Scheme(BuiltinRustSource));
    TakeDefaultScheme(f.engine, SchemeStringIdBase + 999);
    // Rust was the default until now, so this shows that an unknown id replaces the old default
    // and does not simply keep it.
    EXPECT_EQ(&f.engine.DefaultScheme(), &f.Scheme(BuiltinTextFile));
    TakeDefaultScheme(f.engine, f.Scheme(BuiltinGlobalStyles).stringId); // never the Global Styles
    EXPECT_EQ(&f.engine.DefaultScheme(), &f.Scheme(BuiltinTextFile));
}

TEST(SchemeChoice, AppliesOnlyWhatChanged) {
    EngineFixture f;
    // Makes C/C++ the current scheme for real, so the checks below start from a state the engine
    // itself produced.
    ApplyScheme(f.engine, &f.Scheme(BuiltinCppSource), ApplyMode::Switched);
    f.host.schemeName.clear();

    // Same scheme, same sub-scheme: nothing.
    ApplyChosenScheme(f.engine, &f.Scheme(BuiltinCppSource), 0);
    EXPECT_TRUE(f.host.schemeName.empty());

    // Another scheme is switched to.
    f.engine.current = &f.Scheme(BuiltinGoSource);
    ApplyChosenScheme(f.engine, &f.Scheme(BuiltinCppSource), 0);
    EXPECT_EQ(f.host.schemeName, u"Go Source");
    EXPECT_EQ(f.sink.state.lexer, f.Scheme(BuiltinGoSource).lexerId);

    // Only the sub-scheme changed: applied again.
    f.host.schemeName.clear();
    // The choice is now 0 while the call passes 40727 as the earlier sub-scheme. The scheme is Go
    // on both sides, so this difference alone causes the new apply.
    f.engine.subSchemeCommand = 0;
    ApplyChosenScheme(f.engine, &f.Scheme(BuiltinGoSource), 40727);
    EXPECT_EQ(f.host.schemeName, u"Go Source");

    // A CSV scheme asks for its options first.
    f.host.csvDialogResult = true;
    f.host.csvDialogWord = 0x1234;
    f.engine.current = &f.Scheme(BuiltinCsvFile);
    ApplyChosenScheme(f.engine, &f.Scheme(BuiltinGoSource), 0);
    // The word returned by the dialog must reach the engine as well as the scheme being switched.
    EXPECT_EQ(f.engine.csvOptions, 0x1234u);
    EXPECT_EQ(f.sink.state.lexer, f.Scheme(BuiltinCsvFile).lexerId);
}

} // namespace
} // namespace KorvelinTests
