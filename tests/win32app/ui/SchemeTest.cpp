// Schemes seen through the main window: the scheme a C++ file is opened with,
// the pixels the edit view paints for it, the dark theme switch and the style
// sets in the two ini files.

#include "win32app/support/PixelCopy.h"
#include "win32app/support/TempFolder.h"

#include "app/core/files/SaveDecisions.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/WideText.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/settings/SettingsStore.h"
#include "app/win32/ui/UserInterface.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/bars/DarkModeSwitch.h"
#include "app/win32/ui/schemes/SavedIniFiles.h"
#include "app/win32/ui/schemes/SystemTheme.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "schemes/apply/StyleReload.h"
#include "schemes/ini/StyleSets.h"
#include "schemes/table/BuiltinSchemes.h"
#include "win32/Tessera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using Testing::PutFile;
using Testing::TempFolder;

constexpr wchar_t SchemeTestClassName[] = L"KorvelinSchemeTestMain";
constexpr int LightTheme = 0;
constexpr int DarkTheme = 1;

// Colours as the ini files write them (#RRGGBB), compared with painted pixels.
struct Rgb {
    int red, green, blue;
};
constexpr Rgb Hex(unsigned value) {
    return {static_cast<int>(value >> 16 & 0xFF), static_cast<int>(value >> 8 & 0xFF), static_cast<int>(value & 0xFF)};
}

constexpr char CppSource[] = "int main() {\n"
                             "    // a comment here\n"
                             "    return \"quoted text\";\n"
                             "}\n";

// A run of the sample text and the colours it is painted in.
struct TextRun {
    const char *what;
    const char *text;
    Rgb light;
    Rgb dark;
};
// The C/C++ scheme's built-in light values and the built-in dark set.
constexpr TextRun CppTextRuns[] = {
    {.what = "keyword", .text = "return", .light = Hex(0x0000FF), .dark = Hex(0x00B050)},
    {.what = "comment", .text = "a comment here", .light = Hex(0x608060), .dark = Hex(0x608060)},
    {.what = "string", .text = "quoted text", .light = Hex(0x008000), .dark = Hex(0xCE9178)},
};

// The edit view's client area painted into a 32-bit top-down DIB.
class Snapshot {
public:
    explicit Snapshot(HWND view) {
        RECT client{};
        GetClientRect(view, &client);
        width = client.right;
        height = client.bottom;
        pixels = Testing::CopyPixels(width, height, [view](HDC dc) {
            SendMessageW(view, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        });
    }

    // How many pixels of the rectangle lie within a small distance of the colour
    // (the edges of glyphs are blended with the background).
    int CountNear(RECT box, Rgb colour) const {
        int count = 0;
        for (int y = std::max(0L, box.top); y < std::min<long>(height, box.bottom); y++) {
            for (int x = std::max(0L, box.left); x < std::min<long>(width, box.right); x++) {
                const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * width + x)];
                const Rgb found = Hex(pixel & 0xFFFFFF);
                constexpr int Near = 12;
                if (std::abs(found.red - colour.red) <= Near && std::abs(found.green - colour.green) <= Near &&
                    std::abs(found.blue - colour.blue) <= Near)
                    count++;
            }
        }
        return count;
    }

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

class SchemeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PrepareProcess(GetModuleHandleW(nullptr));
        Tessera::RegisterWindowClass(Process().resourceInstance);
        MainWindow::RegisterWindowClass(Process().resourceInstance, SchemeTestClassName);
    }

    void SetUp() override {
        Process().iniPath = folder.File(L"Korvelin.ini");
        Process().settings = SettingsValues();
        // Dark mode is checked as on a system that has it, whatever Wine reports.
        previousSupport = SetDarkModeSupportQuery(&DarkModeSupported);
        previousChooser = FileHooks().chooseScheme;
        FileHooks().chooseScheme = ApplySchemeForFile;
        window = TheMainWindow().Create(Process().resourceInstance, SchemeTestClassName, RECT{0, 0, 800, 400});
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        PointEngineAtFolder();
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
    }

    void TearDown() override {
        ApplyStyleTheme(LightTheme);
        if (IsWindow(window)) {
            Edit().Call(ECM_SET_SAVE_POINT);
            CurrentDocument().modified = false;
            DestroyWindow(window);
        }
        FileHooks().chooseScheme = previousChooser;
        SetDarkModeSupportQuery(previousSupport);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // The engine lives as long as the process: each test gives it its own ini
    // files and reads them afresh.
    void PointEngineAtFolder() {
        Schemes::SchemeEngine &engine = TheSchemeEngine();
        engine.mainIniPath = ToU16(Process().iniPath);
        const std::wstring dark = folder.File(L"Korvelin DarkTheme.ini");
        engine.darkIniPath = ToU16(dark);
        engine.dirtyFlags = 0;
        for (const Schemes::SchemeRecord *scheme : Schemes::BuiltinSchemes())
            engine.table.State(*scheme).dirty = false;
        Schemes::ReloadStyles(engine, Schemes::Reload::Everything);
    }

    static EditView &Edit() { return TheMainWindow().Edit(); }

    // Changes a style of the current scheme as the Customize Schemes dialog does.
    static void ChangeCurrentStyle(std::u16string_view name, const char16_t *value) {
        Schemes::SchemeEngine &engine = TheSchemeEngine();
        const Schemes::SchemeRecord &scheme = *CurrentDocument().scheme;
        std::size_t entry = 0;
        while (entry < scheme.styles.size() && scheme.styles[entry].name != name)
            entry++;
        ASSERT_LT(entry, scheme.styles.size()) << "no style of that name";
        Schemes::SchemeState &state = engine.table.State(scheme);
        ASSERT_LT(entry, state.styleValues.size());
        state.styleValues[entry] = value;
        state.dirty = true;
        engine.dirtyFlags |= Schemes::StyleDirty::SomeSchemes;
    }

    void OpenCppFile() {
        const std::wstring path = folder.File(L"sample.cpp");
        PutFile(path, CppSource);
        ASSERT_TRUE(OpenFile(0, path.c_str()));
        ASSERT_NE(CurrentDocument().scheme, nullptr);
        EXPECT_EQ(CurrentDocument().scheme->name, std::u16string_view(u"C/C++ Source"));
    }

    // The box the text's first occurrence is painted in, once everything is styled.
    RECT BoxOf(const char *text) const {
        const std::string all = Edit().Text();
        const std::size_t at = all.find(text);
        EXPECT_NE(at, std::string::npos) << text;
        const auto start = static_cast<std::intptr_t>(at);
        const auto end = start + static_cast<std::intptr_t>(std::string_view(text).size());
        const std::intptr_t line = Edit().Call(ECM_LINE_FROM_POSITION, static_cast<std::uintptr_t>(start));
        RECT box{};
        box.left = static_cast<LONG>(Edit().Call(ECM_POINT_X_FROM_POSITION, 0, start));
        box.right = static_cast<LONG>(Edit().Call(ECM_POINT_X_FROM_POSITION, 0, end));
        box.top = static_cast<LONG>(Edit().Call(ECM_POINT_Y_FROM_POSITION, 0, start));
        box.bottom = box.top + static_cast<LONG>(Edit().Call(ECM_TEXT_HEIGHT, static_cast<std::uintptr_t>(line)));
        return box;
    }

    // Every run shows pixels of its own colour and none of the other runs'.
    void ExpectRunsPainted(bool dark) {
        Edit().Call(ECM_COLOURISE, 0, -1);
        const Snapshot shot(Edit().Window());
        for (const TextRun &run : CppTextRuns) {
            const RECT box = BoxOf(run.text);
            const Rgb wanted = dark ? run.dark : run.light;
            EXPECT_GT(shot.CountNear(box, wanted), 0) << run.what << (dark ? " (dark)" : " (light)");
            for (const TextRun &other : CppTextRuns) {
                const Rgb otherColour = dark ? other.dark : other.light;
                const bool sameColour = otherColour.red == wanted.red && otherColour.green == wanted.green &&
                                        otherColour.blue == wanted.blue;
                if (!sameColour) {
                    EXPECT_EQ(shot.CountNear(box, otherColour), 0) << run.what << " painted as " << other.what;
                }
            }
        }
    }

    TempFolder folder;
    HWND window = nullptr;
    std::function<void(const std::wstring &)> previousChooser;
    DarkModeSupportQuery previousSupport = nullptr;
    static inline bool darkModeSupported = true;
    static bool DarkModeSupported() { return darkModeSupported; }
};

TEST_F(SchemeTest, ACppFileIsPaintedInTheColoursOfItsScheme) {
    ASSERT_NO_FATAL_FAILURE(OpenCppFile());
    ExpectRunsPainted(false);
}

TEST_F(SchemeTest, TheDarkThemeRepaintsInTheDarkSetAndTheLightThemeComesBack) {
    ASSERT_NO_FATAL_FAILURE(OpenCppFile());
    // The switch leaves the view to be painted again on the screen, not only when asked to print.
    Edit().Call(ECM_COLOURISE, 0, -1);
    // The first paint realises the code font, whose metrics may change the
    // scroll range and ask for one more paint: paint until nothing is left.
    for (int paint = 0; paint < 3 && GetUpdateRect(Edit().Window(), nullptr, FALSE); ++paint)
        UpdateWindow(Edit().Window());
    ASSERT_FALSE(GetUpdateRect(Edit().Window(), nullptr, FALSE));
    ApplyStyleTheme(DarkTheme);
    EXPECT_EQ(CurrentStyleTheme(), DarkTheme);
    EXPECT_TRUE(Process().DarkModeActive()) << "the tab strip paints in the dark colours";
    EXPECT_TRUE(GetUpdateRect(Edit().Window(), nullptr, FALSE));
    {
        Edit().Call(ECM_COLOURISE, 0, -1);
        const Snapshot shot(Edit().Window());
        // The background of a blank line's end is the dark set's.
        RECT blank = BoxOf("}");
        blank.left += 200;
        blank.right = blank.left + 40;
        EXPECT_GT(shot.CountNear(blank, Hex(0x1E1E1E)), 0);
    }
    ExpectRunsPainted(true);
    ApplyStyleTheme(LightTheme);
    EXPECT_FALSE(Process().DarkModeActive());
    ExpectRunsPainted(false);
}

TEST_F(SchemeTest, ChangedStylesSurviveASaveAndAReloadInTheFileOfTheirTheme) {
    ASSERT_NO_FATAL_FAILURE(OpenCppFile());
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    const Schemes::SchemeRecord &cpp = *CurrentDocument().scheme;
    constexpr std::size_t KeywordEntry = 4;
    ASSERT_EQ(cpp.styles[KeywordEntry].name, std::u16string_view(u"Keyword"));

    struct Case {
        int theme;
        const char16_t *value;
        Rgb colour;
    };
    constexpr Case cases[] = {
        {.theme = LightTheme, .value = u"fore:#A01010", .colour = Hex(0xA01010)},
        {.theme = DarkTheme, .value = u"fore:#10A0A0", .colour = Hex(0x10A0A0)},
    };
    for (const Case &c : cases) {
        ApplyStyleTheme(c.theme);
        ASSERT_NO_FATAL_FAILURE(ChangeCurrentStyle(u"Keyword", c.value));
        SaveWindowSchemeSettings();
    }
    // Both files now hold their own value; reading them afresh restores each.
    for (const Case &c : cases) {
        ApplyStyleTheme(c.theme);
        for (const Schemes::SchemeRecord *scheme : Schemes::BuiltinSchemes())
            engine.table.State(*scheme).styleValues.clear();
        Schemes::ReloadStyles(engine, Schemes::Reload::Everything | Schemes::Reload::ApplyCurrent);
        EXPECT_EQ(engine.table.State(cpp).styleValues[KeywordEntry], c.value);
        Edit().Call(ECM_COLOURISE, 0, -1);
        const Snapshot shot(Edit().Window());
        EXPECT_GT(shot.CountNear(BoxOf("return"), c.colour), 0) << "theme " << c.theme;
    }
}

// The ini file saved in the editor switches the style theme it names, and the
// dark set's own file saved while the dark set is in force restyles the view.
TEST_F(SchemeTest, SavingTheIniFilesInTheEditorSwitchesTheThemeAndRestyles) {
    const struct HookInstalled {
        std::function<void(bool)> previous = std::exchange(FileHooks().settingsFileSaved, ApplySavedIniFile);
        ~HookInstalled() { FileHooks().settingsFileSaved = previous; }
    } hookInstalled;
    const std::wstring darkIni = folder.File(L"Korvelin DarkTheme.ini");
    PutFile(Process().iniPath, "[Styles]\r\nStyleTheme=0\r\n");
    PutFile(darkIni, "[Ini Config File]\r\nDefault=fore:#102030\r\n");
    const auto saveAs = [](const std::wstring &path, const char *text) {
        ASSERT_TRUE(OpenFile(0, path.c_str()));
        Edit().Call(ECM_SELECT_ALL);
        Edit().Call(ECM_REPLACE_SEL, 0, reinterpret_cast<std::intptr_t>(text));
        ASSERT_TRUE(SaveFile(SaveFlag::Always));
    };
    const auto defaultFore = [] { return static_cast<COLORREF>(Edit().Call(ECM_STYLE_GET_FORE, 0)); };

    ASSERT_NO_FATAL_FAILURE(saveAs(Process().iniPath, "[Styles]\r\nStyleTheme=1\r\n"));
    EXPECT_EQ(CurrentStyleTheme(), DarkTheme);
    EXPECT_TRUE(Process().DarkModeActive()) << "the chrome follows";
    EXPECT_EQ(defaultFore(), RGB(0x10, 0x20, 0x30)) << "the dark set's style of the ini's scheme";

    ASSERT_NO_FATAL_FAILURE(saveAs(darkIni, "[Ini Config File]\r\nDefault=fore:#702030\r\n"));
    EXPECT_EQ(defaultFore(), RGB(0x70, 0x20, 0x30));

    ASSERT_NO_FATAL_FAILURE(saveAs(Process().iniPath, "[Styles]\r\nStyleTheme=0\r\n"));
    EXPECT_EQ(CurrentStyleTheme(), LightTheme);
    EXPECT_FALSE(Process().DarkModeActive());
    EXPECT_NE(defaultFore(), RGB(0x70, 0x20, 0x30)) << "the light set again";
}

// The dialect word reaches the lexer whole: single digits as text, larger
// words as their bytes, low byte first.
TEST_F(SchemeTest, TheDialectWordReachesTheLexerWhole) {
    struct Case {
        const wchar_t *file;
        std::string_view lang;
    };
    constexpr Case cases[] = {
        {.file = L"page.html", .lang = "\x0E\x10"},
        {.file = L"page.jsp", .lang = "\x1E\x10"},
        {.file = L"resources.rc", .lang = "1"},
    };
    for (const Case &c : cases) {
        const std::wstring path = folder.File(c.file);
        PutFile(path, "text\n");
        ASSERT_TRUE(OpenFile(0, path.c_str()));
        char value[16]{};
        const char key[] = "lexer.lang";
        Edit().Call(ECM_GET_PROPERTY, reinterpret_cast<std::uintptr_t>(key), reinterpret_cast<std::intptr_t>(value));
        EXPECT_EQ(std::string_view(value), c.lang) << std::string(c.file, c.file + wcslen(c.file));
    }
}

// A size relative to the base is taken from the base each time, never from
// the size the last application left.
TEST_F(SchemeTest, ARelativeBaseSizeStaysPutWhenTheSchemeIsAppliedAgain) {
    ASSERT_NO_FATAL_FAILURE(OpenCppFile());
    constexpr int DefaultStyle = 32;
    const std::intptr_t plain = Edit().Call(ECM_STYLE_GET_SIZE_HUNDREDTHS, DefaultStyle);
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    Schemes::SchemeState &global = engine.table.State(engine.GlobalStyles());
    constexpr std::size_t DefaultCodeEntry = 0;
    ASSERT_EQ(engine.GlobalStyles().styles[DefaultCodeEntry].name, std::u16string_view(u"Default Code Style"));
    const std::u16string saved = global.styleValues[DefaultCodeEntry];
    global.styleValues[DefaultCodeEntry] = u"font:$(Code); size:+2";

    std::vector<std::intptr_t> sizes;
    for (int pass = 0; pass < 3; pass++) {
        ApplySchemeForFile(CurrentDocument().path);
        sizes.push_back(Edit().Call(ECM_STYLE_GET_SIZE_HUNDREDTHS, DefaultStyle));
    }
    global.styleValues[DefaultCodeEntry] = saved;

    EXPECT_EQ(sizes.front(), plain + 200);
    for (const std::intptr_t size : sizes)
        EXPECT_EQ(size, sizes.front());
}

// Save Settings Now and the exit's save carry the changed styles into the ini.
TEST_F(SchemeTest, SavingTheSettingsWritesTheChangedStyles) {
    ASSERT_NO_FATAL_FAILURE(OpenCppFile());
    struct Case {
        bool stylesOnly;
        const char16_t *value;
    };
    constexpr Case cases[] = {
        {.stylesOnly = true, .value = u"fore:#123456"},
        {.stylesOnly = false, .value = u"fore:#654321"},
    };
    for (const Case &c : cases) {
        ASSERT_NO_FATAL_FAILURE(ChangeCurrentStyle(u"String", c.value));
        SaveSettingsNow(window, c.stylesOnly, true);
        wchar_t written[64]{};
        GetPrivateProfileStringW(L"C/C++ Source", L"String", L"", written, 64, Process().iniPath.c_str());
        EXPECT_EQ(std::u16string(written, written + wcslen(written)), c.value) << "styles only: " << c.stylesOnly;
    }
}

// "StyleTheme" -1 follows the user's choice for applications; 0 and 1 hold
// whatever the user says; a system without dark mode stays light.
// The user's "AppsUseLightTheme" for the length of a test, put back afterwards.
class AppsUseLightTheme {
public:
    static constexpr DWORD Missing = 2;
    AppsUseLightTheme() {
        DWORD size = sizeof(saved);
        hadValue =
            RegGetValueW(HKEY_CURRENT_USER, Key, Value, RRF_RT_REG_DWORD, nullptr, &saved, &size) == ERROR_SUCCESS;
        created = RegCreateKeyExW(HKEY_CURRENT_USER, Key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) ==
                  ERROR_SUCCESS;
    }
    ~AppsUseLightTheme() {
        if (!created)
            return;
        if (hadValue)
            Set(saved);
        else
            RegDeleteValueW(key, Value);
        RegCloseKey(key);
    }
    AppsUseLightTheme(const AppsUseLightTheme &) = delete;
    AppsUseLightTheme &operator=(const AppsUseLightTheme &) = delete;
    bool Ready() const { return created; }
    void Set(DWORD value) {
        if (value == Missing)
            RegDeleteValueW(key, Value);
        else
            RegSetValueExW(key, Value, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&value), sizeof(DWORD));
    }

private:
    static constexpr wchar_t Key[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    static constexpr wchar_t Value[] = L"AppsUseLightTheme";
    HKEY key = nullptr;
    DWORD saved = 0;
    bool hadValue = false;
    bool created = false;
};

TEST_F(SchemeTest, FollowingTheSystemTakesTheUsersChoiceForApplications) {
    AppsUseLightTheme system;
    ASSERT_TRUE(system.Ready());
    constexpr DWORD Missing = AppsUseLightTheme::Missing;
    struct Case {
        int styleTheme;
        DWORD appsUseLightTheme;
        int theme;
        bool supported = true;
    };
    constexpr Case cases[] = {
        {.styleTheme = -1, .appsUseLightTheme = 0, .theme = DarkTheme},
        {.styleTheme = -1, .appsUseLightTheme = 1, .theme = LightTheme},
        {.styleTheme = -1, .appsUseLightTheme = Missing, .theme = LightTheme},
        {.styleTheme = LightTheme, .appsUseLightTheme = 0, .theme = LightTheme},
        {.styleTheme = DarkTheme, .appsUseLightTheme = 1, .theme = DarkTheme},
        {.styleTheme = -1, .appsUseLightTheme = 0, .theme = LightTheme, .supported = false},
        {.styleTheme = DarkTheme, .appsUseLightTheme = 0, .theme = LightTheme, .supported = false},
    };
    for (const Case &c : cases) {
        system.Set(c.appsUseLightTheme);
        darkModeSupported = c.supported;
        ApplyStyleTheme(c.styleTheme);
        EXPECT_EQ(TheSchemeEngine().theme, c.theme)
            << c.styleTheme << " with " << c.appsUseLightTheme << (c.supported ? "" : " without dark mode");
    }
    darkModeSupported = true;
}

// Stand-ins for the system's dark-mode functions: they only count.
struct CountedDarkModeFunctions {
    static inline int refreshes = 0;
    static void WINAPI Refresh() { refreshes++; }
    static BOOL WINAPI Allow(HWND, BOOL) { return TRUE; }
    static int WINAPI Preferred(int) { return 0; }
    static void WINAPI Flush() {}
    static BOOL WINAPI Allowed(HWND) { return TRUE; }
    static constexpr DarkModeFunctions Table{.refreshColorPolicy = Refresh,
                                             .allowForWindow = Allow,
                                             .setPreferredMode = Preferred,
                                             .flushMenus = Flush,
                                             .allowedForWindow = Allowed,
                                             .setComposition = nullptr};
};

// An empty captioned dialog made as if by the given module.
HWND EmptyDialog(HINSTANCE module) {
    struct alignas(4) Template {
        DLGTEMPLATE head;
        WORD menu, windowClass, title;
    } dialog{};
    dialog.head.style = WS_POPUP | WS_CAPTION;
    dialog.head.cx = 100;
    dialog.head.cy = 50;
    return CreateDialogIndirectParamW(
        module, &dialog.head, nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
}

TEST_F(SchemeTest, ALiveChangeOfTheSystemsChoiceSwitchesAThemeThatFollowsIt) {
    AppsUseLightTheme system;
    ASSERT_TRUE(system.Ready());
    const MainWindowHooks hooks = TheMainWindow().Hooks();
    const DocumentFileHooks fileHooks = FileHooks();
    InstallUserInterface(TheMainWindow());
    const DarkModeFunctions *previous = SetDarkModeFunctions(&CountedDarkModeFunctions::Table);
    CountedDarkModeFunctions::refreshes = 0;
    system.Set(1);
    ApplyStyleTheme(-1);
    ASSERT_EQ(TheSchemeEngine().theme, LightTheme);

    HWND ours = EmptyDialog(Process().resourceInstance);
    HWND foreign = EmptyDialog(GetModuleHandleW(L"comctl32.dll"));
    ASSERT_NE(ours, nullptr);
    ASSERT_NE(foreign, nullptr);

    // Wine never sends it: the test does, as Windows does when the user switches.
    system.Set(0);
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    EXPECT_EQ(CountedDarkModeFunctions::refreshes, 1) << "the colour policy is refreshed first";
    EXPECT_EQ(TheSchemeEngine().theme, DarkTheme);
    EXPECT_TRUE(Process().DarkModeActive());
    // Before Windows 10 1903 (which Wine's build number stands for) the title bar follows a window property.
    EXPECT_NE(GetPropW(ours, L"UseImmersiveDarkModeColors"), nullptr) << "the program's dialog is switched";
    EXPECT_EQ(GetPropW(foreign, L"UseImmersiveDarkModeColors"), nullptr) << "another module's dialog is left alone";
    DestroyWindow(ours);
    DestroyWindow(foreign);
    // Another setting leaves the theme alone.
    system.Set(1);
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"));
    EXPECT_EQ(TheSchemeEngine().theme, DarkTheme);
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"immersivecolorset"));
    EXPECT_EQ(TheSchemeEngine().theme, LightTheme);
    EXPECT_FALSE(Process().DarkModeActive());
    EXPECT_EQ(CountedDarkModeFunctions::refreshes, 2);

    SetDarkModeFunctions(previous);
    TheMainWindow().Hooks() = hooks;
    FileHooks() = fileHooks;
    TheChrome().statusBar = nullptr;
}

} // namespace
} // namespace Korvelin::App
