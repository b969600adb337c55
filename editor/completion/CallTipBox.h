// The call tip: a small popup with a text under (or above) the caret line,
// an optional highlighted part and up and down arrows. This class keeps its
// state and sizes it; the Windows host derives from it to measure the text
// with the real font and to draw the window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "document/basics/Positions.h"
#include "editor/services/Geometry.h"

namespace Tessera::Internal {

class DrawSurface;
class PlatformFont;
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
    // above it with the place-above flag), keeps the text, the position and
    // the font and makes the call tip active. The text is measured on the
    // surface with the font when the host has both.
    RectangleD Open(Position position_, PointD point, int lineHeight, const char *text_, DrawSurface *surface,
                    std::shared_ptr<PlatformFont> font_);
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
    // The font the text is drawn with; null before the first open or in a
    // view without realised fonts.
    const PlatformFont *Font() const noexcept { return font.get(); }
    const std::shared_ptr<PlatformFont> &FontReference() const noexcept { return font; }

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
    // The window rectangle for the kept text at the point. Without a host
    // that measures, every byte counts as 8 pixels and every line as one
    // line height, and the rectangle starts at the point.
    virtual RectangleD Place(PointD point, int lineHeight, DrawSurface *surface);

private:
    bool active = false;
    Position position = 0;
    std::string text;
    std::shared_ptr<PlatformFont> font;
};

} // namespace Tessera::Internal
