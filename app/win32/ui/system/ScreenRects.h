// The system's RECT as the platform-neutral placement rules take it.
#pragma once

#include "app/core/shell/ScreenRect.h"

#include <windows.h>

namespace Korvelin::App {

inline ScreenRect ToScreenRect(const RECT &rect) {
    return {.left = rect.left, .top = rect.top, .right = rect.right, .bottom = rect.bottom};
}

} // namespace Korvelin::App
