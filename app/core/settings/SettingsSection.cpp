/*
 * Holds the table that describes every key of the [Settings] section and turns ini lines into a
 * SettingsValues and back. Reading and writing both walk SettingsKeys through ReadKeys and
 * WriteKeys, and each passes a filter for the rows whose use depends on something else. Several
 * keys pack more than one choice into a single number: a normalising function named in the row
 * brings it into its legal form, and the accessors of SettingsValues take it apart again. A change
 * to the layout of a packed number therefore has to be made in both places.
 */
#include "app/core/settings/SettingsSection.h"

#include "commands/completion/AutoCompletion.h"
#include "commands/shell/SelectOption.h"

#include <algorithm>

namespace Korvelin::App {

namespace {

// Packed values, each brought into the form it is written in.

// Bit 0 remembers the list; the rest is the capacity, honoured from the
// least up (a smaller one gives the least) and held at the most.
int NormaliseRecentFiles(int v) {
    // The capacity is v >> 1, so comparing v with twice the minimum is the same as comparing the
    // capacity with the minimum, and it also sends negative numbers to the least. 101 gives 50, 5
    // gives 32 and 3000 is held at 1000.
    const int capacity = v >= 2 * MinimumRecentFiles ? std::min(v >> 1, MaximumRecentFiles) : MinimumRecentFiles;
    // Bit 0 is taken from the original number, so it survives a corrected capacity: 5 becomes 65,
    // which is 32 entries with remembering on. For a negative odd number the mask also gives 1.
    return capacity * 2 + (v & 1);
}

// A find option in the low four bits and three bits of the flags' upper word.
int NormaliseFindReplaceOption(int v) {
    // The mask keeps bits 0-6 and drops everything above, the sign included, so the result lies
    // within 0-127 and -1 becomes 127. FindOption and FindFlagsUpperBits read the two parts.
    return v & 0x7F;
}

// Tens digit: start-of-line marker; units digit (at most 2): end-of-line marker.
int NormaliseWrapSymbols(int v) {
    // Negative input is sent to 0 first, because % would give a negative units digit below.
    if (v < 0)
        return 0;
    // Holding the whole number at 32 keeps the tens digit at 3 or less before the units digit is
    // looked at. 99 becomes 32.
    v = std::min(v, 32);
    // Only the units digit is cut here and the tens digit stays: 29 becomes 22 and 15 becomes 12.
    return v / 10 * 10 + std::min(v % 10, 2);
}

// Units digit: the highlight kind (0-2); ten and more: highlight sub-lines only.
int NormaliseCurrentLine(int v) {
    // Any number from 10 up counts as sub-line highlighting, so the tens digit carries no further
    // meaning: 25 and 12 both end up as 12.
    const bool subLine = v >= 10;
    // In C++ the remainder of a negative number is zero or negative, and the clamp turns that into
    // kind 0, so -3 becomes 0.
    return (subLine ? 10 : 0) + std::clamp(v % 10, 0, 2);
}

// Negative margins mean "not set".
int NormaliseMargin(int v) {
    // All negative numbers fold into -1, the default of the four print margins, so a -7 compares
    // equal to the default afterwards. Zero stays a real margin.
    return v < 0 ? -1 : v;
}

// Units digit: caret kind (0 block, 1-3 line width); tens digit: block caret
// in overstrike mode; above 99: block caret drawn in the selection.
int NormaliseCaretStyle(int v) {
    // Everything above 99 sets the one hundreds flag, so 100 and 257 both count as drawn in the
    // selection.
    const bool inSelection = v > 99;
    // The test for v >= 0 is needed because -15 / 10 is -1, which is not zero and would otherwise
    // switch the overstrike block caret on.
    const bool overstrike = v >= 0 && (v / 10) % 10 != 0;
    // The number is put together again from its cleaned parts, so the result has only 0 or 1 in
    // its hundreds and tens. 257 becomes 100 + 10 + 3 = 113, and a negative number becomes 0.
    return (inSelection ? 100 : 0) + (overstrike ? 10 : 0) + std::clamp(v % 10, 0, 3);
}

using K = SettingKind;
using W = WriteRule;

// Designated initialisers in the table need an int here, and a scoped enum does not convert to one
// by itself.
constexpr int Id(Setting s) {
    return static_cast<int>(s);
}

} // namespace

// Rows stand in the order of the Setting enum, so a new key needs an enumerator and a row at the
// same place. A field left out of a row takes the default that SettingKey gives it. Plain numbers
// state a minimum or maximum, while packed ones name a normalising function instead.
// SaveFindReplace stands ahead of FindReplaceFlag because the filter in ReadSettings looks at the
// first to decide on the second. The extern declaration in the header gives this constexpr array
// external linkage.
constexpr SettingKey SettingsKeys[static_cast<int>(Setting::Count)] = {
    {.id = Id(Setting::SaveSettings), .key = u"SaveSettings", .kind = K::Flag, .defaultValue = 1},
    {.id = Id(Setting::OpenWithDir), .key = u"OpenWithDir", .kind = K::Path, .maxUnits = 259, .write = W::Always},
    {.id = Id(Setting::Favorites), .key = u"Favorites", .kind = K::Path, .maxUnits = 259, .write = W::Always},
    {.id = Id(Setting::PathNameFormat),
     .key = u"PathNameFormat",
     .kind = K::Number,
     .defaultValue = 1,
     .minimum = 0,
     .maximum = 2},
    {.id = Id(Setting::WindowPosX), .key = u"WindowPosX", .kind = K::Number, .write = W::UnlessSticky},
    {.id = Id(Setting::WindowPosY), .key = u"WindowPosY", .kind = K::Number, .write = W::UnlessSticky},
    {.id = Id(Setting::SaveRecentFiles),
     .key = u"SaveRecentFiles",
     .kind = K::Number,
     .defaultValue = 64,
     .normalise = NormaliseRecentFiles},
    {.id = Id(Setting::SaveFindReplace), .key = u"SaveFindReplace", .kind = K::Flag},
    {.id = Id(Setting::FindReplaceOption),
     .key = u"FindReplaceOption",
     .kind = K::Number,
     .defaultValue = 2,
     .normalise = NormaliseFindReplaceOption},
    {.id = Id(Setting::FindReplaceFlag),
     .key = u"FindReplaceFlag",
     .kind = K::Number,
     .write = W::WithFindReplace,
     .read = ReadRule::WithFindReplace},
    {.id = Id(Setting::WordWrap), .key = u"WordWrap", .kind = K::Flag, .defaultValue = 1},
    {.id = Id(Setting::WordWrapMode),
     .key = u"WordWrapMode",
     .kind = K::Number,
     .defaultValue = 4,
     .minimum = 1,
     .maximum = 4},
    {.id = Id(Setting::WordWrapIndent), .key = u"WordWrapIndent", .kind = K::Number, .minimum = 0, .maximum = 7},
    {.id = Id(Setting::WordWrapSymbols),
     .key = u"WordWrapSymbols",
     .kind = K::Number,
     .defaultValue = 2,
     .normalise = NormaliseWrapSymbols},
    {.id = Id(Setting::ShowWordWrapSymbols), .key = u"ShowWordWrapSymbols", .kind = K::Flag},
    {.id = Id(Setting::WordWrapSelectSubLine), .key = u"WordWrapSelectSubLine", .kind = K::Flag},
    {.id = Id(Setting::ShowUnicodeControlCharacter), .key = u"ShowUnicodeControlCharacter", .kind = K::Flag},
    {.id = Id(Setting::MatchBraces), .key = u"MatchBraces", .kind = K::Flag, .defaultValue = 1},
    {.id = Id(Setting::HighlightCurrentBlock), .key = u"HighlightCurrentBlock", .kind = K::Flag, .defaultValue = 1},
    {.id = Id(Setting::HighlightCurrentLine),
     .key = u"HighlightCurrentLine",
     .kind = K::Number,
     .defaultValue = 12,
     .normalise = NormaliseCurrentLine},
    {.id = Id(Setting::ShowIndentGuides), .key = u"ShowIndentGuides", .kind = K::Flag},
    {.id = Id(Setting::AutoIndent), .key = u"AutoIndent", .kind = K::Flag, .defaultValue = 1},
    {.id = Id(Setting::AutoCompleteOption), .key = u"AutoCompleteOption", .kind = K::Number, .defaultValue = 7},
    {.id = Id(Setting::AutoCompleteScope), .key = u"AutoCompleteScope", .kind = K::Number, .defaultValue = 255},
    {.id = Id(Setting::AutoCScanWordsTimeout),
     .key = u"AutoCScanWordsTimeout",
     .kind = K::Number,
     .defaultValue = 500,
     .minimum = 50},
    {.id = Id(Setting::AutoCIgnoreCase), .key = u"AutoCIgnoreCase", .kind = K::Flag},
    {.id = Id(Setting::LaTeXInputMethod), .key = u"LaTeXInputMethod", .kind = K::Flag},
    {.id = Id(Setting::AutoCVisibleItemCount),
     .key = u"AutoCVisibleItemCount",
     .kind = K::Number,
     .defaultValue = 16,
     .minimum = Commands::MinimumVisibleItems,
     .maximum = Commands::MaximumVisibleItems},
    {.id = Id(Setting::AutoCMinWordLength),
     .key = u"AutoCMinWordLength",
     .kind = K::Number,
     .defaultValue = 1,
     .minimum = 1},
    {.id = Id(Setting::AutoCMinNumberLength),
     .key = u"AutoCMinNumberLength",
     .kind = K::Number,
     .defaultValue = 3,
     .minimum = 0},
    {.id = Id(Setting::AutoCFillUpMask), .key = u"AutoCFillUpMask", .kind = K::Number, .defaultValue = 15},
    {.id = Id(Setting::AutoInsertMask), .key = u"AutoInsertMask", .kind = K::Number, .defaultValue = 511},
    {.id = Id(Setting::AsmLineCommentChar),
     .key = u"AsmLineCommentChar",
     .kind = K::Number,
     .minimum = 0,
     .maximum = 3},
    {.id = Id(Setting::AutoCFillUpPunctuation),
     .key = u"AutoCFillUpPunctuation",
     .kind = K::Text,
     .defaultText = DefaultFillUpPunctuation,
     .maxUnits = 31,
     .write = W::WhenChangedIgnoringCase},
    {.id = Id(Setting::SelectOption), .key = u"SelectOption", .kind = K::Number, .defaultValue = 15},
    {.id = Id(Setting::LineSelection), .key = u"LineSelection", .kind = K::Number, .defaultValue = 1},
    {.id = Id(Setting::TabWidth),
     .key = u"TabWidth",
     .kind = K::Number,
     .defaultValue = 4,
     .minimum = 1,
     .maximum = 256},
    {.id = Id(Setting::IndentWidth),
     .key = u"IndentWidth",
     .kind = K::Number,
     .defaultValue = 4,
     .minimum = 0,
     .maximum = 256},
    {.id = Id(Setting::TabsAsSpaces), .key = u"TabsAsSpaces", .kind = K::Flag},
    {.id = Id(Setting::TabIndents), .key = u"TabIndents", .kind = K::Flag, .defaultValue = 1},
    {.id = Id(Setting::BackspaceUnindents), .key = u"BackspaceUnindents", .kind = K::Number, .defaultValue = 2},
    {.id = Id(Setting::DetectIndentation), .key = u"DetectIndentation", .kind = K::Flag, .defaultValue = 1},
    {.id = Id(Setting::MarkLongLines), .key = u"MarkLongLines", .kind = K::Flag},
    {.id = Id(Setting::LongLinesLimit),
     .key = u"LongLinesLimit",
     .kind = K::Number,
     .defaultValue = 80,
     .minimum = 0,
     .maximum = 4096},
    {.id = Id(Setting::LongLineMode),
     .key = u"LongLineMode",
     .kind = K::Number,
     .defaultValue = 1,
     .minimum = 1,
     .maximum = 2},
    {.id = Id(Setting::ZoomLevel),
     .key = u"ZoomLevel",
     .kind = K::Number,
     .defaultValue = 100,
     .minimum = 10,
     .maximum = 500},
    {.id = Id(Setting::ShowBookmarkMargin), .key = u"ShowBookmarkMargin", .kind = K::Flag},
    {.id = Id(Setting::ShowLineNumbers), .key = u"ShowLineNumbers", .kind = K::Flag, .defaultValue = 1},
    {.id = Id(Setting::ShowCodeFolding), .key = u"ShowCodeFolding", .kind = K::Flag, .defaultValue = 1},
    {.id = Id(Setting::ChangeHistoryMarker), .key = u"ChangeHistoryMarker", .kind = K::Number},
    {.id = Id(Setting::MarkOccurrences), .key = u"MarkOccurrences", .kind = K::Number, .defaultValue = 1},
    {.id = Id(Setting::ViewWhiteSpace), .key = u"ViewWhiteSpace", .kind = K::Flag},
    {.id = Id(Setting::ViewEOLs), .key = u"ViewEOLs", .kind = K::Flag},
    {.id = Id(Setting::ShowCallTip), .key = u"ShowCallTip", .kind = K::Number},
    // The stored encoding value; -1 stands for the UTF-8 row.
    {.id = Id(Setting::DefaultEncoding), .key = u"DefaultEncoding", .kind = K::Number, .defaultValue = -1},
    {.id = Id(Setting::SkipUnicodeDetection), .key = u"SkipUnicodeDetection", .kind = K::Flag, .defaultValue = 1},
    {.id = Id(Setting::LoadANSIasUTF8), .key = u"LoadANSIasUTF8", .kind = K::Flag, .defaultValue = 1},
    {.id = Id(Setting::LoadASCIIasUTF8), .key = u"LoadASCIIasUTF8", .kind = K::Flag, .defaultValue = 1},
    {.id = Id(Setting::LoadNFOasOEM), .key = u"LoadNFOasOEM", .kind = K::Flag, .defaultValue = 1},
    {.id = Id(Setting::NoEncodingTags), .key = u"NoEncodingTags", .kind = K::Flag},
    {.id = Id(Setting::DefaultEOLMode), .key = u"DefaultEOLMode", .kind = K::Number, .minimum = 0, .maximum = 2},
    {.id = Id(Setting::WarnLineEndings), .key = u"WarnLineEndings", .kind = K::Flag, .defaultValue = 1},
    {.id = Id(Setting::FixLineEndings), .key = u"FixLineEndings", .kind = K::Flag},
    {.id = Id(Setting::FixTrailingBlanks), .key = u"FixTrailingBlanks", .kind = K::Flag},
    {.id = Id(Setting::PrintHeader),
     .key = u"PrintHeader",
     .kind = K::Number,
     .defaultValue = 1,
     .minimum = 0,
     .maximum = 3},
    {.id = Id(Setting::PrintFooter), .key = u"PrintFooter", .kind = K::Number, .minimum = 0, .maximum = 1},
    {.id = Id(Setting::PrintColorMode),
     .key = u"PrintColorMode",
     .kind = K::Number,
     .defaultValue = 3,
     .minimum = 0,
     .maximum = 5},
    {.id = Id(Setting::PrintZoom),
     .key = u"PrintZoom",
     .kind = K::Number,
     .defaultValue = 100,
     .minimum = 10,
     .maximum = 500},
    {.id = Id(Setting::PrintMarginLeft),
     .key = u"PrintMarginLeft",
     .kind = K::Number,
     .defaultValue = -1,
     .normalise = NormaliseMargin},
    {.id = Id(Setting::PrintMarginTop),
     .key = u"PrintMarginTop",
     .kind = K::Number,
     .defaultValue = -1,
     .normalise = NormaliseMargin},
    {.id = Id(Setting::PrintMarginRight),
     .key = u"PrintMarginRight",
     .kind = K::Number,
     .defaultValue = -1,
     .normalise = NormaliseMargin},
    {.id = Id(Setting::PrintMarginBottom),
     .key = u"PrintMarginBottom",
     .kind = K::Number,
     .defaultValue = -1,
     .normalise = NormaliseMargin},
    {.id = Id(Setting::SaveBeforeRunningTools), .key = u"SaveBeforeRunningTools", .kind = K::Flag},
    {.id = Id(Setting::OpenFolderWithBrolvane), .key = u"OpenFolderWithBrolvane", .kind = K::Flag, .defaultValue = 1},
    {.id = Id(Setting::FileWatchingMode),
     .key = u"FileWatchingMode",
     .kind = K::Number,
     .defaultValue = 2,
     .minimum = 0,
     .maximum = 2},
    {.id = Id(Setting::FileWatchingOption), .key = u"FileWatchingOption", .kind = K::Number},
    {.id = Id(Setting::ResetFileWatching), .key = u"ResetFileWatching", .kind = K::Flag},
    {.id = Id(Setting::AutoSaveOption), .key = u"AutoSaveOption", .kind = K::Number, .defaultValue = 6},
    {.id = Id(Setting::AutoSavePeriod), .key = u"AutoSavePeriod", .kind = K::Number, .defaultValue = 5000},
    {.id = Id(Setting::EscFunction), .key = u"EscFunction", .kind = K::Number, .minimum = 0, .maximum = 2},
    {.id = Id(Setting::AlwaysOnTop), .key = u"AlwaysOnTop", .kind = K::Flag},
    {.id = Id(Setting::MinimizeToTray), .key = u"MinimizeToTray", .kind = K::Flag},
    {.id = Id(Setting::TransparentMode), .key = u"TransparentMode", .kind = K::Number},
    {.id = Id(Setting::EndAtLastLine),
     .key = u"EndAtLastLine",
     .kind = K::Number,
     .defaultValue = 1,
     .minimum = 0,
     .maximum = 4},
    {.id = Id(Setting::EditLayoutRTL), .key = u"EditLayoutRTL", .kind = K::Flag},
    {.id = Id(Setting::WindowLayoutRTL), .key = u"WindowLayoutRTL", .kind = K::Flag},
    {.id = Id(Setting::RenderingTechnology),
     .key = u"RenderingTechnology",
     .kind = K::Number,
     .minimum = 0,
     .maximum = 4},
    {.id = Id(Setting::Bidirectional), .key = u"Bidirectional", .kind = K::Number, .minimum = 0, .maximum = 2},
    {.id = Id(Setting::FontQuality), .key = u"FontQuality", .kind = K::Number, .minimum = 0, .maximum = 3},
    {.id = Id(Setting::CaretStyle),
     .key = u"CaretStyle",
     .kind = K::Number,
     .defaultValue = 1,
     .normalise = NormaliseCaretStyle},
    {.id = Id(Setting::CaretBlinkPeriod), .key = u"CaretBlinkPeriod", .kind = K::Number, .defaultValue = -1},
    {.id = Id(Setting::UseInlineIME), .key = u"UseInlineIME", .kind = K::Flag},
    {.id = Id(Setting::ToolbarButtons),
     .key = u"ToolbarButtons",
     .kind = K::Text,
     .defaultText = DefaultToolbarButtons,
     .maxUnits = 159},
    {.id = Id(Setting::ShowMenu), .key = u"ShowMenu", .kind = K::Flag, .defaultValue = 1},
    {.id = Id(Setting::ShowToolbar), .key = u"ShowToolbar", .kind = K::Flag, .defaultValue = 1},
    {.id = Id(Setting::AutoScaleToolbar),
     .key = u"AutoScaleToolbar",
     .kind = K::Number,
     .defaultValue = 96,
     .maximum = MaximumAutoScaleToolbar},
    {.id = Id(Setting::ShowStatusbar), .key = u"ShowStatusbar", .kind = K::Flag, .defaultValue = 1},
    {.id = Id(Setting::FullScreenMode), .key = u"FullScreenMode", .kind = K::Number, .defaultValue = 2},
};

// Checks at compile time that the ids agree with the rows, so a row added, removed or moved
// without the same change in the enum stops the build instead of pairing a setting with the wrong
// key.
static_assert(IdsFollowRows(SettingsKeys));

// The table is fixed here and not taken as an argument, so a SettingsValues cannot be paired with
// the rows of another section.
SettingsValues::SettingsValues() : SettingValues<Setting>(SettingsKeys, nullptr) {}

// The shift drops the remember bit, so 100 and 101 both give 50. The default of 64 gives 32.
int SettingsValues::RecentFilesCapacity() const noexcept {
    return Number(Setting::SaveRecentFiles) >> 1;
}
// Bit 0 alone decides, whatever the capacity: the default of 64 means off, 65 means on with the
// same 32 entries.
bool SettingsValues::RememberRecentFiles() const noexcept {
    return (Number(Setting::SaveRecentFiles) & 1) != 0;
}
// The units digit, which NormaliseCaretStyle holds at 0-3: 113 gives 3.
int SettingsValues::CaretKind() const noexcept {
    return Number(Setting::CaretStyle) % 10;
}
// The remainder by 100 removes the selection flag first; without it 103 would pass as overstrike.
// 113 leaves 13 and gives true, 103 leaves 3 and gives false.
bool SettingsValues::BlockCaretInOverstrike() const noexcept {
    return Number(Setting::CaretStyle) % 100 >= 10;
}
// A comparison is enough because the hundreds digit is the top part of the packed number: 101
// gives true, 11 gives false.
bool SettingsValues::BlockCaretInSelection() const noexcept {
    return Number(Setting::CaretStyle) >= 100;
}
// Tests a single bit with the mask the selection commands define, so the stored number and those
// commands share one meaning of the bits.
bool SettingsValues::MultipleSelection() const noexcept {
    return (Number(Setting::SelectOption) & Commands::SelectOption::MultipleSelection) != 0;
}
// Reads a different bit of the same number as MultipleSelection, so the two can be on or off
// independently.
bool SettingsValues::UndoRemembersSelection() const noexcept {
    return (Number(Setting::SelectOption) & Commands::SelectOption::UndoRemembersSelection) != 0;
}
// The default of 12 gives kind 2 here and true from CurrentLineHighlightSubLine.
int SettingsValues::CurrentLineHighlight() const noexcept {
    return Number(Setting::HighlightCurrentLine) % 10;
}
// Relies on the form NormaliseCurrentLine leaves, where the sub-line choice adds exactly 10 to the
// kind.
bool SettingsValues::CurrentLineHighlightSubLine() const noexcept {
    return Number(Setting::HighlightCurrentLine) >= 10;
}
// For a stored 0x52 this gives 2, and FindFlagsUpperBits gives 5.
int SettingsValues::FindOption() const noexcept {
    return Number(Setting::FindReplaceOption) & 0xF;
}
// The three bits come back shifted down to 0-7, not at the place they have in the find flags, so a
// caller has to move them up before combining them with flags.
int SettingsValues::FindFlagsUpperBits() const noexcept {
    return (Number(Setting::FindReplaceOption) >> 4) & 0x7;
}
// The low group of four bits. The default of 255 gives 15 here and 15 for the high group.
int SettingsValues::AutoCompleteScopeLow() const noexcept {
    return Number(Setting::AutoCompleteScope) & 0xF;
}
// Everything above the low four bits, without a mask of its own: 0x7F gives 7.
int SettingsValues::AutoCompleteScopeHigh() const noexcept {
    return Number(Setting::AutoCompleteScope) >> 4;
}

// Builds the values in three steps whose order matters: the folder fallbacks, then the keys of the
// section, then the correction for settings that cannot go together. An empty section leaves the
// two paths at the given folders.
SettingsValues ReadSettings(const IniLines &section, const SettingsFolders &folders) {
    SettingsValues values;
    // The path rows have no default text because these folders are known only at run time. They
    // are set before the keys are read, since setting them afterwards would overwrite paths from
    // the ini file.
    values.SetText(Setting::OpenWithDir, folders.desktop);
    values.SetText(Setting::Favorites, folders.documents);
    // The capacity has to leave room for the rows of SettingsKeys, so look at it again when keys
    // are added.
    IniKeyList list(section, SettingsCapacity);
    // The filter captures the values by reference and looks at them while they are being filled.
    // FindReplaceFlag is taken only if SaveFindReplace has been read as on; other rows pass.
    ReadKeys(SettingsKeys, list, values, [&values](const SettingKey &key) {
        return key.read != ReadRule::WithFindReplace || values.Flag(Setting::SaveFindReplace);
    });
    // The right-to-left edit layout draws with GDI only.
    if (values.Flag(Setting::EditLayoutRTL))
        values.SetNumber(Setting::RenderingTechnology, 0);
    // The correction above changes only the values, after reading, so it wins over any
    // RenderingTechnology in the section and a later write sees 0.
    return values;
}

// The filter here can only hold a row back. Which of the remaining rows produce a line is settled
// in WriteKeys by comparison with the defaults and by the write rule.
IniLines WriteSettings(const SettingsValues &values, bool stickyWindowPosition) {
    return WriteKeys(SettingsKeys, values, [&](const SettingKey &key) {
        // Applies to WindowPosX and WindowPosY, the two rows with this rule. With a sticky
        // position, a point moved since then does not reach the returned lines.
        if (key.write == WriteRule::UnlessSticky)
            return !stickyWindowPosition;
        // The same condition as in ReadSettings, so the find flags are neither stored nor taken
        // back while SaveFindReplace is off.
        if (key.write == WriteRule::WithFindReplace)
            return values.Flag(Setting::SaveFindReplace);
        // True means only that nothing here objects; a row equal to its default is still left out.
        return true;
    });
}

} // namespace Korvelin::App
