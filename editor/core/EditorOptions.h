// The editor's own options that only messages set and that the mouse and
// drawing code read: mouse and drag switches, dwell timing, margin-click
// options and the view's drawing option.
#pragma once

namespace Tessera::Internal {

// Options of one editor with their initial values.
struct EditorOptions {
    // Dwell never fires until a container sets a time.
    static constexpr int dwellNever = 10000000;

    bool captureMouseOnButtonDown = true;
    bool wheelOutsideWindow = true;
    bool altDragRectangle = false;
    bool dragDropEnabled = true;
    int marginOptions = 0;
    int dwellDelay = dwellNever;
    int dwellCountdown = dwellNever;
    int viewDrawOption = 0;
};

} // namespace Tessera::Internal
