/*
 * Writes a real shortcut with the shell's COM objects into a temporary folder and checks that
 * ResolveShortcut returns its target. A plain file, a false .lnk file and a missing one must give
 * no value. The fixture opens COM before the test body, because making the shortcut depends on it.
 */
#include "TempFolder.h"

#include "app/win32/files/ComPointer.h"
#include "app/win32/files/Shortcut.h"

#include <gtest/gtest.h>

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

namespace Korvelin::App {
namespace {

using Testing::PutFile;
using Testing::TempFolder;

// COM for the test's thread, as the program has it from its start.
class Shortcuts : public ::testing::Test {
protected:
    // S_FALSE, for a thread that already has COM, counts as success and needs its own
    // CoUninitialize. A failure, such as a different threading model, must not be balanced, hence
    // the flag.
    void SetUp() override { initialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)); }
    void TearDown() override {
        if (initialised)
            CoUninitialize();
    }

    // Writes a shortcut through the shell; false when this system cannot make one.
    static bool MakeShortcut(const std::wstring &link, const std::wstring &target) {
        ComPointer<IShellLinkW> shellLink;
        if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    shellLink.PutVoid())) ||
            FAILED(shellLink->SetPath(target.c_str())))
            return false;
        // The link object holds the target in memory; its IPersistFile interface writes it to
        // disk.
        const ComPointer<IPersistFile> file = shellLink.As<IPersistFile>();
        return file && SUCCEEDED(file->Save(link.c_str(), TRUE));
    }

    bool initialised = false;
    TempFolder folder;
};

TEST_F(Shortcuts, ALinkGivesItsTargetAndOtherPathsNothing) {
    const std::wstring target = folder.File(L"target file.txt");
    PutFile(target, "text");
    const std::wstring link = folder.File(L"To Target.LNK");
    if (!MakeShortcut(link, target))
        GTEST_SKIP() << "this system cannot write shortcuts";
    const std::optional<std::wstring> resolved = ResolveShortcut(link);
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ(CompareStringOrdinal(resolved->c_str(), -1, target.c_str(), -1, TRUE), CSTR_EQUAL) << *resolved;

    EXPECT_FALSE(ResolveShortcut(target).has_value()) << "not a shortcut";
    // The extension is right but the content is not, so the name alone must not be enough.
    const std::wstring fake = folder.File(L"fake.lnk");
    PutFile(fake, "not a shell link");
    EXPECT_FALSE(ResolveShortcut(fake).has_value()) << "a damaged shortcut";
    EXPECT_FALSE(ResolveShortcut(folder.File(L"missing.lnk")).has_value());
}

} // namespace
} // namespace Korvelin::App
