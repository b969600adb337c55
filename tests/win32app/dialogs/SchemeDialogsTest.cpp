// The Select Scheme and Favorite Schemes dialog opened through its command
// handlers: the tree's structure, choosing a scheme, the default and automatic
// selection, and the favourites by check boxes and by dragging.
#include "win32app/support/DialogTesting.h"
#include "win32app/support/TempFolder.h"

#include "app/resources/CommandIds.h"
#include "app/resources/SelectSchemeDialogIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/schemes/SchemeTree.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "editor/messages/EditorMessages.h"
#include "schemes/ini/StyleSets.h"
#include "schemes/table/BuiltinSchemes.h"
#include "win32/Tessera.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace Korvelin::App {
namespace {

using namespace Testing;
using Schemes::SchemeRecord;

// Registered once for the suite and used again by each test's SetUp to create the main window.
constexpr wchar_t SchemeDialogsClassName[] = L"KorvelinSchemeDialogsMain";

// The enumerator is the index into the built-in list. The result is the record itself, not a copy,
// so the tests can compare schemes by address.
const SchemeRecord &BuiltinRecord(Schemes::BuiltinScheme which) {
    return *Schemes::BuiltinSchemes()[static_cast<std::size_t>(which)];
}

HWND SchemeTreeOf(HWND dialog) {
    return GetDlgItem(dialog, IDC_SCHEME_TREE);
}

// One item of the scheme tree as the tests see it.
struct SchemeNode {
    // Valid only while the tree keeps this item, so the tests read the tree again after a click or
    // a drop instead of reusing an older snapshot.
    HTREEITEM item = nullptr;
    std::wstring text;
    // Null for the favourites folder and the letter folders, which stand for no scheme.
    const SchemeRecord *scheme = nullptr;
    // One of the SchemeCheck values; items without a check box have SchemeCheck::None.
    UINT check = 0;
    std::vector<SchemeNode> children;
};

std::wstring SchemeNodeText(HWND tree, HTREEITEM item) {
    wchar_t text[128]{};
    TVITEMW data{};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    // The size counts the terminating null, so up to 127 characters of a name are read.
    data.cchTextMax = 128;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return text;
}

// Follows the siblings from the first item and calls itself for the children of each. A null first
// item gives an empty list, which is how the recursion ends at items without children.
std::vector<SchemeNode> SchemeNodesFrom(HWND tree, HTREEITEM first) {
    std::vector<SchemeNode> nodes;
    for (HTREEITEM item = first; item; item = TreeItemRelative(tree, item, TVGN_NEXT)) {
        nodes.push_back({.item = item,
                         .text = SchemeNodeText(tree, item),
                         .scheme = TreeItemScheme(tree, item),
                         .check = TreeItemCheck(tree, item),
                         .children = SchemeNodesFrom(tree, TreeItemRelative(tree, item, TVGN_CHILD))});
    }
    return nodes;
}

// TVGN_ROOT gives the first top-level item; the others are its siblings, so the walk from there
// covers the whole tree.
std::vector<SchemeNode> SchemeRoots(HWND dialog) {
    HWND tree = SchemeTreeOf(dialog);
    return SchemeNodesFrom(tree, TreeItemRelative(tree, nullptr, TVGN_ROOT));
}

// The roots are two top schemes, then the favourites folder at index 2, then the letter folders
// from index 3. The index is not checked, so the list must hold at least three roots. The result
// refers into the vector passed in.
const SchemeNode &FavoritesNode(const std::vector<SchemeNode> &roots) {
    return roots[2];
}

// The scheme's item in its letter folder.
HTREEITEM LetterItemOf(HWND dialog, const SchemeRecord &scheme) {
    const std::vector<SchemeNode> roots = SchemeRoots(dialog);
    // Starts after the favourites folder, because a favourite appears there a second time and that
    // item must not be returned. A scheme found in no letter folder, such as a top scheme, gives
    // null.
    for (std::size_t i = 3; i < roots.size(); i++) {
        for (const SchemeNode &child : roots[i].children) {
            if (child.scheme == &scheme)
                return child.item;
        }
    }
    return nullptr;
}

// Reads the order from the tree itself and not from the engine's table, so it shows what the
// dialog displays before OK or Cancel has been pressed.
std::vector<const SchemeRecord *> FavoriteSchemesShown(HWND dialog) {
    std::vector<const SchemeRecord *> schemes;
    for (const SchemeNode &child : FavoritesNode(SchemeRoots(dialog)).children)
        schemes.push_back(child.scheme);
    return schemes;
}

// Moving the caret this way makes the tree notify the dialog of the changed selection, so the
// dialog updates its other controls as it would for a user.
void SelectSchemeItem(HWND dialog, HTREEITEM item) {
    SendMessageW(SchemeTreeOf(dialog), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

bool SchemeBoxChecked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void ToggleSchemeBox(HWND dialog, int id) {
    // CheckDlgButton changes the box without telling the dialog. The new state must be in place
    // before Press, so that a handler reading the box finds the toggled value.
    CheckDlgButton(dialog, id, SchemeBoxChecked(dialog, id) ? BST_UNCHECKED : BST_CHECKED);
    Press(dialog, id);
}

// The rectangle of an item's text, scrolled into view.
RECT ItemTextRect(HWND tree, HTREEITEM item) {
    // Has to come first: the tree gives no rectangle for an item inside a collapsed folder. This
    // message expands the parents and scrolls as far as needed.
    SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    RECT text{};
    std::memcpy(&text, &item, sizeof(item)); // the message takes the item in the rectangle
    // TRUE asks for the text alone. The rectangle of the whole row would start at the left edge
    // and leave CheckBoxPoint nothing to search.
    SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&text));
    return text;
}

// Clicks the tree with the mouse's messages at a point of its client area:
// the button's release waits in the queue for the tree's own tracking loop.
void ClickTree(HWND dialog, POINT point, UINT down, UINT up) {
    HWND tree = SchemeTreeOf(dialog);
    POINT screen = point;
    ClientToScreen(tree, &screen);
    // The real cursor is put on the same point, so code that asks for the cursor's position
    // instead of reading the message gets the same place.
    SetCursorPos(screen.x, screen.y);
    // Posted before the press is sent, because the tree handles the press in a loop of its own
    // that waits for the release. In the other order SendMessageW would not return to post it.
    PostMessageW(tree, up, 0, MAKELPARAM(point.x, point.y));
    SendMessageW(tree, down, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    MSG message;
    // Handles everything the click has left in the queue, so that delayed reactions are complete
    // before the caller looks at the tree.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The point of an item's check box, found by the tree's own hit test.
POINT CheckBoxPoint(HWND dialog, HTREEITEM item) {
    HWND tree = SchemeTreeOf(dialog);
    const RECT text = ItemTextRect(tree, item);
    const int y = (text.top + text.bottom) / 2;
    // Walks along the middle of the row, pixel by pixel, up to where the text begins. With a text
    // rectangle from 40 to 56 the row tested is y = 48. Asking the tree avoids any assumption
    // about indents or the size of the box.
    for (int x = 0; x < text.left; x++) {
        TVHITTESTINFO hit{};
        hit.pt = {x, y};
        SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        // The check box is the item's state image, hence this flag; lines, buttons and the
        // ordinary icon give other flags.
        if (hit.hItem == item && (hit.flags & TVHT_ONITEMSTATEICON))
            return hit.pt;
    }
    // ADD_FAILURE records the failure but does not leave the function, so a point is still needed;
    // (-1, -1) lies outside the client area.
    ADD_FAILURE() << "no check box found";
    return {-1, -1};
}

void ClickCheckBox(HWND dialog, HTREEITEM item) {
    ClickTree(dialog, CheckBoxPoint(dialog, item), WM_LBUTTONDOWN, WM_LBUTTONUP);
}

// A point on the item's text in the dialog's client area.
LPARAM DialogPointOf(HWND dialog, HTREEITEM item) {
    HWND tree = SchemeTreeOf(dialog);
    const RECT text = ItemTextRect(tree, item);
    POINT point{(text.left + text.right) / 2, (text.top + text.bottom) / 2};
    // The rectangle is in the tree's coordinates, while the drag messages go to the dialog and
    // must carry the dialog's.
    MapWindowPoints(tree, dialog, &point, 1);
    return MAKELPARAM(point.x, point.y);
}

// The tree reports the start of a drag; the mouse then moves over the target and is released there.
void DragOnto(HWND dialog, HTREEITEM dragged, HTREEITEM target) {
    NMTREEVIEWW begin{};
    begin.hdr.hwndFrom = SchemeTreeOf(dialog);
    begin.hdr.idFrom = IDC_SCHEME_TREE;
    begin.hdr.code = TVN_BEGINDRAGW;
    begin.itemNew.hItem = dragged;
    // The notification is sent by hand in place of a real mouse drag, with the dragged item in
    // itemNew, the only item field filled in.
    SendMessageW(dialog, WM_NOTIFY, IDC_SCHEME_TREE, reinterpret_cast<LPARAM>(&begin));
    // Worked out after the drag has begun and just before it is used, because finding the point
    // can scroll the tree.
    const LPARAM point = DialogPointOf(dialog, target);
    SendMessageW(dialog, WM_MOUSEMOVE, MK_LBUTTON, point);
    // The release goes to the dialog and not to the tree, since the dialog is what follows the
    // mouse during a drag. No button is down any more, so the key state is 0.
    SendMessageW(dialog, WM_LBUTTONUP, 0, point);
}

// Gives each test a main window with a new empty document in the Text File scheme, over an engine
// and settings that are shared by the process. Whatever a test changes there is therefore set
// again in SetUp or undone in TearDown.
class SchemeDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Comes first, because the registrations below read the instance from Process().
        PrepareProcess(GetModuleHandleW(nullptr));
        // This set of control classes includes the tree view, which the scheme dialog needs to be
        // created.
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        Tessera::RegisterWindowClass(Process().resourceInstance);
        MainWindow::RegisterWindowClass(Process().resourceInstance, SchemeDialogsClassName);
        // The program is mapped for its resources only and none of its code runs.
        program =
            LoadLibraryExW(ProgramBeside().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    }
    static void TearDownTestSuite() {
        if (program)
            FreeLibrary(program);
        program = nullptr;
    }

    void SetUp() override {
        // If the program could not be loaded, every test ends here; a fatal failure in SetUp keeps
        // the test body from running.
        ASSERT_NE(program, nullptr);
        // The ini file lies in this test's own temporary folder, so anything saved stays apart
        // from other tests.
        Process().iniPath = folder.File(L"Korvelin.ini");
        Process().settings = SettingsValues();
        Process().settings.SetFlag(Setting::ShowToolbar, false);
        Process().settings.SetFlag(Setting::ShowStatusbar, false);
        Process().window = WindowValues{WindowKeys, nullptr};
        // Opening a document goes through this hook; the previous one is kept for TearDown.
        previousChooser = FileHooks().chooseScheme;
        FileHooks().chooseScheme = ApplySchemeForFile;
        // Must run while resourceInstance is still the test module, the instance under which the
        // window class was registered. The switch to the program's module comes at the end of
        // SetUp for that reason.
        window = TheMainWindow().Create(Process().resourceInstance, SchemeDialogsClassName, RECT{40, 40, 840, 640});
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        // The engine lives as long as the process: a fresh table and ini file for each test.
        Schemes::SchemeEngine &engine = TheSchemeEngine();
        engine.mainIniPath = ToU16(Process().iniPath);
        // A test that ends its dialog with OK leaves the table sorted by favourites; this brings
        // back the starting order.
        engine.table.ResetOrder();
        engine.favorites.clear();
        engine.defaultSchemeIndex = Schemes::BuiltinTextFile;
        engine.autoSelect = true;
        // Opens an empty document without a file name. The next line then makes sure that the
        // tests really start from Text File, which several of them expect.
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
        ASSERT_EQ(CurrentDocument().scheme, &BuiltinRecord(Schemes::BuiltinTextFile));
        // From here on the dialogs take their templates and texts from the program file and not
        // from the test module.
        Process().resourceInstance = program;
        Process().moduleInstance = program;
    }

    void TearDown() override {
        // Put back first, so that the next SetUp again finds the instance its window class belongs
        // to.
        Process().resourceInstance = GetModuleHandleW(nullptr);
        Process().moduleInstance = GetModuleHandleW(nullptr);
        // TearDown also runs when SetUp has failed, and then there may be no window.
        if (IsWindow(window)) {
            TheMainWindow().Edit().Call(Tessera::ECM_SET_SAVE_POINT);
            CurrentDocument().modified = false;
            DestroyWindow(window);
        }
        FileHooks().chooseScheme = previousChooser;
        MSG message;
        // Leftover messages are removed without being dispatched, so none of them reaches the next
        // test's window.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    static Schemes::SchemeEngine &Engine() { return TheSchemeEngine(); }

    // Writes the favourites as the ini text does: each scheme's string number less the base, with
    // a blank after it. Schemes at base + 5 and base + 12 would give "5 12 ". The order given is
    // the order of the favourites.
    void SetFavorites(std::initializer_list<Schemes::BuiltinScheme> schemes) {
        std::u16string text;
        for (const Schemes::BuiltinScheme which : schemes) {
            const std::string number = std::to_string(BuiltinRecord(which).stringId - Schemes::SchemeStringIdBase);
            // The number consists of plain digits, so copying it character by character into
            // UTF-16 is exact.
            text += std::u16string(number.begin(), number.end()) + u" ";
        }
        // The engine's text and the table's ranks describe the same favourites and are set
        // together so that they agree.
        Engine().favorites = text;
        Engine().table.LoadFavoriteSchemes(text);
    }

    // The rank falls with the position: the first favourite has 31, the second 30, and 0 means the
    // scheme is no favourite.
    int Rank(Schemes::BuiltinScheme which) { return Engine().table.State(BuiltinRecord(which)).favoriteRank; }

    // Loaded once and shared by all tests of the suite, unlike the members below, which are new
    // for each test.
    static inline HMODULE program = nullptr;
    TempFolder folder;
    HWND window = nullptr;
    std::function<void(const std::wstring &)> previousChooser;
};

TEST_F(SchemeDialogsTest, TheTreeListsTopSchemesFavouritesAndLetterFolders) {
    SetFavorites({Schemes::BuiltinPythonScript});
    DialogDriver driver;
    std::vector<SchemeNode> roots;
    std::wstring title;
    const SchemeRecord *selected = nullptr;
    // The step runs while the dialog is open and copies out what the test needs. Afterwards the
    // item handles in roots are dead; only the texts, schemes and checks are still used.
    driver.Then([&](HWND dialog) {
        roots = SchemeRoots(dialog);
        wchar_t caption[64]{};
        GetWindowTextW(dialog, caption, 64);
        title = caption;
        selected = GetSelectedTreeScheme(SchemeTreeOf(dialog));
        Press(dialog, IDCANCEL);
    });
    SelectSchemeCommand(window, CMD_SCHEME_SYNTAX_SCHEME, 0);
    ASSERT_TRUE(DialogDriver::Done());
    EXPECT_EQ(title, L"Select Scheme");
    EXPECT_EQ(selected, &BuiltinRecord(Schemes::BuiltinTextFile)) << "the current scheme is selected";
    // Fatal, because the lines below index the roots directly.
    ASSERT_GT(roots.size(), 4u);
    EXPECT_EQ(roots[0].scheme, &BuiltinRecord(Schemes::BuiltinTextFile));
    EXPECT_EQ(roots[1].scheme, &BuiltinRecord(Schemes::BuiltinSecondTextFile));
    EXPECT_EQ(roots[2].text, L"Favorite Schemes");
    EXPECT_EQ(roots[2].scheme, nullptr);
    ASSERT_EQ(roots[2].children.size(), 1u);
    EXPECT_EQ(roots[2].children[0].scheme, &BuiltinRecord(Schemes::BuiltinPythonScript));
    std::size_t listed = 0;
    for (std::size_t i = 3; i < roots.size(); i++) {
        ASSERT_EQ(roots[i].text.size(), 1u);
        EXPECT_EQ(roots[i].scheme, nullptr);
        for (const SchemeNode &child : roots[i].children) {
            ASSERT_NE(child.scheme, nullptr);
            // The scheme's name decides its folder by its first character in upper case.
            EXPECT_EQ(std::toupper(static_cast<int>(child.scheme->name[0])), static_cast<int>(roots[i].text[0]));
            EXPECT_TRUE(child.children.empty());
            listed++;
        }
    }
    // The letter folders together hold as many items as there are movable schemes; the fixed ones
    // at the front of the list are left out.
    EXPECT_EQ(listed, static_cast<std::size_t>(Schemes::BuiltinSchemeCount - Schemes::FirstMovableScheme));
    const auto b = std::find_if(roots.begin(), roots.end(), [](const SchemeNode &node) { return node.text == L"B"; });
    ASSERT_NE(b, roots.end());
    ASSERT_EQ(b->children.size(), 2u);
    EXPECT_EQ(b->children[1].text, L"blockdiag") << "lower and upper case share a folder";
}

TEST_F(SchemeDialogsTest, SelectSchemeAppliesTheChosenSchemeAndTakesTheDefaultAndAutoSelection) {
    const SchemeRecord &go = BuiltinRecord(Schemes::BuiltinGoSource);
    const SchemeRecord &rust = BuiltinRecord(Schemes::BuiltinRustSource);
    DialogDriver driver;
    // Each flag starts as the opposite of what is expected, so a step that did not run cannot
    // pass.
    bool defaultAtStart = false;
    bool defaultOnFolder = true;
    bool defaultOnGo = true;
    bool defaultBackOnRust = false;
    driver.Then([&](HWND dialog) {
        defaultAtStart = SchemeBoxChecked(dialog, IDC_SCHEME_SET_DEFAULT); // Text File is current and default
        SelectSchemeItem(dialog, SchemeRoots(dialog)[3].item);             // a folder
        defaultOnFolder = IsWindowEnabled(GetDlgItem(dialog, IDC_SCHEME_SET_DEFAULT)) != FALSE;
        SelectSchemeItem(dialog, LetterItemOf(dialog, rust));
        ToggleSchemeBox(dialog, IDC_SCHEME_SET_DEFAULT);
        SelectSchemeItem(dialog, LetterItemOf(dialog, go));
        defaultOnGo = SchemeBoxChecked(dialog, IDC_SCHEME_SET_DEFAULT);
        SelectSchemeItem(dialog, LetterItemOf(dialog, rust));
        defaultBackOnRust = SchemeBoxChecked(dialog, IDC_SCHEME_SET_DEFAULT);
        // The selection ends on Go while the default stays Rust, so the expectations can tell the
        // applied scheme from the default one.
        SelectSchemeItem(dialog, LetterItemOf(dialog, go));
        // SetUp switched automatic selection on, so one toggle must leave it off after OK.
        ToggleSchemeBox(dialog, IDC_SCHEME_AUTO_SELECT);
        Press(dialog, IDOK);
    });
    SelectSchemeCommand(window, CMD_SCHEME_SYNTAX_SCHEME, 0);
    ASSERT_TRUE(DialogDriver::Done());
    EXPECT_TRUE(defaultAtStart);
    EXPECT_FALSE(defaultOnFolder) << "only a scheme can be the default";
    EXPECT_FALSE(defaultOnGo) << "the check box shows the chosen default, not the selection";
    EXPECT_TRUE(defaultBackOnRust);
    EXPECT_EQ(CurrentDocument().scheme, &go);
    EXPECT_EQ(Engine().current, &go);
    EXPECT_EQ(&Engine().DefaultScheme(), &rust);
    EXPECT_FALSE(Engine().autoSelect);

    // Unchecking the default gives Text File again; Cancel keeps the scheme.
    driver.Then([&](HWND dialog) {
        SelectSchemeItem(dialog, LetterItemOf(dialog, rust));
        // Rust is the default from the first dialog, so its box is checked and the toggle clears
        // it. OK still applies the selected scheme, which is why Rust becomes the document's
        // scheme.
        ToggleSchemeBox(dialog, IDC_SCHEME_SET_DEFAULT);
        Press(dialog, IDOK);
    });
    SelectSchemeCommand(window, CMD_SCHEME_SYNTAX_SCHEME, 0);
    EXPECT_EQ(&Engine().DefaultScheme(), &BuiltinRecord(Schemes::BuiltinTextFile));
    EXPECT_EQ(CurrentDocument().scheme, &rust);
    driver.Then([&](HWND dialog) {
        // Go is selected but not confirmed, so Rust from the second dialog must remain.
        SelectSchemeItem(dialog, LetterItemOf(dialog, go));
        Press(dialog, IDCANCEL);
    });
    SelectSchemeCommand(window, CMD_SCHEME_SYNTAX_SCHEME, 0);
    EXPECT_EQ(CurrentDocument().scheme, &rust);
}

TEST_F(SchemeDialogsTest, DoubleClickEndsSelectSchemeButNotFavoriteSchemes) {
    const SchemeRecord &json = BuiltinRecord(Schemes::BuiltinJsonDocument);
    const auto doubleClick = [&json](HWND dialog) {
        HWND tree = SchemeTreeOf(dialog);
        HTREEITEM item = LetterItemOf(dialog, json);
        SelectSchemeItem(dialog, item);
        const LPARAM point = DialogPointOf(dialog, item);
        // The packed halves are read as signed 16-bit values, so that a negative coordinate stays
        // negative; the point is then mapped back to the tree, where the click goes.
        POINT inTree{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
        MapWindowPoints(dialog, tree, &inTree, 1);
        ClickTree(dialog, inTree, WM_LBUTTONDBLCLK, WM_LBUTTONUP);
    };
    DialogDriver driver;
    bool stillOpen = false;
    driver.Then([&](HWND dialog) {
        doubleClick(dialog);
        // Taken before Cancel is pressed, since afterwards the dialog would be closed in any case.
        stillOpen = IsWindow(dialog) && IsWindowVisible(dialog);
        Press(dialog, IDCANCEL);
    });
    FavoriteSchemesCommand(window, CMD_SCHEME_FAVORITE_SCHEMES, 0);
    ASSERT_TRUE(DialogDriver::Done());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(CurrentDocument().scheme, &BuiltinRecord(Schemes::BuiltinTextFile));

    // No button is pressed in this step: the double click alone has to end the dialog for the
    // command to return.
    driver.Then(doubleClick);
    SelectSchemeCommand(window, CMD_SCHEME_SYNTAX_SCHEME, 0);
    ASSERT_TRUE(DialogDriver::Done());
    EXPECT_EQ(CurrentDocument().scheme, &json);
}

TEST_F(SchemeDialogsTest, CheckBoxesAddAndRemoveFavouritesInEitherFolder) {
    using namespace Schemes;
    // Python is the first favourite with rank 31 and C/C++ the second with rank 30.
    SetFavorites({BuiltinPythonScript, BuiltinCppSource});
    DialogDriver driver;
    std::wstring title;
    std::vector<SchemeNode> roots;
    std::vector<const SchemeRecord *> afterCheck, afterUncheckInFolder, afterUncheckInLetter, afterRecheck;
    UINT goCheck = 0, cppLetterCheck = 0, pythonLetterCheck = 0;
    // -1 is not a rank the test expects, so the 0 checked later must have been read from the
    // table.
    int cppRankDuring = -1;
    driver.Then([&](HWND dialog) {
        wchar_t caption[64]{};
        GetWindowTextW(dialog, caption, 64);
        title = caption;
        roots = SchemeRoots(dialog);
        // Go is checked in its letter folder and joins the end: Python, C/C++, Go.
        ClickCheckBox(dialog, LetterItemOf(dialog, BuiltinRecord(BuiltinGoSource)));
        afterCheck = FavoriteSchemesShown(dialog);
        goCheck = TreeItemCheck(SchemeTreeOf(dialog), LetterItemOf(dialog, BuiltinRecord(BuiltinGoSource)));
        // C/C++ unchecked inside the favourites folder.
        ClickCheckBox(dialog, FavoritesNode(SchemeRoots(dialog)).children[1].item);
        afterUncheckInFolder = FavoriteSchemesShown(dialog);
        cppLetterCheck = TreeItemCheck(SchemeTreeOf(dialog), LetterItemOf(dialog, BuiltinRecord(BuiltinCppSource)));
        // Read with the dialog still open: unchecking clears the rank in the table at once, before
        // OK is pressed.
        cppRankDuring = Rank(BuiltinCppSource);
        // Python unchecked in its letter folder, then checked again: it goes to the end.
        ClickCheckBox(dialog, LetterItemOf(dialog, BuiltinRecord(BuiltinPythonScript)));
        afterUncheckInLetter = FavoriteSchemesShown(dialog);
        pythonLetterCheck =
            TreeItemCheck(SchemeTreeOf(dialog), LetterItemOf(dialog, BuiltinRecord(BuiltinPythonScript)));
        ClickCheckBox(dialog, LetterItemOf(dialog, BuiltinRecord(BuiltinPythonScript)));
        // Go was the only favourite left, so Python, once first, now comes second.
        afterRecheck = FavoriteSchemesShown(dialog);
        Press(dialog, IDOK);
    });
    FavoriteSchemesCommand(window, CMD_SCHEME_FAVORITE_SCHEMES, 0);
    ASSERT_TRUE(DialogDriver::Done());
    EXPECT_EQ(title, L"Favorite Schemes");
    // Folders and top schemes have no check box; favourites are checked in both places.
    ASSERT_GT(roots.size(), 3u);
    EXPECT_EQ(roots[0].check, SchemeCheck::None);
    EXPECT_EQ(roots[2].check, SchemeCheck::None);
    EXPECT_EQ(roots[3].check, SchemeCheck::None);
    EXPECT_EQ(roots[2].children[0].check, SchemeCheck::Checked);
    for (std::size_t i = 3; i < roots.size(); i++) {
        for (const SchemeNode &child : roots[i].children) {
            // The two favourites set at the start are the only schemes that may be checked,
            // because roots was read before the first click.
            const bool favourite =
                child.scheme == &BuiltinRecord(BuiltinPythonScript) || child.scheme == &BuiltinRecord(BuiltinCppSource);
            EXPECT_EQ(child.check, favourite ? SchemeCheck::Checked : SchemeCheck::Unchecked);
        }
    }
    const SchemeRecord *python = &BuiltinRecord(BuiltinPythonScript);
    const SchemeRecord *cpp = &BuiltinRecord(BuiltinCppSource);
    const SchemeRecord *go = &BuiltinRecord(BuiltinGoSource);
    EXPECT_EQ(afterCheck, (std::vector<const SchemeRecord *>{python, cpp, go}));
    EXPECT_EQ(goCheck, SchemeCheck::Checked);
    EXPECT_EQ(afterUncheckInFolder, (std::vector<const SchemeRecord *>{python, go}));
    EXPECT_EQ(cppLetterCheck, SchemeCheck::Unchecked);
    EXPECT_EQ(cppRankDuring, 0);
    EXPECT_EQ(afterUncheckInLetter, (std::vector<const SchemeRecord *>{go}));
    EXPECT_EQ(pythonLetterCheck, SchemeCheck::Unchecked);
    EXPECT_EQ(afterRecheck, (std::vector<const SchemeRecord *>{go, python}));
    // OK: ranks by position, the table sorted again.
    EXPECT_EQ(Rank(BuiltinGoSource), 31);
    EXPECT_EQ(Rank(BuiltinPythonScript), 30);
    EXPECT_EQ(Rank(BuiltinCppSource), 0);
    // Favourites are sorted by falling rank and take the table's places from 3 on.
    EXPECT_EQ(&Engine().table.At(3), go);
    EXPECT_EQ(&Engine().table.At(4), python);
    // The text written by OK has a blank between the numbers and none at the end, unlike the text
    // built by SetFavorites.
    const std::string goNumber = std::to_string(go->stringId - SchemeStringIdBase);
    const std::string pythonNumber = std::to_string(python->stringId - SchemeStringIdBase);
    const std::string expected = goNumber + " " + pythonNumber;
    EXPECT_EQ(Engine().favorites, std::u16string(expected.begin(), expected.end()));
}

TEST_F(SchemeDialogsTest, DraggingOntoTheFolderPutsASchemeFirstAndCancelRestores) {
    using namespace Schemes;
    SetFavorites({BuiltinPythonScript, BuiltinCppSource});
    const SchemeRecord *python = &BuiltinRecord(BuiltinPythonScript);
    const SchemeRecord *cpp = &BuiltinRecord(BuiltinCppSource);
    const SchemeRecord *go = &BuiltinRecord(BuiltinGoSource);
    const SchemeRecord *rust = &BuiltinRecord(BuiltinRustSource);

    // Cancel after unchecking and dragging: ranks and order as before.
    DialogDriver driver;
    driver.Then([&](HWND dialog) {
        // At the moment of Cancel the dialog shows Go and C/C++, so both a removal and an addition
        // have to be undone.
        ClickCheckBox(dialog, LetterItemOf(dialog, *python));
        DragOnto(dialog, LetterItemOf(dialog, *go), FavoritesNode(SchemeRoots(dialog)).item);
        Press(dialog, IDCANCEL);
    });
    FavoriteSchemesCommand(window, CMD_SCHEME_FAVORITE_SCHEMES, 0);
    ASSERT_TRUE(DialogDriver::Done());
    // The ranks and the table's places are both back to Python before C/C++, and Go has no rank
    // again.
    EXPECT_EQ(Rank(BuiltinPythonScript), 31);
    EXPECT_EQ(Rank(BuiltinCppSource), 30);
    EXPECT_EQ(Rank(BuiltinGoSource), 0);
    EXPECT_EQ(&Engine().table.At(3), python);
    EXPECT_EQ(&Engine().table.At(4), cpp);

    std::vector<const SchemeRecord *> afterNew, afterMove, afterOwnPlace, afterAfterTarget, afterOutside, afterFolder;
    UINT goLetterCheck = 0;
    const SchemeRecord *selectedAfterDrop = nullptr;
    driver.Then([&](HWND dialog) {
        HWND tree = SchemeTreeOf(dialog);
        // Reads the tree anew on each call, so k counts positions after the drops made so far and
        // the handle belongs to an item that still exists.
        const auto favorite = [&](std::size_t k) { return FavoritesNode(SchemeRoots(dialog)).children[k].item; };
        // A new favourite dropped on the folder goes first, checked in its letter folder too.
        DragOnto(dialog, LetterItemOf(dialog, *go), FavoritesNode(SchemeRoots(dialog)).item);
        // Go stands before the two favourites from SetFavorites: Go, Python, C/C++.
        afterNew = FavoriteSchemesShown(dialog);
        goLetterCheck = TreeItemCheck(tree, LetterItemOf(dialog, *go));
        selectedAfterDrop = GetSelectedTreeScheme(tree);
        // A favourite dropped on its own predecessor stays.
        DragOnto(dialog, favorite(2), favorite(1));
        // C/C++ was dropped on Python. A drop on a favourite places the scheme right after it,
        // which is where C/C++ already stood.
        afterOwnPlace = FavoriteSchemesShown(dialog);
        // The last favourite dropped onto the folder moves to the first place.
        DragOnto(dialog, favorite(2), FavoritesNode(SchemeRoots(dialog)).item);
        // The third favourite was C/C++, so the order is now C/C++, Go, Python.
        afterMove = FavoriteSchemesShown(dialog);
        // Rust dropped on the second favourite lands after it.
        DragOnto(dialog, LetterItemOf(dialog, *rust), favorite(1));
        // The second favourite was Go, so Rust goes between Go and Python.
        afterAfterTarget = FavoriteSchemesShown(dialog);
        // Dropped elsewhere: no change.
        DragOnto(dialog, favorite(0), SchemeRoots(dialog)[0].item);
        // The target was the first top scheme, which lies outside the favourites folder.
        afterOutside = FavoriteSchemesShown(dialog);
        // A folder cannot be dragged.
        DragOnto(dialog, SchemeRoots(dialog)[3].item, FavoritesNode(SchemeRoots(dialog)).item);
        // The dragged item was the first letter folder, which has no scheme to add.
        afterFolder = FavoriteSchemesShown(dialog);
        Press(dialog, IDOK);
    });
    FavoriteSchemesCommand(window, CMD_SCHEME_FAVORITE_SCHEMES, 0);
    ASSERT_TRUE(DialogDriver::Done());
    EXPECT_EQ(afterNew, (std::vector<const SchemeRecord *>{go, python, cpp}));
    EXPECT_EQ(goLetterCheck, SchemeCheck::Checked);
    EXPECT_EQ(selectedAfterDrop, go);
    EXPECT_EQ(afterOwnPlace, afterNew);
    EXPECT_EQ(afterMove, (std::vector<const SchemeRecord *>{cpp, go, python}));
    EXPECT_EQ(afterAfterTarget, (std::vector<const SchemeRecord *>{cpp, go, rust, python}));
    EXPECT_EQ(afterOutside, afterAfterTarget);
    EXPECT_EQ(afterFolder, afterAfterTarget);
    // Four favourites take the ranks 31 down to 28 in the order shown, and the table's places 3 to
    // 6.
    EXPECT_EQ(Rank(BuiltinCppSource), 31);
    EXPECT_EQ(Rank(BuiltinGoSource), 30);
    EXPECT_EQ(Rank(BuiltinRustSource), 29);
    EXPECT_EQ(Rank(BuiltinPythonScript), 28);
    EXPECT_EQ(&Engine().table.At(3), cpp);
    EXPECT_EQ(&Engine().table.At(6), python);
    // The dialog must have let go of the mouse after each drag, including those that changed
    // nothing.
    EXPECT_EQ(GetCapture(), nullptr);
}

} // namespace
} // namespace Korvelin::App
