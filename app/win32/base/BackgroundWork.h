// The one slice of background work the message loop runs between messages
// while the process says work is pending; the editing commands install it.
#pragma once

#include <functional>

namespace Korvelin::App {

// One slice of pending background work.
using BackgroundSlice = std::function<void()>;
void SetBackgroundSlice(BackgroundSlice slice);

// Runs one slice; false when none is installed.
bool RunBackgroundSlice();

} // namespace Korvelin::App
