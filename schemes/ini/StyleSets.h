// The light and dark style sets in the ini files: loading a scheme's style
// values, tab settings and the custom colours for the theme in force, saving
// what changed and the reset of all schemes.
#pragma once

#include "schemes/SchemeEngine.h"

namespace Korvelin::Schemes {

inline constexpr std::u16string_view DarkThemeIniName = u"Korvelin DarkTheme.ini";

// The dark theme's styles live beside the main ini file.
std::u16string DarkThemeIniPath(std::u16string_view mainIniPath);
// Gives the engine the dark theme's file beside the main one unless a path was given.
void EnsureDarkIniPath(SchemeEngine &engine);
inline constexpr int ErrorCreatingConfigFile = 50037;

// Built-in custom colours 1-16 (0x00BBGGRR).
extern const std::array<Colour, CustomColourCount> BuiltinCustomColours;

// The lines of one section of the theme's file, falling back in the dark theme
// to the built-in dark text.
IniLines ReadStyleSection(SchemeEngine &engine, std::u16string_view path, std::u16string_view section);

// The body of a section of the built-in dark text (lines trimmed, empty lines
// skipped), or nothing.
std::optional<IniLines> FindBuiltinDarkSection(std::u16string_view name);

// The file the current theme's styles live in.
const std::u16string &ThemeIniPath(const SchemeEngine &engine) noexcept;

void LoadSchemeStyles(SchemeEngine &engine, const SchemeRecord &scheme);

// Loads the scheme's values when it has none or they belong to another theme.
void EnsureSchemeStyles(SchemeEngine &engine, const SchemeRecord &scheme);

// Reads the scheme's tab keys from the main ini into the engine's scheme tab
// settings; returns "UseGlobalTabSettings".
bool LoadSchemeTabSettings(SchemeEngine &engine, const SchemeRecord &scheme);

void SaveSchemeSettings(SchemeEngine &engine);
void ResetAllSchemes(SchemeEngine &engine, bool resetStyles);

// 1100, or 1050 on a monitor narrower than 1920 and lower than 1080 pixels.
void InitDefaultFontSizeForMonitor(SchemeEngine &engine, int monitorWidth, int monitorHeight);

// [Styles] and [File Extensions] as the settings loader reads them at start-up.
void LoadStyleSettings(SchemeEngine &engine);

} // namespace Korvelin::Schemes
