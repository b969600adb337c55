// Small marks drawn in lines and margins: the rounded blob of control
// characters and line ends, the arrow of wrapped lines and the long-line edges.
#pragma once

#include <string_view>

#include "view/style/ViewSettings.h"

namespace Tessera::Internal {

void DrawTextBlob(DrawSurface &surface, const ViewSettings &vs, RectangleD rc, std::string_view text, RgbaColour back,
                  RgbaColour fore, bool fillBackground);
// The long-line edge columns of edge modes 1 and 3, one pixel wide, from top to bottom.
void DrawEdgeColumns(DrawSurface &surface, const ViewSettings &vs, double xStart, double top, double bottom);
void DrawWrapMarker(DrawSurface &surface, RectangleD rc, bool endFlag, RgbaColour colour);

} // namespace Tessera::Internal
