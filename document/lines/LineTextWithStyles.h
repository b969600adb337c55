// A line's margin text, annotation or end-of-line annotation as the document
// hands it out: the text with either one style for all of it or one style
// byte per text byte.
#pragma once

#include <cstdint>

namespace Tessera::Internal {

struct LineTextWithStyles {
    static constexpr int perByteStyles = 256;

    std::int32_t length = 0;
    // Null when the line has no text of this kind.
    const char *text = nullptr;
    // True when per-byte styles follow (then style is perByteStyles).
    bool multipleStyles = false;
    int style = 0;
    // Null unless multipleStyles is set.
    const unsigned char *styles = nullptr;
};

} // namespace Tessera::Internal
