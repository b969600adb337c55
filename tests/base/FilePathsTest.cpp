// The one pair of path helpers: both separators, drive roots, shares, the
// extended prefix and separators at the end.
#include "base/paths/FilePaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Korvelin;

std::string Narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

TEST(FilePaths, FolderAndNameOfEveryKindOfPath) {
    struct Case {
        std::u16string_view path;
        std::u16string_view folder;
        std::u16string_view name;
    } const cases[] = {
        {u"C:\\dir\\a.txt", u"C:\\dir", u"a.txt"},
        {u"C:/dir/a.txt", u"C:/dir", u"a.txt"},
        {u"C:\\dir/sub\\a.txt", u"C:\\dir/sub", u"a.txt"},
        {u"a.txt", u"", u"a.txt"},
        {u"dir\\a.txt", u"dir", u"a.txt"},
        {u"", u"", u""},
        // Drive roots keep their separator: "C:" alone is the drive's current folder.
        {u"C:\\a.txt", u"C:\\", u"a.txt"},
        {u"C:/a.txt", u"C:/", u"a.txt"},
        {u"C:a.txt", u"C:", u"a.txt"},
        {u"C:\\", u"C:\\", u""},
        {u"C:", u"C:", u""},
        {u"\\a.txt", u"\\", u"a.txt"},
        {u"/a.txt", u"/", u"a.txt"},
        // Shares are roots whole.
        {u"\\\\server\\share\\a.txt", u"\\\\server\\share", u"a.txt"},
        {u"//server/share/dir/a.txt", u"//server/share/dir", u"a.txt"},
        {u"\\\\server\\share", u"\\\\server\\share", u""},
        {u"\\\\server\\share\\", u"\\\\server\\share", u""},
        {u"\\\\server", u"\\\\server", u""},
        // The extended prefix, with a drive or a share behind it.
        {u"\\\\?\\C:\\dir\\a.txt", u"\\\\?\\C:\\dir", u"a.txt"},
        {u"\\\\?\\C:\\a.txt", u"\\\\?\\C:\\", u"a.txt"},
        {u"\\\\?\\UNC\\server\\share\\a.txt", u"\\\\?\\UNC\\server\\share", u"a.txt"},
        {u"\\\\?\\unc\\server\\share", u"\\\\?\\unc\\server\\share", u""},
        // Separators at the end: the path names a folder, whose name is empty.
        {u"C:\\dir\\", u"C:\\dir", u""},
        {u"C:\\dir\\\\", u"C:\\dir", u""},
        {u"C:\\dir\\\\a.txt", u"C:\\dir", u"a.txt"},
        {u"C:\\\\a.txt", u"C:\\", u"a.txt"},
        // A colon past the drive is part of the name.
        {u"C:\\dir\\a.txt:stream", u"C:\\dir", u"a.txt:stream"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FolderPart(c.path), c.folder) << Narrow(c.path);
        EXPECT_EQ(FileNamePart(c.path), c.name) << Narrow(c.path);
        const std::wstring wide(c.path.begin(), c.path.end());
        EXPECT_EQ(FolderPart(wide), std::wstring(c.folder.begin(), c.folder.end())) << Narrow(c.path);
        EXPECT_EQ(FileNamePart(wide), std::wstring(c.name.begin(), c.name.end())) << Narrow(c.path);
    }
}

TEST(FilePaths, RootLengths) {
    struct Case {
        std::u16string_view path;
        std::size_t root;
    } const cases[] = {
        {u"a\\b", 0},           {u"C:", 2},
        {u"C:\\x", 3},          {u"c:/x", 3},
        {u"1:\\x", 0},          {u"\\x", 1},
        {u"\\\\srv\\sh\\x", 8}, {u"\\\\?\\C:\\x", 7},
        {u"\\\\.\\COM1", 4},    {u"\\\\?\\UNC\\srv\\sh\\x", 14},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PathRootLength(c.path), c.root) << Narrow(c.path);
}

TEST(FilePaths, JoinAddsOneBackslashWhereNoneIs) {
    EXPECT_EQ(JoinPath(u"C:\\dir", u"a.txt"), u"C:\\dir\\a.txt");
    EXPECT_EQ(JoinPath(u"C:\\", u"a.txt"), u"C:\\a.txt");
    EXPECT_EQ(JoinPath(u"C:/dir/", u"a.txt"), u"C:/dir/a.txt");
    EXPECT_EQ(JoinPath(u"", u"a.txt"), u"a.txt");
    EXPECT_EQ(JoinPath(std::wstring_view(L"\\\\server\\share"), L"a.txt"), L"\\\\server\\share\\a.txt");
    // The folder of a path joined with its name is the path again.
    for (const std::u16string_view path : {u"C:\\a.txt", u"C:\\dir\\a.txt", u"\\\\server\\share\\a.txt", u"a.txt"})
        EXPECT_EQ(JoinPath(FolderPart(path), FileNamePart(path)), path) << Narrow(path);
}

} // namespace
