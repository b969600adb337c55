// Page setup, printing, Save Backup, the desktop link and the file-browser
// launch, run through the main window's commands where they have one.
//
// The test machines have no printer, so the system's print and page-setup
// dialogs and the spooler calls (StartDoc, StartPage, EndPage, EndDoc) are
// never reached here: a stand-in answers the dialogs with a memory device
// context and counts the pages. Everything from the dialog's answer on (page
// geometry, fonts, header and footer, the format-range calls, the page loop,
// the exit after printing) runs as in the program.
#include "win32app/support/FaultyFileSystem.h"
#include "win32app/support/RecentDialogDriving.h"
#include "win32app/support/ScriptedMessages.h"
#include "win32app/support/ShellLinks.h"
#include "win32app/support/TempFolder.h"

#include "app/resources/AppResourceIds.h"
#include "app/resources/CommandIds.h"
#include "app/resources/PrintDialogIds.h"
#include "app/resources/UiResourceIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DesktopShortcut.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/files/FileBrowserLaunch.h"
#include "app/win32/files/Shortcut.h"
#include "app/win32/files/saving/BackupCopies.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/print/PrintSystem.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "win32/Tessera.h"

#include <commdlg.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <functional>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using Testing::FileBytes;
using Testing::PutFile;
using Testing::ScriptedMessages;
using Testing::TempFolder;

// Window classes are registered by name within a process, so this fixture registers its main
// window under a name other than the one the file dialog tests use.
constexpr wchar_t PrintTestClassName[] = L"KorvelinPrintTestMain";

// A sheet of paper in memory: 850 x 1100 pixels at 100 dpi, a quarter inch
// unprintable on each side.
constexpr PrinterPage Paper{.dpiX = 100,
                            .dpiY = 100,
                            .physicalWidth = 850,
                            .physicalHeight = 1100,
                            .offsetX = 25,
                            .offsetY = 25,
                            .printableWidth = 800,
                            .printableHeight = 1050};

// Stands in for the printer: the print dialog answers with a memory device
// context and the given choice, and every finished page is looked at.
class StandInPrinter : public PrintSystem {
public:
    StandInPrinter() { previous = SetPrintSystem(this); }
    ~StandInPrinter() override {
        // The bitmap is deleted here, but the device context it was selected into is not: that one
        // went to the caller in hDC, who owns it under PD_RETURNDC. One object serves one accepted
        // dialog, since a second would replace bitmap and pixels.
        SetPrintSystem(previous);
        if (bitmap != nullptr)
            DeleteObject(bitmap);
    }

    // What the dialog answers.
    bool accept = true;
    DWORD addedFlags = 0; // PD_SELECTION or PD_PAGENUMS as the user's choice
    // Both page numbers are handed back with each accepted dialog, but they have a meaning to the
    // caller only when addedFlags holds PD_PAGENUMS.
    WORD fromPage = 1;
    WORD toPage = 1;
    bool documentStarts = true;

    // What was asked and printed.
    PRINTDLGW asked{};
    std::wstring documentName;
    int pages = 0;
    // Counts the attempts to start a job, also those refused through documentStarts. Zero
    // therefore means that StartDocument was not reached, not merely that the job failed.
    int documents = 0;
    std::vector<int> inkInHeader; // dark pixels above the text per page
    std::vector<int> inkInFooter;
    std::vector<int> inkInText;

    // The request is copied before it is answered, so asked shows what the program passed in and
    // none of the flags or handles filled in below. A cancelled dialog is still recorded, but gets
    // no device context.
    BOOL PrintDialog(PRINTDLGW &request) override {
        asked = request;
        if (!accept)
            return FALSE;
        // The screen's context serves just as the model for the memory context and can be released
        // at once.
        HDC screen = GetDC(nullptr);
        request.hDC = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = Paper.printableWidth;
        // A negative height makes the bitmap top-down, so row 0 in memory is the top of the page.
        // Ink relies on this; with a positive height it would look for the header at the foot of
        // the page.
        info.bmiHeader.biHeight = -Paper.printableHeight;
        info.bmiHeader.biPlanes = 1;
        // With 32 bits a pixel is one std::uint32_t and rows need no padding, so the pixel at x, y
        // is simply element y * 800 + x.
        info.bmiHeader.biBitCount = 32;
        void *bits = nullptr;
        bitmap = CreateDIBSection(request.hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // The pixel memory belongs to the bitmap and is valid until the destructor deletes it.
        pixels = static_cast<const std::uint32_t *>(bits);
        SelectObject(request.hDC, bitmap);
        // Both choice bits are cleared first because the program may have set PD_SELECTION itself
        // to preselect that choice. With addedFlags left at 0 the answer then means that the user
        // picked the whole document.
        request.Flags = (request.Flags & ~(PD_SELECTION | PD_PAGENUMS)) | addedFlags;
        request.nFromPage = fromPage;
        request.nToPage = toPage;
        return TRUE;
    }
    int StartDocument(HDC, const DOCINFOW &info) override {
        documentName = info.lpszDocName;
        documents++;
        // As with StartDoc, a positive number is a job and zero is a failure.
        return documentStarts ? 1 : 0;
    }
    // The pages share one bitmap, so the sheet is painted white at the start of each. Otherwise
    // the ink of the page before would be counted again.
    int StartPage(HDC dc) override {
        const RECT all{0, 0, Paper.printableWidth, Paper.printableHeight};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        pages++;
        return 1;
    }
    int EndPage(HDC) override {
        // GDI may still hold drawing calls in a batch. They must reach the bitmap before its
        // memory is read directly, or Ink would miss the last strokes.
        GdiFlush();
        // One-inch margins at 100 dpi: the header band starts at 75 and the
        // text below it; the text ends above 955 and the footer below it
        // (header and footer lines are about 15 pixels high).
        inkInHeader.push_back(Ink(0, 92));
        // Rows count from the edge of the printable area, 25 pixels inside the paper: the one-inch
        // top margin ends at 100 - 25 = 75, and the bottom one begins at 1100 - 100 - 25 = 975.
        // Rows 92 to 139 and 900 to 957 belong to no band, so a line that lands a few pixels off
        // is not counted in the wrong one.
        inkInText.push_back(Ink(140, 900));
        inkInFooter.push_back(Ink(958, Paper.printableHeight));
        return 1;
    }
    int EndDocument(HDC) override { return 1; }
    // The context is ignored: a memory context made from the screen would report the screen's size
    // and resolution, not those of the paper.
    PrinterPage PageOf(HDC) override { return Paper; }

private:
    PrintSystem *previous = nullptr;
    HBITMAP bitmap = nullptr;
    const std::uint32_t *pixels = nullptr;

    // Counts the dark pixels from row top up to, but not including, row bottom. The low byte of a
    // pixel is its blue part: white has 0xFF and is skipped, black has 0 and counts. Red text
    // counts as well, while pure blue text would not.
    int Ink(int top, int bottom) const {
        int dark = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < Paper.printableWidth; ++x)
                if ((pixels[y * Paper.printableWidth + x] & 0xFF) < 0x80)
                    dark++;
        return dark;
    }
};

// Gives each test a real main window with a new, empty document, default settings and an ini file
// in its own temporary folder. The process, the main window object and its hooks are shared
// between tests, so SetUp resets what a test depends on and TearDown undoes what would reach the
// next one.
class FilePrintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PrepareProcess(GetModuleHandleW(nullptr));
        Tessera::RegisterWindowClass(Process().resourceInstance);
        MainWindow::RegisterWindowClass(Process().resourceInstance, PrintTestClassName);
    }

    void SetUp() override {
        Process().iniPath = folder.File(L"Korvelin.ini");
        Process().settings = SettingsValues();
        // One-inch margins whatever the test machine's locale.
        StorePrintMargins(PrintMargins{.left = 1000, .top = 1000, .right = 1000, .bottom = 1000});
        // The unit follows the locale: 1000 thousandths of an inch, or 2540 hundredths of a
        // millimetre (25.4 mm), are both one inch. The metric values must come second, as they
        // replace the ones just stored. The pixel bands in EndPage hold for this margin only.
        if (UserMeasureSystem() == MeasureSystem::Metric)
            StorePrintMargins(PrintMargins{.left = 2540, .top = 2540, .right = 2540, .bottom = 2540});
        // Routes WM_COMMAND to the program's own dispatcher, so that Command exercises the same
        // path as a menu or toolbar click. The hook sits in the shared main window object, hence
        // TearDown clears it.
        TheMainWindow().Hooks().command = [](MainWindow &main, WPARAM wParam, LPARAM lParam) {
            return DispatchCommand(main.Handle(), wParam, lParam);
        };
        window = TheMainWindow().Create(Process().resourceInstance, PrintTestClassName, RECT{0, 0, 640, 480});
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
    }

    void TearDown() override {
        // Tests that print with lParam 3 have already ended the window. For the others, the save
        // point, the modified flag and the encoding are brought in line first, so that the
        // document does not count as changed when the window goes.
        if (IsWindow(window)) {
            Edit().Call(ECM_SET_SAVE_POINT);
            CurrentDocument().modified = false;
            CurrentDocument().originalEncoding = CurrentDocument().encoding;
            DestroyWindow(window);
        }
        TheMainWindow().Hooks().command = nullptr;
        MSG message;
        // The tests share one thread and its queue. Whatever the closed window left there, such as
        // a quit message, is thrown away before the next test starts.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    static EditView &Edit() { return TheMainWindow().Edit(); }
    // Replaces the text in the editor, not in the file, and leaves the document modified. A test
    // in which the program closes itself has to set the save point afterwards.
    static void SetText(const std::string &text) {
        Edit().Call(ECM_REPLACE_ALL_TEXT, 0, reinterpret_cast<std::intptr_t>(text.c_str()));
    }
    // SendMessageW returns once the command is handled, so a test can check the result on the next
    // line. An lParam of 3 makes the print command use the default printer and end the program.
    void Command(int command, LPARAM lParam = 0) const {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(command, 0), lParam);
    }
    static std::string Lines(int count) {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += "line " + std::to_string(i) + " of the printed document\r\n";
        return text;
    }
    // Writes the file, then opens it as the current document. The check is an EXPECT because a
    // fatal ASSERT can't be used in a function that returns a value.
    std::wstring OpenedFile(const std::wstring &name, const std::string &content) {
        const std::wstring path = folder.File(name);
        PutFile(path, content);
        EXPECT_TRUE(OpenFile(0, path.c_str()));
        return path;
    }

    TempFolder folder;
    HWND window = nullptr;
};

TEST_F(FilePrintTest, EveryPageGetsItsTextHeaderAndFooterAtTheChosenZoom) {
    SetText(Lines(150));
    Process().settings.SetNumber(Setting::PrintZoom, 150);
    Process().settings.SetNumber(Setting::PrintColorMode, 2);
    StandInPrinter printer;
    Command(CMD_FILE_PRINT);

    // Nothing is selected in the editor, so the dialog must be told to disable its Selection
    // choice.
    EXPECT_EQ(printer.asked.Flags & (PD_RETURNDC | PD_NOSELECTION), static_cast<DWORD>(PD_RETURNDC | PD_NOSELECTION));
    EXPECT_EQ(printer.asked.Flags & PD_RETURNDEFAULT, 0u);
    EXPECT_EQ(printer.asked.nMaxPage, 0xFFFF);
    EXPECT_EQ(printer.documentName, LoadText(IDS_UNTITLED));
    ASSERT_GT(printer.pages, 2) << "150 lines do not fit one page";
    EXPECT_EQ(printer.documents, 1);
    for (int page = 0; page < printer.pages; ++page) {
        SCOPED_TRACE(page);
        EXPECT_GT(printer.inkInHeader[page], 0);
        EXPECT_GT(printer.inkInFooter[page], 0);
        // The last page may hold so few lines that they end above row 140, where the text band
        // starts. Its text is therefore not checked, though its header and footer are.
        if (page + 1 < printer.pages) {
            EXPECT_GT(printer.inkInText[page], 0);
        }
    }
    EXPECT_EQ(Edit().Call(ECM_GET_PRINT_MAGNIFICATION), 150);
    EXPECT_EQ(Edit().Call(ECM_GET_PRINT_COLOUR_MODE), 2);

    // The larger zoom needs more pages.
    Process().settings.SetNumber(Setting::PrintZoom, 100);
    // Takes over from printer, whose page count stays as it was for the comparison. The toolbar's
    // command must lead to the same printing as the menu's.
    StandInPrinter smaller;
    Command(CMD_TOOLBAR_PRINT);
    EXPECT_LT(smaller.pages, printer.pages);
}

TEST_F(FilePrintTest, APageRangeOrTheSelectionPrintsOnlyThat) {
    SetText(Lines(300));
    StandInPrinter all;
    Command(CMD_FILE_PRINT);
    // Four pages are the least at which the range 2 to 3 leaves out a page on both sides, so that
    // ignoring either end would change the count.
    ASSERT_GE(all.pages, 4);

    StandInPrinter range;
    range.addedFlags = PD_PAGENUMS;
    range.fromPage = 2;
    range.toPage = 3;
    Command(CMD_FILE_PRINT);
    // Both ends of the range are included: 3 - 2 + 1 = 2 pages.
    EXPECT_EQ(range.pages, 2);

    // A few lines selected: the dialog offers Selection, and choosing it prints one page.
    Edit().Call(ECM_SET_SELECTION, 400, 900);
    StandInPrinter selection;
    selection.addedFlags = PD_SELECTION;
    Command(CMD_FILE_PRINT);
    EXPECT_NE(selection.asked.Flags & PD_SELECTION, 0u);
    EXPECT_EQ(selection.asked.Flags & PD_NOSELECTION, 0u);
    EXPECT_EQ(selection.pages, 1);
    // The whole document when the user picks All despite the selection.
    StandInPrinter whole;
    Command(CMD_FILE_PRINT);
    EXPECT_EQ(whole.pages, all.pages);
}

TEST_F(FilePrintTest, AnEmptyDocumentPrintsOnePageWithOnlyWhatTheSettingsAskFor) {
    StandInPrinter both;
    Command(CMD_FILE_PRINT);
    ASSERT_EQ(both.pages, 1);
    EXPECT_GT(both.inkInHeader[0], 0) << "title, date and rule";
    EXPECT_GT(both.inkInFooter[0], 0) << "page number and rule";

    // Header choice 3 and footer choice 1 are the ones that print nothing.
    Process().settings.SetNumber(Setting::PrintHeader, 3);
    Process().settings.SetNumber(Setting::PrintFooter, 1);
    StandInPrinter neither;
    Command(CMD_FILE_PRINT);
    ASSERT_EQ(neither.pages, 1);
    // The counts can't be negative, so a sum of zero means that all three bands are blank.
    EXPECT_EQ(neither.inkInHeader[0] + neither.inkInText[0] + neither.inkInFooter[0], 0);
}

TEST_F(FilePrintTest, CancelPrintsNothingAndAJobThatCannotStartIsReported) {
    const std::wstring path = OpenedFile(L"report.txt", "text\r\n");
    ScriptedMessages messages;
    StandInPrinter cancelled;
    cancelled.accept = false;
    Command(CMD_FILE_PRINT);
    EXPECT_EQ(cancelled.documents, 0);
    EXPECT_TRUE(messages.asked.empty()) << "a cancelled dialog is no failure";

    StandInPrinter refusing;
    refusing.documentStarts = false;
    Command(CMD_FILE_PRINT);
    EXPECT_EQ(refusing.pages, 0);
    // The size is asserted before the first message is read. It also shows that the cancelled
    // dialog and the refused job together led to a single message.
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].id, static_cast<UINT>(IDS_MSG_PRINT_ERROR));
    EXPECT_NE(messages.asked[0].text.find(L"report"), std::wstring::npos) << "names the job";
    EXPECT_NE(messages.asked[0].flags & MB_ICONWARNING, 0u);
}

TEST_F(FilePrintTest, MarginsThatLeaveTheTextNoRoomAreReportedBeforeTheJobStarts) {
    const std::wstring path = OpenedFile(L"narrow.txt", "text\r\n");
    ScriptedMessages messages;
    // Five inches from each side of a page 8.5 inches wide (or 11 high).
    struct Margins {
        PrintMargins us;
        PrintMargins metric;
    };
    // In the first pair left and right take 5 + 5 = 10 inches of 8.5; in the second, top and
    // bottom take 6 + 6 = 12 of 11. The metric values are the same lengths in hundredths of a
    // millimetre: 12700 is 127 mm or 5 inches, 15240 is 6 inches. Each direction is tried with the
    // other at a normal inch.
    const Margins tooLarge[] = {
        {{.left = 5000, .top = 1000, .right = 5000, .bottom = 1000},
         {.left = 12700, .top = 2540, .right = 12700, .bottom = 2540}},
        {{.left = 1000, .top = 6000, .right = 1000, .bottom = 6000},
         {.left = 2540, .top = 15240, .right = 2540, .bottom = 15240}},
    };
    for (const Margins &margins : tooLarge) {
        StorePrintMargins(UserMeasureSystem() == MeasureSystem::Metric ? margins.metric : margins.us);
        // The message list lives across the rounds, so it is emptied to let each round expect
        // exactly one.
        messages.asked.clear();
        StandInPrinter printer;
        Command(CMD_FILE_PRINT);
        EXPECT_EQ(printer.documents, 0) << "no job for a page without room";
        EXPECT_EQ(printer.pages, 0);
        ASSERT_EQ(messages.asked.size(), 1u);
        EXPECT_EQ(messages.asked[0].id, static_cast<UINT>(IDS_MSG_PRINT_ERROR));
        EXPECT_NE(messages.asked[0].text.find(L"narrow"), std::wstring::npos);
    }
}

TEST_F(FilePrintTest, TheDefaultPrinterIsAskedForWithoutTheKeptChoiceAndThenTheProgramEnds) {
    // A printer kept from an earlier dialog: asking for the default with it
    // handed in would make the system refuse.
    PrinterChoice &choice = ThePrinterChoice();
    const PrinterChoice before = choice;
    HGLOBAL keptMode = GlobalAlloc(GMEM_MOVEABLE, 64);
    HGLOBAL keptNames = GlobalAlloc(GMEM_MOVEABLE, 64);
    choice.Keep(keptMode, keptNames);

    SetText(Lines(3));
    // The text was set without saving. With the save point set, the exit after printing does not
    // meet a modified text.
    Edit().Call(ECM_SET_SAVE_POINT);
    StandInPrinter printer;
    Command(CMD_FILE_PRINT, 3);
    EXPECT_NE(printer.asked.Flags & PD_RETURNDEFAULT, 0u);
    EXPECT_EQ(printer.asked.hDevMode, nullptr);
    EXPECT_EQ(printer.asked.hDevNames, nullptr);
    EXPECT_EQ(printer.pages, 1);
    EXPECT_EQ(choice.devMode, keptMode) << "the user's choice stays for the next dialog";
    EXPECT_FALSE(IsWindow(window)) << "lParam 3 ends the program after printing";

    // The earlier choice goes back before the two blocks are freed, so the shared printer choice
    // does not keep handles to freed memory.
    choice.Keep(before.devMode, before.devNames);
    GlobalFree(keptMode);
    GlobalFree(keptNames);
}

// Started only to print, the program ends also when the job cannot start:
// nobody is there to close it after the message.
TEST_F(FilePrintTest, PrintingFromTheCommandLineEndsTheProgramAlsoWhenTheJobFails) {
    OpenedFile(L"unprinted.txt", "text\r\n");
    ScriptedMessages messages;
    StandInPrinter refusing;
    refusing.documentStarts = false;
    Command(CMD_FILE_PRINT, 3);
    EXPECT_EQ(refusing.pages, 0);
    EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_PRINT_ERROR});
    EXPECT_FALSE(IsWindow(window));
}

// Runs the page-setup template with the hook as the system would, and lets
// the test act on the dialog before it is confirmed.
class StandInPageSetup : public PrintSystem {
public:
    // Installed and removed like StandInPrinter, so a second page setup can be declared while the
    // first still exists.
    StandInPageSetup() { previous = SetPrintSystem(this); }
    ~StandInPageSetup() override { SetPrintSystem(previous); }

    // Runs after the hook has had WM_INITDIALOG and before it gets IDOK, so it sees the controls
    // as filled in and can change what will be stored.
    std::function<void(HWND)> user;
    PAGESETUPDLGW asked{};
    // Four different values, so that a mix-up of sides on the way into the settings would show.
    RECT returnedMargins{500, 600, 700, 800};

    BOOL PageSetupDialog(PAGESETUPDLGW &request) override {
        asked = request;
        if ((request.Flags & PSD_ENABLEPAGESETUPTEMPLATEHANDLE) == 0 || request.hPageSetupTemplate == nullptr) {
            ADD_FAILURE() << "no template";
            return FALSE;
        }
        // The hook is static because Forward is a plain dialog procedure with no object to ask. It
        // must be set before the dialog is created, as messages such as WM_INITDIALOG arrive
        // during that call. The request goes along as lParam, which is where a page-setup hook
        // expects it at WM_INITDIALOG.
        hook = request.lpfnPageSetupHook;
        HWND dialog =
            CreateDialogIndirectParamW(request.hInstance, static_cast<LPCDLGTEMPLATEW>(request.hPageSetupTemplate),
                                       nullptr, Forward, reinterpret_cast<LPARAM>(&request));
        if (dialog == nullptr) {
            ADD_FAILURE() << "the template makes no dialog: " << GetLastError();
            return FALSE;
        }
        if (user)
            user(dialog);
        // The confirmation goes straight to the hook, which must read its controls now, as the
        // dialog is destroyed next. The margins are filled in afterwards, being the system
        // dialog's part of the answer.
        Forward(dialog, WM_COMMAND, IDOK, 0);
        DestroyWindow(dialog);
        request.rtMargin = returnedMargins;
        return TRUE;
    }

private:
    PrintSystem *previous = nullptr;
    static inline LPPAGESETUPHOOK hook = nullptr;
    static INT_PTR CALLBACK Forward(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        return static_cast<INT_PTR>(hook(dialog, message, wParam, lParam));
    }
};

// CB_GETLBTEXT takes no buffer length, so the item's text must fit in 128 characters. An item that
// does not exist leaves the text empty.
std::wstring ComboText(HWND dialog, int control, int item) {
    wchar_t text[128]{};
    SendDlgItemMessageW(dialog, control, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
    return text;
}

using Testing::ProgramResources;

TEST_F(FilePrintTest, PageSetupShowsTheChoicesAndStoresWhatTheUserPicked) {
    const ProgramResources resources;
    ASSERT_TRUE(resources.Loaded());
    Process().settings = SettingsValues(); // margins unset: the locale's default is offered
    // The units differ with the locale: 1000 is one inch in thousandths, 2000 is 20 mm in
    // hundredths of a millimetre.
    const int defaultMargin = UserMeasureSystem() == MeasureSystem::Us ? 1000 : 2000;
    StandInPageSetup setup;
    setup.user = [](HWND dialog) {
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_PRINT_HEADER, CB_GETCOUNT, 0, 0), 4);
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_PRINT_HEADER, CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(ComboText(dialog, IDC_PRINT_FOOTER, 1), L"Leave blank");
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_PRINT_COLOR_MODE, CB_GETCOUNT, 0, 0), 6);
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_PRINT_COLOR_MODE, CB_GETCURSEL, 0, 0), 3);
        wchar_t zoom[16]{};
        GetDlgItemTextW(dialog, IDC_PRINT_ZOOM, zoom, 16);
        EXPECT_STREQ(zoom, L"100%");

        SendDlgItemMessageW(dialog, IDC_PRINT_HEADER, CB_SETCURSEL, 3, 0);
        SendDlgItemMessageW(dialog, IDC_PRINT_FOOTER, CB_SETCURSEL, 1, 0);
        SendDlgItemMessageW(dialog, IDC_PRINT_COLOR_MODE, CB_SETCURSEL, 5, 0);
        SetDlgItemTextW(dialog, IDC_PRINT_ZOOM, L"250%");
    };
    Command(CMD_FILE_PAGE_SETUP);
    EXPECT_NE(setup.asked.Flags & PSD_ENABLEPAGESETUPHOOK, 0u);
    EXPECT_NE(setup.asked.Flags & PSD_MARGINS, 0u);
    EXPECT_EQ(setup.asked.rtMargin.left, defaultMargin);
    EXPECT_EQ(setup.asked.rtMargin.bottom, defaultMargin);
    // A reference, so the check after the second page setup reads the new zoom and not the first
    // one's.
    const SettingsValues &s = Process().settings;
    EXPECT_EQ(s.Number(Setting::PrintHeader), 3);
    EXPECT_EQ(s.Number(Setting::PrintFooter), 1);
    EXPECT_EQ(s.Number(Setting::PrintColorMode), 5);
    EXPECT_EQ(s.Number(Setting::PrintZoom), 250);
    EXPECT_EQ(s.Number(Setting::PrintMarginLeft), 500);
    EXPECT_EQ(s.Number(Setting::PrintMarginBottom), 800);

    // A zoom out of range falls back to 100; all-zero margins are passed without PSD_MARGINS.
    StorePrintMargins(PrintMargins{0, 0, 0, 0});
    StandInPageSetup again;
    again.user = [](HWND dialog) { SetDlgItemTextW(dialog, IDC_PRINT_ZOOM, L"5000"); };
    Command(CMD_FILE_PAGE_SETUP);
    EXPECT_EQ(again.asked.Flags & PSD_MARGINS, 0u);
    // The zoom before this was 250, so 100 shows that a number out of range neither keeps the old
    // value nor is cut to the nearest limit.
    EXPECT_EQ(s.Number(Setting::PrintZoom), 100);
}

TEST_F(FilePrintTest, SaveBackupWritesATimestampedCopyBesideTheFile) {
    const std::wstring path = OpenedFile(L"notes.txt", "first\r\n");
    SetText("first\r\nedited\r\n");
    Command(CMD_FILE_SAVE_BACKUP);
    std::vector<std::wstring> copies;
    for (const std::wstring &name : folder.Names())
        if (name != L"notes.txt" && name != L"Korvelin.ini")
            copies.push_back(name);
    ASSERT_EQ(copies.size(), 1u);
    // "notes.txt YYYYMMDD HHMMSS.txt": the stamp ends at the seconds.
    const std::wstring &copy = copies[0];
    // The stamp is the current time, so the length is compared instead of the digits: 10 for the
    // name and blank, 8 for the date, 1 blank, 6 for the time and 4 for the extension make 29.
    EXPECT_EQ(copy.size(), std::wstring(L"notes.txt 20250102 102030.txt").size()) << copy;
    EXPECT_EQ(copy.substr(0, 10), L"notes.txt ");
    EXPECT_EQ(copy.substr(copy.size() - 4), L".txt");
    // The copy holds the editor's unsaved text. The document stays modified, since a backup does
    // not count as a save.
    EXPECT_EQ(FileBytes(folder.File(copy)), "first\r\nedited\r\n");
    EXPECT_EQ(FileBytes(path), "first\r\n") << "the file itself is untouched";
    EXPECT_TRUE(Edit().IsModified());
}

TEST_F(FilePrintTest, ACopyThatCannotGoBesideTheFileGoesToTheAutoSaveFolderWithAHeader) {
    const std::wstring autoSave = folder.File(L"AutoSave");
    CreateDirectoryW(autoSave.c_str(), nullptr);
    const DocumentCopy copy{
        .documentPath = folder.File(L"a.txt"), .text = FixedContent("body\n"), .eolMode = EolMode::Lf};
    const CopyTime time{.year = 2025, .month = 1, .day = 2, .hour = 10, .minute = 20, .second = 30};

    const CopyWritten first = WriteDocumentCopy(SystemFileSystem(), copy, CopyKind::Backup, time, 7, autoSave);
    EXPECT_EQ(first.path, folder.File(L"a.txt 20250102 102030.txt"));
    EXPECT_EQ(FileBytes(first.path), "body\n");

    // The same second again: the name beside the file is taken and is never overwritten.
    DocumentCopy changed = copy;
    changed.text = FixedContent("changed\n");
    // Same document and time, hence the same name. The text differs so that an overwritten first
    // copy would be noticed below.
    const CopyWritten second = WriteDocumentCopy(SystemFileSystem(), changed, CopyKind::Backup, time, 7, autoSave);
    EXPECT_EQ(second.path, autoSave + L"\\a.txt 20250102 102030.txt");
    EXPECT_EQ(FileBytes(second.path),
              "AutoSave for " + std::string(copy.documentPath.begin(), copy.documentPath.end()) + "\nchanged\n");
    EXPECT_EQ(FileBytes(first.path), "body\n");

    // A failing write beside the file (both roads of the writer refused) also ends in the autosave folder.
    Testing::FaultyFileSystem files;
    files.FailAt(Testing::FileStep::Open, 1, ERROR_ACCESS_DENIED);
    files.FailAt(Testing::FileStep::Open, 2, ERROR_ACCESS_DENIED);
    // One second later, so the name beside the file is free and only the two refused opens can
    // send the copy to the autosave folder.
    const CopyTime later{.year = 2025, .month = 1, .day = 2, .hour = 10, .minute = 20, .second = 31};
    const CopyWritten third = WriteDocumentCopy(files, copy, CopyKind::Backup, later, 7, autoSave);
    EXPECT_EQ(third.path, autoSave + L"\\a.txt 20250102 102031.txt");
    EXPECT_EQ(GetFileAttributesW(folder.File(L"a.txt 20250102 102031.txt").c_str()), INVALID_FILE_ATTRIBUTES);

    // An untitled document's copy goes to the autosave folder without a header.
    const DocumentCopy untitled{.documentPath = {}, .text = FixedContent("scratch")};
    const CopyWritten fourth = WriteDocumentCopy(SystemFileSystem(), untitled, CopyKind::Backup, time, 7, autoSave);
    EXPECT_EQ(fourth.path, autoSave + L"\\Untitled 20250102 102030.bak");
    EXPECT_EQ(FileBytes(fourth.path), "scratch");
}

TEST_F(FilePrintTest, SaveBackupOfAnEmptyDocumentWritesNothing) {
    OpenedFile(L"empty.txt", "");
    Command(CMD_FILE_SAVE_BACKUP);
    EXPECT_EQ(folder.Names().size(), 1u) << "only empty.txt";
}

// The arguments of a shortcut file.
std::wstring ShortcutArguments(const std::wstring &link) {
    // Needs COM initialised on the calling thread. A failure gives a bracketed text that equals no
    // expected arguments, so the comparison in the test fails and shows the reason.
    Tessera::Win32::ComReference<IShellLinkW> shellLink;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, shellLink.PutVoid())))
        return L"<no link object>";
    const Tessera::Win32::ComReference<IPersistFile> file = shellLink.As<IPersistFile>();
    if (!file || FAILED(file->Load(link.c_str(), STGM_READ)))
        return L"<unreadable>";
    wchar_t arguments[1024]{};
    shellLink->GetArguments(arguments, 1024);
    return arguments;
}

TEST_F(FilePrintTest, ADesktopLinkOpensTheFileInANewWindow) {
    Testing::ComForThread com;
    const std::wstring file = folder.File(L"with blank.txt");
    PutFile(file, "x");
    const std::wstring links = folder.File(L"links");
    CreateDirectoryW(links.c_str(), nullptr);
    const std::optional<std::wstring> link = CreateShortcutToFile(file, links);
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->substr(0, links.size()), links);
    EXPECT_EQ(link->substr(link->size() - 4), L".lnk");
    EXPECT_NE(GetFileAttributesW(link->c_str()), INVALID_FILE_ATTRIBUTES);
    // The quotes keep the path one argument despite the blank in its name.
    EXPECT_EQ(ShortcutArguments(*link), L"-n \"" + file + L"\"");
    const std::optional<std::wstring> target = ResolveShortcut(*link);
    ASSERT_TRUE(target.has_value());
    // The link starts the editor itself and not the text file. Case is ignored, as paths to the
    // same program may differ in it.
    EXPECT_EQ(CompareStringOrdinal(target->c_str(), -1, Process().modulePath.c_str(), -1, TRUE), CSTR_EQUAL);
    // A second link to the same file gets a name of its own.
    const std::optional<std::wstring> again = CreateShortcutToFile(file, links);
    ASSERT_TRUE(again.has_value());
    EXPECT_NE(*again, *link);

    // Through the command, on the real desktop.
    PWSTR desktop = nullptr;
    ASSERT_TRUE(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &desktop)));
    const std::wstring desktopFolder = desktop;
    CoTaskMemFree(desktop);
    SHCreateDirectoryExW(nullptr, desktopFolder.c_str(), nullptr);
    // Lists the full paths of links on the desktop whose names contain this test's file name.
    // FindFirstFileW already delivers the first match, hence the loop that tests at its end.
    auto desktopLinks = [&desktopFolder] {
        std::vector<std::wstring> found;
        WIN32_FIND_DATAW data{};
        HANDLE search = FindFirstFileW((desktopFolder + L"\\*with blank*.lnk").c_str(), &data);
        if (search != INVALID_HANDLE_VALUE) {
            do
                found.push_back(desktopFolder + L"\\" + data.cFileName);
            while (FindNextFileW(search, &data));
            FindClose(search);
        }
        return found;
    };
    // The desktop is the user's own and may already hold links with such a name, so the test looks
    // for one more instead of exactly one.
    const std::size_t before = desktopLinks().size();
    ScriptedMessages messages;
    OpenFile(0, file.c_str());
    Command(CMD_FILE_CREATE_DESKTOP_LINK);
    EXPECT_TRUE(messages.asked.empty());
    const std::vector<std::wstring> after = desktopLinks();
    EXPECT_EQ(after.size(), before + 1);
    // A link is deleted only if its arguments name the file in this test's temporary folder;
    // others that happen to match the pattern stay.
    for (const std::wstring &made : after)
        if (ShortcutArguments(made) == L"-n \"" + file + L"\"")
            DeleteFileW(made.c_str());
}

// Records what would have been started and answers from a script.
class StandInShell {
public:
    explicit StandInShell(bool starts) : starts(starts) {
        // The callback captures this, so the object must stay where it is while installed. It
        // reads the member through this-> because the constructor's parameter has the same name
        // and is not captured. Null strings are recorded as empty ones, since std::wstring can't
        // be built from a null pointer.
        previous = SetShellStarter([this](SHELLEXECUTEINFOW &info) {
            started.push_back(Started{.verb = info.lpVerb ? info.lpVerb : L"",
                                      .file = info.lpFile ? info.lpFile : L"",
                                      .parameters = info.lpParameters ? info.lpParameters : L""});
            return this->starts;
        });
    }
    ~StandInShell() { SetShellStarter(previous); }
    struct Started {
        std::wstring verb;
        std::wstring file;
        std::wstring parameters;
    };
    bool starts;
    std::vector<Started> started;

private:
    ShellStarter previous;
};

TEST_F(FilePrintTest, BrowseStartsTheConfiguredBrowserWithTheQuotedPath) {
    WritePrivateProfileStringW(L"Settings2", L"filebrowser.exe", L"\"My Browser.exe\" -x", Process().iniPath.c_str());
    const std::wstring path = OpenedFile(L"a b.txt", "x");
    StandInShell shell(true);
    Command(CMD_FILE_BROWSE);
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0].file, L"My Browser.exe");
    // The configured line is split at its closing quote: the program loses its quotes, and its own
    // arguments come before the path.
    EXPECT_EQ(shell.started[0].parameters, L"-x \"" + path + L"\"");
}

TEST_F(FilePrintTest, BrowseFindsTheBrowserBesideTheEditorAndGivesItTheTheme) {
    const std::wstring path = OpenedFile(L"note.txt", "x");
    // The module folder and the dark-mode flags belong to the whole process, so they are kept here
    // and put back at the end.
    const std::wstring keptFolder = Process().moduleFolder;
    const DWORD keptDark = Process().darkModeFlags;
    Process().moduleFolder = folder.Path();
    PutFile(folder.File(L"Brolvane.exe"), "MZ");
    {
        StandInShell shell(true);
        Command(CMD_FILE_BROWSE);
        ASSERT_EQ(shell.started.size(), 1u);
        EXPECT_EQ(shell.started[0].file, folder.File(L"Brolvane.exe"));
        EXPECT_EQ(shell.started[0].parameters, L"-T light \"" + path + L"\"");
    }
    {
        Process().darkModeFlags = AppProcess::DarkModeActiveBit;
        StandInShell shell(true);
        LaunchFileBrowser(window, L"", true);
        ASSERT_EQ(shell.started.size(), 1u);
        EXPECT_EQ(shell.started[0].parameters, L"-T dark") << "no path, no quotes";
    }
    {
        // A configured program with a relative name is taken from beside the editor when it is there.
        WritePrivateProfileStringW(L"Settings2", L"filebrowser.exe", L"Brolvane.exe", Process().iniPath.c_str());
        StandInShell shell(true);
        LaunchFileBrowser(window, folder.Path() + L"\\", true);
        ASSERT_EQ(shell.started.size(), 1u);
        EXPECT_EQ(shell.started[0].file, folder.File(L"Brolvane.exe"));
        EXPECT_EQ(shell.started[0].parameters, L"\"" + folder.Path() + L"\\\\\"")
            << "a trailing backslash cannot escape the closing quote";
    }
    Process().moduleFolder = keptFolder;
    Process().darkModeFlags = keptDark;
}

TEST_F(FilePrintTest, BrowseWithNoBrowserOffersTheDownloadOrOpensTheFolder) {
    const std::wstring path = OpenedFile(L"note.txt", "x");
    // A precondition: with the browser beside the test program the download would not be offered.
    ASSERT_EQ(GetFileAttributesW((Process().moduleFolder + L"\\Brolvane.exe").c_str()), INVALID_FILE_ATTRIBUTES);
    {
        ScriptedMessages messages;
        messages.answers = {IDYES};
        StandInShell shell(false);
        Command(CMD_TOOLBAR_BROWSE);
        ASSERT_EQ(messages.asked.size(), 1u);
        EXPECT_EQ(messages.asked[0].id, static_cast<UINT>(IDS_MSG_NO_FILE_BROWSER));
        EXPECT_NE(messages.asked[0].text.find(FileBrowserDownloadPage), std::wstring::npos);
        ASSERT_FALSE(shell.started.empty());
        // The last start is checked because failed attempts to start a browser may have been
        // recorded before it.
        EXPECT_EQ(shell.started.back().file, FileBrowserDownloadPage) << "Yes opens the download page";
        EXPECT_EQ(shell.started.back().verb, L"open");
    }
    {
        ScriptedMessages messages;
        messages.answers = {IDNO};
        StandInShell shell(false);
        Command(CMD_FILE_BROWSE);
        EXPECT_EQ(messages.asked.size(), 1u);
        for (const StandInShell::Started &started : shell.started)
            EXPECT_NE(started.file, FileBrowserDownloadPage);
    }
    {
        // Without the download offer (a folder opened from the text) the shell shows the folder.
        ScriptedMessages messages;
        StandInShell shell(false);
        LaunchFileBrowser(window, path, false);
        EXPECT_TRUE(messages.asked.empty());
        ASSERT_FALSE(shell.started.empty());
        // The path given was that of the file, but the shell is asked to open the folder that
        // contains it.
        EXPECT_EQ(shell.started.back().file, folder.Path());
        EXPECT_EQ(shell.started.back().verb, L"open");
    }
}

} // namespace
} // namespace Korvelin::App
