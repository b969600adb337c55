// The document's bytes read where the editor keeps them, on both sides of its
// gap, without a copy or a message a byte.
#pragma once

#include "commands/ComponentCaller.h"

#include <cstdint>
#include <string_view>

namespace Korvelin::Commands {

// The document's bytes lent for one scan: valid until the document next
// changes, and the gap does not move for them. A view that does not lend
// its text gives an empty one.
class TextInPlace {
public:
    explicit TextInPlace(ComponentCaller &view);

    std::intptr_t Length() const noexcept { return length; }
    // The byte at the position, 0 outside the text.
    unsigned char At(std::intptr_t position) const noexcept {
        if (position < 0 || position >= length)
            return 0;
        const auto frontLength = static_cast<std::intptr_t>(front.size());
        if (position < frontLength)
            return static_cast<unsigned char>(front[static_cast<std::size_t>(position)]);
        return static_cast<unsigned char>(back[static_cast<std::size_t>(position - frontLength)]);
    }
    // The text before the gap, and after it.
    std::string_view Front() const noexcept { return front; }
    std::string_view Back() const noexcept { return back; }
    // Bytes [start, end) when they lie on one side of the gap; empty otherwise.
    std::string_view Range(std::intptr_t start, std::intptr_t end) const noexcept;

private:
    std::intptr_t length;
    std::string_view front;
    std::string_view back;
};

} // namespace Korvelin::Commands
