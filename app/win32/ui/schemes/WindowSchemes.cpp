
/*
 * Connects the process's one scheme engine to the main window: a host and an ini store answer its
 * questions, and a sink carries its styling to the edit view. Most entry points take the same
 * path: copy the active document's facts (and often the settings) into the engine, let it choose
 * or apply a scheme, then copy the outcome to the document, the chrome and the input method. The
 * engine holds one document's state at a time, so the first copy must come before the work and the
 * copy back after it, with no tab switch in between.
 */
#include "app/win32/ui/schemes/WindowSchemes.h"

#include "app/core/encoding/EncodingLookup.h"
#include "app/core/settings/TabSettingsChoice.h"
#include "app/core/shell/StatusBarText.h"
#include "app/core/ui/EditViewSetup.h"
#include "app/core/ui/EditViewSink.h"
#include "app/resources/AppResourceIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/schemes/CsvOptionsDialog.h"
#include "app/win32/dialogs/schemes/SelectSchemeDialog.h"
#include "app/win32/settings/IniFile.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/bars/DarkModeSwitch.h"
#include "app/win32/ui/schemes/InstalledFonts.h"
#include "app/win32/ui/schemes/SystemTheme.h"
#include "commands/scheme/SchemeIds.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"
#include "schemes/apply/ApplyScheme.h"
#include "schemes/apply/StyleReload.h"
#include "schemes/choose/ChooseScheme.h"
#include "schemes/ini/StyleSets.h"
#include "schemes/tree/SchemeChoice.h"
#include "win32/ime/CompositionFontFace.h"

#include <algorithm>
#include <memory>

namespace Korvelin::App {

namespace {

// Upper limit on the text copied out of the view for the content rules; a longer document is
// judged by its first 4096 bytes alone.
inline constexpr std::size_t HeadBytes = 4096;
// The style whose colours TakeResult reads back from the view for the chrome's tips.
inline constexpr int CallTipStyle = 38;

// Gives the engine its view of Windows, the menus, the language strings and the status bar. The
// status setters only store or mark things dirty; RefreshStatus, called from TakeResult, follows
// once the engine is done.
class WindowSchemeHost : public Schemes::SchemeHost {
public:
    // Takes a reference to the pointer because the host is built before the engine exists.
    // TheSchemeEngine fills the pointer later, and the host sees the change.
    explicit WindowSchemeHost(Schemes::SchemeEngine *&engine) : engine(engine) {}

    Schemes::Colour GetSystemColour(Schemes::SystemColour which) override {
        switch (which) {
        case Schemes::SystemColour::WindowText:
            return GetSysColor(COLOR_WINDOWTEXT);
        case Schemes::SystemColour::Window:
            return GetSysColor(COLOR_WINDOW);
        case Schemes::SystemColour::Highlight:
            return GetSysColor(COLOR_HIGHLIGHT);
        case Schemes::SystemColour::Light3D:
            return GetSysColor(COLOR_3DLIGHT);
        }
        // A value outside the four cases gives 0, which is black as a Windows colour.
        return 0;
    }
    int ResolveTheme(int styleTheme) override { return ResolveStyleTheme(styleTheme); }
    // Before a theme switch: the changed styles go to the file of the theme they belong to.
    void SaveSettingsQuietly() override {
        // The pointer is null until TheSchemeEngine has set it, so a call made while the parts are
        // being built saves nothing.
        if (engine != nullptr)
            Schemes::SaveSchemeSettings(*engine);
    }
    void ShowError(int stringId) override { ShowMessage(MB_ICONWARNING, static_cast<UINT>(stringId)); }
    bool IsValidLocaleName(std::u16string_view name) override {
        return ::IsValidLocaleName(ToWide(name).c_str()) != FALSE;
    }
    std::u16string UserDefaultLocaleName() override {
        wchar_t name[LOCALE_NAME_MAX_LENGTH]{};
        // The function returns 0 on failure, which the engine receives as an empty name.
        return GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) > 0 ? ToU16(name) : std::u16string();
    }
    std::u16string SystemDefaultLocaleName() override {
        wchar_t name[LOCALE_NAME_MAX_LENGTH]{};
        return GetSystemDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) > 0 ? ToU16(name) : std::u16string();
    }
    int SystemCaretWidth() override {
        // Stays at 1 if the query below fails, so the caret keeps a visible width.
        DWORD width = 1;
        SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &width, 0);
        return static_cast<int>(width);
    }
    // Windows reports a caret that does not blink as INFINITE, which the cast turns into -1.
    int SystemCaretBlinkTime() override { return static_cast<int>(GetCaretBlinkTime()); }
    bool RowHasByteOrderMark(int row) override {
        return row == EncodingRows::Utf16LeBom || row == EncodingRows::Utf16BeBom || row == EncodingRows::Utf8Bom;
    }
    int SystemAnsiRow() override { return EncodingRows::Ansi; }
    int AnsiCodePage() override { return static_cast<int>(GetACP()); }
    int OemRow() override { return EncodingRows::Oem; }
    int FirstRowWithCodePage(int, int codePage) override {
        // The App:: prefix is needed: without it the name would find this member function and hide
        // the free one.
        return App::FirstRowWithCodePage(static_cast<unsigned>(codePage));
    }
    std::optional<std::u16string> MenuItemText(int command) override {
        HMENU menu = GetMenu(TheMainWindow().Handle());
        wchar_t text[128]{};
        // A missing menu, an unknown command and an empty caption all end as nullopt. The buffer
        // holds 127 units and a terminator, so a longer caption is cut.
        if (menu == nullptr || GetMenuStringW(menu, static_cast<UINT>(command), text, 128, MF_BYCOMMAND) <= 0)
            return std::nullopt;
        std::wstring caption = text;
        // Drops the shortcut shown after a tab: "Find\tCtrl+F" becomes "Find". Without a tab, find
        // returns npos and substr keeps the whole caption.
        caption = caption.substr(0, caption.find(L'\t'));
        return ToU16(caption);
    }
    std::optional<std::u16string> LanguageString(int stringId) override {
        // An absent string and an empty one look the same here; both give nullopt.
        const std::wstring text = LoadText(static_cast<UINT>(stringId));
        if (text.empty())
            return std::nullopt;
        return ToU16(text);
    }
    void SetStatusSchemeName(std::u16string_view name) override {
        TheChrome().schemeName = std::u16string(name);
        TheChrome().status.dirty |= StatusDirty::Scheme;
    }
    // The names passed to this setter and the next are ignored. The values themselves reach the
    // document in TakeResult, so a dirty mark is enough here.
    void SetStatusEolName(std::u16string_view) override { TheChrome().status.dirty |= StatusDirty::LineEnding; }
    void SetStatusEncodingName(int) override { TheChrome().status.dirty |= StatusDirty::Encoding; }
    void UpdateMarginWidths() override {
        UpdateLineNumberMarginWidth(ViewCaller(), Process().settings);
        UpdateSymbolMarginWidth(ViewCaller(), Process().settings);
    }
    bool RunCsvOptionsDialog(std::uint32_t &options) override {
        return App::RunCsvOptionsDialog(TheMainWindow().Handle(), options);
    }

private:
    Schemes::SchemeEngine *&engine;
};

// Keeps no file open and no state between calls: each operation builds its own IniFile from the
// path it is given.
class IniFileStore : public IniStore {
public:
    bool FileExists(std::u16string_view path) override {
        const DWORD attributes = GetFileAttributesW(ToWide(path).c_str());
        // A folder with the requested name does not count as a file.
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }
    std::optional<IniLines> ReadSection(std::u16string_view path, std::u16string_view section) override {
        // Reading from a missing file gives nullopt rather than an empty section.
        if (!FileExists(path))
            return std::nullopt;
        return IniFile(ToWide(path)).ReadSection(ToWide(section));
    }
    bool WriteSection(std::u16string_view path, std::u16string_view section, const IniLines &lines) override {
        return IniFile(ToWide(path)).WriteSection(ToWide(section), lines);
    }
    bool PrepareFile(std::u16string_view path) override { return IniFile(ToWide(path)).Prepare(); }
};

// The member order matters: members are built from top to bottom, so the sink, host and store
// exist before the engine receives them, and they outlive it on destruction. The host refers to
// self inside this object, so the object must not be copied or moved; TheSchemeEngine keeps it on
// the heap.
struct SchemeParts {
    Schemes::SchemeEngine *self = nullptr;
    EditViewSink sink{ViewCaller()};
    WindowSchemeHost host{self};
    IniFileStore ini;
    Schemes::SchemeEngine engine{sink, host, ini};
};

// The first bytes of the document, which the content rules look at.
std::string DocumentHead() {
    // The extra byte leaves room for a terminator after a full range of 4096 bytes; the resize
    // below drops it.
    std::string head(HeadBytes + 1, '\0');
    const std::intptr_t length = Tessera::Ecm::GetLength(ViewCaller());
    // A document of 10000 bytes gives 4096 and one of 100 bytes gives 100. A length of zero or
    // less gives 0, and the view is then not asked for text.
    const std::size_t taken = std::min<std::size_t>(HeadBytes, static_cast<std::size_t>(length > 0 ? length : 0));
    Tessera::TextRangeRecord range{0, static_cast<std::intptr_t>(taken), head.data()};
    if (taken > 0)
        Tessera::Ecm::GetTextRange(ViewCaller(), &range);
    head.resize(taken);
    return head;
}

// The engine works from this copy and not from the process settings, so a changed option reaches
// it only when this runs again. Callers run it before the engine work that depends on such
// options.
void ReadEngineSettings(Schemes::SchemeEngine &engine) {
    const AppProcess &process = Process();
    const SettingsValues &s = process.settings;
    Schemes::SchemeSettings &settings = engine.settings;
    settings.fontQuality = s.Number(Setting::FontQuality);
    // The setting packs its parts in decimal digits, the engine in the component's bits.
    settings.caretStyle = s.CaretKind() | (s.BlockCaretInOverstrike() ? Schemes::CaretStyle::BlockInOverstrike : 0) |
                          (s.BlockCaretInSelection() ? Schemes::CaretStyle::BlockAfterSelection : 0);
    settings.caretBlinkPeriod = s.Number(Setting::CaretBlinkPeriod);
    settings.showCodeFolding = s.Flag(Setting::ShowCodeFolding);
    settings.showBookmarkMargin = s.Flag(Setting::ShowBookmarkMargin);
    settings.highlightCurrentLine = s.CurrentLineHighlight();
    settings.simpleIndentGuides = process.settings2.Flag(Setting2::SimpleIndentGuides);
    settings.defaultEncodingRow = process.DefaultEncodingRow();
    settings.defaultEolMode = s.Number(Setting::DefaultEOLMode);
    settings.dpi = TheMainWindow().Dpi();
    settings.zoom = s.Number(Setting::ZoomLevel);
    // What the document's tab settings fall back to, and how wrapped lines are shown.
    settings.edit.global = {.tabWidth = s.Number(Setting::TabWidth),
                            .indentWidth = s.Number(Setting::IndentWidth),
                            .tabsAsSpaces = s.Flag(Setting::TabsAsSpaces)};
    settings.edit.backspaceUnindents = s.Flag(Setting::BackspaceUnindents);
    settings.edit.wordWrapMode = s.Number(Setting::WordWrapMode);
    settings.edit.wordWrapIndent = s.Number(Setting::WordWrapIndent);
}

// Must run before the engine works for the active document. The engine may then change its copies
// freely, since the document itself is not touched until TakeResult.
void NoteDocument(Schemes::SchemeEngine &engine) {
    const DocumentState &document = CurrentDocument();
    engine.document.path = ToU16(document.path);
    engine.document.encodingRow = document.encoding;
    engine.document.encodingRowAtLoad = document.originalEncoding;
    engine.document.eolMode = static_cast<int>(document.eolMode);
    // The document's own tab, wrap and long-line settings, as its file gave them.
    engine.fileVariables = document.settings;
}

// The document's scheme's tab settings, under the document's own where it has them, sent to the view.
void ApplyDocumentTabSettings(Schemes::SchemeEngine &engine, const Schemes::SchemeRecord &scheme) {
    // Loaded first, so that the call below combines this scheme's values, and not those of the
    // scheme handled before, with the document's own and the global ones.
    Schemes::LoadSchemeTabSettings(engine, scheme);
    Schemes::ApplyTabSettings(engine.sink, engine.fileVariables, engine.settings.edit, engine.useGlobalTabSettings,
                              engine.schemeTabs);
}

// Publishes the engine's state after a scheme was chosen or applied. It overwrites the active
// document's scheme, line ending and encoding, so NoteDocument must have run for this same
// document before; otherwise another tab's values would be written into it.
void TakeResult(const Schemes::SchemeEngine &engine) {
    DocumentState &document = CurrentDocument();
    document.scheme = engine.current;
    document.subSchemeCommand = engine.subSchemeCommand;
    document.csvOptions = engine.csvOptions;
    document.csvDelimiterKnown = engine.csvDelimiterKnown;
    // A scheme chosen for a fresh empty document may have given it another
    // line ending and encoding (a shell script LF and UTF-8): the view already
    // has them, and typing, saving and the status bar read them here.
    document.eolMode = static_cast<EolMode>(engine.document.eolMode);
    document.encoding = engine.document.encodingRow;
    document.originalEncoding = engine.document.encodingRowAtLoad;
    TheChrome().schemeOfName = engine.current;
    // Message tips take the colours of the call-tip style the scheme set.
    CallTipState &tip = TheChrome().callTip;
    tip.backColour = Tessera::Ecm::StyleGetBack(ViewCaller(), CallTipStyle);
    tip.foreColour = Tessera::Ecm::StyleGetFore(ViewCaller(), CallTipStyle);
    // The input method composes in the scheme's code font.
    const std::u16string &face = engine.fonts.codeFont;
    // One unit is held back for the terminator, so a face name that does not fit is cut instead of
    // running past the array.
    const std::size_t faceUnits = std::min(face.size(), Tessera::Win32::compositionFaceUnits - 1);
    std::copy_n(face.begin(), faceUnits, Tessera::Win32::SchemeDefaultFontFace);
    Tessera::Win32::SchemeDefaultFontFace[faceUnits] = L'\0';
    TheChrome().status.dirty |= StatusDirty::Scheme;
    RefreshStatus();
    // The tab strip and the other owner-drawn parts follow the theme in force.
    AppProcess &process = Process();
    // The setting may be -1, so it is resolved before the comparison: with dark mode available and
    // the system set to dark, -1 becomes 1.
    const bool dark = ResolveStyleTheme(engine.styleTheme) == Schemes::ThemeDark;
    // Read before the flags change, since the old state decides whether the chrome needs
    // recolouring.
    const bool wasDark = process.DarkModeActive();
    // Changes this one bit and keeps the other dark-mode flags.
    process.darkModeFlags = dark ? (process.darkModeFlags | AppProcess::DarkModeActiveBit)
                                 : (process.darkModeFlags & ~AppProcess::DarkModeActiveBit);
    // This function also runs on tab switches, so the chrome is recoloured only when light and
    // dark really change places.
    if (dark != wasDark)
        ApplyDarkModeToChrome(TheMainWindow().Handle());
}

} // namespace

// Builds the engine on the first call and returns the same one afterwards. The process's ini path
// and settings must be in place by then, because the path is copied only once.
Schemes::SchemeEngine &TheSchemeEngine() {
    static std::unique_ptr<SchemeParts> parts = [] {
        auto made = std::make_unique<SchemeParts>();
        // Set before the styles are loaded: from here on the host can save through the engine.
        made->self = &made->engine;
        made->engine.mainIniPath = ToU16(Process().iniPath);
        ChooseBuiltinFonts(made->engine.fonts);
        // The settings go in before the styles, so that loading runs with the user's values and
        // not with defaults.
        ReadEngineSettings(made->engine);
        Schemes::LoadStyleSettings(made->engine);
        return made;
    }();
    return parts->engine;
}

// The document's text must already be in the view, because the content rules read its head from
// there.
void ApplySchemeForFile(const std::wstring &path) {
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    ReadEngineSettings(engine);
    NoteDocument(engine);
    Schemes::ChooseSchemeForFile(engine, ToU16(path), DocumentHead());
    TakeResult(engine);
}

// Takes the document's facts again but keeps the settings as the engine last read them.
void ApplySchemeByStringId(int stringId) {
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    NoteDocument(engine);
    Schemes::ApplySchemeById(engine, stringId, DocumentHead());
    TakeResult(engine);
}

void ApplySchemeByName(const std::wstring &name) {
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    NoteDocument(engine);
    // The path and the head go along with the name for the fallback to a choice by file.
    Schemes::ApplySchemeByName(engine, ToU16(CurrentDocument().path), ToU16(name), DocumentHead());
    TakeResult(engine);
}

// Brings the engine over to the tab that became active. Between two tabs with the same scheme and
// variant no styles are sent, but the CSV options, tab settings and document facts still change
// hands.
void ApplySchemeOfActiveDocument() {
    const DocumentState &document = CurrentDocument();
    // A document that never had a scheme leaves the one in force.
    if (document.scheme == nullptr)
        return;
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    ReadEngineSettings(engine);
    NoteDocument(engine);
    // The view keeps the styles of the scheme in force: the same scheme (and variant) need not be applied again.
    const bool inForce = engine.current == document.scheme && engine.subSchemeCommand == document.subSchemeCommand;
    // Set after the comparison above, which needs the engine's old variant, and before
    // ApplyScheme, which has to work with this document's variant and CSV options.
    engine.subSchemeCommand = document.subSchemeCommand;
    engine.csvOptions = document.csvOptions;
    engine.csvDelimiterKnown = document.csvDelimiterKnown;
    if (!inForce)
        Schemes::ApplyScheme(engine, document.scheme, Schemes::ApplyMode::Activated);
    // The scheme's own tab settings, then the document's: both as when the scheme was chosen for it.
    ApplyDocumentTabSettings(engine, *document.scheme);
    // Hands the document back much of what was just taken from it, but is still needed for the
    // status bar, the composition font and the chrome.
    TakeResult(engine);
}

// The found bits are cleared in the document itself, before NoteDocument copies its settings, so
// later tab switches ignore the detected indentation too. No scheme is chosen here, so nothing is
// copied back.
void ApplyTabSettingsOfReadFile(bool binary) {
    DocumentState &document = CurrentDocument();
    if (document.scheme == nullptr)
        return;
    // Neither binary bytes nor the lines of a diff say how the text is indented.
    if (binary || document.scheme->lexerId == Commands::LexerId::Diff)
        document.settings.found &= ~DocumentTabBits;
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    ReadEngineSettings(engine);
    NoteDocument(engine);
    ApplyDocumentTabSettings(engine, *document.scheme);
}

Schemes::FileDialogFilterList FileDialogFilters(bool save) {
    using Schemes::FileDialogFilterFlag::AllFilesFirst;
    using Schemes::FileDialogFilterFlag::AllFilesLast;
    return Schemes::BuildFileDialogFilter(TheSchemeEngine(), save ? AllFilesLast : AllFilesFirst,
                                          ToU16(LoadText(IDS_FILTER_ALL_FILES)), ToU16(CurrentDocument().path));
}

void ApplySchemeMenuItem(int command) {
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    NoteDocument(engine);
    Schemes::ApplySchemeMenuCommand(engine, command, DocumentHead());
    // Runs whatever the command did, so a change of variant or CSV options is stored even when the
    // scheme stays the same.
    TakeResult(engine);
}

namespace {

// Both dialogs work directly on the live engine, so a cancelled one may need undoing and an
// accepted one has already changed it.
void RunSchemeDialog(HWND owner, SchemeDialogMode mode) {
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    NoteDocument(engine);
    // Remembered before the dialog opens, so that ApplyChosenScheme can compare the new choice
    // with the old one.
    const Schemes::SchemeRecord *previous = engine.current;
    const int previousSubScheme = engine.subSchemeCommand;
    if (!RunSelectSchemeDialog(owner, engine, mode)) {
        // Check boxes clicked before Cancel changed ranks.
        if (mode == SchemeDialogMode::FavoriteSchemes)
            engine.table.LoadFavoriteSchemes(engine.favorites);
        return;
    }
    // An accepted favourites dialog needs no more here: the ranks stay as the dialog left them and
    // no scheme is applied.
    if (mode == SchemeDialogMode::SelectScheme) {
        Schemes::ApplyChosenScheme(engine, previous, previousSubScheme);
        TakeResult(engine);
    }
}

} // namespace

void SelectSchemeCommand(HWND window, int, LPARAM) {
    RunSchemeDialog(window, SchemeDialogMode::SelectScheme);
}

void FavoriteSchemesCommand(HWND window, int, LPARAM) {
    RunSchemeDialog(window, SchemeDialogMode::FavoriteSchemes);
}

void ApplyStyleTheme(int theme) {
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    NoteDocument(engine);
    Schemes::SetStyleTheme(engine, theme);
    // Also recolours the chrome if the new setting changes the theme in force. Going from -1 to 1
    // on a dark system changes the setting but not the chrome.
    TakeResult(engine);
}

void ReapplySchemeAfterSystemChange(bool colourSetChanged) {
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    NoteDocument(engine);
    if (colourSetChanged && DarkModeAvailable()) {
        // The policy is refreshed before the theme is set and the chrome recoloured. Passing the
        // same setting again still has an effect: after the system turns from light to dark, -1
        // resolves to 1 instead of 0.
        RefreshImmersiveColorPolicy();
        // Applies the scheme itself when the theme in force changed.
        Schemes::SetStyleTheme(engine, engine.styleTheme);
    }
    // Runs for other system changes as well, since the styles contain system colours. The pointer
    // is null until a scheme has been in force.
    if (engine.current != nullptr)
        Schemes::ApplyScheme(engine, engine.current, Schemes::ApplyMode::Restyle);
    TakeResult(engine);
}

// Neither notes the document nor copies anything back, so the routine passed in must limit itself
// to the view and not change the scheme, line ending or encoding.
void ApplyViewSettingThroughScheme(void (*apply)(Schemes::SchemeEngine &engine)) {
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    ReadEngineSettings(engine);
    apply(engine);
}

void SaveWindowSchemeSettings() {
    // If no engine exists yet, this call builds and loads one first.
    Schemes::SaveSchemeSettings(TheSchemeEngine());
}

void ReloadSchemesFromIni(bool darkThemeIni) {
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    // The dark file was saved while the light set is in force: nothing on screen depends on it.
    if (darkThemeIni && engine.theme != Schemes::ThemeDark)
        return;
    ReadEngineSettings(engine);
    NoteDocument(engine);
    // Taken before the load, which may change the theme. For the program's ini, light before and
    // after reloads the styles, dark before and after skips them, and a change either way reloads
    // them because the other set is now needed.
    const int themeBefore = engine.theme;
    if (!darkThemeIni)
        Schemes::LoadStyleSettings(engine);
    // The dark set lives in a file of its own: the program's ini holds none of its styles.
    if (darkThemeIni || engine.theme != Schemes::ThemeDark || engine.theme != themeBefore)
        Schemes::ReloadStyles(engine, Schemes::Reload::Everything | Schemes::Reload::ApplyCurrent);
    // Sent even when the style sets were not reloaded.
    if (engine.current != nullptr)
        ApplyDocumentTabSettings(engine, *engine.current);
    TakeResult(engine);
}

// Returns the setting, which may be -1, and not the theme in force.
int CurrentStyleTheme() {
    return TheSchemeEngine().styleTheme;
}

} // namespace Korvelin::App
