/*
 * Hands text results to a caller's buffer and reports their length, so the same call can first
 * measure with a null buffer and then fill.
 */
#include "editor/messages/CopyResults.h"

#include <cstring>

namespace Tessera::Internal {

Position CopyTextResult(char *buffer, const char *text) noexcept {
    if (!text) {
        if (buffer)
            buffer[0] = '\0';
        return 0;
    }
    const std::size_t length = std::strlen(text);
    // The extra byte carries the NUL: "abc" returns 3 but needs room for 4.
    if (buffer)
        std::memcpy(buffer, text, length + 1);
    return static_cast<Position>(length);
}

Position CopyCountedResult(char *buffer, const char *source, Position length) noexcept {
    if (!buffer || length == 0)
        return source ? length : 0;
    if (!source) {
        buffer[0] = '\0';
        return 0;
    }
    // A negative length would become a huge size_t, so nothing is copied and it is returned as
    // given.
    if (length > 0)
        std::memcpy(buffer, source, static_cast<std::size_t>(length));
    return length;
}

Position CopyBytesResult(char *buffer, Position length, const char *source) noexcept {
    if (buffer && length > 0 && source)
        std::memcpy(buffer, source, static_cast<std::size_t>(length));
    return length;
}

} // namespace Tessera::Internal
