/*
 * Carries a WM_COMMAND to its handler. The route lists of the command modules are flattened once,
 * on first use, into an array indexed by command id, which DispatchCommand and HasCommandRoute
 * both read. An id with no handler there is tried against two id ranges, the schemes and the
 * recent files, which need no table row.
 */
#include "app/win32/ui/commands/CommandDispatch.h"

#include "app/resources/CommandIds.h"
#include "app/win32/files/RecentFiles.h"
#include "app/win32/ui/schemes/WindowSchemes.h"

#include <array>

namespace Korvelin::App {

namespace {

// Both ends belong to the range, hence the + 1.
inline constexpr int DispatchSize = CMD_DISPATCH_LAST - CMD_DISPATCH_FIRST + 1;

using DispatchTable = std::array<CommandHandler, DispatchSize>;

const DispatchTable &Table() {
    static const DispatchTable table = [] {
        // Value-initialized, so an id that no list routes keeps a null handler, which the readers
        // take as no route.
        DispatchTable t{};
        for (const auto routes : CommandRouteLists()) {
            // Each route's id must lie from CMD_DISPATCH_FIRST to CMD_DISPATCH_LAST, as the
            // difference is used directly as the index.
            for (const CommandRoute &route : routes)
                t[static_cast<std::size_t>(route.command - CMD_DISPATCH_FIRST)] = route.handler;
        }
        return t;
    }();
    return table;
}

bool InRange(int command, int first, int last) {
    return command >= first && command <= last;
}

} // namespace

std::span<const std::span<const CommandRoute>> CommandRouteLists() {
    // Static because the returned span only refers to the array.
    static const std::span<const CommandRoute> lists[] = {
        FileCommandRoutes(),           BasicCommandRoutes(),       FilePrintCommandRoutes(), ClipboardCommandRoutes(),
        InsertTextCommandRoutes(),     SearchCommandRoutes(),      EditMenuCommandRoutes(),  ViewCommandRoutes(),
        SchemeCommandRoutes(),         SettingsCommandRoutes(),    WindowCommandRoutes(),    ToolsCommandRoutes(),
        SettingsDialogCommandRoutes(), ScriptCommandRoutes(),      FormatCommandRoutes(),    ToolsTextCommandRoutes(),
        HelpCommandRoutes(),           DefaultFontCommandRoutes(),
    };
    return lists;
}

bool HasCommandRoute(int command) {
    if (InRange(command, CMD_DISPATCH_FIRST, CMD_DISPATCH_LAST) &&
        Table()[static_cast<std::size_t>(command - CMD_DISPATCH_FIRST)] != nullptr)
        return true;
    return InRange(command, CMD_SCHEME_FIRST, CMD_SCHEME_LAST) ||
           InRange(command, CMD_RECENT_FILE_FIRST, CMD_RECENT_FILE_LAST);
}

void SendCommand(HWND window, int command) {
    // Sent, not posted, so the command has run when this returns; the high word 1 is the code an
    // accelerator carries.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
}

LRESULT DispatchCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    // The high word is dropped, so a menu choice (0) and an accelerator (1) reach the same
    // handler.
    const int command = LOWORD(wParam);
    if (command >= CMD_DISPATCH_FIRST && command <= CMD_DISPATCH_LAST) {
        if (CommandHandler handler = Table()[static_cast<std::size_t>(command - CMD_DISPATCH_FIRST)]) {
            handler(window, command, lParam);
            return 0;
        }
    }
    if (command >= CMD_SCHEME_FIRST && command <= CMD_SCHEME_LAST)
        ApplySchemeMenuItem(command);
    else if (command >= CMD_RECENT_FILE_FIRST && command <= CMD_RECENT_FILE_LAST)
        OpenRecentFileEntry(command - CMD_RECENT_FILE_FIRST);
    return 0;
}

} // namespace Korvelin::App
