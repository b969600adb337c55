// Most-recently-used lists: ordering, capacity, the ini section form and the
// merge with what other instances wrote.
#include "app/core/shell/RecentList.h"
#include "app/core/settings/SettingsSection.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

using namespace Korvelin::App;

namespace {

// Paths under the program's folder are stored relative to it.
class ProgramRelativeForms final : public StoredPathForms {
public:
    std::u16string ToStored(std::u16string_view path, bool useDocuments) const override {
        if (useDocuments && path.starts_with(Documents))
            return u"%CSIDL:MYDOCUMENTS%" + std::u16string(path.substr(Documents.size() - 1));
        if (path.starts_with(Program))
            return std::u16string(path.substr(Program.size()));
        return std::u16string(path);
    }
    std::u16string Expand(std::u16string_view stored) const override {
        if (stored.starts_with(u"%CSIDL:MYDOCUMENTS%"))
            return std::u16string(Documents.substr(0, Documents.size() - 1)) + std::u16string(stored.substr(19));
        return std::u16string(Program) + std::u16string(stored);
    }
    static constexpr std::u16string_view Program = u"D:\\Tools\\Korvelin\\";
    static constexpr std::u16string_view Documents = u"C:\\Users\\ann\\Documents\\";
};

std::vector<std::u16string> Entries(std::initializer_list<const char16_t *> texts) {
    return {texts.begin(), texts.end()};
}

RecentList FileList(int capacity = 32) {
    return RecentList(RecentFilesSection, capacity, RecentListFlags::Paths);
}

TEST(RecentListOrder, AddPutsTheTextFirstAndKeepsTheStoredSpellingOfAPath) {
    RecentList list = FileList();
    for (const char16_t *path : {u"C:\\e.txt", u"C:\\Docs\\Notes.TXT", u"C:\\c.txt", u"C:\\b.txt", u"C:\\a.txt"})
        list.Add(path);
    ASSERT_EQ(list.At(3), u"C:\\Docs\\Notes.TXT");
    list.Add(u"c:\\docs\\notes.txt");
    EXPECT_EQ(list.Entries(),
              Entries({u"C:\\Docs\\Notes.TXT", u"C:\\a.txt", u"C:\\b.txt", u"C:\\c.txt", u"C:\\e.txt"}));

    // A history is not a path list: letter case makes a different entry there.
    RecentList find(RecentFindSection, HistoryCapacity, RecentListFlags::Quoted);
    find.Add(u"Word");
    find.Add(u"word");
    EXPECT_EQ(find.Entries(), Entries({u"word", u"Word"}));
}

TEST(RecentListOrder, AFullListDropsItsOldestEntry) {
    RecentList list = FileList();
    for (int i = 0; i < 32; ++i)
        list.Add(u"C:\\f" + std::u16string(1, static_cast<char16_t>(u'A' + i)));
    ASSERT_EQ(list.Count(), 32);
    list.Add(u"C:\\new");
    EXPECT_EQ(list.Count(), 32);
    EXPECT_EQ(list.At(0), u"C:\\new");
    EXPECT_EQ(list.At(1), u"C:\\f`"); // the 32nd added
    EXPECT_EQ(list.At(31), u"C:\\fB") << "C:\\fA, the oldest, is gone";

    RecentList single = FileList(0);
    EXPECT_EQ(single.Capacity(), 1);
    single.Add(u"C:\\one");
    single.Add(u"C:\\two");
    EXPECT_EQ(single.Entries(), Entries({u"C:\\two"}));
}

TEST(RecentListSection, ValuesAreNumberedAndQuotedHistoryTextsKeepTheirBlanks) {
    RecentList find(RecentFindSection, HistoryCapacity, RecentListFlags::Quoted);
    for (int i = 0; i < 10; ++i)
        find.Add(u"w" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
    find.Add(u"  padded ");
    const IniLines lines = find.Save(nullptr);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], u"01=\"  padded \"");
    EXPECT_EQ(lines[1], u"02=\"w9\"");
    EXPECT_EQ(lines[10], u"11=\"w0\"");

    RecentList back(RecentFindSection, HistoryCapacity, RecentListFlags::Quoted);
    back.Load(lines, nullptr);
    EXPECT_TRUE(back.Loaded());
    EXPECT_EQ(back.Entries(), find.Entries());
}

TEST(RecentListSection, PathsAreStoredInTheirShortFormAndExpandedWhenRead) {
    const ProgramRelativeForms forms;
    RecentList list(RecentFilesSection, 32, RecentFilesFlags(true, true));
    list.Add(u"E:\\elsewhere\\x.txt");
    list.Add(u"C:\\Users\\ann\\Documents\\letter.txt");
    list.Add(u"D:\\Tools\\Korvelin\\notes\\todo.txt");
    const IniLines lines = list.Save(&forms);
    EXPECT_EQ(lines,
              IniLines({u"01=notes\\todo.txt", u"02=%CSIDL:MYDOCUMENTS%\\letter.txt", u"03=E:\\elsewhere\\x.txt"}));

    RecentList back(RecentFilesSection, 32, RecentFilesFlags(true, true));
    back.Load(lines, &forms);
    EXPECT_EQ(back.Entries(), list.Entries());

    // Without the relative switch the paths are written as they are.
    RecentList plain(RecentFilesSection, 32, RecentFilesFlags(false, false));
    plain.Add(u"D:\\Tools\\Korvelin\\a.txt");
    EXPECT_EQ(plain.Save(&forms), IniLines({u"01=D:\\Tools\\Korvelin\\a.txt"}));
}

TEST(RecentListSection, LoadingSkipsBrokenLinesAndNeverOverfillsOrRepeats) {
    const IniLines file = {u"01=C:\\a.txt", u"no equals sign", u"02=",
                           u"03=C:\\b.txt", u"04=C:\\c.txt",   u"05=C:\\d.txt"};
    RecentList list = FileList(3);
    list.Load(file, nullptr);
    // Only as many lines as the capacity are read; the empty value takes one of them.
    EXPECT_EQ(list.Entries(), Entries({u"C:\\a.txt", u"C:\\b.txt"}));

    // Files opened before the list was first read are already in it: reading
    // the section then must neither repeat them nor go past the capacity.
    RecentList used = FileList(3);
    used.Add(u"c:\\B.TXT");
    used.Add(u"C:\\new.txt");
    used.Load(file, nullptr);
    EXPECT_EQ(used.Entries(), Entries({u"C:\\new.txt", u"c:\\B.TXT", u"C:\\a.txt"}));
}

TEST(RecentListMerge, ThisInstancesEntriesComeFirstThenTheOthers) {
    const IniLines written = {u"01=C:\\other1.txt", u"02=C:\\shared.txt", u"03=C:\\other2.txt"};
    RecentList mine = FileList(4);
    mine.Add(u"C:\\mine2.txt");
    mine.Add(u"C:\\SHARED.txt");
    mine.Add(u"C:\\mine1.txt");
    mine.MergeWithFile(written, nullptr);
    EXPECT_EQ(mine.Entries(), Entries({u"C:\\mine1.txt", u"C:\\shared.txt", u"C:\\mine2.txt", u"C:\\other1.txt"}));
    EXPECT_EQ(mine.Save(nullptr).front(), u"01=C:\\mine1.txt");
}

// The merge in one pass gives what its definition gives: the file's list
// loaded, then this list's entries added from the oldest on. Small pools of
// names in mixed case, so that lists fill up, share entries and meet the same
// path in other letter case; a history compares case as it is.
TEST(RecentListMerge, OnePassGivesWhatAddingEachEntryGives) {
    const std::u16string pool[] = {u"C:\\a", u"c:\\A", u"C:\\b", u"C:\\B", u"C:\\c", u"C:\\d", u"C:\\e", u"C:\\f"};
    std::mt19937 random(63);
    const auto pick = [&] { return pool[random() % std::size(pool)]; };
    for (int round = 0; round < 2000; ++round) {
        const unsigned flags = round % 4 == 0 ? RecentListFlags::Quoted : RecentListFlags::Paths;
        const int capacity = 1 + static_cast<int>(random() % 6);
        IniLines file;
        for (std::size_t i = 0, n = random() % 9; i < n; ++i)
            file.push_back(u"0" + std::u16string(1, static_cast<char16_t>(u'1' + i)) + u"=" + pick());
        RecentList mine(RecentFilesSection, capacity, flags);
        for (std::size_t i = 0, n = random() % 9; i < n; ++i)
            mine.Add(pick());
        const std::vector<std::u16string> kept = mine.Entries();

        RecentList defined(RecentFilesSection, capacity, flags);
        defined.Load(file, nullptr);
        for (auto entry = kept.rbegin(); entry != kept.rend(); ++entry)
            defined.Add(*entry);
        mine.MergeWithFile(file, nullptr);
        ASSERT_EQ(mine.Entries(), defined.Entries()) << "round " << round;
    }
}

// A kept entry that is new pushes the oldest of the file's entries out of a
// full list, even one a later kept entry names: that one then comes in with
// this list's spelling.
TEST(RecentListMerge, AFullListLosesTheFilesOldestEntryFirst) {
    const IniLines written = {u"01=C:\\x.txt", u"02=C:\\shared.txt"};
    RecentList mine = FileList(2);
    mine.Add(u"C:\\new.txt");
    mine.Add(u"C:\\SHARED.TXT");
    mine.MergeWithFile(written, nullptr);
    EXPECT_EQ(mine.Entries(), Entries({u"C:\\SHARED.TXT", u"C:\\new.txt"}));
}

// Equal paths in other letter case count once, the first spelling kept;
// a history keeps texts that differ only in case.
TEST(RecentListSection, LoadingTakesEachPathOnceWhateverItsCase) {
    const IniLines file = {u"01=C:\\Docs\\a.txt", u"02=c:\\docs\\A.TXT", u"03=C:\\b.txt", u"04=C:\\DOCS\\A.txt"};
    RecentList list = FileList();
    list.Load(file, nullptr);
    EXPECT_EQ(list.Entries(), Entries({u"C:\\Docs\\a.txt", u"C:\\b.txt"}));

    RecentList find(RecentFindSection, HistoryCapacity, RecentListFlags::Quoted);
    find.Load({u"01=\"Word\"", u"02=\"word\"", u"03=\"Word\""}, nullptr);
    EXPECT_EQ(find.Entries(), Entries({u"Word", u"word"}));
}

// A list takes room for what it holds, not for its capacity.
TEST(RecentListOrder, AHugeCapacityTakesRoomOnlyForItsEntries) {
    RecentList list = FileList(10000000);
    list.Add(u"C:\\one.txt");
    list.Load({u"01=C:\\two.txt"}, nullptr);
    EXPECT_EQ(list.Entries(), Entries({u"C:\\one.txt", u"C:\\two.txt"}));
    EXPECT_LT(list.Entries().capacity(), 1000u);
}

TEST(RecentListDelete, EverySpellingOfThePathLeavesTheSection) {
    const RecentList shape = FileList();
    const IniLines file = {u"01=C:\\keep.txt", u"02=C:\\Gone.txt", u"03=c:\\gone.TXT"};
    EXPECT_EQ(SectionWithoutPath(shape, file, u"C:\\GONE.txt", nullptr), IniLines({u"01=C:\\keep.txt"}));
    EXPECT_TRUE(SectionWithoutPath(shape, {u"01=C:\\gone.txt"}, u"C:\\gone.txt", nullptr).empty());

    RecentList list = FileList();
    list.Add(u"C:\\a.txt");
    EXPECT_FALSE(list.RemoveAt(1));
    EXPECT_FALSE(list.RemoveAt(-1));
    EXPECT_TRUE(list.RemoveAt(0));
    EXPECT_TRUE(list.Empty());
}

TEST(RecentListSettings, CapacityAndRememberSwitchPackIntoOneNumber) {
    struct Case {
        int capacity;
        bool remember;
        int setting;
    } const cases[] = {
        {10, false, 64},
        {10, true, 65},
        {50, true, 101},
        {32, false, 64},
        {MaximumRecentFiles, true, MaximumRecentFiles * 2 + 1},
        // What the "Maximum files" box could take before it was held to the largest capacity's digits.
        {1073741823, false, MaximumRecentFiles * 2},
        {std::numeric_limits<int>::max(), true, MaximumRecentFiles * 2 + 1},
        {-5, false, 64},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RecentFilesSetting(c.capacity, c.remember), c.setting) << c.capacity;

    EXPECT_EQ(RecentFilesFlags(false, false), RecentListFlags::Paths);
    EXPECT_EQ(RecentFilesFlags(true, false), RecentListFlags::Paths | RecentListFlags::StoredForm);
}

TEST(RecentListSettings, RelativePathsHaveNoDriveAndNoLeadingSeparator) {
    struct Case {
        std::u16string path;
        bool relative;
    } const cases[] = {
        {u"notes\\a.txt", true},
        {u"%USERPROFILE%\\a.txt", true},
        {u"%CSIDL:MYDOCUMENTS%/a.txt", true},
        {u"C:\\a.txt", false},
        {u"c:a.txt", false},
        {u"\\\\server\\share\\a.txt", false},
        {u"\\a.txt", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsRelativePath(c.path), c.relative) << std::string(c.path.begin(), c.path.end());
}

} // namespace
