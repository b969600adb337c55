// The Settings menu's language commands are numbered twice: in the resource
// header the menus are compiled from, and in the settings, which cannot see
// the resources. This file ties the two at compile time, so that a number
// changed on one side only stops the build.
#include "app/core/settings/Settings2Section.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/CommandIdTies.h"

#include <iterator>

namespace Korvelin::App {

namespace {

namespace Cmd = LanguageCommands;

constexpr CommandIdTie LanguageCommandTies[] = {
    {.resource = CMD_SETTINGS_LANGUAGE_SYSTEM, .own = Cmd::System},
    {.resource = CMD_SETTINGS_LANGUAGE_EN, .own = Cmd::English},
    {.resource = CMD_SETTINGS_LANGUAGE_ZH_HANS, .own = Cmd::ChineseSimplified},
    {.resource = CMD_SETTINGS_LANGUAGE_ZH_HANT, .own = Cmd::ChineseTraditional},
    {.resource = CMD_SETTINGS_LANGUAGE_JA, .own = Cmd::Japanese},
    {.resource = CMD_SETTINGS_LANGUAGE_DE, .own = Cmd::German},
    {.resource = CMD_SETTINGS_LANGUAGE_IT, .own = Cmd::Italian},
    {.resource = CMD_SETTINGS_LANGUAGE_KO, .own = Cmd::Korean},
    {.resource = CMD_SETTINGS_LANGUAGE_PT_BR, .own = Cmd::PortugueseBrazil},
    {.resource = CMD_SETTINGS_LANGUAGE_FR, .own = Cmd::French},
    {.resource = CMD_SETTINGS_LANGUAGE_RU, .own = Cmd::Russian},
    {.resource = CMD_SETTINGS_LANGUAGE_PL, .own = Cmd::Polish},
    {.resource = CMD_SETTINGS_LANGUAGE_SL, .own = Cmd::Slovenian},
};

// The menu's radio range runs from the system's language to the last one.
static_assert(TiedIdsRunFrom(LanguageCommandTies, CMD_SETTINGS_LANGUAGE_SYSTEM) &&
                  LanguageCommandTies[std::size(LanguageCommandTies) - 1].resource == CMD_SETTINGS_LANGUAGE_SL,
              "the language command ids of CommandIds.h and Settings2Section.h differ");

} // namespace

} // namespace Korvelin::App
