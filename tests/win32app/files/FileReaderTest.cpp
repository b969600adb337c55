// Reading a whole file for the editor: through a mapping where one can be
// made, else read, with the same bytes and outcome either way.
#include "win32app/support/TempFolder.h"

#include "app/win32/files/FileReader.h"
#include "base/handles/FileHandle.h"

#include <gtest/gtest.h>

namespace Korvelin::App {
namespace {

using Testing::PutFile;
using Testing::TempFolder;

TEST(FileReader, MapsAFileItCanHoldAndReadsOneAnotherProgramWrites) {
    TempFolder folder;
    const std::wstring path = folder.File(L"text.c");
    std::string bytes;
    for (int line = 0; bytes.size() < 70000; line++)
        bytes += "int value" + std::to_string(line) + " = \xE9;\r\n";
    PutFile(path, bytes);

    FileReadResult mapped = MapOrReadWholeFile(path, MachineLoadLimit());
    ASSERT_TRUE(mapped.read);
    EXPECT_TRUE(mapped.view) << "a file nobody writes is mapped";
    EXPECT_TRUE(mapped.Bytes() == bytes);
    EXPECT_EQ(mapped.size, bytes.size());
    // While mapped, nobody may open it for writing (and so shorten it).
    const Tessera::Win32::FileHandle writer(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_FALSE(writer);
    mapped.Release();
    EXPECT_TRUE(mapped.Bytes().empty());

    // A file another program holds open for writing is read instead.
    const Tessera::Win32::FileHandle other(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(other);
    const FileReadResult read = MapOrReadWholeFile(path, MachineLoadLimit());
    ASSERT_TRUE(read.read);
    EXPECT_FALSE(read.view);
    EXPECT_TRUE(read.Bytes() == bytes);
}

TEST(FileReader, EmptyMissingAndTooLargeFilesGiveTheReadsOutcome) {
    TempFolder folder;
    const std::wstring empty = folder.File(L"empty.txt");
    PutFile(empty, "");
    const FileReadResult emptyRead = MapOrReadWholeFile(empty, MachineLoadLimit());
    EXPECT_TRUE(emptyRead.read);
    EXPECT_TRUE(emptyRead.Bytes().empty());

    const FileReadResult missing = MapOrReadWholeFile(folder.File(L"missing.txt"), MachineLoadLimit());
    EXPECT_FALSE(missing.read);
    EXPECT_EQ(missing.error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    const std::wstring small = folder.File(L"small.txt");
    PutFile(small, "twelve bytes");
    const FileReadResult tooLarge = MapOrReadWholeFile(small, 4);
    EXPECT_FALSE(tooLarge.read);
    EXPECT_TRUE(tooLarge.tooLarge);
    EXPECT_EQ(tooLarge.size, 12u);
}

} // namespace
} // namespace Korvelin::App
