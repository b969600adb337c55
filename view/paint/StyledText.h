// Drawing of styled text that is not document text (margin text, annotations):
// validity, widest line, drawing by style runs, and one run in one style.
#pragma once

#include <string_view>

#include "document/lines/LineTextWithStyles.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal {

bool StyledTextValid(const ViewSettings &vs, int styleOffset, const LineTextWithStyles &text);
int WidestStyledLineWidth(DrawSurface &surface, const ViewSettings &vs, int styleOffset,
                          const LineTextWithStyles &text);
void DrawStyledText(DrawSurface &surface, const ViewSettings &vs, int styleOffset, RectangleD rcText,
                    const LineTextWithStyles &text, int start, int length, int phases);
void DrawTextInStyle(DrawSurface &surface, const ViewSettings &vs, RectangleD rc, int style, double baseline,
                     std::string_view text, int phases);

// The style of byte i of a styled text, before the offset.
inline int StyleOfStyledText(const LineTextWithStyles &text, int i) {
    return text.multipleStyles && text.styles ? text.styles[i] : text.style;
}

} // namespace Tessera::Internal
