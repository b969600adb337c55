#include "win32/calltip/Win32CallTip.h"

#include <algorithm>
#include <vector>

#include "win32/host/HostTextConversion.h"
#include "win32/popuplist/PopupFont.h"

namespace Tessera::Win32 {

namespace {

constexpr COLORREF ColourRef(std::uint32_t colour) noexcept {
    return static_cast<COLORREF>(colour & 0x00FFFFFFu);
}

// Tab stops when none were set: every four average characters.
constexpr int defaultTabCharacters = 4;

} // namespace

Win32CallTip::Win32CallTip() : font(CreatePopupFont()), measuringDc(::CreateCompatibleDC(nullptr)) {}

int Win32CallTip::ArrowWidth() const noexcept {
    // Square arrows, a little narrower than a line is tall.
    return std::max(rowHeight * 3 / 4, 6);
}

SIZE Win32CallTip::Layout(HDC dc, const std::string &laid, const std::function<void(const Piece &)> &visit) const {
    ScopedSelection selected(dc, font.Get());
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    const int tabStop = tabWidth > 0 ? tabWidth : std::max<int>(metrics.tmAveCharWidth * defaultTabCharacters, 1);
    const int left = horizontalMargin;
    int y = verticalMargin;
    int widest = 0;
    std::size_t lineStart = 0;
    const std::size_t lightStart = static_cast<std::size_t>(std::max(highlightStart, 0));
    const std::size_t lightEnd = static_cast<std::size_t>(std::max(highlightEnd, 0));
    while (lineStart <= laid.size()) {
        std::size_t lineEnd = laid.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = laid.size();
        int x = left;
        std::size_t i = lineStart;
        while (i < lineEnd) {
            Piece piece{PieceKind::text, i, i + 1, {}};
            const char byte = laid[i];
            if (byte == upArrowByte || byte == downArrowByte || byte == '\t') {
                int width = ArrowWidth();
                if (byte == '\t') {
                    piece.kind = PieceKind::tab;
                    const int offset = x - left;
                    width = (offset / tabStop + 1) * tabStop - offset;
                } else {
                    piece.kind = byte == upArrowByte ? PieceKind::upArrow : PieceKind::downArrow;
                }
                piece.box = RECT{x, y, x + width, y + rowHeight};
            } else {
                // A run of text ends at a special byte, the line end or a
                // highlight edge.
                const bool lit = i >= lightStart && i < lightEnd;
                std::size_t end = i + 1;
                while (end < lineEnd && laid[end] != upArrowByte && laid[end] != downArrowByte && laid[end] != '\t' &&
                       end != lightStart && end != lightEnd)
                    end++;
                piece = Piece{lit ? PieceKind::highlight : PieceKind::text, i, end, {}};
                const std::wstring units = WideFromCodePage(CP_UTF8, std::string_view(laid).substr(i, end - i));
                SIZE size{};
                ::GetTextExtentPoint32W(dc, units.c_str(), static_cast<int>(units.size()), &size);
                piece.box = RECT{x, y, x + size.cx, y + rowHeight};
            }
            visit(piece);
            x = piece.box.right;
            i = piece.end;
        }
        widest = std::max(widest, x - left);
        y += rowHeight;
        lineStart = lineEnd + 1;
    }
    return SIZE{widest, y - verticalMargin};
}

Internal::PointD Win32CallTip::MeasureText(const std::string &measured, int lineHeight) {
    if (!measuringDc || !font)
        return CallTipBox::MeasureText(measured, lineHeight);
    {
        ScopedSelection selected(measuringDc.Get(), font.Get());
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(measuringDc.Get(), &metrics);
        rowHeight = std::max<int>(metrics.tmHeight, 1);
    }
    const SIZE size = Layout(measuringDc.Get(), measured, [](const Piece &) {});
    return Internal::PointD{static_cast<double>(size.cx), static_cast<double>(size.cy)};
}

void Win32CallTip::DrawArrow(HDC dc, const RECT &box, bool up) const {
    const int width = box.right - box.left;
    const int half = std::max(width / 2 - 2, 2);
    const int centreX = box.left + width / 2;
    const int centreY = (box.top + box.bottom) / 2;
    const int tip = up ? centreY - half / 2 - 1 : centreY + half / 2 + 1;
    const int base = up ? tip + half : tip - half;
    const POINT points[] = {{centreX - half, base}, {centreX + half, base}, {centreX, tip}};
    BrushHandle brush(::CreateSolidBrush(ColourRef(foreground)));
    PenHandle pen(::CreatePen(PS_SOLID, 1, ColourRef(foreground)));
    ScopedSelection brushSelected(dc, brush.Get());
    ScopedSelection penSelected(dc, pen.Get());
    ::Polygon(dc, points, 3);
}

void Win32CallTip::Paint(HDC dc, const RECT &client) {
    BrushHandle back(::CreateSolidBrush(ColourRef(background)));
    ::FillRect(dc, &client, back.Get());
    upArrowBox = RECT{};
    downArrowBox = RECT{};
    const std::string &shown = Text();
    ScopedSelection selected(dc, font.Get());
    ::SetBkMode(dc, TRANSPARENT);
    Layout(dc, shown, [&](const Piece &piece) {
        switch (piece.kind) {
        case PieceKind::upArrow:
            upArrowBox = piece.box;
            DrawArrow(dc, piece.box, true);
            break;
        case PieceKind::downArrow:
            downArrowBox = piece.box;
            DrawArrow(dc, piece.box, false);
            break;
        case PieceKind::tab:
            break;
        case PieceKind::text:
        case PieceKind::highlight: {
            ::SetTextColor(dc, ColourRef(piece.kind == PieceKind::highlight ? highlightForeground : foreground));
            const std::wstring units =
                WideFromCodePage(CP_UTF8, std::string_view(shown).substr(piece.start, piece.end - piece.start));
            ::ExtTextOutW(dc, piece.box.left, piece.box.top, 0, nullptr, units.c_str(), static_cast<UINT>(units.size()),
                          nullptr);
            break;
        }
        }
    });
    // A one-pixel frame keeps the tip apart from the text under it.
    BrushHandle frame(::CreateSolidBrush(ColourRef(foreground)));
    ::FrameRect(dc, &client, frame.Get());
}

void Win32CallTip::RecordClick(POINT point) {
    if (::PtInRect(&upArrowBox, point))
        HitArrow(clickUpArrow);
    else if (::PtInRect(&downArrowBox, point))
        HitArrow(clickDownArrow);
    else
        HitArrow(clickElsewhere);
}

} // namespace Tessera::Win32
