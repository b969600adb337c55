// The call tip as Windows shows it: measures the tip's text with the tip's
// font, draws the text with its highlighted part and its up and down
// arrows, and finds which arrow a click landed on.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "editor/completion/CallTipBox.h"
#include "win32/handles/GdiHandles.h"

namespace Tessera::Win32 {

class Win32CallTip final : public Internal::CallTipBox {
public:
    // Bytes of the text that stand for the arrows.
    static constexpr char upArrowByte = '\001';
    static constexpr char downArrowByte = '\002';

    Win32CallTip();

    // Draws the whole tip into a client area of the given size.
    void Paint(HDC dc, const RECT &client);
    // Records which arrow (if any) holds the client point.
    void RecordClick(POINT point);

protected:
    Internal::PointD MeasureText(const std::string &measured, int lineHeight) override;

private:
    // A piece of one text line: plain text, the highlighted part, an arrow
    // or a tab.
    enum class PieceKind {
        text,
        highlight,
        upArrow,
        downArrow,
        tab
    };
    struct Piece {
        PieceKind kind;
        std::size_t start;
        std::size_t end;
        RECT box;
    };
    // Lays the text out from the margins, calling the visitor for each
    // piece; returns the width of the widest line and the total height.
    SIZE Layout(HDC dc, const std::string &laid, const std::function<void(const Piece &)> &visit) const;
    int ArrowWidth() const noexcept;
    void DrawArrow(HDC dc, const RECT &box, bool up) const;

    FontHandle font;
    MemoryDcHandle measuringDc;
    int rowHeight = 16;
    RECT upArrowBox{};
    RECT downArrowBox{};
};

} // namespace Tessera::Win32
