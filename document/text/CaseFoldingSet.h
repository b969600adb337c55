// Whether a code point matters to case conversion: it changes under lower,
// upper or title case or case folding, or occurs in a conversion of more than
// one code point.
#pragma once

namespace Tessera::Internal {

bool IsCaseFoldingCodePoint(char32_t codePoint) noexcept;

} // namespace Tessera::Internal
