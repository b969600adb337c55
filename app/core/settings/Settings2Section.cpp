/*
 * Defines the key table of [Settings2] and reads the section into a store, and maps Windows
 * language ids to the language menu commands and back. ReadSettings2 starts from the table's
 * defaults and lets ReadKeys overlay the section, skipping keys that the command line has already
 * decided. The language functions meet the table in NormaliseLanguage, which ReadKeys calls
 * through the UILanguage row once the range check is done.
 */
#include "app/core/settings/Settings2Section.h"

#include "app/core/commandline/ActionTemplate.h"

#include "commands/find/FindTextCommands.h"

#include <iterator>

namespace Korvelin::App {

namespace {

constexpr int ActionTemplateLimit = static_cast<int>(CommandLineLimit);

// Holds a primary language without its sublanguage, so one row serves every regional variant of
// that language.
struct LanguageChoice {
    int primary;
    int command;
};

// Primary language ids of the languages with a command of their own.
constexpr int LangGerman = 0x07;
constexpr int LangEnglish = 0x09;
constexpr int LangFrench = 0x0C;
constexpr int LangItalian = 0x10;
constexpr int LangJapanese = 0x11;
constexpr int LangKorean = 0x12;
constexpr int LangPolish = 0x15;
constexpr int LangPortuguese = 0x16;
constexpr int LangRussian = 0x19;
constexpr int LangSlovenian = 0x24;

namespace Cmd = LanguageCommands;

// Chinese is chosen by IsTraditionalChinese.
constexpr LanguageChoice LanguageChoices[] = {
    {.primary = LangGerman, .command = Cmd::German},     {.primary = LangEnglish, .command = Cmd::English},
    {.primary = LangFrench, .command = Cmd::French},     {.primary = LangItalian, .command = Cmd::Italian},
    {.primary = LangJapanese, .command = Cmd::Japanese}, {.primary = LangKorean, .command = Cmd::Korean},
    {.primary = LangPolish, .command = Cmd::Polish},     {.primary = LangPortuguese, .command = Cmd::PortugueseBrazil},
    {.primary = LangRussian, .command = Cmd::Russian},   {.primary = LangSlovenian, .command = Cmd::Slovenian},
};

// A language without a command of its own follows the system's.
int NormaliseLanguage(int id) {
    // Keeps an id whose language has a command and replaces the others: 0x407 has primary language
    // 0x07, German, and stays 0x407, while 0x41D has 0x1D, which is not in the list, and becomes
    // 0x400. The id is kept whole, so the region is not lost.
    return LanguageCommand(id) == SystemLanguageCommand ? UserDefaultLanguage : id;
}

// A language id is 16 bits wide.
constexpr int LastLanguageId = 0xFFFF;
// Opacities are percentages.
constexpr int FullOpacity = 100;

using K = SettingKind;
using W = WriteRule;
using R = ReadRule;

constexpr int Id(Setting2 s) {
    return static_cast<int>(s);
}

} // namespace

bool IsTraditionalChinese(int languageId) noexcept {
    // A language id holds the primary language in its low ten bits and the sublanguage in the six
    // bits above. For 0x404 that gives primary 4 and sublanguage 1, which is traditional; for
    // 0x804 it gives 4 and 2, which is simplified.
    const int sub = (languageId >> 10) & 0x3F;
    // The bound also stops numbers wider than 16 bits, whose upper bits the sublanguage mask
    // drops: 0x10404 would otherwise pass as sublanguage 1.
    return (languageId & 0x3FF) == LangChinese && languageId < 0x1800 && (sub == 1 || sub == 3 || sub == 5);
}

int LanguageCommand(int languageId) noexcept {
    const int primary = languageId & 0x3FF;
    if (primary == LangChinese)
        return IsTraditionalChinese(languageId) ? Cmd::ChineseTraditional : Cmd::ChineseSimplified;
    // Only the primary language is compared, so 0x409 and 0x809 both give the English command. An
    // id without a match, such as UserDefaultLanguage with primary language 0, ends at the
    // system's command.
    for (const LanguageChoice &choice : LanguageChoices) {
        if (choice.primary == primary)
            return choice.command;
    }
    return SystemLanguageCommand;
}

// The command's distance from Cmd::System is the index, so Ids must keep the order and the
// unbroken numbering of LanguageCommands. German is 40655, index 5, and gives 0x407; 40663 is
// index 13, past the end, and gives 0. Passing a listed id to LanguageCommand returns the same
// command.
int LanguageIdOfCommand(int command) noexcept {
    // In the order of the commands, from the system's language on.
    static constexpr int Ids[] = {
        UserDefaultLanguage, 0x409, 0x804, 0x404, 0x411, 0x407, 0x410, 0x412, 0x416, 0x40C, 0x419, 0x415, 0x424};
    const int index = command - Cmd::System;
    return index >= 0 && index < static_cast<int>(std::size(Ids)) ? Ids[index] : 0;
}

// Every row is marked Never, so WriteKeys would produce no line from this table. Out-of-range
// numbers differ by row: OpacityLevel=150 falls back to 75, while FileCheckInterval=0 is clamped
// to 1. PortableMyDocs takes its default from RelativeFileMRU, so RelativeFileMRU=0 turns both off
// unless PortableMyDocs has a value of its own; its row must therefore stay below the other.
constexpr SettingKey Settings2Keys[static_cast<int>(Setting2::Count)] = {
    {.id = Id(Setting2::UILanguage),
     .key = u"UILanguage",
     .kind = K::Number,
     .defaultValue = UserDefaultLanguage,
     .minimum = 0,
     .maximum = LastLanguageId,
     .outOfRange = OutOfRange::Default,
     .normalise = NormaliseLanguage,
     .write = W::Never},
    {.id = Id(Setting2::SingleFileInstance),
     .key = u"SingleFileInstance",
     .kind = K::Flag,
     .defaultValue = 1,
     .write = W::Never},
    {.id = Id(Setting2::ReuseWindow), .key = u"ReuseWindow", .kind = K::Flag, .write = W::Never},
    {.id = Id(Setting2::StickyWindowPosition), .key = u"StickyWindowPosition", .kind = K::Flag, .write = W::Never},
    {.id = Id(Setting2::ReadOnlyMode), .key = u"ReadOnlyMode", .kind = K::Flag, .write = W::Never},
    {.id = Id(Setting2::MultiFileArg),
     .key = u"MultiFileArg",
     .kind = K::Flag,
     .write = W::Never,
     .read = R::UnlessMultiFileArgGiven},
    {.id = Id(Setting2::RelativeFileMRU),
     .key = u"RelativeFileMRU",
     .kind = K::Flag,
     .defaultValue = 1,
     .write = W::Never},
    {.id = Id(Setting2::PortableMyDocs),
     .key = u"PortableMyDocs",
     .kind = K::Flag,
     .defaultValue = 1,
     .write = W::Never,
     .defaultFrom = Id(Setting2::RelativeFileMRU)},
    {.id = Id(Setting2::DefaultDirectory),
     .key = u"DefaultDirectory",
     .kind = K::Text,
     .maxUnits = 259,
     .write = W::Never},
    // The watch timer's period in milliseconds (the system raises a shorter one to its own minimum).
    {.id = Id(Setting2::FileCheckInterval),
     .key = u"FileCheckInterval",
     .kind = K::Number,
     .defaultValue = 1000,
     .minimum = 1,
     .write = W::Never},
    // Milliseconds after a change before it is reloaded; 0 reloads at the next tick.
    {.id = Id(Setting2::AutoReloadTimeout),
     .key = u"AutoReloadTimeout",
     .kind = K::Number,
     .defaultValue = 1000,
     .minimum = 0,
     .write = W::Never},
    // Megabytes; 0 marks links in no document.
    {.id = Id(Setting2::UrlThreshold),
     .key = u"UrlThreshold",
     .kind = K::Number,
     .defaultValue = 256,
     .minimum = 0,
     .write = W::Never},
    {.id = Id(Setting2::NoFadeHidden), .key = u"NoFadeHidden", .kind = K::Flag, .write = W::Never},
    {.id = Id(Setting2::OpacityLevel),
     .key = u"OpacityLevel",
     .kind = K::Number,
     .defaultValue = 75,
     .minimum = 0,
     .maximum = FullOpacity,
     .outOfRange = OutOfRange::Default,
     .write = W::Never},
    {.id = Id(Setting2::FindReplaceOpacityLevel),
     .key = u"FindReplaceOpacityLevel",
     .kind = K::Number,
     .defaultValue = 75,
     .minimum = 0,
     .maximum = FullOpacity,
     .outOfRange = OutOfRange::Default,
     .write = W::Never},
    {.id = Id(Setting2::SimpleIndentGuides), .key = u"SimpleIndentGuides", .kind = K::Flag, .write = W::Never},
    {.id = Id(Setting2::NoHTMLGuess), .key = u"NoHTMLGuess", .kind = K::Flag, .write = W::Never},
    {.id = Id(Setting2::NoCGIGuess), .key = u"NoCGIGuess", .kind = K::Flag, .write = W::Never},
    {.id = Id(Setting2::NoAutoDetection), .key = u"NoAutoDetection", .kind = K::Flag, .write = W::Never},
    {.id = Id(Setting2::NoFileVariables), .key = u"NoFileVariables", .kind = K::Flag, .write = W::Never},
    {.id = Id(Setting2::ToolbarImage), .key = u"ToolbarImage", .kind = K::Text, .maxUnits = 259, .write = W::Never},
    {.id = Id(Setting2::ShellAppUserModelID),
     .key = u"ShellAppUserModelID",
     .kind = K::Text,
     .defaultText = DefaultAppUserModelId,
     .maxUnits = 63,
     .write = W::Never,
     .read = R::UnlessAppIdGiven},
    {.id = Id(Setting2::ShellUseSystemMRU),
     .key = u"ShellUseSystemMRU",
     .kind = K::Flag,
     .defaultValue = 1,
     .write = W::Never,
     .read = R::UnlessSystemMruGiven},
    {.id = Id(Setting2::TimeStamp),
     .key = u"TimeStamp",
     .kind = K::Text,
     .defaultText = Commands::DefaultTimeStamp,
     .maxUnits = 256,
     .write = W::Never},
    {.id = Id(Setting2::DateTimeShort), .key = u"DateTimeShort", .kind = K::Text, .maxUnits = 256, .write = W::Never},
    {.id = Id(Setting2::DateTimeLong), .key = u"DateTimeLong", .kind = K::Text, .maxUnits = 256, .write = W::Never},
    // Action templates are never cut: a line over the system's limit starts nothing.
    {.id = Id(Setting2::GoogleSearchUrl),
     .key = u"GoogleSearchUrl",
     .kind = K::Text,
     .maxUnits = ActionTemplateLimit,
     .write = W::Never},
    {.id = Id(Setting2::BingSearchUrl),
     .key = u"BingSearchUrl",
     .kind = K::Text,
     .maxUnits = ActionTemplateLimit,
     .write = W::Never},
    {.id = Id(Setting2::WikiSearchUrl),
     .key = u"WikiSearchUrl",
     .kind = K::Text,
     .maxUnits = ActionTemplateLimit,
     .write = W::Never},
    {.id = Id(Setting2::CustomAction1),
     .key = u"CustomAction1",
     .kind = K::Text,
     .maxUnits = ActionTemplateLimit,
     .write = W::Never},
    {.id = Id(Setting2::CustomAction2),
     .key = u"CustomAction2",
     .kind = K::Text,
     .maxUnits = ActionTemplateLimit,
     .write = W::Never},
};

// The store is indexed by id, and this check makes the id and the table row the same number. It
// also catches a forgotten row: the array has Count elements, so the unfilled last one would have
// id 0 and stop the build.
static_assert(IdsFollowRows(Settings2Keys));

Settings2Values ReadSettings2(const IniLines &section, const CommandLineChoices &choices) {
    // No row is of kind Path, so no pathDefault function is needed.
    Settings2Values values(Settings2Keys, nullptr);
    IniKeyList list(section, Settings2Capacity);
    // A false result leaves the key at its table default. The command line's own choice is not
    // copied into the returned values, so a caller has to take it from where the command line was
    // parsed.
    ReadKeys(Settings2Keys, list, values, [&choices](const SettingKey &key) {
        switch (key.read) {
        case R::UnlessMultiFileArgGiven:
            return !choices.multiFileArgGiven;
        case R::UnlessAppIdGiven:
            return !choices.appIdGiven;
        case R::UnlessSystemMruGiven:
            return !choices.systemMruGiven;
        default:
            return true;
        }
    });
    return values;
}

} // namespace Korvelin::App
