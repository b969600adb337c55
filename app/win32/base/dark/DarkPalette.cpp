/*
 * Builds the brushes and pens in a function-local static, so the construction runs once even if
 * two threads ask first at the same time. They are lent by reference, and callers must not delete
 * them.
 */
#include "app/win32/base/dark/DarkPalette.h"

#include "app/win32/base/AppProcess.h"

namespace Korvelin::App {

const DarkPalette &TheDarkPalette() {
    static const DarkPalette palette = [] {
        DarkPalette made;
        // Same order as DarkBrush, whose values index the brushes: Band is 3 and finds the fourth
        // colour here.
        const COLORREF colours[] = {DarkColour::Background, DarkColour::Control, DarkColour::Hot, DarkColour::Band};
        for (int i = 0; i < 4; ++i)
            made.brushes[i].Reset(CreateSolidBrush(colours[i]));
        made.lineBrush.Reset(CreateSolidBrush(DarkColour::Line));
        made.linePen.Reset(CreatePen(PS_SOLID, 1, DarkColour::Line));
        made.hotPen.Reset(CreatePen(PS_SOLID, 1, DarkColour::HotLine));
        Process().darkModeFlags |= DarkModeBit::PaletteMade;
        return made;
    }();
    return palette;
}

bool DarkChrome() {
    return Process().DarkModeActive();
}

void DrawRoundRect(HDC dc, const RECT &rect, HPEN pen, HBRUSH brush, int width, int height) {
    const Tessera::Win32::ScopedSelection penSelected(dc, pen);
    const Tessera::Win32::ScopedSelection brushSelected(dc, brush);
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, width, height);
}

} // namespace Korvelin::App
