// The [Settings] section: every key with its default, range and writing rule,
// read from an ini section into values and written back as the section's lines
// holding only what differs from the defaults.
#pragma once

#include "app/core/settings/SettingKey.h"
#include "app/core/settings/SettingValues.h"

#include <span>

namespace Korvelin::App {

// In reading and writing order; each names the row of SettingsKeys.
enum class Setting : int {
    SaveSettings,
    OpenWithDir,
    Favorites,
    PathNameFormat,
    WindowPosX,
    WindowPosY,
    SaveRecentFiles,
    SaveFindReplace,
    FindReplaceOption,
    FindReplaceFlag,
    WordWrap,
    WordWrapMode,
    WordWrapIndent,
    WordWrapSymbols,
    ShowWordWrapSymbols,
    WordWrapSelectSubLine,
    ShowUnicodeControlCharacter,
    MatchBraces,
    HighlightCurrentBlock,
    HighlightCurrentLine,
    ShowIndentGuides,
    AutoIndent,
    AutoCompleteOption,
    AutoCompleteScope,
    AutoCScanWordsTimeout,
    AutoCIgnoreCase,
    LaTeXInputMethod,
    AutoCVisibleItemCount,
    AutoCMinWordLength,
    AutoCMinNumberLength,
    AutoCFillUpMask,
    AutoInsertMask,
    AsmLineCommentChar,
    AutoCFillUpPunctuation,
    SelectOption,
    LineSelection,
    TabWidth,
    IndentWidth,
    TabsAsSpaces,
    TabIndents,
    BackspaceUnindents,
    DetectIndentation,
    MarkLongLines,
    LongLinesLimit,
    LongLineMode,
    ZoomLevel,
    ShowBookmarkMargin,
    ShowLineNumbers,
    ShowCodeFolding,
    ChangeHistoryMarker,
    MarkOccurrences,
    ViewWhiteSpace,
    ViewEOLs,
    ShowCallTip,
    DefaultEncoding,
    SkipUnicodeDetection,
    LoadANSIasUTF8,
    LoadASCIIasUTF8,
    LoadNFOasOEM,
    NoEncodingTags,
    DefaultEOLMode,
    WarnLineEndings,
    FixLineEndings,
    FixTrailingBlanks,
    PrintHeader,
    PrintFooter,
    PrintColorMode,
    PrintZoom,
    PrintMarginLeft,
    PrintMarginTop,
    PrintMarginRight,
    PrintMarginBottom,
    SaveBeforeRunningTools,
    OpenFolderWithBrolvane,
    FileWatchingMode,
    FileWatchingOption,
    ResetFileWatching,
    AutoSaveOption,
    AutoSavePeriod,
    EscFunction,
    AlwaysOnTop,
    MinimizeToTray,
    TransparentMode,
    EndAtLastLine,
    EditLayoutRTL,
    WindowLayoutRTL,
    RenderingTechnology,
    Bidirectional,
    FontQuality,
    CaretStyle,
    CaretBlinkPeriod,
    UseInlineIME,
    ToolbarButtons,
    ShowMenu,
    ShowToolbar,
    AutoScaleToolbar,
    ShowStatusbar,
    FullScreenMode,
    Count
};

inline constexpr std::u16string_view SettingsSectionName = u"Settings";
// The node count of the [Settings] reader.
inline constexpr std::size_t SettingsCapacity = 128;
inline constexpr std::u16string_view DefaultToolbarButtons =
    u"22 3 0 1 27 2 0 4 18 19 0 5 6 0 7 8 9 20 0 10 11 0 12 0 24 0 13 14 0 15 16 0 17";
inline constexpr std::u16string_view DefaultFillUpPunctuation = u";,()[]{}\\/";
// The recent-files list's capacity ("SaveRecentFiles" without its bit 0): a
// smaller one gives the least; the most is what a list view and the section
// in the ini file still take without a wait.
inline constexpr int MinimumRecentFiles = 32;
inline constexpr int MaximumRecentFiles = 1000;
// "AutoScaleToolbar" at most: the DPI the largest built-in toolbar images
// (48 pixels) are drawn for, half again the menu's largest step (192).
inline constexpr int MaximumAutoScaleToolbar = 288;

extern const SettingKey SettingsKeys[static_cast<int>(Setting::Count)];

// The two folders that the path keys fall back to.
struct SettingsFolders {
    std::u16string desktop;
    std::u16string documents;
};

class SettingsValues : public SettingValues<Setting> {
public:
    SettingsValues();

    // Packed keys taken apart.
    int RecentFilesCapacity() const noexcept;
    bool RememberRecentFiles() const noexcept;
    int CaretKind() const noexcept; // 0 block, 1-3 line width
    bool BlockCaretInOverstrike() const noexcept;
    bool BlockCaretInSelection() const noexcept;
    bool MultipleSelection() const noexcept; // bits of SelectOption
    bool UndoRemembersSelection() const noexcept;
    int CurrentLineHighlight() const noexcept; // 0-2
    bool CurrentLineHighlightSubLine() const noexcept;
    int FindOption() const noexcept;         // low 4 bits of FindReplaceOption
    int FindFlagsUpperBits() const noexcept; // its bits 4-6
    int AutoCompleteScopeLow() const noexcept;
    int AutoCompleteScopeHigh() const noexcept;
};

SettingsValues ReadSettings(const IniLines &section, const SettingsFolders &folders);

// The section's lines in table order. Keys equal to their default are left
// out; "stickyWindowPosition" keeps the window's last point out of the file.
IniLines WriteSettings(const SettingsValues &values, bool stickyWindowPosition);

} // namespace Korvelin::App
