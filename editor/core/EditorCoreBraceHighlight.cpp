// Brace highlighting: the editor keeps the positions of the highlighted
// braces and the style that draws them; the view marks them as it paints.
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

void EditorCore::SetBraceHighlight(Position first, Position second, int style) {
    const bool styleChanged = style != braceStyle;
    const Position wanted[2] = {first, second};
    bool changed = styleChanged;
    for (int i = 0; i < 2; i++) {
        if (wanted[i] == bracePositions[i] && !styleChanged)
            continue;
        // A paint under way that does not cover the old or the new brace
        // would leave a stale highlight on the screen: it starts again.
        CheckForChangeOutsidePaint(bracePositions[i], bracePositions[i]);
        CheckForChangeOutsidePaint(wanted[i], wanted[i]);
        bracePositions[i] = wanted[i];
        changed = true;
    }
    if (!changed)
        return;
    braceStyle = style;
    if (paintState == 0)
        RepaintAll();
}

} // namespace Tessera::Internal
