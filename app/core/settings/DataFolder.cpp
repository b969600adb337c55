/*
 * Builds the paths of the program's files from folders and facts the caller supplies; nothing here
 * touches the disk or the environment. The ini file and the per-version folder are chosen
 * separately, and they fall back differently when the local application-data folder is unknown:
 * the first to the executable's folder, the second to the temporary folder.
 */
#include "app/core/settings/DataFolder.h"

#include "app/core/settings/SettingValues.h"
#include "app/core/settings/Settings2Section.h"
#include "base/paths/FilePaths.h"
#include "schemes/ini/StyleSets.h"

namespace Korvelin::App {

namespace {

struct LanguageFolder {
    int primary;
    std::u16string_view folder;
};

// Chinese is decided by its sublanguage (below); every Portuguese shares one folder.
constexpr LanguageFolder LanguageFolders[] = {
    {.primary = 7, .folder = u"de"},     {.primary = 12, .folder = u"fr"}, {.primary = 16, .folder = u"it"},
    {.primary = 17, .folder = u"ja"},    {.primary = 18, .folder = u"ko"}, {.primary = 21, .folder = u"pl"},
    {.primary = 22, .folder = u"pt-BR"}, {.primary = 25, .folder = u"ru"}, {.primary = 36, .folder = u"sl"},
};

} // namespace

std::u16string ChooseIniPath(std::u16string_view exeFolder, bool portableIniExists,
                             std::optional<std::u16string_view> localAppData) {
    if (portableIniExists || !localAppData || localAppData->empty())
        return JoinPath(exeFolder, IniFileName);
    return JoinPath(JoinPath(*localAppData, ProgramFolderName), IniFileName);
}

std::optional<std::u16string> VersionDataFolder(std::optional<std::u16string_view> localAppData,
                                                std::u16string_view tempFolder, std::u16string_view version) {
    // The temporary folder stands in only for a missing value; one that is present but empty leads
    // to no folder at all.
    const std::u16string_view base = localAppData ? *localAppData : tempFolder;
    if (base.empty() || version.empty())
        return std::nullopt;
    std::u16string folder = JoinPath(JoinPath(base, ProgramFolderName), version);
    // The limit is checked for the folder alone, so a file name joined to it can still exceed it.
    if (folder.size() > MaxPathChars)
        return std::nullopt;
    return folder;
}

std::u16string VersionFolderName(int major, int minor, int build) {
    return DecimalText(major) + u"." + DecimalText(minor) + u"." + DecimalText(build);
}

std::u16string_view LanguageFolderName(int languageId) noexcept {
    // The low ten bits hold the primary language, the rest the sublanguage: 0x0416 and 0x0816 both
    // give 22 and so "pt-BR".
    const int primary = languageId & 0x3FF;
    if (primary == LangChinese)
        return IsTraditionalChinese(languageId) ? u"zh-Hant" : u"zh-Hans";
    for (const LanguageFolder &entry : LanguageFolders) {
        if (entry.primary == primary)
            return entry.folder;
    }
    return {};
}

} // namespace Korvelin::App
