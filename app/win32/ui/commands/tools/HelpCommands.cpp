// The Help menu and the Settings rows that reach outside the program: the
// About box, the command-line help, the project's web pages, System
// Integration and File Type Associations.
#include "app/resources/CommandIds.h"
#include "app/win32/dialogs/system/IntegrationDialogs.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/system/AboutBox.h"
#include "app/win32/ui/system/ProjectHelp.h"

namespace Korvelin::App {

namespace {

constexpr CommandRoute HelpRoutes[] = {
    {CMD_HELP_ABOUT_KORVELIN, AboutCommand},
    {CMD_HELP_COMMAND_LINE_HELP, CommandLineHelpCommand},
    {CMD_HELP_PROJECT_HOME, ProjectLinkCommand},
    {CMD_HELP_LATEST_RELEASE, ProjectLinkCommand},
    {CMD_HELP_REPORT_ISSUE, ProjectLinkCommand},
    {CMD_HELP_FEATURE_REQUEST, ProjectLinkCommand},
    {CMD_HELP_ONLINE_WIKI, ProjectLinkCommand},
    {CMD_HELP_LATEST_BUILD, ProjectLinkCommand},
    {CMD_SETTINGS_SYSTEM_INTEGRATION, SystemIntegrationCommand},
    {CMD_SETTINGS_FILE_TYPE_ASSOCIATIONS, FileAssociationsCommand},
};

} // namespace

std::span<const CommandRoute> HelpCommandRoutes() {
    return HelpRoutes;
}

} // namespace Korvelin::App
