// Small marks drawn in lines and margins: the rounded blob of control
// characters and line ends, and the arrow of wrapped lines.
#pragma once

#include <string_view>

#include "view/style/ViewSettings.h"

namespace Tessera::Internal {

void DrawTextBlob(DrawSurface &surface, const ViewSettings &vs, RectangleD rc, std::string_view text, RgbaColour back,
                  RgbaColour fore, bool fillBackground);
void DrawWrapMarker(DrawSurface &surface, RectangleD rc, bool endFlag, RgbaColour colour);

} // namespace Tessera::Internal
