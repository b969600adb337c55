// The encoding and line-ending dialogs driven through their File commands
// and procedures: what they show, what they store, and how they are placed.
#include "win32app/support/DialogTesting.h"
#include "win32app/support/ScriptedMessages.h"
#include "win32app/support/TempFolder.h"

#include "app/core/encoding/EncodingGroups.h"
#include "app/resources/AppResourceIds.h"
#include "app/resources/CommandIds.h"
#include "app/resources/EncodingDialogIds.h"
#include "app/resources/UiResourceIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/encoding/EncodingSelectDialog.h"
#include "app/win32/dialogs/encoding/LineEndingDialogs.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/notify/LineEndingReport.h"
#include "editor/messages/EditorMessages.h"
#include "win32/Tessera.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using namespace Testing;

// SetUpTestSuite registers the main window class under this name and SetUp creates each test's
// window from it, so both must pass the same string.
constexpr wchar_t EncodingTestClassName[] = L"KorvelinEncodingDialogsMain";

// Records the messages shown and answers them with OK.
class RecordedMessages {
public:
    // The presenter keeps a pointer to this object, so the object must stay where it was built for
    // as long as it is installed. The replaced presenter is kept for the destructor.
    RecordedMessages() {
        previous = SetMessagePresenter([this](HWND, const MessageRequest &request) {
            ids.push_back(request.id);
            return IDOK;
        });
    }
    // Puts the earlier presenter back. Nested recorders therefore have to end in reverse order of
    // construction, which block scope gives.
    ~RecordedMessages() { SetMessagePresenter(previous); }
    std::vector<UINT> ids;

private:
    MessagePresenter previous;
};

// Every code page missing: only the built-in rows can be chosen.
class NoCodePages final : public CodePageServices {
public:
    // Refusing the code page here and returning nullopt from both conversions covers the two ways
    // of finding out: asking beforehand and trying the conversion.
    bool IsValidCodePage(unsigned) const override { return false; }
    std::optional<std::u16string> ToUtf16(unsigned, std::string_view, bool) const override { return std::nullopt; }
    std::optional<EncodedBytes> FromUtf16(unsigned, std::u16string_view) const override { return std::nullopt; }
};

HWND Tree(HWND dialog) {
    return GetDlgItem(dialog, IDC_SELECT_ENCODING_TREE);
}

// Every item of the tree with its data, in display order.
struct TreeItem {
    HTREEITEM item;
    // 0 for a group, otherwise the encoding's row index plus one. The shift keeps row 0 distinct
    // from a group.
    LPARAM data;
    // Index into the tree's image list; the test with no code pages expects 1 for an encoding the
    // system lacks.
    int image;
    // True for an item found below another one, false for the root level.
    bool child;
    bool expanded;
};

// Walks one sibling chain and descends into each item before moving on, appending to items as it
// goes. A null first, as for an item without children, ends the walk at once.
void CollectItems(HWND tree, HTREEITEM first, bool child, std::vector<TreeItem> &items) {
    for (HTREEITEM item = first; item;
         item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)item))) {
        TVITEMW data{};
        // TVM_GETITEMW fills in just the fields named in the mask, and of the state just the bits
        // in stateMask. Without TVIF_STATE the expanded flag would stay 0 from the initialisation.
        data.mask = TVIF_PARAM | TVIF_IMAGE | TVIF_STATE;
        data.stateMask = TVIS_EXPANDED;
        data.hItem = item;
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
        items.push_back({item, data.lParam, data.iImage, child, (data.state & TVIS_EXPANDED) != 0});
        // The children go in right behind their parent. The search for the Greek group relies on
        // this when it walks backwards from a row to the nearest group.
        CollectItems(tree, reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)item)),
                     true, items);
    }
}

// Takes a snapshot, so expansion flags don't follow later changes. The item handles mean something
// just while the dialog exists; after it has closed, tests may still read data, image, child and
// expanded.
std::vector<TreeItem> Items(HWND dialog) {
    std::vector<TreeItem> items;
    HWND tree = Tree(dialog);
    CollectItems(tree, reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)), false, items);
    return items;
}

// Finds the tree item by its stored data, not by position, since rows are spread over groups.
// Gives nullptr when the tree doesn't offer the row, and passing that on to Select would clear the
// selection.
HTREEITEM ItemOfRow(HWND dialog, EncodingRowIndex row) {
    for (const TreeItem &item : Items(dialog)) {
        // Row 29, for example, is the item whose data is 30. Groups carry 0 and so match no row
        // from 0 upwards.
        if (item.data == row + 1)
            return item.item;
    }
    return nullptr;
}

// Setting the caret item makes the tree notify the dialog before SendMessageW returns, so the
// state of the OK button can be read right after this call.
void Select(HWND dialog, HTREEITEM item) {
    SendMessageW(Tree(dialog), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

// Asks the dialog code itself to translate the selection. A refusal, as for a group or a missing
// code page, becomes NoEncodingRow, and the true argument requests the answer without a message
// box.
EncodingRowIndex SelectedRow(HWND dialog) {
    EncodingRowIndex row = NoEncodingRow;
    return GetEncodingFromTreeView(Tree(dialog), row, true) ? row : NoEncodingRow;
}

class EncodingDialogsTest : public ::testing::Test {
protected:
    // Runs once before the first test. PrepareProcess comes first because the registrations below
    // read the resource instance from Process(). The common controls must be registered before a
    // dialog opens, since a template naming an unknown control class fails to create its dialog.
    static void SetUpTestSuite() {
        PrepareProcess(GetModuleHandleW(nullptr));
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_LINK_CLASS};
        InitCommonControlsEx(&controls);
        Tessera::RegisterWindowClass(Process().resourceInstance);
        MainWindow::RegisterWindowClass(Process().resourceInstance, EncodingTestClassName);
        // Maps the program for its resources alone; none of its code runs. A failed load leaves
        // program null, which SetUp reports for each test.
        program =
            LoadLibraryExW(ProgramBeside().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    }
    static void TearDownTestSuite() {
        if (program)
            FreeLibrary(program);
        program = nullptr;
    }

    // Gives each test fresh settings, a main window and an empty document, and only then switches
    // to the program's resources. The window has to be created before that switch, because its
    // class was registered under the instance set by PrepareProcess.
    void SetUp() override {
        ASSERT_NE(program, nullptr);
        // The ini file lies in the test's own temporary folder, so settings written by one test
        // can't be read by another.
        Process().iniPath = folder.File(L"Korvelin.ini");
        Process().settings = SettingsValues();
        Process().settings.SetFlag(Setting::ShowToolbar, false);
        Process().settings.SetFlag(Setting::ShowStatusbar, false);
        // Starts without remembered window values, so the size test sees the dialog at its
        // template size the first time.
        Process().window = WindowValues{WindowKeys, nullptr};
        window = TheMainWindow().Create(Process().resourceInstance, EncodingTestClassName, RECT{40, 40, 840, 640});
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
        // The dialogs, their texts and images come from the program's resources.
        Process().resourceInstance = program;
        Process().moduleInstance = program;
        // Kept because one test replaces the code page; TearDown writes it back.
        ansiCodePage = Process().encodings.ansiCodePage;
    }

    // Undoes what SetUp and the tests changed in the process-wide state, then destroys the window.
    // The window check covers a SetUp that stopped before creating one.
    void TearDown() override {
        Process().resourceInstance = GetModuleHandleW(nullptr);
        Process().moduleInstance = GetModuleHandleW(nullptr);
        // A test may have pointed this at its own services object, so it goes back to the one
        // owned by the process.
        Process().encodings.services = &Process().codePages;
        Process().encodings.ansiCodePage = ansiCodePage;
        if (IsWindow(window)) {
            // The editor's save point, the modified flag and the original encoding are separate
            // marks of a change. Resetting the three together leaves the document unchanged in
            // each respect when its window goes.
            TheMainWindow().Edit().Call(ECM_SET_SAVE_POINT);
            CurrentDocument().modified = false;
            CurrentDocument().originalEncoding = CurrentDocument().encoding;
            DestroyWindow(window);
        }
        // Takes leftover messages off the thread's queue without dispatching them. Otherwise
        // something posted during this test could reach the next test's window or dialog loop.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // Calls the dispatcher directly, with a high word of 0 as a menu choice has. For a command
    // with a modal dialog it returns after the dialog has closed, so the driver must be given its
    // steps beforehand.
    void Command(int id) { DispatchCommand(window, MAKEWPARAM(id, 0), 0); }

    // Loaded once and shared by the whole suite, unlike the members below, which are new for each
    // test.
    static inline HMODULE program = nullptr;
    TempFolder folder;
    HWND window = nullptr;
    unsigned ansiCodePage = 0;
};

TEST_F(EncodingDialogsTest, MoreChangesTheEncodingToTheChosenRow) {
    ASSERT_EQ(CurrentDocument().encoding, EncodingRows::Utf8);
    DialogDriver driver;
    std::wstring label;
    // The captured results start with values the expectations reject, here and in okWithGroup, so
    // a step that never ran can't pass as a success.
    EncodingRowIndex preselected = NoEncodingRow;
    bool okWithGroup = true;
    // The step runs while Command is inside the dialog's modal loop. It copies what it sees into
    // the locals, which are checked once the dialog is gone, and must end by pressing a button or
    // Command wouldn't return.
    driver.Then([&](HWND dialog) {
        label = ItemText(dialog, IDC_SELECT_ENCODING_LABEL);
        preselected = SelectedRow(dialog);
        const std::vector<TreeItem> items = Items(dialog);
        // Indexes 0 and 1 are the ANSI and OEM rows, which stand at the root without a group.
        Select(dialog, items[2].item); // the first group
        okWithGroup = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
        // Moving from the group to a real row has to enable OK again, so the button follows each
        // selection and isn't just disabled once.
        Select(dialog, ItemOfRow(dialog, EncodingRows::Utf8Bom));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        Press(dialog, IDOK);
    });
    Command(CMD_FILE_ENCODING_MORE);
    EXPECT_TRUE(DialogDriver::Done());
    // The ampersand marks the access key and is part of the control's text, so it appears in the
    // comparison.
    EXPECT_EQ(label, L"Select current file &encoding:");
    EXPECT_EQ(preselected, EncodingRows::Utf8);
    EXPECT_FALSE(okWithGroup) << "a group is no encoding";
    EXPECT_EQ(CurrentDocument().encoding, EncodingRows::Utf8Bom);

    // Cancel changes nothing.
    driver.Then([](HWND dialog) {
        // Chooses a row other than the current one, so a Cancel that stored the selection would
        // show up.
        Select(dialog, ItemOfRow(dialog, EncodingRows::Utf16LeBom));
        Press(dialog, IDCANCEL);
    });
    Command(CMD_FILE_ENCODING_MORE);
    EXPECT_EQ(CurrentDocument().encoding, EncodingRows::Utf8Bom);
}

TEST_F(EncodingDialogsTest, TheTreeListsRootRowsThenGroupsAndOpensTheRightOnes) {
    DialogDriver driver;
    std::vector<TreeItem> items;
    driver.Then([&](HWND dialog) {
        items = Items(dialog);
        Press(dialog, IDCANCEL);
    });
    EncodingRowIndex row = 29; // ISO 8859-7, in the Greek group
    // row goes in as the preselected row and would come out as the chosen one; the false result
    // says that nothing was chosen.
    EXPECT_FALSE(SelectEncoding(window, row, IDS_SELECT_CURRENT_ENCODING));
    EXPECT_EQ(row, 29) << "cancel leaves the row";
    // Must stop the test on failure, since the first two items are read by index below. The least
    // count is two root rows plus one item for each group.
    ASSERT_GE(items.size(), 2u + EncodingGroupCount);
    EXPECT_EQ(items[0].data, EncodingRows::Ansi + 1);
    EXPECT_EQ(items[1].data, EncodingRows::Oem + 1);
    int groups = 0;
    int rows = 0;
    for (std::size_t i = 2; i < items.size(); ++i) {
        // Data 0 marks a group, which must stand at the root. Whatever else follows the first two
        // items must be an encoding inside a group.
        if (items[i].data == 0) {
            EXPECT_FALSE(items[i].child);
            ++groups;
        } else {
            EXPECT_TRUE(items[i].child) << items[i].data;
            ++rows;
        }
    }
    EXPECT_EQ(groups, EncodingGroupCount);
    // The two rows left out are ANSI and OEM, already checked at the root.
    EXPECT_EQ(rows, EncodingRowCount - 2);
    // Unicode and Western European open; Greek holds the preselected row; Arabic holds nothing of interest.
    std::vector<bool> expanded;
    // Collects the groups' states in tree order, so an index into expanded is the position of the
    // group, with the rows in between left out.
    for (const TreeItem &item : items) {
        if (item.data == 0)
            expanded.push_back(item.expanded);
    }
    EXPECT_TRUE(expanded[0]);
    EXPECT_TRUE(expanded[1]);
    EXPECT_FALSE(expanded[2]) << "Arabic";
    // 30 is row 29 plus one.
    const auto greek = std::find_if(items.begin(), items.end(), [](const TreeItem &item) { return item.data == 30; });
    ASSERT_NE(greek, items.end());
    // The reverse iterator made from greek starts at the item before it. Since a group is listed
    // directly ahead of its children, the first item with data 0 met on the way back is the group
    // that holds the row.
    const auto parent = std::find_if(std::make_reverse_iterator(greek), items.rend(),
                                     [](const TreeItem &item) { return item.data == 0; });
    EXPECT_TRUE(parent->expanded);
}

// On a system whose ANSI code page is Cyrillic that group opens too.
TEST_F(EncodingDialogsTest, TheGroupOfTheSystemsCodePageOpens) {
    const EncodingRowIndex windows1251 = FirstRowWithCodePage(1251);
    // 1252 is the counter-check: with it the Cyrillic group must stay closed, which shows that the
    // system's code page opens the group and not something common to both runs.
    for (const unsigned codePage : {1252u, 1251u}) {
        Process().encodings.ansiCodePage = codePage;
        DialogDriver driver;
        bool expanded = false;
        driver.Then([&](HWND dialog) {
            HWND tree = Tree(dialog);
            // The group is reached as the parent of a row known to be in it, so the test depends
            // neither on the group's position nor on its name.
            const auto group = reinterpret_cast<HTREEITEM>(
                SendMessageW(tree, TVM_GETNEXTITEM, TVGN_PARENT, (LPARAM)ItemOfRow(dialog, windows1251)));
            expanded = (SendMessageW(tree, TVM_GETITEMSTATE, (WPARAM)group, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
            Press(dialog, IDCANCEL);
        });
        // Preselects UTF-8, which isn't in the Cyrillic group. Preselecting a Cyrillic row would
        // open that group by itself and hide the effect under test.
        EncodingRowIndex row = EncodingRows::Utf8;
        SelectEncoding(window, row, IDS_SELECT_CURRENT_ENCODING);
        EXPECT_EQ(expanded, codePage == 1251) << codePage;
    }
}

TEST_F(EncodingDialogsTest, ReloadOffersOnlySourceEncodingsAndReadsTheFileInTheChosenOne) {
    const std::wstring path = folder.File(L"cyrillic.txt");
    PutFile(path, "\xCF\xF0\xE8\xE2\xE5\xF2\r\n"); // "Привет" in Windows-1251
    ASSERT_TRUE(OpenFile(0, path.c_str()));
    const EncodingRowIndex windows1251 = FirstRowWithCodePage(1251);
    // If detection had already picked Windows-1251, the reload would change nothing and the checks
    // below would prove nothing.
    ASSERT_NE(CurrentDocument().encoding, windows1251);

    DialogDriver driver;
    std::vector<TreeItem> items;
    std::wstring label;
    driver.Then([&](HWND dialog) {
        items = Items(dialog);
        label = ItemText(dialog, IDC_SELECT_ENCODING_LABEL);
        Select(dialog, ItemOfRow(dialog, windows1251));
        Press(dialog, IDOK);
    });
    Command(CMD_FILE_RELOAD_WITH_ENCODING);
    EXPECT_TRUE(DialogDriver::Done());
    EXPECT_EQ(label, L"Select source &encoding to reload file:");
    for (const TreeItem &item : items) {
        // A group's 0 becomes -1 here, which is none of the three rows compared, so groups needn't
        // be skipped.
        const EncodingRowIndex row = static_cast<EncodingRowIndex>(item.data - 1);
        EXPECT_FALSE(row == EncodingRows::Utf16LeBom || row == EncodingRows::Utf16BeBom || row == EncodingRows::Utf8Bom)
            << "a BOM row is detected, never chosen: " << row;
    }
    EXPECT_EQ(CurrentDocument().encoding, windows1251);
    // The editor holds UTF-8: the six single bytes of the file have become six two-byte sequences,
    // followed by the unchanged line ending.
    EXPECT_EQ(TheMainWindow().Edit().Text(), "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\r\n");
}

TEST_F(EncodingDialogsTest, ReloadOfAModifiedFileAsksFirstAndStopsOnCancel) {
    const std::wstring path = folder.File(L"changed.txt");
    PutFile(path, "text\r\n");
    ASSERT_TRUE(OpenFile(0, path.c_str()));
    // The 1 is the length of the text. The caret of a freshly opened file is at the start, so the
    // content becomes "xtext".
    TheMainWindow().Edit().Call(ECM_INSERT_TEXT_AT_CARET, 1, reinterpret_cast<std::intptr_t>("x"));
    // Set by hand, because the document's flag is separate from the text in the editor.
    CurrentDocument().modified = true;
    std::vector<UINT> asked;
    const MessagePresenter previous = SetMessagePresenter([&](HWND, const MessageRequest &request) {
        asked.push_back(request.id);
        return IDCANCEL;
    });
    Command(CMD_FILE_RELOAD_WITH_ENCODING); // no dialog may open: the driver is not armed
    // Restored before the first ASSERT. A failed ASSERT returns from the test at once and would
    // leave a presenter installed that refers to the dead local asked.
    SetMessagePresenter(previous);
    // Exactly one question is expected, and the next line needs an element to read.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], static_cast<UINT>(IDS_MSG_RECODE_RELOAD));
    EXPECT_EQ(TheMainWindow().Edit().Text(), "xtext\r\n");
}

TEST_F(EncodingDialogsTest, AReloadCancelledAtTheSavePromptLeavesTheNextOpenToDetection) {
    const std::wstring changed = folder.File(L"changed.txt");
    PutFile(changed, "text\r\n");
    ASSERT_TRUE(OpenFile(0, changed.c_str()));
    TheMainWindow().Edit().Call(ECM_INSERT_TEXT_AT_CARET, 1, reinterpret_cast<std::intptr_t>("x"));
    CurrentDocument().modified = true;
    {
        // Answers the one expected question with Cancel. The block ends the script before the
        // second half of the test opens another file.
        Testing::ScriptedMessages messages{IDCANCEL};
        Command(CMD_FILE_RELOAD_AS_ANSI);
        EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_SAVE_CHANGES});
    }
    EXPECT_EQ(TheMainWindow().Edit().Text(), "xtext\r\n");
    // Together with the modified flag below this makes the document count as unchanged, so opening
    // the next file raises no save question.
    TheMainWindow().Edit().Call(ECM_SET_SAVE_POINT);
    CurrentDocument().modified = false;

    const std::wstring utf8 = folder.File(L"utf8.txt");
    // C3 84 is one letter in UTF-8 but two characters in a single-byte ANSI code page. An ANSI
    // choice left over from the cancelled reload would therefore change both the encoding and the
    // text.
    PutFile(utf8, "\xC3\x84rger\r\n");
    ASSERT_TRUE(OpenFile(0, utf8.c_str()));
    EXPECT_EQ(CurrentDocument().encoding, EncodingRows::Utf8) << "the cancelled reload forces nothing on the next open";
    EXPECT_EQ(TheMainWindow().Edit().Text(), "\xC3\x84rger\r\n");
}

TEST_F(EncodingDialogsTest, AnEncodingTheSystemLacksIsShownAsSuchAndRefused) {
    // Static because the process keeps a pointer to it until TearDown, which runs after this
    // function's locals are gone.
    static const NoCodePages none;
    Process().encodings.services = &none;
    RecordedMessages messages;
    DialogDriver driver;
    constexpr EncodingRowIndex Windows1252 = 10;
    int image = -1;
    bool stillOpen = false;
    bool quietRefusal = true;
    driver.Then([&](HWND dialog) {
        for (const TreeItem &item : Items(dialog)) {
            // Row 10 is stored as 11. The image is read before a selection is made, so it comes
            // from filling the tree and not from the refusal.
            if (item.data == Windows1252 + 1)
                image = item.image;
        }
        Select(dialog, ItemOfRow(dialog, Windows1252));
        EncodingRowIndex row = NoEncodingRow;
        quietRefusal = !GetEncodingFromTreeView(Tree(dialog), row, true);
        Press(dialog, IDOK);
        // Both checks are needed: ending a dialog hides it at once, but the window is destroyed
        // only after its procedure has returned.
        stillOpen = IsWindow(dialog) && IsWindowVisible(dialog);
        // UTF-16 is built in and needs no code page service, so this OK is accepted and lets
        // SelectEncoding return.
        Select(dialog, ItemOfRow(dialog, EncodingRows::Utf16Le));
        Press(dialog, IDOK);
    });
    EncodingRowIndex row = EncodingRows::Utf8;
    EXPECT_TRUE(SelectEncoding(window, row, IDS_SELECT_CURRENT_ENCODING));
    EXPECT_EQ(image, 1);
    EXPECT_TRUE(quietRefusal);
    EXPECT_TRUE(stillOpen);
    // A single entry shows that the refused OK reported the missing code page once and that the
    // quiet query before it showed nothing.
    EXPECT_EQ(messages.ids, std::vector<UINT>{IDS_MSG_CODE_PAGE_MISSING});
    EXPECT_EQ(row, EncodingRows::Utf16Le);
}

TEST_F(EncodingDialogsTest, TheDialogIsCentredOnItsOwnerAndRemembersItsSize) {
    DialogDriver driver;
    RECT dialogRect{};
    RECT treeBefore{};
    RECT treeAfter{};
    RECT okBefore{};
    RECT okAfter{};
    driver.Then([&](HWND dialog) {
        dialogRect = WindowRect(dialog);
        treeBefore = WindowRect(Tree(dialog));
        okBefore = WindowRect(GetDlgItem(dialog, IDOK));
        // Grows the dialog by 100 by 80 pixels. SWP_NOMOVE makes the two zeros before the size
        // irrelevant.
        SetWindowPos(dialog, nullptr, 0, 0, dialogRect.right - dialogRect.left + 100,
                     dialogRect.bottom - dialogRect.top + 80, SWP_NOMOVE | SWP_NOZORDER);
        treeAfter = WindowRect(Tree(dialog));
        okAfter = WindowRect(GetDlgItem(dialog, IDOK));
        Press(dialog, IDCANCEL);
    });
    EncodingRowIndex row = EncodingRows::Utf8;
    SelectEncoding(window, row, IDS_SELECT_CURRENT_ENCODING);
    ASSERT_TRUE(DialogDriver::Done());
    const RECT owner = WindowRect(window);
    // Compares the centres, with one pixel of tolerance because halving an odd sum drops a half.
    EXPECT_NEAR((dialogRect.left + dialogRect.right) / 2, (owner.left + owner.right) / 2, 1);
    EXPECT_NEAR((dialogRect.top + dialogRect.bottom) / 2, (owner.top + owner.bottom) / 2, 1);
    // The tree takes up the whole growth, while OK keeps its size and moves by the same 100 and 80
    // pixels.
    EXPECT_EQ(treeAfter.right - treeAfter.left, treeBefore.right - treeBefore.left + 100);
    EXPECT_EQ(treeAfter.bottom - treeAfter.top, treeBefore.bottom - treeBefore.top + 80);
    EXPECT_EQ(okAfter.left - okBefore.left, 100);
    EXPECT_EQ(okAfter.top - okBefore.top, 80);
    EXPECT_EQ(okAfter.right - okAfter.left, okBefore.right - okBefore.left);
    // The dialog was left with Cancel, so its size is stored however it is closed.
    const int width = Process().window.Number(WindowKey::EncodingDlgSizeX);
    const int height = Process().window.Number(WindowKey::EncodingDlgSizeY);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);

    // The next time it opens at the remembered size; closed at its template size it stores 0.
    RECT reopened{};
    driver.Then([&](HWND dialog) {
        reopened = WindowRect(dialog);
        // dialogRect still holds the size of the first opening, when nothing was remembered, so
        // this brings the dialog back to its template size.
        SetWindowPos(dialog, nullptr, 0, 0, dialogRect.right - dialogRect.left, dialogRect.bottom - dialogRect.top,
                     SWP_NOMOVE | SWP_NOZORDER);
        Press(dialog, IDCANCEL);
    });
    SelectEncoding(window, row, IDS_SELECT_CURRENT_ENCODING);
    EXPECT_NEAR(reopened.right - reopened.left, dialogRect.right - dialogRect.left + 100, 2);
    EXPECT_NEAR(reopened.bottom - reopened.top, dialogRect.bottom - dialogRect.top + 80, 2);
    EXPECT_EQ(Process().window.Number(WindowKey::EncodingDlgSizeX), 0);
    EXPECT_EQ(Process().window.Number(WindowKey::EncodingDlgSizeY), 0);

    // A remembered size below the template's is ignored, and the template's is the least it can be dragged to.
    Process().window.SetNumber(WindowKey::EncodingDlgSizeX, 10);
    Process().window.SetNumber(WindowKey::EncodingDlgSizeY, 10);
    RECT shrunk{};
    driver.Then([&](HWND dialog) {
        reopened = WindowRect(dialog);
        // The window's minimum applies to sizes set by code as well as to dragging, so a request
        // for 50 by 50 shows the limit without simulating the mouse.
        SetWindowPos(dialog, nullptr, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER);
        shrunk = WindowRect(dialog);
        Press(dialog, IDCANCEL);
    });
    SelectEncoding(window, row, IDS_SELECT_CURRENT_ENCODING);
    EXPECT_EQ(reopened.right - reopened.left, dialogRect.right - dialogRect.left);
    EXPECT_EQ(reopened.bottom - reopened.top, dialogRect.bottom - dialogRect.top);
    EXPECT_EQ(shrunk.right - shrunk.left, dialogRect.right - dialogRect.left);
    EXPECT_EQ(shrunk.bottom - shrunk.top, dialogRect.bottom - dialogRect.top);
}

// On a move to another DPI the dialog takes the suggested rectangle, leaves its
// controls to the system's scaling, and may no longer shrink below its template
// size at the new DPI.
TEST_F(EncodingDialogsTest, ADpiChangeMovesTheDialogAndRaisesItsLeastSize) {
    DialogDriver driver;
    RECT before{};
    RECT suggested{};
    RECT after{};
    RECT treeBefore{};
    RECT treeAfter{};
    MINMAXINFO least{};
    driver.Then([&](HWND dialog) {
        before = WindowRect(dialog);
        treeBefore = WindowRect(Tree(dialog));
        const int width = before.right - before.left;
        const int height = before.bottom - before.top;
        // Moves by 10 and doubles the size: a dialog at (100,100) measuring 400 by 300 gets
        // (110,110)-(910,710). Doubling differs from the 1.5 of the new DPI, so a dialog that
        // worked out its own size would be noticed.
        suggested = {before.left + 10, before.top + 10, before.left + 10 + width * 2, before.top + 10 + height * 2};
        // Sent by hand, so the system does no scaling of its own. The two halves of the parameter
        // are the horizontal and vertical DPI.
        SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
        after = WindowRect(dialog);
        treeAfter = WindowRect(Tree(dialog));
        // Asked after the DPI change, so the answer is the minimum for 144 DPI. It also feeds the
        // expected rectangle below.
        SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&least));
        Press(dialog, IDCANCEL);
    });
    EncodingRowIndex row = EncodingRows::Utf8;
    SelectEncoding(window, row, IDS_SELECT_CURRENT_ENCODING);
    ASSERT_TRUE(DialogDriver::Done());
    // The suggestion as the window's limits take it: at least the raised least
    // size, at most the system's largest (a face that draws the dialog large
    // meets either).
    const RECT expected{
        suggested.left, suggested.top,
        suggested.left + std::clamp(suggested.right - suggested.left, least.ptMinTrackSize.x,
                                    std::max<LONG>(least.ptMinTrackSize.x, GetSystemMetrics(SM_CXMAXTRACK))),
        suggested.top + std::clamp(suggested.bottom - suggested.top, least.ptMinTrackSize.y,
                                   std::max<LONG>(least.ptMinTrackSize.y, GetSystemMetrics(SM_CYMAXTRACK)))};
    EXPECT_TRUE(EqualRect(&after, &expected))
        << "(" << after.left << "," << after.top << ")-(" << after.right << "," << after.bottom << ") instead of ("
        << expected.left << "," << expected.top << ")-(" << expected.right << "," << expected.bottom << ")";
    // The dialog grew but the tree didn't, so this change of size isn't laid out as a user's
    // resize is. Doing both would scale the controls twice on a real move.
    EXPECT_EQ(treeAfter.right - treeAfter.left, treeBefore.right - treeBefore.left);
    EXPECT_EQ(treeAfter.bottom - treeAfter.top, treeBefore.bottom - treeBefore.top);
    // From 96 to 144 DPI the nominal factor is 1.5. Requiring more than 1.3 leaves room for font
    // rounding: a width of 400 must give a minimum above 520.
    EXPECT_GT(least.ptMinTrackSize.x, (before.right - before.left) * 13 / 10);
    EXPECT_GT(least.ptMinTrackSize.y, (before.bottom - before.top) * 13 / 10);
}

TEST_F(EncodingDialogsTest, EncodingDefaultsStoreTheBoxesOnOkAndTheDefaultAtOnce) {
    SettingsValues &settings = Process().settings;
    // Both settings start opposite to what the step puts into the boxes, so a store on Cancel
    // would show in either one.
    settings.SetFlag(Setting::LoadASCIIasUTF8, true);
    settings.SetFlag(Setting::NoEncodingTags, false);
    // Detection reads this copy, not the setting, so it has to start in agreement with it.
    Process().encodings.loadAsciiAsUtf8 = true;
    DialogDriver driver;
    std::wstring shownBefore;
    std::wstring shownAfter;
    std::wstring innerLabel;
    driver.Then([&](HWND dialog) {
        shownBefore = ItemText(dialog, IDC_DEFAULT_ENCODING_NAME);
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_LOAD_ASCII_AS_UTF8), BST_CHECKED);
        CheckDlgButton(dialog, IDC_LOAD_ASCII_AS_UTF8, BST_UNCHECKED);
        CheckDlgButton(dialog, IDC_NO_ENCODING_TAGS, BST_CHECKED);
        // Queued from within the outer step, because the click below opens the second dialog and
        // doesn't return until that one has closed. Queued later, it would come too late.
        driver.Then([&](HWND inner) {
            innerLabel = ItemText(inner, IDC_SELECT_ENCODING_LABEL);
            Select(inner, ItemOfRow(inner, FirstRowWithCodePage(1252)));
            Press(inner, IDOK);
        });
        // Builds the notification that the link control would send: its window, its id and the
        // click code.
        NMHDR click{GetDlgItem(dialog, IDC_DEFAULT_ENCODING_LINK), IDC_DEFAULT_ENCODING_LINK,
                    static_cast<UINT>(NM_CLICK)};
        SendMessageW(dialog, WM_NOTIFY, IDC_DEFAULT_ENCODING_LINK, reinterpret_cast<LPARAM>(&click));
        // The inner dialog has closed by now, so this reads the name as the outer dialog has
        // refreshed it.
        shownAfter = ItemText(dialog, IDC_DEFAULT_ENCODING_NAME);
        Press(dialog, IDCANCEL);
    });
    Command(CMD_FILE_ENCODING_DEFAULT);
    EXPECT_TRUE(DialogDriver::Done());
    EXPECT_EQ(shownBefore, L"UTF-8");
    EXPECT_EQ(innerLabel, L"Select default &encoding for new file:");
    EXPECT_EQ(shownAfter, L"Windows-1252");
    // What is stored is the code page number, not the row index.
    EXPECT_EQ(settings.Number(Setting::DefaultEncoding), 1252) << "the default is taken before the dialog's OK";
    EXPECT_TRUE(settings.Flag(Setting::LoadASCIIasUTF8)) << "Cancel keeps the boxes";
    EXPECT_FALSE(settings.Flag(Setting::NoEncodingTags));

    driver.Then([&](HWND dialog) {
        // The boxes are set anew, since the cancelled dialog kept nothing of the first attempt.
        CheckDlgButton(dialog, IDC_LOAD_ASCII_AS_UTF8, BST_UNCHECKED);
        CheckDlgButton(dialog, IDC_NO_ENCODING_TAGS, BST_CHECKED);
        Press(dialog, IDOK);
    });
    Command(CMD_FILE_ENCODING_DEFAULT);
    EXPECT_FALSE(settings.Flag(Setting::LoadASCIIasUTF8));
    EXPECT_TRUE(settings.Flag(Setting::NoEncodingTags));
    EXPECT_FALSE(Process().encodings.loadAsciiAsUtf8) << "ANSI detection follows the box at once";
}

TEST_F(EncodingDialogsTest, LineEndingDefaultsStoreTheBoxIndexThatNewDocumentsUse) {
    SettingsValues &settings = Process().settings;
    // The setting is an index into the box, so 2 must come back as the preselected third entry.
    settings.SetNumber(Setting::DefaultEOLMode, 2);
    DialogDriver driver;
    std::vector<std::wstring> texts;
    int selected = -1;
    driver.Then([&](HWND dialog) {
        HWND box = GetDlgItem(dialog, IDC_EOL_MODE);
        for (int i = 0; i < static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0)); ++i) {
            // CB_GETLBTEXT isn't told the buffer's size, so each entry must fit into 64 characters
            // including its terminator.
            wchar_t text[64]{};
            SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            texts.push_back(text);
        }
        selected = static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0));
        SendMessageW(box, CB_SETCURSEL, 1, 0);
        CheckDlgButton(dialog, IDC_FIX_TRAILING_BLANKS, BST_CHECKED);
        CheckDlgButton(dialog, IDC_WARN_LINE_ENDINGS, BST_UNCHECKED);
        Press(dialog, IDOK);
    });
    Command(CMD_FILE_EOL_DEFAULT);
    EXPECT_TRUE(DialogDriver::Done());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Windows (CR+LF)", L"Unix/macOS (LF)", L"Classic Mac OS (CR)"}));
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(settings.Number(Setting::DefaultEOLMode), 1);
    EXPECT_TRUE(settings.Flag(Setting::FixTrailingBlanks));
    EXPECT_FALSE(settings.Flag(Setting::WarnLineEndings));
    ASSERT_TRUE(OpenFile(OpenFlag::NewDocument, nullptr));
    EXPECT_EQ(CurrentDocument().eolMode, EolMode::Lf);
    // The editor numbers the modes differently: LF is 2 there but index 1 in the box and the
    // setting. The value has to be translated on the way, not passed through.
    EXPECT_EQ(TheMainWindow().Edit().Call(ECM_GET_EOL_MODE), 2);
}

TEST_F(EncodingDialogsTest, InconsistentLineEndingsShowTheCountsAndReturnTheChoice) {
    // answer is both the button pressed and the expected return value; normalize says whether the
    // report must come back changed. noDefault selects which button Enter would press.
    struct Case {
        const char *name;
        bool noDefault;
        int answer;
        bool normalize;
    } const cases[] = {
        {"yes with LF", false, IDOK, true},
        {"no", true, IDCANCEL, false},
    };
    for (const Case &c : cases) {
        // Set again for each case, because the step clears the box and the dialog stores it.
        Process().settings.SetFlag(Setting::WarnLineEndings, true);
        FileIOStatus report;
        report.eolMode = EolMode::Cr;
        report.crLfCount = 10;
        // Four digits, so that the text needs a thousands separator; zero and ten cover the counts
        // without one.
        report.lfCount = 1234;
        report.crCount = 0;
        report.noDefault = c.noDefault;
        DialogDriver driver;
        std::wstring crLf, lf, cr;
        int selected = -1;
        LRESULT defaultButton = 0;
        driver.Then([&](HWND dialog) {
            crLf = ItemText(dialog, IDC_CRLF_COUNT);
            lf = ItemText(dialog, IDC_LF_COUNT);
            cr = ItemText(dialog, IDC_CR_COUNT);
            selected = static_cast<int>(SendDlgItemMessageW(dialog, IDC_EOL_MODE, CB_GETCURSEL, 0, 0));
            // The low word of the answer is the button's id; the high word merely says that there
            // is a default button.
            defaultButton = LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0));
            // Picks LF in both cases. With No the choice must be dropped, and the report keeps CR.
            SendDlgItemMessageW(dialog, IDC_EOL_MODE, CB_SETCURSEL, 1, 0);
            CheckDlgButton(dialog, IDC_ALWAYS_WARN_LINE_ENDINGS, BST_UNCHECKED);
            Press(dialog, c.answer);
        });
        EXPECT_EQ(AskInconsistentLineEndings(window, report), c.answer) << c.name;
        EXPECT_EQ(crLf, L"10 line(s).") << c.name;
        EXPECT_EQ(cr, L"0 line(s).") << c.name;
        // The character at index 1 is the locale's separator and is left out, so the test holds
        // for a comma, a point or a space.
        EXPECT_EQ(lf.substr(0, 1), L"1");
        EXPECT_EQ(lf.substr(2), L"234 line(s).") << "grouped with the locale's separator";
        EXPECT_EQ(selected, 2) << "CR is the box's third entry";
        EXPECT_EQ(defaultButton, c.noDefault ? IDCANCEL : IDOK) << c.name;
        EXPECT_EQ(report.inconsistentLineEndings, c.normalize) << c.name;
        EXPECT_EQ(report.eolMode, c.normalize ? EolMode::Lf : EolMode::Cr) << c.name;
        EXPECT_FALSE(Process().settings.Flag(Setting::WarnLineEndings)) << "both answers store the box";
    }
}

// The next load ends a question still open from an earlier one, as No.
TEST_F(EncodingDialogsTest, AQuestionStillOpenIsEndedAsNo) {
    FileIOStatus report;
    report.crLfCount = 1;
    report.lfCount = 1;
    report.eolMode = EolMode::Lf;
    DialogDriver driver;
    driver.Then([](HWND dialog) {
        // Moves the box to CR+LF first, so a close that counted as Yes would change the report's
        // LF.
        SendDlgItemMessageW(dialog, IDC_EOL_MODE, CB_SETCURSEL, 0, 0);
        CloseInconsistentLineEndingsDialog();
    });
    driver.Then([](HWND dialog) { Press(dialog, IDOK); }); // only reached when the question stayed open
    EXPECT_EQ(AskInconsistentLineEndings(window, report), IDCANCEL);
    EXPECT_FALSE(report.inconsistentLineEndings);
    EXPECT_EQ(report.eolMode, EolMode::Lf);
}

TEST_F(EncodingDialogsTest, AFileWithMixedLineEndingsIsNormalisedWhenTheUserSaysYes) {
    // The hooks are shared by the process, so the test works on a copy and writes it back after
    // each open, before an ASSERT can leave the function.
    const DocumentFileHooks previous = FileHooks();
    FileHooks().opened = ReportInconsistentLineEndings;
    const std::wstring path = folder.File(L"mixed.txt");
    // One CR+LF against two LF: mixed, with LF in the majority.
    PutFile(path, "a\r\nb\nc\n");
    Process().settings.SetFlag(Setting::WarnLineEndings, true);
    DialogDriver driver;
    // Presses OK without touching the box, so the result shows which mode was preselected.
    driver.Then([](HWND dialog) { Press(dialog, IDOK); });
    const bool opened = OpenFile(0, path.c_str());
    FileHooks() = previous;
    ASSERT_TRUE(opened);
    EXPECT_TRUE(DialogDriver::Done());
    EXPECT_EQ(CurrentDocument().eolMode, EolMode::Lf) << "the detected mode is preselected";
    EXPECT_EQ(TheMainWindow().Edit().Text(), "a\nb\nc\n");

    // A binary file is opened read-only as it is, without the question.
    const std::wstring binary = folder.File(L"mixed.bin");
    // The space after FF ends the hex escape; without it the letter a would be read as another
    // digit. The length of 13 counts the five leading bytes, the space and the seven bytes of
    // text.
    PutFile(binary, std::string("\x01\x02\x01\x02\xFF a\r\nb\nc\n", 13));
    bool asked = false;
    // Records the call and cancels, so an unexpected question fails the check below instead of
    // blocking the test.
    driver.Then([&asked](HWND dialog) {
        asked = true;
        Press(dialog, IDCANCEL);
    });
    FileHooks().opened = ReportInconsistentLineEndings;
    const bool openedBinary = OpenFile(OpenFlag::InPlace, binary.c_str());
    FileHooks() = previous;
    ASSERT_TRUE(openedBinary);
    EXPECT_TRUE(CurrentDocument().readOnlyMode) << "detected as binary";
    EXPECT_FALSE(asked);

    // With the warning off the file stays as it is.
    Process().settings.SetFlag(Setting::WarnLineEndings, false);
    FileHooks().opened = ReportInconsistentLineEndings;
    // The earlier normalisation changed the text in the editor but not the file, so the disk still
    // holds the mixed endings.
    const bool reopened = OpenFile(OpenFlag::InPlace | OpenFlag::Existing, path.c_str());
    FileHooks() = previous;
    ASSERT_TRUE(reopened);
    EXPECT_EQ(TheMainWindow().Edit().Text(), "a\r\nb\nc\n");
}

} // namespace
} // namespace Korvelin::App
