/*
 * Writes a real shortcut into a temporary folder and resolves it back to its target, then checks
 * that a plain file, a damaged link and a missing one resolve to nothing.
 */
#include "win32app/support/TempFolder.h"

#include "app/win32/files/Shortcut.h"
#include "win32app/support/ShellLinks.h"

#include <gtest/gtest.h>

namespace Korvelin::App {
namespace {

using Testing::PutFile;
using Testing::TempFolder;

class Shortcuts : public ::testing::Test {
protected:
    Testing::ComForThread com;
    TempFolder folder;
};

TEST_F(Shortcuts, ALinkGivesItsTargetAndOtherPathsNothing) {
    const std::wstring target = folder.File(L"target file.txt");
    PutFile(target, "text");
    // The upper-case ending also requires that a link be recognised whatever the case of its
    // extension.
    const std::wstring link = folder.File(L"To Target.LNK");
    if (!Testing::MakeShortcut(link, target))
        GTEST_SKIP() << "this system cannot write shortcuts";
    const std::optional<std::wstring> resolved = ResolveShortcut(link);
    ASSERT_TRUE(resolved.has_value());
    // Windows paths ignore case, hence TRUE; success is CSTR_EQUAL, which is 2, as 0 means the
    // call failed.
    EXPECT_EQ(CompareStringOrdinal(resolved->c_str(), -1, target.c_str(), -1, TRUE), CSTR_EQUAL) << *resolved;

    EXPECT_FALSE(ResolveShortcut(target).has_value()) << "not a shortcut";
    const std::wstring fake = folder.File(L"fake.lnk");
    PutFile(fake, "not a shell link");
    EXPECT_FALSE(ResolveShortcut(fake).has_value()) << "a damaged shortcut";
    EXPECT_FALSE(ResolveShortcut(folder.File(L"missing.lnk")).has_value());
}

} // namespace
} // namespace Korvelin::App
