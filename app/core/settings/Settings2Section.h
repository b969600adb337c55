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
    TimeStamp,
    DateTimeShort,
    DateTimeLong,
    GoogleSearchUrl,
    BingSearchUrl,
    WikiSearchUrl,
    CustomAction1,
    CustomAction2,
    Count
};

inline constexpr std::u16string_view Settings2SectionName = u"Settings2";
inline constexpr std::size_t Settings2Capacity = 64;
inline constexpr std::u16string_view DefaultAppUserModelId = u"Korvelin Text Editor";
// LANG_USER_DEFAULT: the user's own user-interface language.
inline constexpr int UserDefaultLanguage = 0x400;
// LANG_CHINESE: the primary language of every Chinese; its sublanguage tells the script.
inline constexpr int LangChinese = 4;
// The Settings menu's language commands, in menu order. The resource header
// numbers them too; the application ties the two at compile time.
namespace LanguageCommands {
inline constexpr int System = 40650; // the system's language
inline constexpr int English = 40651;
inline constexpr int ChineseSimplified = 40652;
inline constexpr int ChineseTraditional = 40653;
inline constexpr int Japanese = 40654;
inline constexpr int German = 40655;
inline constexpr int Italian = 40656;
inline constexpr int Korean = 40657;
inline constexpr int PortugueseBrazil = 40658;
inline constexpr int French = 40659;
inline constexpr int Russian = 40660;
inline constexpr int Polish = 40661;
inline constexpr int Slovenian = 40662;
} // namespace LanguageCommands
inline constexpr int SystemLanguageCommand = LanguageCommands::System;

extern const SettingKey Settings2Keys[static_cast<int>(Setting2::Count)];

using Settings2Values = SettingValues<Setting2>;

// Choices the command line made before the ini is read; the keys they cover are not read.
struct CommandLineChoices {
    bool multiFileArgGiven = false;
    bool appIdGiven = false;
    bool systemMruGiven = false;
};

Settings2Values ReadSettings2(const IniLines &section, const CommandLineChoices &choices);

// The language command that a Windows language id selects.
int LanguageCommand(int languageId) noexcept;

// The language id a language command selects (UserDefaultLanguage for the
// system's); 0 for an id outside the commands.
int LanguageIdOfCommand(int command) noexcept;

// True for the Chinese of Taiwan, Hong Kong and Macao.
bool IsTraditionalChinese(int languageId) noexcept;

} // namespace Korvelin::App
