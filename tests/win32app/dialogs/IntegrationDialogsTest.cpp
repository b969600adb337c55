// System Integration and File Type Associations: the system's registry
// behind the store (on a key of this test under the current user), and the
// two dialogs driven on a registry held in a map, with the process's
// elevation and the program folder's access pinned both ways.
#include "support/MapRegistry.h"
#include "win32app/support/RecentDialogDriving.h"

#include "app/core/integration/SystemIntegration.h"
#include "app/resources/IntegrationDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/system/IntegrationDialogs.h"
#include "app/win32/dialogs/system/ProgramAccess.h"
#include "app/win32/dialogs/system/WindowsRegistry.h"
#include "app/win32/main/StartUp.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App {
namespace {

using Testing::DialogDriver;
using Testing::MapRegistry;

// Works on the real registry, so the order matters: the reads need the three writes, and deleting
// the tree at the end both tests deletion and leaves nothing of this key behind.
TEST(WindowsRegistry, ValuesAndTreesUnderTheCurrentUser) {
    // The process id in the key name keeps two test processes running at the same time from
    // writing to and deleting the same key.
    const std::u16string key = u"Software\\KorvelinRegistryTest-" + ToU16(std::to_wstring(GetCurrentProcessId()));
    const std::u16string sub = key + u"\\a\\b";
    WindowsRegistry registry;
    // The empty value name addresses the key's default value. Nothing has created the key or its
    // subkey a yet, so this write must also create the levels above b.
    ASSERT_TRUE(registry.Write(RegistryRoot::CurrentUser, sub, u"", StringValue(u"text")));
    ASSERT_TRUE(registry.Write(RegistryRoot::CurrentUser, key, u"Number", DwordValue(7)));
    ASSERT_TRUE(registry.Write(RegistryRoot::CurrentUser, key, u"Empty", StringValue(u"")));
    EXPECT_EQ(ReadString(registry, RegistryRoot::CurrentUser, sub, u""), u"text");
    // The size is in bytes: four UTF-16 units plus the terminator are five units of two bytes,
    // which makes 10.
    EXPECT_EQ(registry.Read(RegistryRoot::CurrentUser, sub, u"")->data.size(), 10u) << "four units and the terminator";
    EXPECT_EQ(registry.Read(RegistryRoot::CurrentUser, key, u"Number"), DwordValue(7));
    // An empty text and a missing value must stay distinguishable: the first gives a value with
    // type String and no data, the second gives no value at all.
    const std::optional<RegistryValue> empty = registry.Read(RegistryRoot::CurrentUser, key, u"Empty");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->type, RegistryType::String);
    EXPECT_TRUE(empty->data.empty()) << "an empty text is written without bytes";
    EXPECT_FALSE(registry.Read(RegistryRoot::CurrentUser, key, u"Missing").has_value());

    EXPECT_TRUE(registry.DeleteValue(RegistryRoot::CurrentUser, key, u"Number"));
    EXPECT_FALSE(registry.Read(RegistryRoot::CurrentUser, key, u"Number").has_value());
    // Deleting the tree has to take the nested a\b with it, which the following read of the subkey
    // confirms.
    EXPECT_TRUE(registry.DeleteTree(RegistryRoot::CurrentUser, key));
    EXPECT_FALSE(registry.Read(RegistryRoot::CurrentUser, sub, u"").has_value());
    EXPECT_FALSE(registry.DeleteTree(RegistryRoot::CurrentUser, key)) << "already gone";
}

// Swaps process-wide state (registry store, notice, elevation, identity) for test values and puts
// it back afterwards, so the dialogs run their real command handlers against the map.
class IntegrationDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The path may already be filled in when another suite in the same program ran first.
        // Exe() relies on it being set.
        if (Process().modulePath.empty())
            PrepareProcess(GetModuleHandleW(nullptr));
    }
    void SetUp() override {
        if (!resources.Loaded())
            GTEST_SKIP() << "Korvelin.exe is not beside the tests";
        savedElevated = Process().elevated;
        savedAppId = Process().appIdentity;
        Process().appIdentity = L"Korvelin Text Editor";
        // The dialogs get a pointer to a member of this fixture, so TearDown must put the previous
        // store back before the member is destroyed.
        previousRegistry = SetIntegrationRegistry(&registry);
        // The lambda captures nothing, so the counter it raises is static. It outlives each test
        // and is therefore set to zero here.
        previousNotice = SetAssociationNotice([] { ++notices; });
        notices = 0;
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp. Nothing was saved then, and going on would
        // overwrite the process's state with the members' initial values.
        if (!resources.Loaded())
            return;
        SetIntegrationRegistry(previousRegistry);
        SetAssociationNotice(previousNotice);
        SetProgramAccessReader(nullptr);
        Process().elevated = savedElevated;
        Process().appIdentity = savedAppId;
    }

    // Opens System Integration, lets step act on it, and presses the button.
    static void RunIntegration(const std::function<void(HWND)> &step, int button = IDOK) {
        // The driver has to exist before the command opens the dialog. It runs step first and then
        // sends the button's id as WM_COMMAND, the way a click reports itself.
        DialogDriver driver([&](HWND dialog) {
            step(dialog);
            SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(button), 0);
        });
        SystemIntegrationCommand(nullptr, 0, 0);
    }

    std::u16string Exe() const { return ToU16(Process().modulePath); }

    Testing::ProgramResources resources;
    MapRegistry registry{true};
    static inline int notices = 0;
    RegistryStore *previousRegistry = nullptr;
    AssociationNotice previousNotice = nullptr;
    bool savedElevated = false;
    std::wstring savedAppId;
};

TEST_F(IntegrationDialogsTest, WithoutElevationOnlyTheUsersNotepadReplacementCanChange) {
    Process().elevated = false;
    registry.elevated = false;
    // These start at the opposite of what is expected, so a step that never ran fails the test.
    bool contextEnabled = true;
    bool jumpEnabled = true;
    bool menuReadOnly = false;
    std::wstring menuText;
    RunIntegration([&](HWND dialog) {
        contextEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_INTEGRATION_CONTEXT_MENU)) != FALSE;
        jumpEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_INTEGRATION_JUMP_LIST)) != FALSE;
        menuReadOnly = (GetWindowLongW(GetDlgItem(dialog, IDC_INTEGRATION_MENU_TEXT), GWL_STYLE) & ES_READONLY) != 0;
        wchar_t text[200]{};
        GetDlgItemTextW(dialog, IDC_INTEGRATION_MENU_TEXT, text, 200);
        menuText = text;
        // CheckDlgButton sets the mark even on a disabled box. OK therefore meets a checked
        // context menu box and must still write no shell entry, as the missing ContextMenuKey
        // shows below.
        CheckDlgButton(dialog, IDC_INTEGRATION_CONTEXT_MENU, BST_CHECKED);
        CheckDlgButton(dialog, IDC_INTEGRATION_NOTEPAD, BST_CHECKED);
    });
    EXPECT_FALSE(contextEnabled);
    EXPECT_FALSE(jumpEnabled);
    EXPECT_TRUE(menuReadOnly);
    EXPECT_EQ(menuText, L"Edit with Korveli&n") << "string 10013 when no entry exists";
    EXPECT_FALSE(registry.HasKey(RegistryRoot::ClassesRoot, ContextMenuKey));
    EXPECT_TRUE(ContainsIgnoringCase(registry.Text(RegistryRoot::CurrentUser, NotepadOptionsKey, u"Debugger"), Exe()));
    EXPECT_FALSE(registry.HasKey(RegistryRoot::LocalMachine, NotepadOptionsKey));
}

// Runs the same choices with both answers about folder access. The shell entries come out the
// same, while the Notepad entry goes to the local machine if users cannot change the program and
// to the current user if they can.
TEST_F(IntegrationDialogsTest, ElevatedTheShellEntriesAreWrittenAndNotepadOnlyWhereUsersCannotChangeTheProgram) {
    Process().elevated = true;
    for (const bool usersCanChange : {false, true}) {
        SCOPED_TRACE(usersCanChange ? "users can change the program" : "users cannot change the program");
        // Assigning empties the map for this round but keeps the object's address, so the pointer
        // installed in SetUp stays valid.
        registry = MapRegistry(true);
        SetProgramAccessReader([usersCanChange](const std::wstring &) { return usersCanChange; });
        RunIntegration([](HWND dialog) {
            CheckDlgButton(dialog, IDC_INTEGRATION_CONTEXT_MENU, BST_CHECKED);
            CheckDlgButton(dialog, IDC_INTEGRATION_JUMP_LIST, BST_CHECKED);
            CheckDlgButton(dialog, IDC_INTEGRATION_NOTEPAD, BST_CHECKED);
            // The surrounding spaces are there to be trimmed: the stored text is expected without
            // them.
            SetDlgItemTextW(dialog, IDC_INTEGRATION_MENU_TEXT, L"  Open in Korvelin  ");
        });
        EXPECT_EQ(registry.Text(RegistryRoot::ClassesRoot, ContextMenuKey, u""), u"Open in Korvelin");
        EXPECT_EQ(registry.Text(RegistryRoot::ClassesRoot, ApplicationKey, u"FriendlyAppName"),
                  u"Korvelin Text Editor");
        const RegistryRoot written = usersCanChange ? RegistryRoot::CurrentUser : RegistryRoot::LocalMachine;
        const RegistryRoot spared = usersCanChange ? RegistryRoot::LocalMachine : RegistryRoot::CurrentUser;
        EXPECT_TRUE(ContainsIgnoringCase(registry.Text(written, NotepadOptionsKey, u"Debugger"), Exe()));
        EXPECT_FALSE(registry.Read(spared, NotepadOptionsKey, u"Debugger").has_value());

        // Opened again, the dialog shows what it wrote; Cancel changes nothing.
        unsigned shown = 0;
        RunIntegration(
            [&](HWND dialog) {
                // Packs the three boxes into bits, the context menu highest: all checked gives 1,
                // 3, then 7, while a missing jump list would give 5.
                for (const int box : {IDC_INTEGRATION_CONTEXT_MENU, IDC_INTEGRATION_JUMP_LIST, IDC_INTEGRATION_NOTEPAD})
                    shown = shown * 2 + (IsDlgButtonChecked(dialog, box) == BST_CHECKED ? 1 : 0);
                // Without this change Cancel would have nothing to discard. If it saved anyway,
                // the Debugger value checked below would be gone.
                CheckDlgButton(dialog, IDC_INTEGRATION_NOTEPAD, BST_UNCHECKED);
            },
            IDCANCEL);
        EXPECT_EQ(shown, 7u);
        EXPECT_TRUE(registry.Read(written, NotepadOptionsKey, u"Debugger").has_value());
    }
}

// The four runs share one registry and build on each other: two boxes, no change, all, none. The
// notice count carries over from run to run.
TEST_F(IntegrationDialogsTest, AssociationsWriteTheCheckedExtensionsAndOnlyChangesNotifyTheShell) {
    const auto runAssociations = [](const std::function<void(HWND)> &step) {
        DialogDriver driver([&](HWND dialog) {
            step(dialog);
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        FileAssociationsCommand(nullptr, 0, 0);
    };
    runAssociations([](HWND dialog) {
        CheckDlgButton(dialog, IDC_ASSOCIATION_FIRST, BST_CHECKED);     // .txt
        CheckDlgButton(dialog, IDC_ASSOCIATION_FIRST + 3, BST_CHECKED); // .md
    });
    EXPECT_EQ(notices, 1);
    // Goes through the whole list, so an extension written without being checked fails as well as
    // a checked one left out.
    for (const std::u16string_view extension : AssociatedExtensions)
        EXPECT_EQ(IsExtensionAssociated(registry, extension), extension == u".txt" || extension == u".md")
            << std::string(extension.begin(), extension.end());

    std::vector<int> checked;
    runAssociations([&](HWND dialog) {
        for (int box = IDC_ASSOCIATION_FIRST; box <= IDC_ASSOCIATION_LAST; box++) {
            if (IsDlgButtonChecked(dialog, box) == BST_CHECKED)
                checked.push_back(box);
        }
    });
    EXPECT_EQ(checked, (std::vector<int>{IDC_ASSOCIATION_FIRST, IDC_ASSOCIATION_FIRST + 3}));
    EXPECT_EQ(notices, 1) << "OK without a change sends no notice";

    // The button's command just sets the boxes. The OK that runAssociations sends afterwards
    // applies them, and as further extensions change, the count rises from 1 to 2.
    runAssociations([](HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDC_ASSOCIATION_SELECT_ALL, 0); });
    EXPECT_EQ(notices, 2);
    for (const std::u16string_view extension : AssociatedExtensions)
        EXPECT_TRUE(IsExtensionAssociated(registry, extension));
    runAssociations([](HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDC_ASSOCIATION_CLEAR_ALL, 0); });
    for (const std::u16string_view extension : AssociatedExtensions)
        EXPECT_FALSE(IsExtensionAssociated(registry, extension));
    // Clearing must remove the program's own class key too, not just the extension's link to it.
    EXPECT_FALSE(registry.HasKey(RegistryRoot::CurrentUser, u"Software\\Classes\\Korvelin.txt"));
}

} // namespace
} // namespace Korvelin::App
