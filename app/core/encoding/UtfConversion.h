// Strict conversions between UTF-8 and UTF-16 for file contents: the
// document's pair, refusing ill-formed input instead of repairing it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Korvelin::App {

// The UTF-16 form of well-formed UTF-8; nullopt when the bytes are not UTF-8.
std::optional<std::u16string> Utf8ToUtf16(std::string_view bytes);
// The same into units, whose storage is reused; false (units unspecified) when the bytes are not UTF-8.
bool Utf8ToUtf16(std::string_view bytes, std::u16string &units);

// The UTF-8 form of the units; nullopt when a surrogate is unpaired.
std::optional<std::string> Utf16ToUtf8(std::u16string_view units);

// Units read from bytes in the given byte order (an odd last byte is dropped).
std::u16string Utf16FromBytes(std::string_view bytes, bool bigEndian);

// The bytes of the units in the given byte order.
std::string BytesFromUtf16(std::u16string_view units, bool bigEndian);
// The same into bytes, whose storage is reused.
void BytesFromUtf16(std::u16string_view units, bool bigEndian, std::string &bytes);

// Swaps every byte pair in place (an odd last byte stays).
void SwapBytePairs(std::string &bytes) noexcept;

} // namespace Korvelin::App
