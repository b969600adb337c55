// One key of a settings section: its kind, default, range and the rule that
// decides whether it is written back. The section tables are arrays of these.
#pragma once

#include <limits>
#include <string_view>

namespace Korvelin::App {

enum class SettingKind {
    Flag,   // '1' / '0'
    Number, // leading decimal number, brought into [minimum, maximum] as outOfRange says
    Text,   // copied up to maxUnits
    Path,   // a text whose default the host supplies (a known folder)
};

enum class WriteRule {
    WhenChanged,             // only when the value differs from the default
    WhenChangedIgnoringCase, // texts: only when they differ from the default ignoring case
    Always,
    UnlessSticky,    // always, except while the window position is sticky
    WithFindReplace, // read and written only while find and replace are remembered
    Never,           // read only
};

// When a key is read at all: some keys yield to a choice made on the command line.
enum class ReadRule {
    Always,
    WithFindReplace,
    UnlessMultiFileArgGiven,
    UnlessAppIdGiven,
    UnlessSystemMruGiven,
};

inline constexpr int NoMinimum = std::numeric_limits<int>::min();
inline constexpr int NoMaximum = std::numeric_limits<int>::max();

// What a number read outside [minimum, maximum] becomes.
enum class OutOfRange {
    Clamp,   // the nearer end of the range
    Default, // the key's default
};

struct SettingKey {
    int id;
    std::u16string_view key;
    SettingKind kind;
    int defaultValue = 0;
    int minimum = NoMinimum;
    int maximum = NoMaximum;
    OutOfRange outOfRange = OutOfRange::Clamp;
    std::u16string_view defaultText = {};
    int maxUnits = 0;
    // Packed values are brought into their canonical form after reading.
    int (*normalise)(int) = nullptr;
    WriteRule write = WriteRule::WhenChanged;
    ReadRule read = ReadRule::Always;
    // A key whose default is the value another key (read before it) ended up with.
    int defaultFrom = -1;
};

// The table's rows stand in the order of their ids.
template <std::size_t N>
constexpr bool IdsFollowRows(const SettingKey (&table)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].id != static_cast<int>(i))
            return false;
    }
    return true;
}

} // namespace Korvelin::App
