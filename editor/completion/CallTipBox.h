// The call tip: a small popup with a text under (or above) the caret line,
// an optional highlighted part and up and down arrows. This class keeps its
// state and sizes it; the Windows host derives from it to measure the text
// with the real font and to draw the window.
#pragma once

#include <cstdint>
#include <string>

#include "document/Positions.h"
#include "editor/services/Geometry.h"

namespace Tessera::Internal {

class PlatformWindow;

class CallTipBox {
public:
    // Click results: where the call tip was last clicked.
    static constexpr int clickElsewhere = 0;
    static constexpr int clickUpArrow = 1;
    static constexpr int clickDownArrow = 2;
    static constexpr int defaultHorizontalMargin = 12;
    static constexpr int defaultVerticalMargin = 10;

    CallTipBox() = default;
    CallTipBox(const CallTipBox &) = delete;
    CallTipBox &operator=(const CallTipBox &) = delete;
    virtual ~CallTipBox();

    // Sizes the call tip for the text at the point, below the text line (or
    // above it with the place-above flag), keeps the text and the position
    // and makes the call tip active.
    RectangleD Open(Position position_, PointD point, int lineHeight, const char *text_);
    // Clears the active flag and destroys the window when there is one.
    void Close();
    void SetColours(std::uint32_t textColour, std::uint32_t backgroundColour) noexcept;
    void SetHighlightRange(int start, int end);
    void SetPlaceAbove(bool above) noexcept { placeAbove = above; }
    void SetTabWidth(int pixels) noexcept;
    // The host's window procedure records where a click landed.
    void HitArrow(int result) noexcept { clickResult = result; }

    bool Active() const noexcept { return active; }
    Position CallTipPosition() const noexcept { return position; }
    void SetCallTipPosition(Position position_) noexcept { position = position_; }
    const std::string &Text() const noexcept { return text; }

    PlatformWindow *window = nullptr;
    int highlightStart = 0;
    int highlightEnd = 0;
    int tabWidth = 0;
    bool useCallTipStyle = false;
    bool placeAbove = false;
    std::uint32_t background = 0xFFFFFFFF;
    std::uint32_t foreground = 0xFF808080;
    std::uint32_t highlightForeground = 0xFF800000;
    int clickResult = clickElsewhere;
    int horizontalMargin = defaultHorizontalMargin;
    int verticalMargin = defaultVerticalMargin;

protected:
    // Width and height of the text alone; the host measures with the call
    // tip's font. Without one every byte counts as 8 pixels and every line
    // as one line height.
    virtual PointD MeasureText(const std::string &measured, int lineHeight);

private:
    bool active = false;
    Position position = 0;
    std::string text;
};

} // namespace Tessera::Internal
