// The call tip as Windows shows it: lays the tip's text out with the font
// the editor chose (the call-tip style's or style 0's), draws it with its
// highlighted part, tab stops, up and down arrows and a raised border onto a
// drawing surface, and finds which arrow a click landed on.
#pragma once

#include <memory>
#include <string_view>

#include "editor/completion/CallTipBox.h"
#include "view/surface/DrawSurface.h"

namespace Tessera::Win32 {

class Win32CallTip final : public Internal::CallTipBox {
public:
    // Bytes of the text that stand for the arrows.
    static constexpr char upArrowByte = '\001';
    static constexpr char downArrowByte = '\002';
    // Left offset of the text start before any arrow.
    static constexpr int inset = 5;
    static constexpr int borderHeight = 2;
    // Gap between the text line and the window.
    static constexpr int verticalOffset = 1;
    static constexpr std::uint32_t shadeColour = 0xFF000000u;
    static constexpr std::uint32_t lightColour = 0xFFC0C0C0u;

    // Paints the whole tip, width x height pixels, onto a GDI or Direct2D surface.
    void Paint(Internal::DrawSurface &surface, int width, int height);
    // Records which arrow holds the client point (the down arrow wins where
    // both do) and returns the click place.
    int HitArrowAt(Internal::PointD point) noexcept;

    Internal::RectangleD UpArrow() const noexcept { return upArrow; }
    Internal::RectangleD DownArrow() const noexcept { return downArrow; }
    int ArrowWidth() const noexcept { return arrowWidth; }
    int LineHeight() const noexcept { return lineHeight; }
    // The x just after the last arrow laid out: the window's left edge lies
    // this far left of the point the tip was opened at.
    int TextStart() const noexcept { return textStart; }

protected:
    Internal::RectangleD Place(Internal::PointD point, int textHeight, Internal::DrawSurface *surface) override;

private:
    // Lays out every line and, when drawing, draws it; returns the largest x reached.
    int PaintContents(Internal::DrawSurface &surface, bool draw);
    void DrawChunk(Internal::DrawSurface &surface, int &x, std::string_view part, double baseline,
                   Internal::RectangleD line, bool highlighted, bool draw);
    void DrawArrow(Internal::DrawSurface &surface, Internal::RectangleD box, bool up) const;

    Internal::RectangleD upArrow;
    Internal::RectangleD downArrow;
    int lineHeight = 1;
    int textStart = 0;
    // The x from which tab stops count.
    int tabOrigin = 0;
    int arrowWidth = 14;
    // The font being laid out with: the tip's font, or for GDI painting one
    // that GDI can draw.
    const Internal::PlatformFont *layoutFont = nullptr;
    std::shared_ptr<Internal::PlatformFont> paintFont;
    // The font paintFont was made for, held so that its address stays its own.
    std::shared_ptr<Internal::PlatformFont> paintFontSource;
};

} // namespace Tessera::Win32
