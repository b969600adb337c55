// What compress and pretty-print know of a language: the lexer and the style
// numbers its styles fall into. The commands read nothing else; every
// decision comes from the style bytes the lexer wrote.
#pragma once

#include "commands/scheme/SchemeIds.h"

#include <cstdint>

namespace Korvelin::Commands {

struct CodeFormatLanguage {
    int lexerId = 0;
    std::uint8_t escapeStyle = 0;        // a backslash in this style is no line continuation
    std::uint8_t operatorStyles[2] = {}; // operator tokens
    std::uint8_t lastCommentStyle = 0;   // styles 0..this are white space and comments
    std::uint8_t firstStringStyle = 0;   // string-like styles, first..last (0: none)
    std::uint8_t lastStringStyle = 0;
};

// The flags NeedsSpaceBetween answers with.
namespace CodeSpace {
inline constexpr int Before = 2;
inline constexpr int After = 4;
} // namespace CodeSpace

// ASCII letters, digits, '_' and every byte from 0x80 up.
bool IsCodeWordByte(unsigned char c) noexcept;

// Whether c, about to be written in style `style` after the written
// character `previous`, needs a space before it (CodeSpace::Before) and also
// one after it (Before | After), so that the two tokens stay apart.
int NeedsSpaceBetween(const CodeFormatLanguage &language, unsigned char c, unsigned char previous, int style) noexcept;

} // namespace Korvelin::Commands
