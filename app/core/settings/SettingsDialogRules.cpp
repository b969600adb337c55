/*
 * Converts between what settings dialogs show or accept and what SettingsValues stores. Typed
 * numbers are limited by the same SettingsKeys rules that apply to the ini file, so both routes
 * accept the same ranges. Choices packed into one number, as decimal digits or bits, are taken
 * apart for display and put together again when stored.
 */
#include "app/core/settings/SettingsDialogRules.h"

#include "app/core/files/FileWatchState.h"
#include "base/text/DecimalNumber.h"

#include <algorithm>
#include <climits>

namespace Korvelin::App {

namespace {

// Indexes by the enum value, so the rows of SettingsKeys must stand in the order of Setting.
const SettingKey &KeyOf(Setting setting) noexcept {
    return SettingsKeys[static_cast<int>(setting)];
}

constexpr int ScopeAlwaysSet = 0x8;
constexpr int ScopeShift = 4;
constexpr int SubLineHighlight = 10;   // "HighlightCurrentLine" tens digit
constexpr int SymbolsAfterFactor = 10; // "WordWrapSymbols" tens digit
constexpr int EdgeLineMode = 1;
constexpr int BackgroundMode = 2;

} // namespace

int ClampTypedSetting(Setting setting, unsigned typed) noexcept {
    // The cap at INT_MAX comes before the cast, so 3000000000 counts as too large; cast directly,
    // it would turn negative and be handled as too small.
    return ApplyNumberRules(KeyOf(setting), static_cast<int>(std::min<unsigned>(typed, INT_MAX)));
}

int ClampColumnWrap(unsigned typed) noexcept {
    return static_cast<int>(std::clamp<unsigned>(typed, ColumnWrapFirst, ColumnWrapLast));
}

std::optional<int> ZoomFromText(std::u16string_view text) noexcept {
    const auto number = Tessera::Internal::ParseDecimal(text);
    const SettingKey &zoom = KeyOf(Setting::ZoomLevel);
    // A zoom outside the range is rejected, not clamped, so the caller can tell it from a valid
    // entry.
    if (!number || *number < zoom.minimum || *number > zoom.maximum)
        return std::nullopt;
    return number;
}

std::u16string ScanTimeoutText(int milliseconds) {
    return DecimalText(milliseconds) + u" ms";
}

std::optional<int> ScanTimeoutFromText(std::u16string_view text) noexcept {
    const auto number = Tessera::Internal::ParseDecimal(text);
    if (!number)
        return std::nullopt;
    return ApplyNumberRules(KeyOf(Setting::AutoCScanWordsTimeout), *number);
}

int CompletionScope(int completeInside, int scanInside) noexcept {
    // The first scope takes the low four bits and the second the next four: 1 and 2 become 9 and
    // 10, giving 9 + 160 = 169. A completeInside above 15 would spill into the second scope.
    return (completeInside | ScopeAlwaysSet) | ((scanInside | ScopeAlwaysSet) << ScopeShift);
}

WordWrapChoice WordWrapChoiceFromSettings(const SettingsValues &settings) noexcept {
    const bool symbols = settings.Flag(Setting::ShowWordWrapSymbols);
    // The ones digit is the symbol before the break and the tens digit the one after, so 12 means
    // 2 before and 1 after.
    const int stored = settings.Number(Setting::WordWrapSymbols);
    return {.indent = settings.Number(Setting::WordWrapIndent),
            .symbolsBefore = symbols ? stored % SymbolsAfterFactor : 0,
            .symbolsAfter = symbols ? stored / SymbolsAfterFactor : 0,
            .mode = settings.Number(Setting::WordWrapMode),
            .selectSubLine = settings.Flag(Setting::WordWrapSelectSubLine),
            .highlightSubLine = settings.CurrentLineHighlightSubLine()};
}

bool StoreWordWrapChoice(SettingsValues &settings, const WordWrapChoice &choice) noexcept {
    settings.SetNumber(Setting::WordWrapIndent, ApplyNumberRules(KeyOf(Setting::WordWrapIndent), choice.indent));
    const bool symbols = choice.symbolsBefore != 0 || choice.symbolsAfter != 0;
    settings.SetFlag(Setting::ShowWordWrapSymbols, symbols);
    // With both symbols at 0 only the show flag is cleared, and the stored pair stays for later
    // use.
    if (symbols)
        settings.SetNumber(Setting::WordWrapSymbols, choice.symbolsBefore + SymbolsAfterFactor * choice.symbolsAfter);
    // Mode 0 means no wrapping: WordWrap is switched off, but WordWrapMode keeps its last value.
    const bool wrap = choice.mode > 0;
    if (wrap)
        settings.SetNumber(Setting::WordWrapMode, ApplyNumberRules(KeyOf(Setting::WordWrapMode), choice.mode));
    settings.SetFlag(Setting::WordWrap, wrap);
    settings.SetFlag(Setting::WordWrapSelectSubLine, choice.selectSubLine);
    // The tens digit carries the sub-line choice: a CurrentLineHighlight() of 2 is stored as 12
    // with it and as 2 without.
    settings.SetNumber(Setting::HighlightCurrentLine,
                       settings.CurrentLineHighlight() + (choice.highlightSubLine ? SubLineHighlight : 0));
    return wrap;
}

int StoreLongLineChoice(SettingsValues &settings, unsigned typedLimit, bool edgeLine) noexcept {
    const int limit = ClampTypedSetting(Setting::LongLinesLimit, typedLimit);
    settings.SetNumber(Setting::LongLinesLimit, limit);
    settings.SetNumber(Setting::LongLineMode, edgeLine ? EdgeLineMode : BackgroundMode);
    return limit;
}

FileChangeChoice FileChangeChoiceFromSettings(const SettingsValues &settings) noexcept {
    const int option = settings.Number(Setting::FileWatchingOption);
    return {.mode = settings.Number(Setting::FileWatchingMode),
            .monitorContinuously = (option & FileWatchOption::ContinuousFile) != 0,
            .keepAtEnd = (option & FileWatchOption::FollowEnd) != 0,
            .resetOnNewFile = settings.Flag(Setting::ResetFileWatching)};
}

void StoreFileChangeChoice(SettingsValues &settings, const FileChangeChoice &choice) noexcept {
    settings.SetNumber(Setting::FileWatchingMode, ApplyNumberRules(KeyOf(Setting::FileWatchingMode), choice.mode));
    // The number is built afresh from the two choices, so clearing both stores 0.
    settings.SetNumber(Setting::FileWatchingOption, (choice.monitorContinuously ? FileWatchOption::ContinuousFile : 0) |
                                                        (choice.keepAtEnd ? FileWatchOption::FollowEnd : 0));
    settings.SetFlag(Setting::ResetFileWatching, choice.resetOnNewFile);
}

} // namespace Korvelin::App
