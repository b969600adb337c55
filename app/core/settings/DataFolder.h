// Where the program keeps its files: the ini file (beside the executable for
// portable use, else in the per-user data folder), the per-version data folder
// and the folder of a user-interface language library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "schemes/ini/StyleSets.h"

namespace Korvelin::App {

inline constexpr std::u16string_view ProgramFolderName = u"Korvelin";
inline constexpr std::u16string_view IniFileName = u"Korvelin.ini";
inline constexpr std::u16string_view IniTemplateName = u"Korvelin.ini-default";
inline constexpr std::u16string_view DarkIniTemplateName = u"Korvelin DarkTheme.ini-default";
inline constexpr std::u16string_view LanguageLibraryName = u"Korvelin.dll";
inline constexpr std::u16string_view LocaleFolderName = u"locale";
// Paths handed to the system are at most this many characters.
inline constexpr std::size_t MaxPathChars = 259;

// The ini file: the one beside the executable when it exists, else the one in
// the "Korvelin" folder of the local application-data folder, else (no such
// folder known) the one beside the executable.
std::u16string ChooseIniPath(std::u16string_view exeFolder, bool portableIniExists,
                             std::optional<std::u16string_view> localAppData);

// The dark theme's styles live beside the ini file.
using Schemes::DarkThemeIniPath;

// The per-version data folder: "Korvelin" in LOCALAPPDATA (or, without that
// variable, in the temporary folder), then the version text. Nothing when the
// result does not fit a path.
std::optional<std::u16string> VersionDataFolder(std::optional<std::u16string_view> localAppData,
                                                std::u16string_view tempFolder, std::u16string_view version);

// The version text that names the data subfolder: major.minor.build.
std::u16string VersionFolderName(int major, int minor, int build);

// The language-library folder for a Windows language id ("zh-Hans", "de", ...),
// or empty when the built-in English resources serve that language.
std::u16string_view LanguageFolderName(int languageId) noexcept;

} // namespace Korvelin::App
