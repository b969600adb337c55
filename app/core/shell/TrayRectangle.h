// Where the minimize animation to and from the tray ends: the notification
// area when the taskbar shows one, else a place on the taskbar's edge or on
// the work area's corner.
#pragma once

#include "app/core/shell/ScreenRect.h"

#include <optional>

namespace Korvelin::App {

enum class TaskbarEdge {
    Left,
    Top,
    Right,
    Bottom,
};

// What the shell tells of the taskbar; any of it may be missing.
struct TaskbarFacts {
    std::optional<ScreenRect> notificationArea; // the taskbar's notification area window
    std::optional<TaskbarEdge> edge;            // the taskbar's edge and rectangle from the shell
    ScreenRect edgeRect;
    std::optional<ScreenRect> taskbar; // the taskbar window
    ScreenRect workArea;
};

ScreenRect TrayRectangle(const TaskbarFacts &facts);

} // namespace Korvelin::App
