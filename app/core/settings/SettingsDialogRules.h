// The rules the settings dialogs apply to what was typed and chosen: the
// ranges typed numbers are kept in, the texts of the zoom and scan-time boxes,
// and how the choices of the word-wrap, long-line, file-change and
// completion dialogs land in the settings.
#pragma once

#include "app/core/settings/SettingsSection.h"

#include <optional>
#include <string>
#include <string_view>

namespace Korvelin::App {

// A number typed into a dialog (read without sign) kept within the setting's range.
int ClampTypedSetting(Setting setting, unsigned typed) noexcept;

// The columns Column Wrap accepts.
inline constexpr int ColumnWrapFirst = 1;
inline constexpr int ColumnWrapLast = 512;
int ClampColumnWrap(unsigned typed) noexcept;

// The zoom a typed text such as "55%" asks for: its leading decimal number
// when that lies within the zoom's range; nothing otherwise.
std::optional<int> ZoomFromText(std::u16string_view text) noexcept;

// The scan-time box shows "500 ms"; a text that starts with a number gives
// that number, kept at the least budget; nothing when it starts otherwise.
std::u16string ScanTimeoutText(int milliseconds);
std::optional<int> ScanTimeoutFromText(std::u16string_view text) noexcept;

// "AutoCompleteScope" from the two groups of check boxes (bits: comment 1,
// string 2, plain text 4); the fourth bit of each group is always set.
int CompletionScope(int completeInside, int scanInside) noexcept;

// The Word Wrap Settings dialog's boxes.
struct WordWrapChoice {
    int indent = 0;        // "WordWrapIndent", 0-7
    int symbolsBefore = 0; // 0-2
    int symbolsAfter = 0;  // 0-3
    int mode = 0;          // 0 no wrap, else "WordWrapMode"
    bool selectSubLine = false;
    bool highlightSubLine = false;
};
WordWrapChoice WordWrapChoiceFromSettings(const SettingsValues &settings) noexcept;
// Stores the choice; returns whether wrapping is on ("No wrap" turns it off and keeps the last mode).
bool StoreWordWrapChoice(SettingsValues &settings, const WordWrapChoice &choice) noexcept;

// The Long Lines Settings dialog: the typed limit kept within the range
// becomes "LongLinesLimit" (returned for the document too); the edge line or
// the background colour becomes "LongLineMode".
int StoreLongLineChoice(SettingsValues &settings, unsigned typedLimit, bool edgeLine) noexcept;

// The File Change Notification dialog's buttons.
struct FileChangeChoice {
    int mode = 0; // 0 none, 1 message, 2 reload unmodified files
    bool monitorContinuously = false;
    bool keepAtEnd = false;
    bool resetOnNewFile = false;
};
FileChangeChoice FileChangeChoiceFromSettings(const SettingsValues &settings) noexcept;
void StoreFileChangeChoice(SettingsValues &settings, const FileChangeChoice &choice) noexcept;

} // namespace Korvelin::App
