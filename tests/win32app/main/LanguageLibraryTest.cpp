// The Simplified Chinese library the program carries, read back out of the
// built Korvelin.exe and held against the program's own English resources:
// everything the program loads by id must be in the library under the same
// id, or the translated program shows a missing menu, a dialog without a
// control, a message without its text, a different shortcut. Then the start-up
// path: the library written into the data folder is the one loaded, and one
// beside the program wins over it.
#include "win32app/support/DialogTesting.h"
#include "win32app/support/TempFolder.h"

#include "app/core/encoding/EncodingChange.h"
#include "app/core/settings/SaveSettings.h"
#include "app/resources/AppResourceIds.h"
#include "app/resources/CustomizeSchemesDialogIds.h"
#include "app/resources/EncodingDialogIds.h"
#include "app/resources/PrintDialogIds.h"
#include "app/resources/RecentDialogIds.h"
#include "app/resources/UiResourceIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/main/StartUp.h"
#include "base/handles/GdiHandles.h"
#include "schemes/ini/StyleSets.h"
#include "schemes/table/BuiltinSchemes.h"
#include "win32/host/HostTextConversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwctype>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace Korvelin::App {
namespace {

using Tessera::Win32::MenuHandle;
using Tessera::Win32::ModuleHandle;
using Tessera::Win32::Utf8FromWide;
using Testing::FileBytes;
using Testing::ProgramBeside;
using Testing::PutFile;
using Testing::TempFolder;

constexpr DWORD AsResources = LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;
constexpr UINT StringsPerBlock = 16;
constexpr UINT MainMenuId = IDR_MAINWND;

ModuleHandle LoadAsResources(const std::wstring &path) {
    return ModuleHandle(LoadLibraryExW(path.c_str(), nullptr, AsResources));
}

BOOL CALLBACK CollectResourceId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<WORD> *>(found)->push_back(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

std::vector<WORD> ResourceIds(HMODULE module, LPCWSTR type) {
    std::vector<WORD> ids;
    EnumResourceNamesW(module, type, CollectResourceId, reinterpret_cast<LONG_PTR>(&ids));
    return ids;
}

std::string Bytes(HMODULE module, WORD id, LPCWSTR type) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const void *data = loaded != nullptr ? LockResource(loaded) : nullptr;
    return data != nullptr ? std::string(static_cast<const char *>(data), SizeofResource(module, found))
                           : std::string();
}

std::wstring StringOf(HMODULE module, UINT id) {
    const wchar_t *text = nullptr;
    const int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

// The conversions a text hands to a formatter, in order: printf's ("%s",
// "%-8.3lu", "%%") and the numbered inserts of the message formatter ("%1",
// "%2!d!"). A lone percent sign before anything else converts nothing.
std::vector<std::wstring> Conversions(const std::wstring &text) {
    static const std::wregex printfConversion(
        LR"(^%[-+ #0]*(\*|\d+)?(\.(\*|\d+))?(hh|h|ll|l|L|z|j|t|I64|I32|I)?[diouxXeEfgGaAcCsSpn])");
    static const std::wregex numberedInsert(LR"(^%[1-9][0-9]?(![^!]*!)?)");
    std::vector<std::wstring> found;
    for (std::size_t at = text.find(L'%'); at != std::wstring::npos; at = text.find(L'%', at)) {
        if (text.compare(at, 2, L"%%") == 0) {
            found.push_back(L"%%");
            at += 2;
            continue;
        }
        std::wsmatch match;
        const std::wstring rest = text.substr(at);
        if (std::regex_search(rest, match, printfConversion) || std::regex_search(rest, match, numberedInsert)) {
            found.push_back(match.str());
            at += static_cast<std::size_t>(match.length());
        } else {
            at++;
        }
    }
    return found;
}

TEST(LanguageConversions, PrintfAndNumberedInsertsInOrderAndKind) {
    struct Case {
        const wchar_t *text;
        std::vector<std::wstring> expected;
    };
    const Case cases[] = {
        {L"Ln %s / %s", {L"%s", L"%s"}},
        {L"%-8.3lu of %d%%", {L"%-8.3lu", L"%d", L"%%"}},
        {L"Replace %1 in %2!d! files", {L"%1", L"%2!d!"}},
        {L"%1个文件", {L"%1"}},
        {L"at 100%, more %!", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Conversions(c.text), c.expected) << Utf8FromWide(c.text);
}

// The program and its carried library, both loaded for their resources; the
// library is written out of the program into a folder of the test's own.
class LanguageLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        program = LoadAsResources(ProgramBeside());
        if (!program)
            GTEST_SKIP() << "Korvelin.exe is not beside the tests";
        const std::string carried = Bytes(program.Get(), IDR_RCDATA_LANGUAGE_ZH_HANS, RT_RCDATA);
        ASSERT_FALSE(carried.empty()) << "the program carries no library";
        PutFile(folder.File(L"Korvelin.dll"), carried);
        library = LoadAsResources(folder.File(L"Korvelin.dll"));
        ASSERT_TRUE(library) << "the carried library does not load as resources";
    }

    TempFolder folder;
    ModuleHandle program;
    ModuleHandle library;
};

TEST_F(LanguageLibrary, EveryStringIsThereWithTheSameConversions) {
    int compared = 0;
    for (const WORD block : ResourceIds(program.Get(), RT_STRING)) {
        for (UINT id = (block - 1u) * StringsPerBlock; id < block * StringsPerBlock; id++) {
            const std::wstring english = StringOf(program.Get(), id);
            if (english.empty())
                continue;
            const std::wstring translated = StringOf(library.Get(), id);
            EXPECT_FALSE(translated.empty()) << "string " << id << " \"" << Utf8FromWide(english) << "\" is missing";
            EXPECT_EQ(Conversions(translated), Conversions(english))
                << "string " << id << ": \"" << Utf8FromWide(english) << "\" became \"" << Utf8FromWide(translated)
                << "\"";
            compared++;
        }
    }
    EXPECT_GT(compared, 100);
}

// Every text the program shows by id in a message box (its caption
// included), the status bar's simple part or a call tip. A text missing from
// both languages passes the comparison above, and the box then shows only
// its number.
struct ShownText {
    const char *name;
    UINT id;
};

#define KORVELIN_SHOWN(constant)                                                                                       \
    { .name = #constant, .id = static_cast<UINT>(constant) }
constexpr ShownText ShownTexts[] = {
    // message boxes
    KORVELIN_SHOWN(IDS_APP_TITLE),
    KORVELIN_SHOWN(IDS_CMDLINEHELP),
    KORVELIN_SHOWN(IDS_HELP_BACKSLASH_TRANSFORMATIONS),
    KORVELIN_SHOWN(IDS_HELP_REGEX_SYNTAX),
    KORVELIN_SHOWN(IDS_HELP_WILDCARD_SEARCH),
    KORVELIN_SHOWN(IDS_MSG_ERROR_LOADING),
    KORVELIN_SHOWN(IDS_MSG_ERROR_SAVING),
    KORVELIN_SHOWN(IDS_MSG_ERROR_SAVING_SAFETY_COPY),
    KORVELIN_SHOWN(IDS_MSG_NO_FILE_BROWSER),
    KORVELIN_SHOWN(IDS_MSG_RECENT_FILE_GONE),
    KORVELIN_SHOWN(IDS_MSG_DESKTOP_LINK_ERROR),
    KORVELIN_SHOWN(IDS_MSG_INSTANCE_BUSY),
    KORVELIN_SHOWN(IDS_MSG_RECTANGULAR_SELECTION),
    KORVELIN_SHOWN(IDS_MSG_LINES_TOO_LONG),
    KORVELIN_SHOWN(IDS_MSG_FIND_WRAP_FORWARD),
    KORVELIN_SHOWN(IDS_MSG_FIND_WRAP_BACKWARD),
    KORVELIN_SHOWN(IDS_MSG_NOT_FOUND),
    KORVELIN_SHOWN(IDS_MSG_REPLACE_COUNT),
    KORVELIN_SHOWN(QuestionSwitchAnsi),
    KORVELIN_SHOWN(QuestionSwitchAnsiEmpty),
    KORVELIN_SHOWN(IDS_MSG_CODE_PAGE_MISSING),
    KORVELIN_SHOWN(IDS_MSG_CONVERSION_ERROR),
    KORVELIN_SHOWN(IDS_MSG_LOSSY_SAVE),
    KORVELIN_SHOWN(IDS_MSG_FILE_TOO_LARGE),
    KORVELIN_SHOWN(IDS_MSG_SAVE_CHANGES),
    KORVELIN_SHOWN(IDS_MSG_REVERT),
    KORVELIN_SHOWN(IDS_MSG_RECODE_RELOAD),
    KORVELIN_SHOWN(IDS_MSG_CREATE_FILE),
    KORVELIN_SHOWN(IDS_MSG_PRINT_ERROR),
    KORVELIN_SHOWN(IDS_MSG_FAVORITE_CREATED),
    KORVELIN_SHOWN(IDS_MSG_FAVORITE_FAILED),
    KORVELIN_SHOWN(IDS_MSG_ATTRIBUTES_ERROR),
    KORVELIN_SHOWN(IDS_MSG_READ_ONLY_SAVE_AS),
    KORVELIN_SHOWN(IDS_MSG_RELOAD_MODIFIED),
    KORVELIN_SHOWN(IDS_MSG_FILE_DELETED),
    KORVELIN_SHOWN(SettingsSavedMessage),
    KORVELIN_SHOWN(ErrorCreatingIniMessage),
    KORVELIN_SHOWN(ErrorWritingIniMessage),
    KORVELIN_SHOWN(Schemes::ErrorCreatingConfigFile),
    KORVELIN_SHOWN(IDS_MSG_NO_CONFIG_FILE),
    KORVELIN_SHOWN(IDS_MSG_EXPORT_STYLES_FAILED),
    KORVELIN_SHOWN(IDS_MSG_LANGUAGE_RESTART),
    KORVELIN_SHOWN(IDS_MSG_SAVE_TOO_LARGE),
    KORVELIN_SHOWN(IDS_MSG_ENCODING_CHANGE_FAILED),
    KORVELIN_SHOWN(IDS_MSG_OPEN_OTHER_LINK),
    KORVELIN_SHOWN(IDS_MSG_START_PROGRAM_FILE),
    KORVELIN_SHOWN(IDS_MSG_OPEN_NETWORK_PATH),
    // the status bar's simple part
    KORVELIN_SHOWN(IDS_LOADING_FILE),
    KORVELIN_SHOWN(IDS_SAVING_FILE),
    KORVELIN_SHOWN(IDS_PRINTING_PAGE),
    KORVELIN_SHOWN(SavingSettingsText),
    // call tips
    KORVELIN_SHOWN(IDS_ZERO_LENGTH_MATCH),
};
#undef KORVELIN_SHOWN

TEST_F(LanguageLibrary, EveryTextShownByIdLoadsInBothLanguages) {
    for (const ShownText &shown : ShownTexts) {
        EXPECT_FALSE(StringOf(program.Get(), shown.id).empty())
            << shown.name << " (" << shown.id << ") is not in the program";
        EXPECT_FALSE(StringOf(library.Get(), shown.id).empty())
            << shown.name << " (" << shown.id << ") is not in the library";
    }
}

// The scheme and style names exist only in a library: each one the scheme
// table names by id must be there.
TEST_F(LanguageLibrary, EverySchemeAndStyleHasItsName) {
    for (const Schemes::SchemeRecord *scheme : Schemes::BuiltinSchemes()) {
        EXPECT_FALSE(StringOf(library.Get(), static_cast<UINT>(scheme->stringId)).empty())
            << "scheme " << scheme->stringId;
        for (const Schemes::StyleEntry &style : scheme->styles)
            EXPECT_FALSE(StringOf(library.Get(), style.stringId).empty())
                << "style " << style.stringId << " of scheme " << scheme->stringId;
    }
    EXPECT_TRUE(StringOf(program.Get(), Schemes::SchemeStringIdBase).empty())
        << "the program itself shows its table's English names";
}

// One menu item as the comparison sees it: its place in the tree, its kind,
// its command, and the parts of its text a translation keeps.
struct MenuItemShape {
    int depth;
    bool popup;
    bool separator;
    UINT command; // 0 for pop-ups and separators
    bool mnemonic;
    bool ellipsis;
    std::wstring keyText; // after the tab
    std::wstring text;
};

bool HasMnemonic(const std::wstring &label) {
    for (std::size_t i = 0; i + 1 < label.size(); i++) {
        if (label[i] != L'&')
            continue;
        if (label[i + 1] != L'&')
            return true;
        i++;
    }
    return false;
}

void CollectMenu(HMENU menu, int depth, std::vector<MenuItemShape> &items) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; i++) {
        wchar_t text[256]{};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 256;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        const std::wstring full = text;
        const std::size_t tab = full.find(L'\t');
        const std::wstring label = full.substr(0, tab);
        items.push_back({.depth = depth,
                         .popup = info.hSubMenu != nullptr,
                         .separator = (info.fType & MFT_SEPARATOR) != 0,
                         .command = info.hSubMenu != nullptr ? 0 : info.wID,
                         .mnemonic = HasMnemonic(label),
                         .ellipsis = label.ends_with(L"..."),
                         .keyText = tab == std::wstring::npos ? std::wstring() : full.substr(tab + 1),
                         .text = full});
        if (info.hSubMenu != nullptr)
            CollectMenu(info.hSubMenu, depth + 1, items);
    }
}

std::vector<MenuItemShape> MenuShape(HMODULE module, WORD id) {
    const MenuHandle menu(LoadMenuW(module, MAKEINTRESOURCEW(id)));
    std::vector<MenuItemShape> items;
    if (menu)
        CollectMenu(menu.Get(), 0, items);
    return items;
}

TEST_F(LanguageLibrary, EveryMenuHasTheSameItemsKeysAndMnemonics) {
    const std::vector<WORD> menus = ResourceIds(program.Get(), RT_MENU);
    EXPECT_FALSE(menus.empty());
    for (const WORD id : menus) {
        const std::vector<MenuItemShape> english = MenuShape(program.Get(), id);
        const std::vector<MenuItemShape> translated = MenuShape(library.Get(), id);
        ASSERT_EQ(translated.size(), english.size()) << "menu " << id;
        for (std::size_t i = 0; i < english.size(); i++) {
            const MenuItemShape &e = english[i];
            const MenuItemShape &t = translated[i];
            SCOPED_TRACE("menu " + std::to_string(id) + " item \"" + Utf8FromWide(e.text) + "\" / \"" +
                         Utf8FromWide(t.text) + "\"");
            EXPECT_EQ(t.depth, e.depth);
            EXPECT_EQ(t.popup, e.popup);
            EXPECT_EQ(t.separator, e.separator);
            EXPECT_EQ(t.command, e.command);
            EXPECT_EQ(t.mnemonic, e.mnemonic);
            EXPECT_EQ(t.ellipsis, e.ellipsis);
            EXPECT_EQ(t.keyText, e.keyText);
        }
    }
    // The translation is in: the library's menu is not the English one.
    const std::vector<MenuItemShape> translatedMain = MenuShape(library.Get(), MainMenuId);
    ASSERT_FALSE(translatedMain.empty());
    EXPECT_EQ(translatedMain.front().text, L"\u6587\u4EF6(&F)");
}

class TemplateReader {
public:
    explicit TemplateReader(const std::string &bytes_) : bytes(bytes_) {}
    bool Failed() const { return failed; }
    WORD Word() { return Read<WORD>(); }
    DWORD Dword() { return Read<DWORD>(); }
    void Skip(std::size_t count) { Move(count); }
    void AlignToDword() { Move((4 - at % 4) % 4); }
    // A text or an ordinal field: "" for none, "#n" for an ordinal.
    std::wstring TextOrOrdinal() {
        const WORD first = Word();
        if (first == 0)
            return {};
        if (first == 0xFFFF)
            return L"#" + std::to_wstring(Word());
        std::wstring text(1, static_cast<wchar_t>(first));
        for (WORD c = Word(); c != 0 && !failed; c = Word())
            text += static_cast<wchar_t>(c);
        return text;
    }

private:
    const std::string &bytes;
    std::size_t at = 0;
    bool failed = false;

    void Move(std::size_t count) {
        if (at + count > bytes.size())
            failed = true;
        else
            at += count;
    }
    template <typename Value>
    Value Read() {
        Value value{};
        if (at + sizeof(Value) <= bytes.size())
            std::memcpy(&value, bytes.data() + at, sizeof(Value));
        Move(sizeof(Value));
        return value;
    }
};

constexpr std::size_t DialogRectangleSize = 4 * sizeof(short);
constexpr WORD ExtendedDialogVersion = 1;
constexpr WORD ExtendedDialogSignature = 0xFFFF;
constexpr std::size_t ExtendedFontFieldsSize = 3 * sizeof(WORD); // size, weight, italic and charset

// A dialog's controls in order, "id:class " for each (the class an ordinal of
// the predefined ones or a name), from a plain or an extended template;
// nothing when it does not read.
std::optional<std::string> DialogControls(const std::string &bytes) {
    TemplateReader header(bytes);
    const WORD first = header.Word();
    const WORD second = header.Word();
    const bool extended = first == ExtendedDialogVersion && second == ExtendedDialogSignature;
    DWORD style = 0;
    if (extended) {
        header.Skip(2 * sizeof(DWORD)); // help id, extended style
        style = header.Dword();
    } else {
        style = MAKELONG(first, second);
        header.Skip(sizeof(DWORD)); // extended style
    }
    const WORD count = header.Word();
    header.Skip(DialogRectangleSize);
    header.TextOrOrdinal(); // menu
    header.TextOrOrdinal(); // class
    header.TextOrOrdinal(); // title
    if (style & DS_SETFONT) {
        header.Skip(extended ? ExtendedFontFieldsSize : sizeof(WORD));
        header.TextOrOrdinal(); // face
    }
    std::string controls;
    for (WORD i = 0; i < count && !header.Failed(); i++) {
        header.AlignToDword();
        DWORD id = 0;
        if (extended) {
            header.Skip(3 * sizeof(DWORD) + DialogRectangleSize); // help id, extended style, style, rectangle
            id = header.Dword();
        } else {
            header.Skip(2 * sizeof(DWORD) + DialogRectangleSize); // style, extended style, rectangle
            id = header.Word();
        }
        const std::wstring windowClass = header.TextOrOrdinal();
        header.TextOrOrdinal(); // title
        header.Skip(header.Word());
        controls += std::to_string(static_cast<int>(id)) + ":" + Utf8FromWide(windowClass) + " ";
    }
    if (header.Failed())
        return std::nullopt;
    return controls;
}

TEST_F(LanguageLibrary, EveryDialogHasTheSameControls) {
    const std::vector<WORD> dialogs = ResourceIds(program.Get(), RT_DIALOG);
    EXPECT_GT(dialogs.size(), 20u);
    for (const WORD id : dialogs) {
        const std::optional<std::string> english = DialogControls(Bytes(program.Get(), id, RT_DIALOG));
        const std::optional<std::string> translated = DialogControls(Bytes(library.Get(), id, RT_DIALOG));
        ASSERT_TRUE(english.has_value()) << "dialog " << id;
        ASSERT_TRUE(translated.has_value()) << "dialog " << id << " is missing or does not read";
        EXPECT_EQ(*translated, *english) << "dialog " << id;
    }
}

// The accelerators keep their keys, commands and order; icons, bitmaps and
// cursors, which the program loads from the library as well, are all there.
TEST_F(LanguageLibrary, AcceleratorsAreTheSameAndEveryImageIsThere) {
    for (const WORD id : ResourceIds(program.Get(), RT_ACCELERATOR))
        EXPECT_EQ(Bytes(library.Get(), id, RT_ACCELERATOR), Bytes(program.Get(), id, RT_ACCELERATOR))
            << "accelerators " << id;
    for (const LPCWSTR type : {RT_GROUP_ICON, RT_BITMAP, RT_GROUP_CURSOR}) {
        const std::vector<WORD> ids = ResourceIds(program.Get(), type);
        EXPECT_FALSE(ids.empty());
        for (const WORD id : ids)
            EXPECT_FALSE(Bytes(library.Get(), id, type).empty())
                << "image " << id << " of type " << reinterpret_cast<ULONG_PTR>(type);
    }
    EXPECT_TRUE(LoadAcceleratorsW(library.Get(), MAKEINTRESOURCEW(IDA_MAIN)) != nullptr);
}

// The setting's language id, the program's folder and the data folder (through
// LOCALAPPDATA) pointed into the test's folders, the program's own module
// standing in for the carried resources; all restored afterwards.
class LanguageStartUp : public ::testing::Test {
protected:
    void SetUp() override {
        if (Process().moduleFolder.empty())
            PrepareProcess(GetModuleHandleW(nullptr));
        program = LoadAsResources(ProgramBeside());
        if (!program)
            GTEST_SKIP() << "Korvelin.exe is not beside the tests";
        savedModule = Process().moduleInstance;
        savedFolder = Process().moduleFolder;
        wchar_t local[MAX_PATH + 1]{};
        if (GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH + 1) > 0)
            savedLocal = local;
        Process().moduleInstance = program.Get();
        Process().moduleFolder = programFolder.Path();
        SetEnvironmentVariableW(L"LOCALAPPDATA", data.Path().c_str());
    }
    void TearDown() override {
        if (!program)
            return;
        Process().moduleInstance = savedModule;
        Process().moduleFolder = savedFolder;
        SetEnvironmentVariableW(L"LOCALAPPDATA", savedLocal ? savedLocal->c_str() : nullptr);
    }

    // The first entry of the main menu of the library that loads for the id.
    static std::wstring FirstMenuEntry(int languageId) {
        const ModuleHandle loaded(LoadLanguageLibrary(languageId));
        if (!loaded)
            return L"<none>";
        const std::vector<MenuItemShape> items = MenuShape(loaded.Get(), MainMenuId);
        return items.empty() ? L"<no menu>" : items.front().text;
    }

    TempFolder programFolder;
    TempFolder data;
    ModuleHandle program;
    HINSTANCE savedModule = nullptr;
    std::wstring savedFolder;
    std::optional<std::wstring> savedLocal;
};

TEST_F(LanguageStartUp, TheWrittenLibraryLoadsForChineseAndOneBesideTheProgramWins) {
    EXPECT_EQ(FirstMenuEntry(0x0804), L"<none>") << "nothing written yet";
    WriteCarriedLibraries();
    const std::string carried = Bytes(program.Get(), IDR_RCDATA_LANGUAGE_ZH_HANS, RT_RCDATA);
    EXPECT_EQ(FileBytes(Testing::WrittenChineseLibrary()), carried);
    EXPECT_EQ(FirstMenuEntry(0x0804), L"\u6587\u4EF6(&F)");
    EXPECT_EQ(FirstMenuEntry(0x0409), L"<none>") << "English needs no library";

    // A copy of the carried size is left alone; one of another size is replaced.
    const std::string sameSize(carried.size(), 'x');
    PutFile(Testing::WrittenChineseLibrary(), sameSize);
    WriteCarriedLibraries();
    EXPECT_EQ(FileBytes(Testing::WrittenChineseLibrary()), sameSize);
    PutFile(Testing::WrittenChineseLibrary(), "short");
    WriteCarriedLibraries();
    EXPECT_EQ(FileBytes(Testing::WrittenChineseLibrary()), carried);

    // Beside the program: here the English program itself, told apart by its menu.
    CreateDirectoryW(programFolder.File(L"locale").c_str(), nullptr);
    CreateDirectoryW(programFolder.File(L"locale\\zh-Hans").c_str(), nullptr);
    ASSERT_TRUE(
        CopyFileW(ProgramBeside().c_str(), programFolder.File(L"locale\\zh-Hans\\Korvelin.dll").c_str(), FALSE));
    EXPECT_EQ(FirstMenuEntry(0x0804), L"&File");
}

} // namespace
} // namespace Korvelin::App
