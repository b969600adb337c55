/*
 * Keeps one replaceable callable for the message loop; until one is installed, or after an empty
 * one is, running reports false.
 */
#include "app/win32/base/BackgroundWork.h"

#include <utility>

namespace Korvelin::App {

namespace {

BackgroundSlice &Slice() {
    static BackgroundSlice slice;
    return slice;
}

} // namespace

void SetBackgroundSlice(BackgroundSlice slice) {
    Slice() = std::move(slice);
}

bool RunBackgroundSlice() {
    if (!Slice())
        return false;
    Slice()();
    return true;
}

} // namespace Korvelin::App
