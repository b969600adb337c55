// A range of the document with its style bytes, fetched once: n style
// bytes, a NUL, the n text bytes and a NUL, as the component copies them.
#pragma once

#include "commands/ComponentCaller.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvelin::Commands {

class StyledRange {
public:
    // Styles [start, end) first (the lexer may not have reached it yet).
    // Throws std::bad_alloc or std::length_error when the buffer cannot be had.
    StyledRange(ComponentCaller &view, std::intptr_t start, std::intptr_t end);

    std::intptr_t Length() const noexcept { return length; }
    int Style(std::intptr_t k) const noexcept {
        return static_cast<unsigned char>(buffer[static_cast<std::size_t>(k)]);
    }
    unsigned char Character(std::intptr_t k) const noexcept {
        return static_cast<unsigned char>(buffer[static_cast<std::size_t>(length + 1 + k)]);
    }
    std::string_view Text(std::intptr_t k, std::intptr_t count) const noexcept {
        return std::string_view(buffer).substr(static_cast<std::size_t>(length + 1 + k),
                                               static_cast<std::size_t>(count));
    }
    // The character after k, or 0 past the end.
    unsigned char CharacterAfter(std::intptr_t k) const noexcept { return k + 1 < length ? Character(k + 1) : 0; }

private:
    std::string buffer;
    std::intptr_t length = 0;
};

} // namespace Korvelin::Commands
