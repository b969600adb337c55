/*
 * Packs from the innermost entry outwards, so that unpacking, which reads the low bits first,
 * pushes the entries back in their original order.
 */
#include "lexers/framework/StateStack.h"

#include <algorithm>

namespace Tessera::Internal {

int PackStateStack(const std::vector<int> &stack) noexcept {
    const std::size_t kept = std::min<std::size_t>(stack.size(), 4);
    unsigned value = 0;
    for (std::size_t i = 0; i < kept; i++) {
        const int entry = stack[stack.size() - 1 - i];
        const unsigned code = entry != 0 ? static_cast<unsigned>(entry - 10) & 7 : 0;
        // For {11, 12} value goes 2, then 17, and the result is 17 << 3 | 2 = 138.
        value = (value << 3) | code;
    }
    return static_cast<int>((value << 3) | static_cast<unsigned>(kept));
}

void UnpackStateStack(int bits, std::vector<int> &stack) {
    // Three bits can hold up to 7, but packing never writes more than 4.
    const int count = std::min(bits & 7, 4);
    int value = bits >> 3;
    for (int i = 0; i < count; i++) {
        const int code = value & 7;
        stack.push_back(code != 0 ? code + 10 : 0);
        value >>= 3;
    }
}

} // namespace Tessera::Internal
