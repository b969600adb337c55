// Well-formedness of UTF-8 text, as the reader needs it to tell UTF-8 files
// from files in a legacy code page.
#pragma once

#include <cstddef>
#include <string_view>

namespace Korvelin::App {

// True when the bytes are well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no sequence cut by the end. The empty text is valid.
// Runs of 7-bit bytes between characters are skipped 32 bytes at a time.
bool IsValidUtf8(std::string_view bytes) noexcept;

// The same answer, one byte at a time through the automaton (no fast path);
// kept for the tests and the benchmark to compare against.
bool IsValidUtf8Bytewise(std::string_view bytes) noexcept;

} // namespace Korvelin::App
