/*
 * Keeps the state of a call tip and works out its rectangle from a fixed width per byte. Opening
 * stores the text first and then calls the virtual Place, which reads it back from the member, so
 * an override can measure the same text in its own way. Margins and the place-above flag must be
 * set before opening, because the rectangle is computed only then.
 */
#include "editor/completion/CallTipBox.h"

#include <algorithm>

#include "editor/services/PlatformWindow.h"

namespace Tessera::Internal {

namespace {

constexpr double fallbackCharacterWidth = 8.0;

} // namespace

CallTipBox::~CallTipBox() = default;

RectangleD CallTipBox::Place(PointD point, int lineHeight, DrawSurface *) {
    std::size_t widest = 0;
    std::size_t lines = 1;
    std::size_t lineStart = 0;
    // Runs one step past the last byte so that the final line is measured too: "ab\nabcd" gives
    // widest 4 and two lines, so 4 * 8 + 2 * 12 = 56 pixels wide with the default margin.
    for (std::size_t i = 0; i <= text.size(); i++) {
        if (i == text.size() || text[i] == '\n') {
            widest = std::max(widest, i - lineStart);
            lineStart = i + 1;
            if (i < text.size())
                lines++;
        }
    }
    const double width = static_cast<double>(widest) * fallbackCharacterWidth + 2.0 * horizontalMargin;
    const double height = static_cast<double>(lines) * static_cast<double>(lineHeight) + 2.0 * verticalMargin;
    // The point is the top of the text line, so a tip above ends exactly there and a tip below
    // starts one line height further down.
    const double top = placeAbove ? point.y - height : point.y + lineHeight;
    return RectangleD{point.x, top, point.x + width, top + height};
}

RectangleD CallTipBox::Open(Position position_, PointD point, int lineHeight, const char *text_, DrawSurface *surface,
                            std::shared_ptr<PlatformFont> font_) {
    text = text_ ? text_ : "";
    position = position_;
    clickResult = clickElsewhere;
    highlightStart = 0;
    highlightEnd = 0;
    active = true;
    font = std::move(font_);
    return Place(point, lineHeight, surface);
}

void CallTipBox::Close() {
    active = false;
    if (window)
        window->Destroy();
}

void CallTipBox::SetColours(std::uint32_t textColour, std::uint32_t backgroundColour) noexcept {
    foreground = textColour;
    background = backgroundColour;
}

// An end before the start is stored as an empty range at the start.
void CallTipBox::SetHighlightRange(int start, int end) {
    if (start == highlightStart && end == highlightEnd)
        return;
    highlightStart = start;
    highlightEnd = std::max(start, end);
    if (window)
        window->InvalidateAll();
}

void CallTipBox::SetTabWidth(int pixels) noexcept {
    tabWidth = pixels;
    useCallTipStyle = true;
}

} // namespace Tessera::Internal
