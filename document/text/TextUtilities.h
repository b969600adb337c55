// Two small byte-string utilities used across the component: copying a C
// string and normalising the line ends of a text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Tessera::Internal {

// Line-end modes of ConvertTextLineEnds (any value other than 0 and 1 is LF).
inline constexpr int LineEndModeCrLf = 0;
inline constexpr int LineEndModeCr = 1;
inline constexpr int LineEndModeLf = 2;

// A new NUL-terminated copy of the string; null for a null or empty string.
std::unique_ptr<char[]> CopyCString(const char *text);

// A copy of the text with every CR, LF and CR LF replaced by the line end of
// the mode (0 CR LF, 1 CR, anything else LF); copying stops at a NUL byte.
std::string ConvertTextLineEnds(std::string_view text, int mode);

} // namespace Tessera::Internal
