// The platform-neutral rules of the window commands of the Settings and View
// menus: the default window position, always on top with the command line's
// override, the two transparency modes, the long-line limit step, the change
// history switch and the sections Clear Position History removes.
#pragma once

#include "app/core/shell/ScreenRect.h"

#include <string_view>

namespace Korvelin::App {

// The window's margin to the work area's edges, in pixels.
inline constexpr int DefaultWindowMargin = 16;

// The default place of the main window in a work area: as wide as high (at
// most the area's width less both margins), at the right edge, and at the
// left edge when the window stands exactly at the right-edge place already.
ScreenRect DefaultWindowRect(const ScreenRect &workArea, const ScreenRect &current) noexcept;

// The command line's choice over "AlwaysOnTop": 0 never, 1 always, 2 (no
// choice, or after the first toggle) the setting.
inline constexpr int AlwaysOnTopFollowsSetting = 2;

struct AlwaysOnTopState {
    int override = AlwaysOnTopFollowsSetting;
    bool setting = false;
};

bool WindowOnTop(const AlwaysOnTopState &state) noexcept;

// The toggle: from on top to not and back, the setting following what the
// window shows; the override is dropped from then on.
AlwaysOnTopState ToggleAlwaysOnTop(const AlwaysOnTopState &state) noexcept;

// "TransparentMode": 0 opaque, 1 always see-through, 2 while another window is active.
inline constexpr int TransparencyOff = 0;
inline constexpr int TransparencyAlways = 1;
inline constexpr int TransparencyWhileInactive = 2;

struct TransparencyChange {
    int mode = TransparencyOff;
    bool layered = false; // the window is made see-through now (only the always mode is at once)
};

// Choosing a mode: the mode in force switches transparency off, another takes its place.
TransparencyChange ChooseTransparency(int current, int chosen) noexcept;

// The limit one column further (step +1 or -1), held to the setting's range.
int StepLongLinesLimit(int limit, int step) noexcept;

// The "ChangeHistoryMarker" value the switch leaves: off always; on (markers
// and indicators) only while the document has no undo history to misread.
inline constexpr int ChangeHistoryShown = 3;
int ToggleChangeHistory(int current, bool canUndo) noexcept;

// A section of the remembered window positions, whatever the case of its name.
bool IsWindowPositionSection(std::u16string_view name);

} // namespace Korvelin::App
