// The scheme engine's state for one main window: the scheme table, the current
// and default scheme, themes and ini files, fonts, the class sets and the
// current document's file variables; and the host services it needs from the
// application (system colours, encodings, the status bar).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/IniDocument.h"
#include "schemes/classes/StyleClassSets.h"
#include "schemes/csv/CsvOptions.h"
#include "schemes/filevars/FileVariables.h"
#include "schemes/sink/EditorSink.h"
#include "schemes/styles/StyleString.h"
#include "schemes/table/SchemeTable.h"

namespace Korvelin::Schemes {

enum class SystemColour {
    WindowText,
    Window,
    Highlight,
    Light3D
};

// What the application provides around the editing component.
class SchemeHost {
public:
    virtual ~SchemeHost() = default;
    virtual Colour GetSystemColour(SystemColour which) = 0;
    // The theme in force for a "StyleTheme" value (-1 follows the system).
    virtual int ResolveTheme(int styleTheme) = 0;
    // Writes the settings now without messages (before a theme switch).
    virtual void SaveSettingsQuietly() = 0;
    virtual void ShowError(int stringId) = 0;
    virtual bool IsValidLocaleName(std::u16string_view name) = 0;
    virtual std::u16string UserDefaultLocaleName() = 0;
    virtual std::u16string SystemDefaultLocaleName() = 0;
    virtual int SystemCaretWidth() = 0;
    virtual int SystemCaretBlinkTime() = 0;
    // Encoding table: rows with a byte-order mark, the ANSI and OEM rows.
    virtual bool RowHasByteOrderMark(int row) = 0;
    virtual int SystemAnsiRow() = 0;
    virtual int AnsiCodePage() = 0;
    virtual int OemRow() = 0;
    virtual int FirstRowWithCodePage(int fromRow, int codePage) = 0;
    // Display texts: a scheme menu item's text and a language-library string.
    virtual std::optional<std::u16string> MenuItemText(int command) = 0;
    virtual std::optional<std::u16string> LanguageString(int stringId) = 0;
    virtual void SetStatusSchemeName(std::u16string_view name) = 0;
    virtual void SetStatusEolName(std::u16string_view name) = 0;
    virtual void SetStatusEncodingName(int row) = 0;
    virtual void UpdateMarginWidths() = 0; // line-number and symbol margins
    // Shows the CSV Options dialog over the word; true when OK changed it.
    virtual bool RunCsvOptionsDialog(std::uint32_t &options) = 0;
};

// Settings the engine reads (from [Settings], [Settings2] and [Styles]).
struct SchemeSettings {
    int fontQuality = 0;
    // The caret's width 0-3 (0: a block) in the low bits, with the component's
    // CaretStyle::BlockInOverstrike and CaretStyle::BlockAfterSelection.
    static constexpr int caretWidthBits = 0x3;
    int caretStyle = 1;
    int caretBlinkPeriod = -1; // negative: the system's
    bool showCodeFolding = true;
    bool showBookmarkMargin = false;
    int highlightCurrentLine = 1; // 0 off, 1 background, 2 frame
    bool simpleIndentGuides = false;
    int defaultEncodingRow = 6; // the row of "DefaultEncoding", not its stored value
    int defaultEolMode = 0;     // 0 CR+LF, 1 LF, 2 CR
    bool loadAsciiAsUtf8 = true;
    bool loadNfoAsOem = true;
    bool noCgiGuess = false;
    bool noHtmlGuess = false;
    bool noAutoDetection = false;
    int dpi = 96;
    int zoom = 100;
    EditSettings edit;
    FileVariableSettings fileVariables;
};

// The document the engine configures.
struct DocumentState {
    std::u16string path;
    int encodingRow = 6;
    int encodingRowAtLoad = 6;
    int eolMode = 0; // 0 CR+LF, 1 CR, 2 LF
};

// Dirty bits of the style sets.
namespace StyleDirty {
inline constexpr unsigned SomeSchemes = 0x1;
inline constexpr unsigned AllSchemes = 0x2;
inline constexpr unsigned FileExtensions = 0x4;
inline constexpr unsigned CustomColours = 0x8;
} // namespace StyleDirty

inline constexpr int CustomColourCount = 16;

struct SchemeEngine {
    SchemeEngine(EditorSink &sink_, SchemeHost &host_, IniStore &ini_) : sink(sink_), host(host_), ini(ini_) {}

    EditorSink &sink;
    SchemeHost &host;
    IniStore &ini;

    SchemeTable table;
    const SchemeRecord *current = nullptr;
    int defaultSchemeIndex = 1;
    int subSchemeCommand = 0;

    SchemeSettings settings;
    DocumentState document;

    // Themes and ini files.
    int styleTheme = -1;
    int theme = ThemeLight;
    bool customizeDialogOpen = false;
    std::u16string mainIniPath;
    std::u16string darkIniPath;
    std::u16string favorites;
    bool autoSelect = true;
    std::array<Colour, CustomColourCount> customColours{};
    bool customColoursLoaded = false;
    unsigned dirtyFlags = 0;

    // Fonts and sizes.
    StyleFonts fonts;
    int defaultFontSize = 1100;
    Colour callTipBack = 0;
    Colour callTipFore = 0;
    bool bookmarkRefreshForced = false;

    // Facts of the current document.
    StyleClassSets classSets;
    std::uint32_t csvOptions = CsvOption::Default;
    bool csvDelimiterKnown = false;
    FileVariables fileVariables;
    TabSettings schemeTabs;
    bool useGlobalTabSettings = true;

    const SchemeRecord &GlobalStyles() const noexcept { return table.Builtin(BuiltinGlobalStyles); }
    const SchemeRecord &DefaultScheme() const noexcept { return table.At(defaultSchemeIndex); }
};

} // namespace Korvelin::Schemes
