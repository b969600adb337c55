// What a Windows 10 or 11 build allows of dark mode, as the bits of the
// process's dark-mode flags: asked once at start-up, when the system's
// dark-mode functions were all found.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace Korvelin::App {

namespace DarkModeCapabilityBit {
inline constexpr std::uint32_t Supported = 0x04;
inline constexpr std::uint32_t DarkThemeClass = 0x08; // "DarkMode_DarkTheme" draws dialogs and their controls
inline constexpr std::uint32_t Legacy = 0x10;         // builds before 18362: window property and allow flag
inline constexpr std::uint32_t Windows11 = 0x20;
} // namespace DarkModeCapabilityBit

// The first build with the dark-mode functions is the one after this.
inline constexpr std::uint32_t LastBuildWithoutDarkMode = 17762;

// The capability bits of a build above LastBuildWithoutDarkMode. readUbr
// gives the update build revision ("UBR") when it can be read; it is asked
// only for the builds where the dark theme class depends on it.
std::uint32_t DarkModeCapabilityWord(std::uint32_t build, const std::function<std::optional<std::uint32_t>()> &readUbr);

} // namespace Korvelin::App
