// Names of autosave and backup copies, and the load size limit.
#include "app/core/files/CopyNames.h"
#include "app/core/files/FileSizeLimits.h"

#include "tests/app/NarrowText.h"

#include <gtest/gtest.h>

namespace Korvelin::App {
namespace {

// Checks how copies are named, where they are placed, and how large a file may be loaded.
// MakeCopyName appends a stamp and a suffix to the full path; CopyPathInFolder then keeps only the
// last path component and puts it under the autosave folder. Time, paths and memory size are
// passed in, so the expected results are fixed.
TEST(CopyNames, StampsAndSuffixes) {
    const CopyTime time{.year = 2025, .month = 1, .day = 2, .hour = 3, .minute = 4, .second = 5, .milliseconds = 6};
    struct Case {
        std::u16string_view path;
        CopyKind kind;
        std::string_view name;
    };
    // In "0061234" the milliseconds, padded to 006, are followed by the number 1234; backup names
    // carry neither. The suffix repeats the whole .tar.gz, a dot in a folder name does not count,
    // and a name without a dot gets .bak.
    const Case cases[] = {
        {u"C:\\docs\\a.txt", CopyKind::AutoSave, "C:\\docs\\a.txt 20250102 030405 0061234.txt"},
        {u"C:\\docs\\a.txt", CopyKind::Backup, "C:\\docs\\a.txt 20250102 030405.txt"},
        {u"C:\\docs\\archive.tar.gz", CopyKind::AutoSave, "C:\\docs\\archive.tar.gz 20250102 030405 0061234.tar.gz"},
        {u"C:\\docs\\Makefile", CopyKind::AutoSave, "C:\\docs\\Makefile 20250102 030405 0061234.bak"},
        {u"C:\\my.dir\\README", CopyKind::Backup, "C:\\my.dir\\README 20250102 030405.bak"},
        {u"", CopyKind::AutoSave, "Untitled 20250102 030405 0061234.bak"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Narrow(MakeCopyName(c.path, time, 1234, c.kind)), c.name);
    const CopyTime later{.year = 2025, .month = 1, .day = 2, .hour = 10, .minute = 20, .second = 30};
    EXPECT_EQ(Narrow(MakeCopyName(u"a.txt", later, 7, CopyKind::Backup)), "a.txt 20250102 102030.txt");
}

TEST(CopyNames, PlacingACopyInTheAutoSaveFolder) {
    const std::u16string folder = AutoSaveFolderPath(u"C:\\Users\\u\\AppData\\Local", u"D:\\Korvelin");
    EXPECT_EQ(Narrow(folder), "C:\\Users\\u\\AppData\\Local\\Korvelin\\AutoSave");
    // An empty first path makes the second one the base, and its trailing backslash is not
    // doubled.
    EXPECT_EQ(Narrow(AutoSaveFolderPath(u"", u"D:\\Korvelin\\")), "D:\\Korvelin\\AutoSave");
    EXPECT_EQ(Narrow(CopyPathInFolder(folder, u"C:\\docs\\a.txt 20250102 030405 0061234.txt")),
              "C:\\Users\\u\\AppData\\Local\\Korvelin\\AutoSave\\a.txt 20250102 030405 0061234.txt");
    EXPECT_EQ(CopyHeaderLine("C:\\docs\\a.txt", "\r\n"), "AutoSave for C:\\docs\\a.txt\r\n");
    // Long paths are kept whole: no fixed path capacity anywhere.
    const std::u16string deep = u"\\\\?\\C:\\" + std::u16string(400, u'd') + u"\\file.log";
    const std::u16string copy = MakeCopyName(deep, CopyTime{.year = 2025, .month = 1, .day = 1}, 1, CopyKind::Backup);
    EXPECT_EQ(copy.substr(0, deep.size()), deep);
    EXPECT_EQ(Narrow(copy.substr(copy.size() - 4)), ".log");
}

// At most the longest text a document holds: 2 GiB less the 5 bytes its
// store keeps apart (one short of 2^31, and 4 spare).
TEST(LoadSizeLimit, HalfTheMemoryAtMostWhatADocumentHolds) {
    EXPECT_EQ(LoadSizeLimit(1000), 500u);
    EXPECT_EQ(LoadSizeLimit(16ULL << 30), 2'147'483'643ULL);
    EXPECT_EQ(LoadSizeLimit(4ULL << 30), 2'147'483'643ULL);
    // Half of this is 2'147'483'642, one below the ceiling, so halving still decides; half of 4
    // GiB is already capped.
    EXPECT_EQ(LoadSizeLimit(4'294'967'284ULL), 2'147'483'642ULL);
    const std::uint64_t limit = LoadSizeLimit(16ULL << 30);
    // The limit is inclusive, so even a limit of zero admits an empty file.
    EXPECT_TRUE(FitsLoadLimit(limit, limit));
    EXPECT_FALSE(FitsLoadLimit(limit + 1, limit));
    EXPECT_TRUE(FitsLoadLimit(0, 0));
}

} // namespace
} // namespace Korvelin::App
