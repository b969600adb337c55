// Plain options of the view settings as tables: a setter message stores the
// value, a getter message reads it, and the setter asks for a refresh,
// always or only when the value changed.
#pragma once

#include <limits>
#include <span>

#include "editor/services/ViewMessage.h"

namespace Tessera::Internal {

class ViewSettings;

// Stores a value and reports whether it changed.
template <typename T, typename U>
bool StoreChanged(T &field, U value) {
    const T converted = static_cast<T>(value);
    if (field == converted)
        return false;
    field = converted;
    return true;
}

// A whole-number option; a value outside [lowest, highest] is stored as the
// nearer end.
struct SettingsOption {
    unsigned int setter;
    unsigned int getter;
    ViewRefresh refresh;
    bool refreshOnlyOnChange;
    int ViewSettings::*field;
    int lowest = std::numeric_limits<int>::min();
    int highest = std::numeric_limits<int>::max();
};

// A flag: any non-zero value stores true, the getter gives 0 or 1.
struct SettingsFlag {
    unsigned int setter;
    unsigned int getter;
    ViewRefresh refresh;
    bool refreshOnlyOnChange;
    bool ViewSettings::*field;
};

// False when the message is in neither table. A setter of a whole number
// reports the value it replaced.
bool HandleSettingsOptions(std::span<const SettingsOption> options, std::span<const SettingsFlag> flags,
                           ViewSettings &settings, const ViewMessage &message, ViewMessageReply &reply);

} // namespace Tessera::Internal
