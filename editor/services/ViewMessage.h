// A message of the style, appearance, margin, marker and indicator families
// as the editor hands it to the view, and the view's reply: the result and
// how the editor must refresh the window afterwards.
#pragma once

#include <cstdint>

namespace Tessera::Internal {

// What the editor does after the view answered a message.
enum class ViewRefresh {
    none,
    // Invalidate the whole window.
    repaint,
    // Re-wrap every line, discard the style caches and redraw.
    restyle,
    // Recompute the marker height, discard the style caches, redraw the margin.
    markers,
    // Drop pixmaps and cached layouts and widths, then redraw the margin.
    colours,
    // Redraw the whole margin.
    margin,
};

// One message for the view, with the editor state its handling reads.
struct ViewMessage {
    unsigned int number = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    // Whether the lexer host marks URLs (the look of the URL indicator follows it).
    bool urlMarking = false;
};

// The view's answer.
struct ViewMessageReply {
    std::intptr_t result = 0;
    ViewRefresh refresh = ViewRefresh::none;
    // The stored value changed (for the editor's own follow-up work).
    bool changed = false;
    // The value before the change and the value stored, where the editor
    // needs them (a setter may store less than it was given).
    int previous = 0;
    int stored = 0;
};

} // namespace Tessera::Internal
