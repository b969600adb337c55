// How a value text of the ini file becomes a number, a flag or a text: the
// rules every settings reader shares, and the bytes a new ini file starts with.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Korvelin::App {

// A missing value (null) or one without a leading number (read by
// Tessera::Internal::ParseDecimal) gives the default.
int ReadIniInt(const std::u16string *value, int fallback) noexcept;

// '1' gives true, '0' false, anything else (or a missing value) the default.
bool ReadIniBool(const std::u16string *value, bool fallback) noexcept;

// The value cut to maxUnits; a missing or empty value gives the default.
std::u16string ReadIniText(const std::u16string *value, std::u16string_view fallback, std::size_t maxUnits);

// The first bytes of an ini file the program creates: a UTF-16LE byte order
// mark and "[Korvelin]" with CR LF, after which the profile functions keep the
// file in UTF-16.
inline constexpr std::size_t IniSeedSize = 26;
extern const std::array<std::uint8_t, IniSeedSize> IniSeed;

// What is known of the ini file before anything is written to it.
struct IniFileFacts {
    bool exists = false;
    bool readOnly = false;
    bool directory = false;
    std::uint64_t size = 0;
};

enum class IniPreparation {
    Refuse,    // not writable: no path, read-only or a folder
    Ready,     // holds content already
    WriteSeed, // create the folder and the file, write the seed when still at most one byte
};

IniPreparation DecideIniPreparation(std::u16string_view path, const IniFileFacts &facts) noexcept;

// The seed goes into a file of at most one byte; a larger one is kept as it is.
constexpr bool IniNeedsSeed(std::uint64_t size) noexcept {
    return size <= 1;
}

} // namespace Korvelin::App
