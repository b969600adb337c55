// The code page number of UTF-8, the one name every layer uses for it.
#pragma once

namespace Tessera::Internal {

// The code page number of UTF-8; 0 is single-byte text in the system's code
// page and any other number a double-byte code page.
inline constexpr int Utf8CodePage = 65001;

} // namespace Tessera::Internal
