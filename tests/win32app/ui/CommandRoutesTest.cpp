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

// The commands still waiting for their command or their route. Each entry is
// taken out when its route lands: the test fails for an entry that has one,
// so the list only shrinks.
constexpr int WaitingCommands[] = {
    // View: the view rows and their accelerator-only steps, routed with the view commands.
    CMD_VIEW_CALLTIP_OFF,
    CMD_VIEW_CALLTIP_RGBA_COLOR,
    CMD_VIEW_CALLTIP_ARGB_COLOR,
    CMD_VIEW_CALLTIP_BGRA_COLOR,
    CMD_VIEW_CALLTIP_ABGR_COLOR,
    CMD_VIEW_UNICODE_CONTROL_CHARACTER,
    CMD_VIEW_CARET_BLOCK_OVR_MODE,
    CMD_VIEW_CARET_BLOCK_INS_MODE,
    CMD_VIEW_CARET_LINE_WIDTH_1,
    CMD_VIEW_CARET_LINE_WIDTH_2,
    CMD_VIEW_CARET_LINE_WIDTH_3,
    CMD_VIEW_CARET_NO_BLINK,
    CMD_VIEW_CARET_BLOCK_IN_SELECTION,
    CMD_VIEW_DEFAULT_CODE_FONT,
    CMD_VIEW_LONG_LINE_MARKER,
    CMD_VIEW_INDENTATION_GUIDES,
    CMD_VIEW_VISUAL_BRACE_MATCHING,
    CMD_VIEW_HIGHLIGHT_LINE_SUBLINE,
    CMD_VIEW_BOOKMARK_MARGIN,
    CMD_VIEW_DEFAULT_TEXT_FONT,
    CMD_VIEW_CHANGE_HISTORY_MARKER,
    CMD_VIEW_MARK_OCCURRENCES_OFF,
    CMD_VIEW_MARK_OCCURRENCES_MATCH_CASE,
    CMD_VIEW_MARK_OCCURRENCES_MATCH_WHOLE_WORD_ONLY,
    CMD_VIEW_MARK_OCCURRENCES_BOOKMARK_MATCHED_LINE,
    CMD_VIEW_FOLD_CURRENT_LEVEL,
    CMD_VIEW_SHOW_CODE_FOLDING,
    CMD_VIEW_HIGHLIGHT_CURRENT_BLOCK,
    CMD_VIEW_FOLD_DEFAULT_LEVELS,
    CMD_VIEW_FOLD_ALL_LEVELS,
    CMD_VIEW_FOLD_LEVEL_1,
    CMD_VIEW_FOLD_LEVEL_2,
    CMD_VIEW_FOLD_LEVEL_3,
    CMD_VIEW_FOLD_LEVEL_4,
    CMD_VIEW_FOLD_LEVEL_5,
    CMD_VIEW_FOLD_LEVEL_6,
    CMD_VIEW_FOLD_LEVEL_7,
    CMD_VIEW_FOLD_LEVEL_8,
    CMD_VIEW_FOLD_LEVEL_9,
    CMD_VIEW_FOLD_LEVEL_10,
    CMD_VIEW_FOLD_CURRENT_BLOCK,
    CMD_VIEW_ZOOM_LEVEL,
    CMD_VIEW_HIGHLIGHT_LINE_NO_HIGHLIGHT,
    CMD_VIEW_HIGHLIGHT_LINE_BACKGROUND_COLOR,
    CMD_VIEW_HIGHLIGHT_LINE_OUTLINE_FRAME,
    CMD_LONG_LINE_LIMIT_INCREASE,
    CMD_LONG_LINE_LIMIT_DECREASE,
    CMD_TOOLBAR_TOGGLE_FOLDS,
    // Scheme: scheme selection, favourites, default code style and customising.
    CMD_SCHEME_SYNTAX_SCHEME,
    CMD_SCHEME_USE_DEFAULT_CODE_STYLE,
    CMD_SCHEME_CUSTOMIZE_SCHEMES,
    CMD_SCHEME_FAVORITE_SCHEMES,
    CMD_TOOLBAR_SELECT_SCHEME,
    CMD_TOOLBAR_CUSTOMIZE_SCHEMES,
    // Settings: the toggles and choices, the settings dialogs and the languages.
    CMD_SETTINGS_SINGLE_FILE_INSTANCE,
    CMD_SETTINGS_USE_INLINE_MODE_IME,
    CMD_SETTINGS_ENABLE_LATEX_INPUT_METHOD,
    CMD_SETTINGS_CLEAR_POSITION_HISTORY,
    CMD_SETTINGS_RENDERING_LEGACY_GDI,
    CMD_SETTINGS_RENDERING_DIRECT2D,
    CMD_SETTINGS_RENDERING_DIRECT2D_RETAIN,
    CMD_SETTINGS_RENDERING_DIRECT2D_GDI_DC,
    CMD_SETTINGS_RENDERING_DIRECT3D,
    CMD_SETTINGS_SYSTEM_INTEGRATION,
    CMD_SETTINGS_RTL_LAYOUT_EDIT_WINDOW,
    CMD_SETTINGS_RTL_LAYOUT_OTHER_WINDOW,
    CMD_SETTINGS_BIDI_NONE,
    CMD_SETTINGS_BIDI_LEFT_TO_RIGHT,
    CMD_SETTINGS_BIDI_RIGHT_TO_LEFT,
    CMD_SETTINGS_FONT_QUALITY_DEFAULT,
    CMD_SETTINGS_FONT_QUALITY_NONE,
    CMD_SETTINGS_FONT_QUALITY_STANDARD,
    CMD_SETTINGS_FONT_QUALITY_CLEARTYPE,
    CMD_SETTINGS_LINE_SELECTION_NONE,
    CMD_SETTINGS_LINE_SELECTION_VISUAL_STUDIO,
    CMD_SETTINGS_LINE_SELECTION_NORMAL,
    CMD_SETTINGS_LINE_SELECTION_OLD_VISUAL_STUDIO,
    CMD_SETTINGS_ENABLE_MULTIPLE_SELECTION,
    CMD_SETTINGS_COPY_SELECTION_AS_FIND_TEXT,
    CMD_SETTINGS_COPY_PASTE_BUFFER_AS_FIND_TEXT,
    CMD_SETTINGS_UNDO_REDO_REMEMBER_SELECTION,
    CMD_SETTINGS_INSERT_TABS_AS_SPACES,
    CMD_SETTINGS_TAB_SETTINGS,
    CMD_SETTINGS_WORD_WRAP_SETTINGS,
    CMD_SETTINGS_LONG_LINE_SETTINGS,
    CMD_SETTINGS_REUSE_WINDOW,
    CMD_SETTINGS_ALWAYS_ON_TOP,
    CMD_SETTINGS_MINIMIZE_TO_TRAY,
    CMD_SETTINGS_TRANSPARENT_MODE,
    CMD_SETTINGS_TRANSPARENT_ON_LOSING_FOCUS,
    CMD_SETTINGS_FILE_CHANGE_NOTIFICATION,
    CMD_SETTINGS_TITLE_TEXT_EXCERPT,
    CMD_SETTINGS_ESC_NONE,
    CMD_SETTINGS_ESC_MINIMIZE_KORVELIN,
    CMD_SETTINGS_ESC_EXIT_KORVELIN,
    CMD_SETTINGS_REMEMBER_RECENT_FILES,
    CMD_SETTINGS_REMEMBER_SEARCH_OPTIONS,
    CMD_SETTINGS_SAVE_SETTINGS_NOW,
    CMD_SETTINGS_AUTO_COMPLETION_SETTINGS,
    CMD_SETTINGS_AUTO_COMPLETION_IGNORE_CASE,
    CMD_SETTINGS_SHOW_MENU,
    CMD_SETTINGS_STICKY_WINDOW_POSITION,
    CMD_SETTINGS_SCROLL_PAST_END_ONE_PAGE,
    CMD_SETTINGS_SCROLL_PAST_END_NO,
    CMD_SETTINGS_SCROLL_PAST_END_HALF_PAGE,
    CMD_SETTINGS_SCROLL_PAST_END_ONE_THIRD_PAGE,
    CMD_SETTINGS_SCROLL_PAST_END_ONE_QUARTER_PAGE,
    CMD_SETTINGS_AUTOSAVE_SETTINGS,
    CMD_DEFAULT_WINDOW_POSITION,
    CMD_SETTINGS_OPEN_KORVELIN_INI,
    CMD_TOOLBAR_ALWAYS_ON_TOP,
    CMD_SETTINGS_LANGUAGE_SYSTEM,
    CMD_SETTINGS_LANGUAGE_EN,
    CMD_SETTINGS_LANGUAGE_ZH_HANS,
    CMD_SETTINGS_FILE_TYPE_ASSOCIATIONS,
    // Tools: conversions, web and Base64 items, selection actions and the program's own tools.
    CMD_TOOLS_EXECUTE_DOCUMENT,
    CMD_TOOLS_OPEN_IN_NEW_WINDOW,
    CMD_TOOLS_RUN_AS_ADMINISTRATOR,
    CMD_TOOLS_RESTART,
    CMD_TOOLS_USE_BROLVANE_TO_OPEN_FOLDER,
    CMD_TOOLS_WEB_ESCAPE_HTML_XML_CHARS,
    CMD_TOOLS_WEB_UNESCAPE_HTML_XML_CHARS,
    CMD_TOOLS_TRANSLITERATE_HALFWIDTH_FORM_TO_FULLWIDTH,
    CMD_TOOLS_TRANSLITERATE_FULLWIDTH_FORM_TO_HALFWIDTH,
    CMD_TOOLS_TRANSLITERATE_CHINESE_TRADITIONAL_TO_SIMPLIFIED,
    CMD_TOOLS_TRANSLITERATE_CHINESE_SIMPLIFIED_TO_TRADITIONAL,
    CMD_TOOLS_TRANSLITERATE_JAPANESE_KATAKANA_TO_HIRAGANA,
    CMD_TOOLS_TRANSLITERATE_JAPANESE_HIRAGANA_TO_KATAKANA,
    CMD_TOOLS_TRANSLITERATE_MALAYALAM_TO_LATIN,
    CMD_TOOLS_TRANSLITERATE_DEVANAGARI_TO_LATIN,
    CMD_TOOLS_TRANSLITERATE_CYRILLIC_TO_LATIN,
    CMD_TOOLS_TRANSLITERATE_BENGALI_TO_LATIN,
    CMD_TOOLS_TRANSLITERATE_KOREAN_HANGUL_DECOMPOSITION,
    CMD_TOOLS_TRANSLITERATE_KOREAN_HANJA_TO_HANGUL,
    CMD_TOOLS_WEB_URL_DECODE,
    CMD_TOOLS_WEB_URL_ENCODE,
    CMD_TOOLS_WEB_URL_COMPONENT_ENCODE,
    CMD_TOOLS_WEB_CSS_JS_JSON_COMPRESS,
    CMD_TOOLS_WEB_CSS_JS_JSON_PRETTY,
    CMD_TOOLS_SAVE_BEFORE_RUNNING_TOOLS,
    CMD_TOOLS_BASE64_STANDARD_ENCODE,
    CMD_TOOLS_BASE64_URL_SAFE_ENCODE,
    CMD_TOOLS_BASE64_ENCODE_AS_HTML_EMBEDDED_IMAGE,
    CMD_TOOLS_BASE64_DECODE,
    CMD_TOOLS_BASE64_DECODE_AS_HEX,
    CMD_TOOLS_SELECTION_SEARCH_WITH_GOOGLE,
    CMD_TOOLS_SELECTION_SEARCH_WITH_BING,
    CMD_TOOLS_SELECTION_SEARCH_ON_WIKIPEDIA,
    CMD_TOOLS_SELECTION_CUSTOM_ACTION_1,
    CMD_TOOLS_SELECTION_CUSTOM_ACTION_2,
    CMD_TOOLS_SELECTION_OPEN_FILE_FOLDER_LINK,
    CMD_TOOLS_SELECTION_OPEN_CONTAINING_FOLDER,
    CMD_TOOLS_SELECTION_CALCULATE_EXPRESSION,
    CMD_TOOLS_WEB_EVALUATE_JS_EXPRESSION,
    CMD_TOOLBAR_EXECUTE_DOCUMENT,
    // Help.
    CMD_HELP_ABOUT_KORVELIN,
    CMD_HELP_COMMAND_LINE_HELP,
    CMD_HELP_PROJECT_HOME,
    CMD_HELP_LATEST_RELEASE,
    CMD_HELP_REPORT_ISSUE,
    CMD_HELP_FEATURE_REQUEST,
    CMD_HELP_ONLINE_WIKI,
    CMD_HELP_LATEST_BUILD,
};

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

TEST(CommandRoutes, EveryOfferedCommandHasARouteOrIsWaiting) {
    const ProgramResources resources;
    ASSERT_TRUE(resources.Loaded());
    const std::set<int> offered = OfferedCommands(Process().resourceInstance);
    ASSERT_GT(offered.size(), 400u);
    const std::set<int> waiting(std::begin(WaitingCommands), std::end(WaitingCommands));
    std::vector<int> unrouted, routedButWaiting, waitingButNotOffered;
    for (const int command : offered) {
        if (HandledOutsideTheDispatcher(command))
            continue;
        const bool routed = HasCommandRoute(command);
        if (!routed && waiting.count(command) == 0)
            unrouted.push_back(command);
    }
    for (const int command : waiting) {
        if (HasCommandRoute(command))
            routedButWaiting.push_back(command);
        if (offered.count(command) == 0)
            waitingButNotOffered.push_back(command);
    }
    EXPECT_TRUE(unrouted.empty()) << "commands without a route: " << IdList(unrouted);
    EXPECT_TRUE(routedButWaiting.empty())
        << "routed now, take them out of the waiting list: " << IdList(routedButWaiting);
    EXPECT_TRUE(waitingButNotOffered.empty()) << "waiting but offered nowhere: " << IdList(waitingButNotOffered);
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
