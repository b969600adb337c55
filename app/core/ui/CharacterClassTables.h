// What a document's code page change asks of the character classes and of the
// text shown after folded lines: packed classes of 0x80-0xFF for the Windows
// ANSI code pages and the three middle dots in each code page.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Korvelin::App {

inline constexpr std::size_t PackedClassBytes = 32;
using PackedClasses = std::array<std::uint8_t, PackedClassBytes>;

// The classes of the characters 0x80-0xFF of an ANSI code page (1250-1258 and
// 874), four 2-bit classes per byte, low bits first; null for other code pages.
const PackedClasses *PackedClassesForAnsiCodePage(int codePage) noexcept;

// The class (0-3) of a byte 0x80-0xFF in a packed table.
int PackedClassOf(const PackedClasses &table, int byte) noexcept;

// Three middle dots in the document's code page; single-byte documents use
// the ANSI code page's B7 when it has one, else three full stops.
std::string FoldDisplayText(int documentCodePage, int ansiCodePage);

} // namespace Korvelin::App
