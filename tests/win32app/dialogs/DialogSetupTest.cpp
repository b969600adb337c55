// The routines every dialog goes through: its template with the message font,
// its placement, the keyboard of its edit controls, and its images.
#include "win32app/support/DialogTesting.h"

#include "app/resources/EncodingDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/dialogs/DialogItemText.h"
#include "app/win32/dialogs/DialogSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace Korvelin::App {
namespace {

using namespace Testing;

// The program's resources, loaded as data for the tests that need its templates.
class ResourcesAsData {
public:
    ResourcesAsData()
        : module(LoadLibraryExW(ProgramBeside().c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~ResourcesAsData() {
        if (module)
            FreeLibrary(module);
    }
    ResourcesAsData(const ResourcesAsData &) = delete;
    ResourcesAsData &operator=(const ResourcesAsData &) = delete;
    HMODULE module;
};

// The message font replaces the template's, in both template layouts, and
// the items behind it stay where the dialog manager looks for them.
TEST(DialogSetup, TemplatesGetTheMessageFontAndKeepTheirItems) {
    const ResourcesAsData resources;
    HMODULE program = resources.module;
    ASSERT_NE(program, nullptr);
    MessageFont font;
    ASSERT_TRUE(GetMessageFont(font));
    EXPECT_GE(font.pointSize, 9);
    struct Case {
        UINT id;
        bool extended;
        std::vector<int> controls;
    } const cases[] = {
        {IDD_SELECT_ENCODING, true, {IDC_SELECT_ENCODING_LABEL, IDC_SELECT_ENCODING_TREE, IDOK, IDCANCEL}},
        {IDD_LINE_ENDING_DEFAULTS, false, {IDC_EOL_MODE, IDC_FIX_TRAILING_BLANKS, IDOK, IDCANCEL}},
        {IDD_INCONSISTENT_LINE_ENDINGS, false, {IDC_CRLF_COUNT, IDC_ALWAYS_WARN_LINE_ENDINGS, IDCANCEL}},
    };
    for (const Case &c : cases) {
        DialogTemplate dialogTemplate = LoadDialogTemplate(c.id, program);
        ASSERT_TRUE(dialogTemplate) << c.id;
        const auto *words = static_cast<const WORD *>(dialogTemplate.get());
        EXPECT_EQ(words[1] == 0xFFFF, c.extended) << c.id;
        HWND dialog = CreateDialogIndirectParamW(program, static_cast<LPCDLGTEMPLATEW>(dialogTemplate.get()), nullptr,
                                                 PassiveDialogProc, 0);
        ASSERT_NE(dialog, nullptr) << c.id;
        for (const int control : c.controls)
            EXPECT_NE(GetDlgItem(dialog, control), nullptr) << c.id << " control " << control;
        LOGFONTW used{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof(used), &used);
        EXPECT_EQ(std::wstring(used.lfFaceName), font.face) << c.id;
        DestroyWindow(dialog);
    }
    EXPECT_FALSE(LoadDialogTemplate(4321, program));
    EXPECT_EQ(DialogBoxWithMessageFont(program, 4321, nullptr, nullptr, 0), -1);
}

// A hand-made template whose face name grows and shrinks: the items move to the
// next DWORD boundary and still make their controls.
TEST(DialogSetup, TheFaceNameIsReplacedWithTheItemsRealigned) {
    // DLGTEMPLATE, no menu, no class, title "T", font 8 "A", one item: a static with id 7.
    std::vector<WORD> words = {LOWORD(DS_SETFONT | WS_POPUP),
                               HIWORD(DS_SETFONT | WS_POPUP),
                               0,
                               0,
                               1,
                               0,
                               0,
                               100,
                               50,
                               0,
                               0,
                               L'T',
                               0,
                               8,
                               L'A',
                               0};
    while (words.size() % 2)
        words.push_back(0);
    // DLGITEMTEMPLATE: style, ex style, x, y, cx, cy, id, class 0xFFFF 0x0082 (static), title "x", no data.
    const std::vector<WORD> item = {LOWORD(WS_CHILD | WS_VISIBLE),
                                    HIWORD(WS_CHILD | WS_VISIBLE),
                                    0,
                                    0,
                                    1,
                                    1,
                                    10,
                                    10,
                                    7,
                                    0xFFFF,
                                    0x0082,
                                    L'x',
                                    0,
                                    0};
    words.insert(words.end(), item.begin(), item.end());
    const DWORD size = static_cast<DWORD>(words.size() * sizeof(WORD));
    for (const std::wstring &face : {std::wstring(31, L'F'), std::wstring(L"")}) {
        std::vector<BYTE> block(size + 68, 0xCC);
        std::memcpy(block.data(), words.data(), size);
        ASSERT_TRUE(SetTemplateFont(block.data(), size, static_cast<DWORD>(block.size()), {12, face}));
        WORD pointSize = 0;
        std::memcpy(&pointSize, block.data() + 26, 2);
        EXPECT_EQ(pointSize, 12);
        EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t *>(block.data() + 28)), face);
        const DWORD itemOffset = (28 + static_cast<DWORD>(face.size() + 1) * 2 + 3) & ~3u;
        WORD id = 0;
        std::memcpy(&id, block.data() + itemOffset + 16, 2);
        EXPECT_EQ(id, 7) << face.size();
    }
    // Without DS_SETFONT the template has no font record: nothing is written.
    std::vector<BYTE> plain(size + 68);
    std::memcpy(plain.data(), words.data(), size);
    plain[0] &= static_cast<BYTE>(~DS_SETFONT);
    const std::vector<BYTE> before = plain;
    EXPECT_TRUE(SetTemplateFont(plain.data(), size, static_cast<DWORD>(plain.size()), {12, L"Other"}));
    EXPECT_EQ(plain, before);
    // Too little room: the template is left for the caller to use unchanged.
    std::vector<BYTE> tight(words.size() * sizeof(WORD));
    std::memcpy(tight.data(), words.data(), size);
    EXPECT_FALSE(SetTemplateFont(tight.data(), size, size, {12, std::wstring(31, L'F')}));
    EXPECT_EQ(std::memcmp(tight.data(), words.data(), size), 0);
}

// A dialog template in memory: the plain layout with a font record, and its
// items given in dialog units with a system class atom.
class TemplateBuilder {
public:
    struct Item {
        DWORD style;
        short x, y, cx, cy;
        WORD id;
        WORD classAtom;
    };
    static constexpr WORD Button = 0x0080;
    static constexpr WORD Edit = 0x0081;
    static constexpr WORD ListBox = 0x0083;
    static constexpr WORD ScrollBar = 0x0084;

    TemplateBuilder(DWORD style, short cx, short cy, std::initializer_list<Item> items) {
        const auto count = static_cast<WORD>(items.size());
        words = {LOWORD(style | DS_SETFONT),
                 HIWORD(style | DS_SETFONT),
                 0,
                 0,
                 count,
                 0,
                 0,
                 Word(cx),
                 Word(cy),
                 0,
                 0,
                 0,
                 8,
                 L'A',
                 0};
        for (const Item &item : items) {
            while (words.size() % 2)
                words.push_back(0);
            const std::vector<WORD> record = {LOWORD(item.style),
                                              HIWORD(item.style),
                                              0,
                                              0,
                                              Word(item.x),
                                              Word(item.y),
                                              Word(item.cx),
                                              Word(item.cy),
                                              item.id,
                                              0xFFFF,
                                              item.classAtom,
                                              0,
                                              0};
            words.insert(words.end(), record.begin(), record.end());
        }
    }
    LPCDLGTEMPLATEW Get() const { return reinterpret_cast<LPCDLGTEMPLATEW>(words.data()); }

private:
    static WORD Word(short value) { return static_cast<WORD>(value); }
    std::vector<WORD> words;
};

// A dialog with a multi-line edit (10), a one-line edit (11) and a button (12).
class EditDialog {
public:
    explicit EditDialog(HWND owner) {
        constexpr DWORD Child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        const TemplateBuilder dialogTemplate(
            WS_POPUP | WS_VISIBLE, 200, 100,
            {
                {Child | ES_MULTILINE | ES_WANTRETURN, 5, 5, 80, 30, 10, TemplateBuilder::Edit},
                {Child | ES_AUTOHSCROLL, 5, 40, 80, 12, 11, TemplateBuilder::Edit},
                {Child | BS_PUSHBUTTON, 5, 60, 50, 14, 12, TemplateBuilder::Button},
            });
        handle = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate.Get(), owner, Proc,
                                            reinterpret_cast<LPARAM>(this));
        SubclassDialogEdit(handle, 10);
        SubclassDialogEdit(handle, 11);
    }
    ~EditDialog() { DestroyWindow(handle); }
    HWND Item(int id) const { return GetDlgItem(handle, id); }
    std::wstring Text(int id) const { return ItemText(handle, id); }

    HWND handle = nullptr;
    std::vector<std::pair<UINT, WPARAM>> received; // WM_COMMAND with lParam 0, and WM_CLOSE

private:
    static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITDIALOG)
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        auto *self = reinterpret_cast<EditDialog *>(GetWindowLongPtrW(dialog, DWLP_USER));
        if (self && ((message == WM_COMMAND && lParam == 0) || message == WM_CLOSE)) {
            self->received.emplace_back(message, wParam);
            return TRUE;
        }
        return FALSE;
    }
};

void SetShift(bool down) {
    BYTE keys[256]{};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

TEST(DialogSetup, DialogEditsFollowTheProgramsKeys) {
    EditDialog dialog(nullptr);
    ASSERT_NE(dialog.handle, nullptr);
    HWND multi = dialog.Item(10);
    const LRESULT code = SendMessageW(multi, WM_GETDLGCODE, 0, 0);
    EXPECT_EQ(code & (DLGC_WANTALLKEYS | DLGC_WANTCHARS), DLGC_WANTALLKEYS | DLGC_WANTCHARS);
    EXPECT_EQ(SendMessageW(dialog.Item(11), WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);

    // Text set by the program notifies the dialog like typed text.
    SetWindowTextW(multi, L"one two");
    ASSERT_EQ(dialog.received.size(), 1u);
    EXPECT_EQ(dialog.received[0], std::make_pair(UINT{WM_COMMAND}, MAKEWPARAM(10, EN_CHANGE)));
    dialog.received.clear();

    // Enter and Escape act on the dialog; as characters they are not typed.
    SetShift(false);
    SendMessageW(multi, WM_KEYDOWN, VK_RETURN, 0);
    SendMessageW(multi, WM_CHAR, L'\r', 0);
    SendMessageW(multi, WM_CHAR, L'\t', 0);
    SendMessageW(multi, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(dialog.received,
              (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, MAKEWPARAM(IDOK, 1)}, {WM_CLOSE, 0}}));
    EXPECT_EQ(dialog.Text(10), L"one two");

    // With Shift they are text of the multi-line edit.
    dialog.received.clear();
    SendMessageW(multi, EM_SETSEL, 7, 7);
    SetShift(true);
    SendMessageW(multi, WM_KEYDOWN, VK_RETURN, 0);
    SendMessageW(multi, WM_CHAR, L'\r', 0);
    SendMessageW(multi, WM_CHAR, L'\t', 0);
    SetShift(false);
    EXPECT_TRUE(dialog.received.empty());
    EXPECT_EQ(dialog.Text(10), L"one two\r\n\t");

    // Ctrl+A selects everything; Ctrl+Backspace's own character is not typed.
    SendMessageW(multi, WM_CHAR, 1, 0);
    DWORD start = 5;
    DWORD end = 0;
    SendMessageW(multi, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, static_cast<DWORD>(dialog.Text(10).size()));
    SendMessageW(multi, EM_SETSEL, 3, 3);
    SendMessageW(multi, WM_CHAR, 0x7F, 0);
    EXPECT_EQ(dialog.Text(10), L"one two\r\n\t");

    // Tab moves to the next control.
    SetFocus(multi);
    SendMessageW(multi, WM_KEYDOWN, VK_TAB, 0);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageW(dialog.handle, &message))
            DispatchMessageW(&message);
    }
    EXPECT_EQ(GetFocus(), dialog.Item(11));
}

// Two lists above each other share a height change by a percentage, neither
// getting smaller than it was; the size grip stays in the corner.
TEST(DialogSetup, ASplitSharesTheHeightChangeBetweenTwoControls) {
    constexpr WORD Grip = 1;
    constexpr WORD Upper = 20;
    constexpr WORD Lower = 21;
    constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
    constexpr DWORD List = Child | WS_BORDER | LBS_NOINTEGRALHEIGHT;
    const TemplateBuilder dialogTemplate(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME, 160, 130,
                                         {
                                             {Child | SBS_SIZEGRIP, 150, 120, 10, 10, Grip, TemplateBuilder::ScrollBar},
                                             {List, 5, 5, 150, 50, Upper, TemplateBuilder::ListBox},
                                             {List, 5, 60, 150, 50, Lower, TemplateBuilder::ListBox},
                                         });
    const DWORD rules[] = {
        Grip | ResizeRule::MoveRight | ResizeRule::MoveDown,
        Upper | ResizeRule::Widen | ResizeRule::HeightenByUpperShare,
        Lower | ResizeRule::Widen | ResizeRule::MoveDownByUpperShare | ResizeRule::HeightenByRest,
    };
    struct Case {
        int percent;
        int dy;
    } const cases[] = {{60, 100}, {30, 100}, {60, 40}};
    for (const Case &c : cases) {
        HWND dialog =
            CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate.Get(), nullptr, PassiveDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
        InitResizableDialog(dialog, WindowKey::ModifyLinesDlgSizeX, WindowKey::ModifyLinesDlgSizeY, rules,
                            {.upperId = Upper, .lowerId = Lower, .percent = c.percent});
        const RECT upper = WindowRect(GetDlgItem(dialog, Upper));
        const RECT lower = WindowRect(GetDlgItem(dialog, Lower));
        const RECT window = WindowRect(dialog);
        const int hU = upper.bottom - upper.top;
        const int hL = lower.bottom - lower.top;
        SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left + 30, window.bottom - window.top + c.dy,
                     SWP_NOMOVE | SWP_NOZORDER);
        // The upper list's share: its percentage of the new total, kept at least at its old height.
        const int total = hU + c.dy + hL;
        const int newUpper = MulDiv(total, c.percent, 100);
        const int share = c.percent < 50 ? std::max(newUpper, hU) - hU : c.dy + hL - std::max(total - newUpper, hL);
        const RECT upperAfter = WindowRect(GetDlgItem(dialog, Upper));
        const RECT lowerAfter = WindowRect(GetDlgItem(dialog, Lower));
        EXPECT_EQ(upperAfter.bottom - upperAfter.top, hU + share) << c.percent << " " << c.dy;
        EXPECT_EQ(lowerAfter.top - lower.top, share) << c.percent << " " << c.dy;
        EXPECT_EQ(lowerAfter.bottom - lowerAfter.top, hL + c.dy - share) << c.percent << " " << c.dy;
        EXPECT_EQ(upperAfter.right - upperAfter.left, upper.right - upper.left + 30);
        RECT client{};
        GetClientRect(dialog, &client);
        MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT *>(&client), 2);
        const RECT grip = WindowRect(GetDlgItem(dialog, Grip));
        EXPECT_EQ(grip.right, client.right);
        EXPECT_EQ(grip.bottom, client.bottom);
        DestroyWindow(dialog);
    }
    // The sizes it stored on closing are not for the dialogs of the program.
    Process().window.SetNumber(WindowKey::ModifyLinesDlgSizeX, 0);
    Process().window.SetNumber(WindowKey::ModifyLinesDlgSizeY, 0);
}

// Image strips follow the small-icon height of the DPI; a 32-bit strip that
// already has it is used as it is.
TEST(DialogSetup, ADialogNearlyAsLargeAsItsOwnerIsCascadedInsideTheWorkArea) {
    HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 100, 100, 210, 160, nullptr, nullptr, nullptr, nullptr);
    HWND dialog = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 150, owner, nullptr, nullptr, nullptr);
    CenterWindowOnOwner(dialog, owner);
    RECT placed = WindowRect(dialog);
    EXPECT_EQ(placed.left, 170);
    EXPECT_EQ(placed.top, 160);
    // Pushed back inside the work area when the cascade would leave it.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(owner, nullptr, work.right - 210, work.bottom - 160, 210, 160, SWP_NOZORDER);
    CenterWindowOnOwner(dialog, owner);
    placed = WindowRect(dialog);
    EXPECT_EQ(placed.right, work.right);
    EXPECT_EQ(placed.bottom, work.bottom);
    DestroyWindow(dialog);
    DestroyWindow(owner);
}

// A remembered position is an offset from the parent's corner; a position that
// would leave the work area is pushed back inside it.
TEST(DialogSetup, AWindowIsPlacedAtAnOffsetFromItsParentInsideTheWorkArea) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, work.left + 100, work.top + 100, 300, 200, nullptr,
                                 nullptr, nullptr, nullptr);
    HWND dialog = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 120, 90, owner, nullptr, nullptr, nullptr);
    struct Case {
        int dx, dy;
        LONG left, top;
    } const cases[] = {
        {30, 40, work.left + 130, work.top + 140},
        {0, 0, work.left + 100, work.top + 100},
        {-500, -500, work.left, work.top},
        {100000, 100000, work.right - 120, work.bottom - 90},
    };
    for (const Case &c : cases) {
        PlaceWindowAtParentOffset(dialog, c.dx, c.dy);
        const RECT placed = WindowRect(dialog);
        EXPECT_EQ(placed.left, c.left) << c.dx;
        EXPECT_EQ(placed.top, c.top) << c.dy;
        EXPECT_EQ(placed.right - placed.left, 120);
    }
    // A window without a parent stays where it is.
    HWND alone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 11, 12, 50, 50, nullptr, nullptr, nullptr, nullptr);
    PlaceWindowAtParentOffset(alone, 30, 40);
    EXPECT_EQ(WindowRect(alone).left, 11);
    DestroyWindow(alone);
    DestroyWindow(dialog);
    DestroyWindow(owner);
}

// A control's text comes in a zero-filled heap block of whole granules of
// eight characters with room for the terminator; an empty text gives none.
TEST(DialogSetup, ADialogItemsTextIsCopiedIntoAHeapBlock) {
    EditDialog dialog(nullptr);
    ASSERT_NE(dialog.handle, nullptr);
    EXPECT_FALSE(GetDialogItemTextAlloc(dialog.handle, 11));
    EXPECT_FALSE(GetDialogItemTextAlloc(dialog.handle, 4321));
    struct Case {
        const wchar_t *text;
        std::size_t units;
    } const cases[] = {{L"abc", 8}, {L"1234567", 8}, {L"12345678", 16}, {L"x", 8}};
    for (const Case &c : cases) {
        SetWindowTextW(dialog.Item(11), c.text);
        const HeapText text = GetDialogItemTextAlloc(dialog.handle, 11);
        ASSERT_TRUE(text) << c.text;
        EXPECT_STREQ(text.Get(), c.text);
        EXPECT_EQ(HeapSize(GetProcessHeap(), 0, text.Get()), c.units * sizeof(wchar_t)) << c.text;
        for (std::size_t i = std::wcslen(c.text); i < c.units; ++i)
            EXPECT_EQ(text.Get()[i], L'\0') << c.text << " " << i;
    }
    const std::wstring longText(3000, L'q');
    SetWindowTextW(dialog.Item(11), longText.c_str());
    const HeapText text = GetDialogItemTextAlloc(dialog.handle, 11);
    ASSERT_TRUE(text);
    EXPECT_EQ(std::wstring(text.Get()), longText);
}
} // namespace
} // namespace Korvelin::App
