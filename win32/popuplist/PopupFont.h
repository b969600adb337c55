// The font of the component's small popups (call tip, completion list): the
// system's status font, or a plain sans-serif face when it can't be had.
#pragma once

#include "win32/handles/GdiHandles.h"

namespace Tessera::Win32 {

FontHandle CreatePopupFont();

} // namespace Tessera::Win32
