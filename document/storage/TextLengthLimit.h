// The longest text a document holds: what its byte store may take, less the
// spare bytes it keeps after the text.
#pragma once

#include "document/basics/Positions.h"
#include "document/storage/GapVector.h"

namespace Tessera::Internal {

inline constexpr Position MaxTextLength =
    static_cast<Position>(GapVector<char>::maxStorageSlots - GapVector<char>::spareSlots);

} // namespace Tessera::Internal
