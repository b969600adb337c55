// The font the completion list draws with until the editor hands it the list
// style's: the system's status font, or a plain sans-serif face when that
// can't be had.
#pragma once

#include <memory>

#include "view/surface/PlatformFont.h"

namespace Tessera::Win32 {

std::shared_ptr<Internal::PlatformFont> CreatePopupFont();

} // namespace Tessera::Win32
