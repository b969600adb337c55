// What an update of the status bar marks for painting: the parts whose text
// changed when the parts stay where they are, the whole bar when they move.
#include "win32app/support/TempFolder.h"

#include "app/core/shell/StatusBarText.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/ui/UserInterface.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/bars/StatusBar.h"
#include "editor/messages/TypedMessages.h"
#include "win32/Tessera.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App {
namespace {

// Drives the real main window's status bar through three updates and reads the rectangle that
// Windows holds as still to be painted. The fixture builds the window with the whole user
// interface and puts the global hooks back at the end. MarkedByUpdate is the core: it brings the
// bar to a painted state, makes a change with uiReady off, then runs one update and returns what
// it marked. The test compares that rectangle with the parts' own places, which Part asks of the
// control.
constexpr const wchar_t *StatusRepaintClassName = L"KorvelinStatusRepaintMain";

class StatusBarRepaintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PrepareProcess(GetModuleHandleW(nullptr));
        Tessera::RegisterWindowClass(Process().resourceInstance);
        MainWindow::RegisterWindowClass(Process().resourceInstance, StatusRepaintClassName);
    }

    void SetUp() override {
        AppProcess &process = Process();
        process.iniPath = folder.File(L"Korvelin.ini");
        process.settings = SettingsValues();
        process.settings.SetFlag(Setting::ShowStatusbar, true);
        // The hooks are copied before the interface is installed, so that TearDown can put back
        // the state from before it.
        windowHooks = TheMainWindow().Hooks();
        fileHooks = FileHooks();
        InstallUserInterface(TheMainWindow());
        window = TheMainWindow().Create(process.resourceInstance, StatusRepaintClassName, RECT{0, 0, 900, 400});
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
        process.uiReady = true;
    }

    void TearDown() override {
        if (IsWindow(window)) {
            // The test leaves inserted text behind, so the view and the document are both marked
            // as saved before the window goes.
            Edit().Call(Tessera::ECM_SET_SAVE_POINT);
            CurrentDocument().modified = false;
            DestroyWindow(window);
        }
        Process().uiReady = false;
        // The bar goes with its parent window, so its handle must not stay behind in the shared
        // chrome.
        TheChrome().statusBar = nullptr;
        TheMainWindow().Hooks() = windowHooks;
        FileHooks() = fileHooks;
        Process().settings = SettingsValues();
    }

    static EditView &Edit() { return TheMainWindow().Edit(); }
    static HWND Bar() { return TheChrome().statusBar; }

    // Updates the bar from a painted state after the change (made while the
    // notifications update nothing); the rectangle its update marked.
    template <typename Change>
    static RECT MarkedByUpdate(std::uint32_t dirty, Change change) {
        UpdateStatusBar();
        // With the update region emptied here, whatever GetUpdateRect finds later comes from the
        // second UpdateStatusBar.
        ValidateRect(Bar(), nullptr);
        Process().uiReady = false;
        change();
        Process().uiReady = true;
        // The dirty bits are added by hand, because the change ran while uiReady was false.
        TheChrome().status.dirty |= dirty;
        UpdateStatusBar();
        RECT marked{};
        GetUpdateRect(Bar(), &marked, FALSE);
        return marked;
    }

    static bool SameRect(const RECT &a, const RECT &b) { return EqualRect(&a, &b) != FALSE; }

    static RECT Part(int part) {
        RECT rect{};
        SendMessageW(Bar(), SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }

    static std::wstring PartText(int part) {
        wchar_t text[256]{};
        // The message carries no buffer size, so the part's text has to stay below 256 units.
        SendMessageW(Bar(), SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
        return text;
    }

    Testing::TempFolder folder;
    HWND window = nullptr;

private:
    MainWindowHooks windowHooks;
    DocumentFileHooks fileHooks;
};

TEST_F(StatusBarRepaintTest, AMovedCaretMarksItsPartsAndMovedPartsMarkTheBar) {
    ASSERT_NE(Bar(), nullptr);
    Tessera::Ecm::InsertText(Edit(), 0, "abcdef\nxyz\n");
    Tessera::Ecm::GotoPos(Edit(), 1);
    UpdateStatusBar();
    const RECT lineBefore = Part(0);
    const RECT schemeBefore = Part(StatusSchemePart);

    // One column on: the column and character parts change, nothing moves.
    const RECT marked = MarkedByUpdate(StatusDirty::Selection, [] { Tessera::Ecm::GotoPos(Edit(), 2); });
    // Position 2 of the first line is the third column; the blank after the digit rules out a text
    // such as Col 30.
    EXPECT_EQ(PartText(1).substr(0, 6), L"Col 3 ");
    EXPECT_TRUE(SameRect(lineBefore, Part(0))) << "the parts stayed";
    EXPECT_TRUE(SameRect(schemeBefore, Part(StatusSchemePart)));
    EXPECT_FALSE(IsRectEmpty(&marked));
    // The update rectangle bounds everything marked, so its two edges are enough to show that
    // neither the line part nor the scheme part was touched.
    EXPECT_GE(marked.left, Part(1).left) << "the line part is not painted again";
    EXPECT_LE(marked.right, Part(StatusSchemePart).left) << "nor the scheme part";

    // Nothing changed: nothing to paint.
    const RECT unchanged = MarkedByUpdate(StatusDirty::Selection, [] {});
    EXPECT_TRUE(IsRectEmpty(&unchanged));

    // A longer line widens the column part: the parts after it move.
    const RECT characterBefore = Part(2);
    const RECT moved = MarkedByUpdate(StatusDirty::Modification, [] {
        // With the caret at 12000 in a line of more than 12345 characters, the column number goes
        // from one digit to five.
        const std::string longLine(12345, 'x');
        Tessera::Ecm::InsertText(Edit(), 0, longLine.c_str());
        Tessera::Ecm::GotoPos(Edit(), 12000);
    });
    RECT client{};
    GetClientRect(Bar(), &client);
    EXPECT_GT(Part(2).left, characterBefore.left);
    EXPECT_TRUE(SameRect(moved, client)) << "the whole bar";
}

} // namespace
} // namespace Korvelin::App
