// The [Settings2] section: start-up, instance and path switches for
// experienced users, read at start-up and never written back as a whole.
#pragma once

#include "app/core/settings/SettingKey.h"
#include "app/core/settings/SettingValues.h"

namespace Korvelin::App {

enum class Setting2 : int {
    UILanguage,
    SingleFileInstance,
    ReuseWindow,
    StickyWindowPosition,
    ReadOnlyMode,
    MultiFileArg,
    RelativeFileMRU,
    PortableMyDocs,
    DefaultDirectory,
    FileCheckInterval,
    AutoReloadTimeout,
    UrlThreshold,
    NoFadeHidden,
    OpacityLevel,
    FindReplaceOpacityLevel,
    SimpleIndentGuides,
    NoHTMLGuess,
    NoCGIGuess,
    NoAutoDetection,
    NoFileVariables,
    ToolbarImage,
    ShellAppUserModelID,
    ShellUseSystemMRU,
    Count
};

inline constexpr std::u16string_view Settings2SectionName = u"Settings2";
inline constexpr std::size_t Settings2Capacity = 64;
inline constexpr std::u16string_view DefaultAppUserModelId = u"Korvelin Text Editor";
// LANG_USER_DEFAULT: the user's own user-interface language.
inline constexpr int UserDefaultLanguage = 0x400;
// LANG_CHINESE: the primary language of every Chinese; its sublanguage tells the script.
inline constexpr int LangChinese = 4;
// The Settings menu's command for the system's language.
inline constexpr int SystemLanguageCommand = 40650;

extern const SettingKey Settings2Keys[static_cast<int>(Setting2::Count)];

using Settings2Values = SettingValues<Setting2>;

// Choices the command line made before the ini is read; the keys they cover are not read.
struct CommandLineChoices {
    bool multiFileArgGiven = false;
    bool appIdGiven = false;
    bool systemMruGiven = false;
};

Settings2Values ReadSettings2(const IniLines &section, const CommandLineChoices &choices);

// The language command (40650-40662) that a Windows language id selects.
int LanguageCommand(int languageId) noexcept;

// True for the Chinese of Taiwan, Hong Kong and Macao.
bool IsTraditionalChinese(int languageId) noexcept;

} // namespace Korvelin::App
