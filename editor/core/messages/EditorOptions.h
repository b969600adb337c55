// The editor's own options that only messages set and that the caret,
// scrolling and mouse code read: caret policies, scroll bars, mouse and
// drag switches, dwell timing and margin-click options.
#pragma once

namespace Tessera::Internal {

// A caret policy: its flags and its slop in pixels or lines.
struct CaretPolicy {
    int flags = 0;
    int slop = 0;
};

// Options of one editor with their initial values.
struct EditorOptions {
    // Dwell never fires until a container sets a time.
    static constexpr int dwellNever = 10000000;

    CaretPolicy xCaretPolicy{.flags = 9, .slop = 50};
    CaretPolicy yCaretPolicy{.flags = 8, .slop = 0};
    bool horizontalScrollBarShown = true;
    bool verticalScrollBarShown = true;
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
