// The Settings menu's toggles and choices that steer editing, the edit view's
// rendering and the program's own settings: tabs, selections, completion,
// scrolling, the user-interface language, rendering technology, fonts, layout
// direction, the input method, the remembered lists, the instance switches
// kept in [Settings2] and saving the settings.
#include "app/core/settings/Settings2Section.h"
#include "app/core/shell/RecentList.h"
#include "app/core/ui/EditViewSetup.h"
#include "app/resources/CommandIds.h"
#include "app/resources/UiResourceIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/find/FindReplaceDialog.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/files/RecentFiles.h"
#include "app/win32/settings/IniFile.h"
#include "app/win32/settings/SettingsStore.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/commands/edit/LineCommands.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "commands/shell/SelectOption.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"
#include "schemes/apply/ApplyScheme.h"

#include <string>

namespace Korvelin::App {

using namespace Tessera;

namespace {

// Hands out the process's settings object by reference, so a change made here is what the next
// reader sees. It lives in memory: setting a value through it writes nothing to the ini file.
SettingsValues &AppSettings() {
    return Process().settings;
}

// Stores the opposite of the present value and tells nobody. A caller whose setting shows in the
// view or the window has to pass the new value on itself, as InlineImeCommand and ShowMenuCommand
// do.
void InvertFlag(Setting setting) {
    AppSettings().SetFlag(setting, !AppSettings().Flag(setting));
}

// The document's own value from now on, inverted; the view gets the old one
// as its "use tabs" switch.
void TabsAsSpacesCommand(HWND, int, LPARAM) {
    Schemes::FileVariables &block = CurrentDocument().settings;
    // "Use tabs" is the opposite of tabsAsSpaces, so the value before the inversion is the right
    // new switch. With tabsAsSpaces true the view gets true and the field then turns false: both
    // now mean tabs. Sent after the inversion, it would set the view against the document.
    Ecm::SetUseTabs(ViewCaller(), block.tabsAsSpaces);
    // Or-ed in, so the marks of the document's other found values stay as they are.
    block.found |= Schemes::FileVariableFound::TabsAsSpaces;
    block.tabsAsSpaces = !block.tabsAsSpaces;
}

void CompletionIgnoreCaseCommand(HWND, int, LPARAM) {
    InvertFlag(Setting::AutoCIgnoreCase);
    // A completion list still open dates from the old case rule, so it is closed.
    Ecm::AutocCancel(ViewCaller());
}

void LatexInputCommand(HWND, int, LPARAM) {
    InvertFlag(Setting::LaTeXInputMethod);
}

// The bits of "SelectOption", in the order of the commands.
void SelectOptionCommand(HWND, int command, LPARAM) {
    // The distance from the first command's id is the bit number: the first item gives 1, the item
    // two ids further gives 4. The ids must therefore stay consecutive and in the order of the
    // bits.
    const int bit = 1 << (command - CMD_SETTINGS_ENABLE_MULTIPLE_SELECTION);
    // The exclusive or turns one bit and keeps the rest: options 5 with bit 4 becomes 1, with bit
    // 2 it becomes 7.
    const int options = AppSettings().Number(Setting::SelectOption) ^ bit;
    AppSettings().SetNumber(Setting::SelectOption, options);
    // Two of the bits have a switch in the view and are passed on at once. The two find-text bits
    // have no branch here; for them the stored number is the whole effect of the command.
    if (bit == Commands::SelectOption::MultipleSelection)
        Ecm::SetMultipleSelection(ViewCaller(), options & bit);
    else if (bit == Commands::SelectOption::UndoRemembersSelection)
        Ecm::SetUndoSelectionHistory(ViewCaller(), (options & bit) ? ECUNDOSEL_BOTH : ECUNDOSEL_NONE);
}

void LineSelectionCommand(HWND, int command, LPARAM) {
    // The mode is the id's distance from the "none" item, which gives 0. A new mode needs the next
    // id in the row, or the stored numbers shift.
    const int mode = command - CMD_SETTINGS_LINE_SELECTION_NONE;
    AppSettings().SetNumber(Setting::LineSelection, mode);
    // Turning line selection off also puts the view's selection mode back to 0, so a mode still in
    // force does not outlast the setting. The other choices leave the view's mode alone.
    if (mode == 0)
        Ecm::SetSelectionMode(ViewCaller(), 0);
}

void ScrollPastEndCommand(HWND, int command, LPARAM) {
    // One number serves the setting and the view: "one page" gives 0 and the next id gives 1. The
    // ids have to follow the view's own numbering, since nothing is translated in between.
    const int value = command - CMD_SETTINGS_SCROLL_PAST_END_ONE_PAGE;
    AppSettings().SetNumber(Setting::EndAtLastLine, value);
    Ecm::SetScrollPastEnd(ViewCaller(), value);
}

void EscFunctionCommand(HWND, int command, LPARAM) {
    // Stored as the distance from the "none" item, which is 0; the edit view is not involved.
    AppSettings().SetNumber(Setting::EscFunction, command - CMD_SETTINGS_ESC_NONE);
}

void RememberRecentFilesCommand(HWND, int, LPARAM) {
    SettingsValues &s = AppSettings();
    // The list's capacity and the remember switch share one number. Both go into
    // RecentFilesSetting, with just the switch inverted, so the capacity survives; InvertFlag
    // would not do for this setting.
    s.SetNumber(Setting::SaveRecentFiles, RecentFilesSetting(s.RecentFilesCapacity(), !s.RememberRecentFiles()));
}

void RememberSearchOptionsCommand(HWND, int, LPARAM) {
    InvertFlag(Setting::SaveFindReplace);
}

// Writes one key of the section at once, without saving the other settings. A null value deletes
// the key, which leaves the default in force for the next reader. With no ini path nothing is
// written, and the caller's change stays in memory.
void WriteSettings2Key(Setting2 key, const wchar_t *value) {
    const std::wstring &path = Process().iniPath;
    if (path.empty())
        return;
    const IniFile ini(path);
    const std::wstring section = ToWide(Settings2SectionName);
    // The enum value is the index into Settings2Keys, so the enum and that table must keep the
    // same order; otherwise the value lands under another key's name.
    const std::wstring name = ToWide(Settings2Keys[static_cast<int>(key)].key);
    if (value != nullptr)
        ini.WriteKey(section, name, value);
    else
        ini.DeleteKey(section, name);
}

// The two instance switches reach the ini file at once: a second instance reads them at its start.
void InstanceSwitchCommand(HWND, int command, LPARAM) {
    Settings2Values &s2 = Process().settings2;
    const bool reuse = command == CMD_SETTINGS_REUSE_WINDOW;
    // The two keys have opposite defaults. ReuseWindow is off by default: on writes 1, off deletes
    // the key. SingleFileInstance is on by default: off writes 0, on deletes the key.
    const Setting2 key = reuse ? Setting2::ReuseWindow : Setting2::SingleFileInstance;
    const bool on = !s2.Flag(key);
    // The running process takes the new value first, whether or not there is an ini file to write.
    s2.SetFlag(key, on);
    // Only the value that differs from the default stands in the file.
    if (reuse)
        WriteSettings2Key(key, on ? L"1" : nullptr);
    else
        WriteSettings2Key(key, on ? nullptr : L"0");
}

// The language in force asks nothing; another asks whether to restart now.
// Yes and No both keep the choice in the ini file at once.
void ChooseLanguageCommand(HWND window, int command, LPARAM) {
    const int languageId = LanguageIdOfCommand(command);
    Settings2Values &s2 = Process().settings2;
    // An id of 0 is turned away like the language in force: no question, no write.
    if (languageId == 0 || languageId == s2.Number(Setting2::UILanguage))
        return;
    const int answer = ShowMessage(MB_YESNOCANCEL | MB_ICONINFORMATION, IDS_MSG_LANGUAGE_RESTART);
    // Cancel leaves the old language both in memory and in the ini file, because nothing has been
    // stored up to this point.
    if (answer != IDYES && answer != IDNO)
        return;
    // The choice is stored and written before the restart is asked for, so that the program finds
    // the new language in the ini file when it starts again.
    s2.SetNumber(Setting2::UILanguage, languageId);
    WriteSettings2Key(Setting2::UILanguage, ToWide(DecimalText(languageId)).c_str());
    // Posted, not sent: this handler returns before the restart command is taken from the queue.
    // The 1 in the high word is the mark WM_COMMAND carries for an accelerator key.
    if (answer == IDYES)
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(CMD_TOOLS_RESTART, 1), 0);
}

// Works out the margin widths anew after a change of rendering technology, since widths found
// under the former one need not fit. The fold margin goes through the scheme engine, because its
// update function takes the engine and not the view.
void UpdateAllMargins() {
    UpdateLineNumberMarginWidth(ViewCaller(), AppSettings());
    UpdateSymbolMarginWidth(ViewCaller(), AppSettings());
    ApplyViewSettingThroughScheme(Schemes::UpdateFoldMarginWidth);
}

// The view may refuse a technology (Direct2D where it cannot be loaded): the
// setting holds what it accepted, and the bidirectional mode it kept.
void RenderingCommand(HWND, int command, LPARAM) {
    SettingsValues &s = AppSettings();
    // Kept to compare with what the view accepted, not with what was asked for. If the setting is
    // 0, Direct2D is requested and the view stays at 0, the margins are left alone.
    const int old = s.Number(Setting::RenderingTechnology);
    EditViewCaller &view = ViewCaller();
    Ecm::SetTechnology(view, command - CMD_SETTINGS_RENDERING_LEGACY_GDI);
    s.SetNumber(Setting::RenderingTechnology, Ecm::GetTechnology(view));
    s.SetNumber(Setting::Bidirectional, Ecm::GetBidirectional(view));
    if (s.Number(Setting::RenderingTechnology) != old)
        UpdateAllMargins();
}

void FontQualityCommand(HWND, int command, LPARAM) {
    // The default item gives 0, and the setting and the view take the same number, so the ids must
    // follow the view's numbering.
    const int quality = command - CMD_SETTINGS_FONT_QUALITY_DEFAULT;
    AppSettings().SetNumber(Setting::FontQuality, quality);
    Ecm::SetFontQuality(ViewCaller(), quality);
}

// Right-to-left layout of the edit view draws only with GDI: turning it on
// under another technology switches to GDI first.
void EditWindowLayoutCommand(HWND window, int, LPARAM) {
    SettingsValues &s = AppSettings();
    const bool on = !s.Flag(Setting::EditLayoutRTL);
    s.SetFlag(Setting::EditLayoutRTL, on);
    // Goes through the command, so RenderingCommand also stores the accepted technology and renews
    // the margins. Turning the layout off again does not bring the former technology back.
    if (on && s.Number(Setting::RenderingTechnology) != 0)
        SendCommand(window, CMD_SETTINGS_RENDERING_LEGACY_GDI);
    HWND edit = TheMainWindow().Edit().Window();
    // The present extended style is read first so that one bit changes and the others stay. For
    // clearing, the flag is widened to LONG_PTR before it is complemented, which keeps the upper
    // bits of the mask set in a 64-bit build.
    const LONG_PTR style = GetWindowLongPtrW(edit, GWL_EXSTYLE);
    SetWindowLongPtrW(edit, GWL_EXSTYLE,
                      on ? (style | WS_EX_LAYOUTRTL) : (style & ~static_cast<LONG_PTR>(WS_EX_LAYOUTRTL)));
    // Changing the style bit does not redraw what is already on screen, so the whole client area
    // is invalidated and its background erased.
    InvalidateRect(edit, nullptr, TRUE);
    Ecm::SetCaretLineVisibleAlways(ViewCaller(), 1);
}

// Windows created from now on take it.
void OtherWindowLayoutCommand(HWND, int, LPARAM) {
    InvertFlag(Setting::WindowLayoutRTL);
}

void BidirectionalCommand(HWND, int command, LPARAM) {
    EditViewCaller &view = ViewCaller();
    Ecm::SetBidirectional(view, command - CMD_SETTINGS_BIDI_NONE);
    // The setting takes the mode the view reports afterwards, not the one requested, so the two
    // agree even if the view kept another mode. RenderingCommand reads it back in the same way.
    AppSettings().SetNumber(Setting::Bidirectional, Ecm::GetBidirectional(view));
}

void InlineImeCommand(HWND, int, LPARAM) {
    InvertFlag(Setting::UseInlineIME);
    // Reads the flag after InvertFlag has run, so the view gets the new state; with the two steps
    // exchanged it would get the old one.
    Ecm::SetImeInteraction(ViewCaller(), AppSettings().Flag(Setting::UseInlineIME) ? 1 : 0);
}

void ShowMenuCommand(HWND, int, LPARAM) {
    InvertFlag(Setting::ShowMenu);
    TheMainWindow().ShowMenuBar(AppSettings().Flag(Setting::ShowMenu));
}

void MinimizeToTrayCommand(HWND, int, LPARAM) {
    InvertFlag(Setting::MinimizeToTray);
}

// The ini file as the exit would leave it, then opened for editing.
void OpenIniCommand(HWND window, int, LPARAM) {
    // The saves come before the file is opened, so that the text loaded for editing already holds
    // the current settings and lists. Opened first, the document would be out of date as soon as
    // they were written.
    SaveSettingsForExit(window);
    SaveRecentFilesOnExit();
    SaveFindHistoriesOnExit();
    // Without an ini path there is no file to show, and the command ends after the saves.
    const std::wstring path = Process().iniPath;
    if (!path.empty())
        OpenFile(0, path.c_str());
}

void SaveSettingsNowCommand(HWND window, int, LPARAM) {
    SaveSettingsNow(window, false, false);
}

// Where several ids share a handler, the handler derives its value from the id it is given, not
// from the row's place here. Rows may be reordered freely, but renumbering the ids changes the
// values that are stored.
constexpr CommandRoute SettingsRoutes[] = {
    {CMD_SETTINGS_INSERT_TABS_AS_SPACES, TabsAsSpacesCommand},
    {CMD_SETTINGS_AUTO_COMPLETION_IGNORE_CASE, CompletionIgnoreCaseCommand},
    {CMD_SETTINGS_ENABLE_LATEX_INPUT_METHOD, LatexInputCommand},
    {CMD_SETTINGS_ENABLE_MULTIPLE_SELECTION, SelectOptionCommand},
    {CMD_SETTINGS_COPY_SELECTION_AS_FIND_TEXT, SelectOptionCommand},
    {CMD_SETTINGS_COPY_PASTE_BUFFER_AS_FIND_TEXT, SelectOptionCommand},
    {CMD_SETTINGS_UNDO_REDO_REMEMBER_SELECTION, SelectOptionCommand},
    {CMD_SETTINGS_LINE_SELECTION_NONE, LineSelectionCommand},
    {CMD_SETTINGS_LINE_SELECTION_VISUAL_STUDIO, LineSelectionCommand},
    {CMD_SETTINGS_LINE_SELECTION_NORMAL, LineSelectionCommand},
    {CMD_SETTINGS_LINE_SELECTION_OLD_VISUAL_STUDIO, LineSelectionCommand},
    {CMD_SETTINGS_SCROLL_PAST_END_ONE_PAGE, ScrollPastEndCommand},
    {CMD_SETTINGS_SCROLL_PAST_END_NO, ScrollPastEndCommand},
    {CMD_SETTINGS_SCROLL_PAST_END_HALF_PAGE, ScrollPastEndCommand},
    {CMD_SETTINGS_SCROLL_PAST_END_ONE_THIRD_PAGE, ScrollPastEndCommand},
    {CMD_SETTINGS_SCROLL_PAST_END_ONE_QUARTER_PAGE, ScrollPastEndCommand},
    {CMD_SETTINGS_ESC_NONE, EscFunctionCommand},
    {CMD_SETTINGS_ESC_MINIMIZE_KORVELIN, EscFunctionCommand},
    {CMD_SETTINGS_ESC_EXIT_KORVELIN, EscFunctionCommand},
    {CMD_SETTINGS_REMEMBER_RECENT_FILES, RememberRecentFilesCommand},
    {CMD_SETTINGS_REMEMBER_SEARCH_OPTIONS, RememberSearchOptionsCommand},
    {CMD_SETTINGS_REUSE_WINDOW, InstanceSwitchCommand},
    {CMD_SETTINGS_SINGLE_FILE_INSTANCE, InstanceSwitchCommand},
    {CMD_SETTINGS_LANGUAGE_SYSTEM, ChooseLanguageCommand},
    {CMD_SETTINGS_LANGUAGE_EN, ChooseLanguageCommand},
    {CMD_SETTINGS_LANGUAGE_ZH_HANS, ChooseLanguageCommand},
    {CMD_SETTINGS_LANGUAGE_ZH_HANT, ChooseLanguageCommand},
    {CMD_SETTINGS_LANGUAGE_JA, ChooseLanguageCommand},
    {CMD_SETTINGS_LANGUAGE_DE, ChooseLanguageCommand},
    {CMD_SETTINGS_LANGUAGE_IT, ChooseLanguageCommand},
    {CMD_SETTINGS_LANGUAGE_KO, ChooseLanguageCommand},
    {CMD_SETTINGS_LANGUAGE_PT_BR, ChooseLanguageCommand},
    {CMD_SETTINGS_LANGUAGE_FR, ChooseLanguageCommand},
    {CMD_SETTINGS_LANGUAGE_RU, ChooseLanguageCommand},
    {CMD_SETTINGS_LANGUAGE_PL, ChooseLanguageCommand},
    {CMD_SETTINGS_LANGUAGE_SL, ChooseLanguageCommand},
    {CMD_SETTINGS_RENDERING_LEGACY_GDI, RenderingCommand},
    {CMD_SETTINGS_RENDERING_DIRECT2D, RenderingCommand},
    {CMD_SETTINGS_RENDERING_DIRECT2D_RETAIN, RenderingCommand},
    {CMD_SETTINGS_RENDERING_DIRECT2D_GDI_DC, RenderingCommand},
    {CMD_SETTINGS_RENDERING_DIRECT3D, RenderingCommand},
    {CMD_SETTINGS_FONT_QUALITY_DEFAULT, FontQualityCommand},
    {CMD_SETTINGS_FONT_QUALITY_NONE, FontQualityCommand},
    {CMD_SETTINGS_FONT_QUALITY_STANDARD, FontQualityCommand},
    {CMD_SETTINGS_FONT_QUALITY_CLEARTYPE, FontQualityCommand},
    {CMD_SETTINGS_RTL_LAYOUT_EDIT_WINDOW, EditWindowLayoutCommand},
    {CMD_SETTINGS_RTL_LAYOUT_OTHER_WINDOW, OtherWindowLayoutCommand},
    {CMD_SETTINGS_BIDI_NONE, BidirectionalCommand},
    {CMD_SETTINGS_BIDI_LEFT_TO_RIGHT, BidirectionalCommand},
    {CMD_SETTINGS_BIDI_RIGHT_TO_LEFT, BidirectionalCommand},
    {CMD_SETTINGS_USE_INLINE_MODE_IME, InlineImeCommand},
    {CMD_SETTINGS_SHOW_MENU, ShowMenuCommand},
    {CMD_SETTINGS_MINIMIZE_TO_TRAY, MinimizeToTrayCommand},
    {CMD_SETTINGS_TITLE_TEXT_EXCERPT, TextExcerptCommand},
    {CMD_SETTINGS_OPEN_KORVELIN_INI, OpenIniCommand},
    {CMD_SETTINGS_SAVE_SETTINGS_NOW, SaveSettingsNowCommand},
};

} // namespace

// The span points into a constexpr array with static lifetime, so it stays valid after the return
// and nothing is copied.
std::span<const CommandRoute> SettingsCommandRoutes() {
    return SettingsRoutes;
}

} // namespace Korvelin::App
