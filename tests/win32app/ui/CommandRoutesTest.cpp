// Every command the program offers reaches a handler: the items of the main
// menu and of the context menus, the accelerators and the toolbar buttons, all
// read from the program itself, have a route of the dispatcher (the scheme
// items and the recent-file entries by range), and no id is routed twice.
#include "win32app/support/RecentDialogDriving.h"

#include "app/core/shell/ToolbarLayout.h"
#include "app/resources/CommandIds.h"
#include "app/win32/ui/commands/CommandDispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Korvelin::App {
namespace {

using Testing::ProgramResources;

// The tray menu's items are handled by the tray icon before the dispatcher.
bool HandledOutsideTheDispatcher(int command) {
    return command == CMD_TRAY_OPEN_KORVELIN || command == CMD_TRAY_EXIT_KORVELIN;
}

void CollectMenuCommands(HMENU menu, std::set<int> &commands) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; i++) {
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item))
            continue;
        if (item.hSubMenu != nullptr)
            CollectMenuCommands(item.hSubMenu, commands);
        else if ((item.fType & MFT_SEPARATOR) == 0 && item.wID != 0)
            commands.insert(static_cast<int>(item.wID));
    }
}

// Menus 100 and 101, accelerator table 100 and the toolbar's buttons.
std::set<int> OfferedCommands(HINSTANCE module) {
    std::set<int> commands;
    for (const int id : {100, 101}) {
        HMENU menu = LoadMenuW(module, MAKEINTRESOURCEW(id));
        EXPECT_NE(menu, nullptr) << "menu " << id;
        if (menu == nullptr)
            continue;
        CollectMenuCommands(menu, commands);
        DestroyMenu(menu);
    }
    HACCEL table = LoadAcceleratorsW(module, MAKEINTRESOURCEW(100));
    EXPECT_NE(table, nullptr);
    if (table != nullptr) {
        std::vector<ACCEL> keys(static_cast<std::size_t>(CopyAcceleratorTableW(table, nullptr, 0)));
        CopyAcceleratorTableW(table, keys.data(), static_cast<int>(keys.size()));
        for (const ACCEL &key : keys)
            commands.insert(key.cmd);
        DestroyAcceleratorTable(table);
    }
    for (const ToolbarButton &button : ToolbarButtons) {
        if (button.command != 0)
            commands.insert(button.command);
    }
    return commands;
}

std::string IdList(const std::vector<int> &ids) {
    std::string text;
    for (const int id : ids)
        text += (text.empty() ? "" : " ") + std::to_string(id);
    return text;
}

TEST(CommandRoutes, EveryOfferedCommandHasARoute) {
    const ProgramResources resources;
    ASSERT_TRUE(resources.Loaded());
    const std::set<int> offered = OfferedCommands(Process().resourceInstance);
    ASSERT_GT(offered.size(), 400u);
    std::vector<int> unrouted;
    for (const int command : offered) {
        if (!HandledOutsideTheDispatcher(command) && !HasCommandRoute(command))
            unrouted.push_back(command);
    }
    EXPECT_TRUE(unrouted.empty()) << "commands without a route: " << IdList(unrouted);
}

TEST(CommandRoutes, NoIdIsRoutedTwiceOrOutsideTheTable) {
    std::map<int, int> routes;
    std::vector<int> outside;
    for (const auto list : CommandRouteLists()) {
        for (const CommandRoute &route : list) {
            ++routes[route.command];
            if (route.command < CMD_DISPATCH_FIRST || route.command > CMD_DISPATCH_LAST || route.handler == nullptr)
                outside.push_back(route.command);
        }
    }
    std::vector<int> twice;
    for (const auto &[command, count] : routes) {
        if (count > 1)
            twice.push_back(command);
    }
    EXPECT_TRUE(twice.empty()) << "routed more than once: " << IdList(twice);
    EXPECT_TRUE(outside.empty()) << "outside the table or without a handler: " << IdList(outside);
}

} // namespace
} // namespace Korvelin::App
