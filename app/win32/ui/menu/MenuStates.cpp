/*
 * Sets the grayed, checked and radio states of the menu from the current document, the settings,
 * the edit view and the window. UpdateMenuStates does this in one pass through a MenuStateWriter.
 * The three tables name commands that share one condition: a path, some text or a selection. Many
 * radio groups are worked out by arithmetic, a base command plus the setting's value, so the
 * command ids of such a group must follow one another in the order of those values.
 */
#include "app/win32/ui/menu/MenuStates.h"

#include "app/core/settings/Settings2Section.h"
#include "app/core/ui/SchemeMenuCheck.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/menu/EncodingMenuItems.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "base/handles/ClipboardSession.h"
#include "commands/shell/SelectOption.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <initializer_list>

namespace Korvelin::App {

using namespace Tessera;

namespace {

// Items that need a file on disk.
constexpr int NeedPath[] = {
    CMD_FILE_RELOAD_DEFAULT_ENCODING,  CMD_FILE_RELOAD_AS_ANSI,
    CMD_FILE_RELOAD_NO_FILE_VARIABLES, CMD_FILE_RELOAD_AS_OEM,
    CMD_FILE_RELOAD_AS_UTF8,           CMD_FILE_FAVORITES_ADD_CURRENT_FILE,
    CMD_FILE_CREATE_DESKTOP_LINK,      CMD_TOOLS_EXECUTE_DOCUMENT,
    CMD_FILE_OPEN_CONTAINING_FOLDER,   CMD_FILE_PROPERTIES,
    CMD_FILE_MODE_READ_ONLY_FILE,      CMD_FILE_REVERT,
    CMD_FILE_UPDATE_FILE_TIME,         CMD_FILE_RELOAD_WITH_ENCODING,
};

// Items that need text in the document.
constexpr int NeedText[] = {
    CMD_SEARCH_BOOKMARK_CLEAR_ALL,
    CMD_SEARCH_BOOKMARK_GOTO_NEXT,
    CMD_SEARCH_BOOKMARK_GOTO_PREVIOUS,
    CMD_SEARCH_BOOKMARK_SELECT_ALL,
    CMD_SEARCH_BOOKMARK_TOGGLE,
    CMD_EDIT_SPECIAL_DELETE_WORD_LEFT,
    CMD_EDIT_SPECIAL_DELETE_WORD_RIGHT,
    CMD_TOOLS_SELECTION_OPEN_CONTAINING_FOLDER,
    CMD_TOOLS_SELECTION_OPEN_FILE_FOLDER_LINK,
    CMD_EDIT_SPECIAL_UPDATE_TIMESTAMPS,
    CMD_EDIT_CLEAR_DOCUMENT,
    CMD_EDIT_INSERT_COMPLETE_WORD,
    CMD_EDIT_COPY,
    CMD_EDIT_COPY_ALL,
    CMD_EDIT_CUT,
    CMD_EDIT_DELETE,
    CMD_EDIT_SPECIAL_DELETE_LINE_LEFT,
    CMD_EDIT_SPECIAL_DELETE_LINE_RIGHT,
    CMD_SEARCH_FIND,
    CMD_SEARCH_FIND_MATCHING_BRACE,
    CMD_SEARCH_FIND_NEXT,
    CMD_SEARCH_FIND_PREVIOUS,
    CMD_SEARCH_GOTO_LINE,
    CMD_SEARCH_GOTO_BLOCK_START,
    CMD_SEARCH_GOTO_BLOCK_END,
    CMD_SEARCH_GOTO_PREVIOUS_BLOCK,
    CMD_SEARCH_GOTO_NEXT_BLOCK,
    CMD_SEARCH_GOTO_PREVIOUS_SIBLING_BLOCK,
    CMD_SEARCH_GOTO_NEXT_SIBLING_BLOCK,
    CMD_SEARCH_REPLACE,
    CMD_SEARCH_REPLACE_NEXT,
    CMD_SEARCH_SAVE_FIND_TEXT,
    CMD_EDIT_SELECT_ALL,
    CMD_SEARCH_SELECT_LINES_EXPAND_SELECTION,
    CMD_SEARCH_SELECT_LINES_IN_CURRENT_BLOCK,
    CMD_SEARCH_SELECT_WORD,
    CMD_SEARCH_SELECT_TO_DOCUMENT_END,
    CMD_SEARCH_SELECT_TO_DOCUMENT_START,
    CMD_SEARCH_SELECT_TO_MATCHING_BRACE,
    CMD_SEARCH_SELECT_TO_NEXT,
    CMD_SEARCH_SELECT_TO_PREVIOUS,
};

// Items that need a selection.
constexpr int NeedSelection[] = {
    CMD_TOOLS_SELECTION_CUSTOM_ACTION_1,
    CMD_TOOLS_SELECTION_CUSTOM_ACTION_2,
    CMD_SEARCH_GOTO_SELECTION_END,
    CMD_SEARCH_GOTO_SELECTION_START,
    CMD_TOOLS_SELECTION_SEARCH_WITH_BING,
    CMD_TOOLS_SELECTION_SEARCH_WITH_GOOGLE,
    CMD_TOOLS_SELECTION_SEARCH_ON_WIKIPEDIA,
    CMD_TOOLS_SELECTION_CALCULATE_EXPRESSION,
    CMD_TOOLS_WEB_EVALUATE_JS_EXPRESSION,
    CMD_TOOLS_BASE64_DECODE,
    CMD_TOOLS_BASE64_DECODE_AS_HEX,
    CMD_TOOLS_BASE64_STANDARD_ENCODE,
    CMD_TOOLS_BASE64_ENCODE_AS_HTML_EMBEDDED_IMAGE,
    CMD_TOOLS_BASE64_URL_SAFE_ENCODE,
    CMD_EDIT_SPECIAL_CHARACTER_TO_HEX,
    CMD_EDIT_LINES_COLUMN_WRAP,
    CMD_EDIT_CONVERT_LOWER_CASE,
    CMD_EDIT_CONVERT_TABIFY_SELECTION,
    CMD_EDIT_CONVERT_TABIFY_INDENT,
    CMD_EDIT_CONVERT_UNTABIFY_SELECTION,
    CMD_EDIT_CONVERT_UNTABIFY_INDENT,
    CMD_EDIT_CONVERT_UPPER_CASE,
    CMD_EDIT_COPY_ADD,
    CMD_EDIT_COPY_AS_RTF,
    CMD_EDIT_SPECIAL_ESCAPE_C_CHARS,
    CMD_EDIT_SPECIAL_HEX_TO_CHARACTER,
    CMD_EDIT_CONVERT_INVERT_CASE,
    CMD_EDIT_LINES_JOIN_LINES,
    CMD_EDIT_LINES_JOIN_PARAGRAPHS,
    CMD_TOOLS_TRANSLITERATE_BENGALI_TO_LATIN,
    CMD_TOOLS_TRANSLITERATE_CYRILLIC_TO_LATIN,
    CMD_TOOLS_TRANSLITERATE_DEVANAGARI_TO_LATIN,
    CMD_TOOLS_TRANSLITERATE_HALFWIDTH_FORM_TO_FULLWIDTH,
    CMD_TOOLS_TRANSLITERATE_FULLWIDTH_FORM_TO_HALFWIDTH,
    CMD_TOOLS_TRANSLITERATE_KOREAN_HANGUL_DECOMPOSITION,
    CMD_TOOLS_TRANSLITERATE_KOREAN_HANJA_TO_HANGUL,
    CMD_TOOLS_TRANSLITERATE_JAPANESE_KATAKANA_TO_HIRAGANA,
    CMD_TOOLS_TRANSLITERATE_JAPANESE_HIRAGANA_TO_KATAKANA,
    CMD_TOOLS_TRANSLITERATE_MALAYALAM_TO_LATIN,
    CMD_TOOLS_TRANSLITERATE_CHINESE_TRADITIONAL_TO_SIMPLIFIED,
    CMD_TOOLS_TRANSLITERATE_CHINESE_SIMPLIFIED_TO_TRADITIONAL,
    CMD_EDIT_CONVERT_TO_BINARY,
    CMD_EDIT_CONVERT_TO_DECIMAL,
    CMD_EDIT_CONVERT_TO_HEXADECIMAL,
    CMD_EDIT_CONVERT_TO_OCTET,
    CMD_EDIT_CONVERT_SENTENCE_CASE,
    CMD_EDIT_SPECIAL_SHOW_HEX_CODE,
    CMD_EDIT_LINES_SPLIT_LINES,
    CMD_EDIT_CONVERT_TITLE_CASE,
    CMD_EDIT_SPECIAL_UNESCAPE_C_CHARS,
    CMD_TOOLS_WEB_URL_COMPONENT_ENCODE,
    CMD_TOOLS_WEB_URL_DECODE,
    CMD_TOOLS_WEB_URL_ENCODE,
    CMD_TOOLS_WEB_ESCAPE_HTML_XML_CHARS,
    CMD_TOOLS_WEB_UNESCAPE_HTML_XML_CHARS,
    CMD_SETTINGS_TITLE_TEXT_EXCERPT,
};

// Holds the menu handle without owning it. Items are found by command id, and that search goes
// down into submenus, so the handle of the top menu is enough. An id the menu does not contain is
// simply passed over.
class MenuStateWriter {
public:
    explicit MenuStateWriter(HMENU menu) : menu(menu) {}
    // Graying and checking are separate bits of an item, so one call does not undo the other and
    // an item can be both.
    void Gray(int command, bool grayed) const {
        EnableMenuItem(menu, static_cast<UINT>(command), MF_BYCOMMAND | (grayed ? MF_GRAYED : MF_ENABLED));
    }
    void Check(int command, bool checked) const {
        CheckMenuItem(menu, static_cast<UINT>(command), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    }
    // Marks one item of a radio group with a bullet; a command outside the group
    // clears all. Item by item, so that ids of the range without an item of
    // their own (the languages the menu does not list) play no part.
    void Radio(int first, int last, int command) const {
        // Radio(10, 13, 12) unchecks 10, 11 and 13 and puts the bullet on 12. CheckMenuRadioItem
        // gets a range of one id, so the clearing of the others is left to this loop.
        for (int id = first; id <= last; ++id) {
            if (id == command)
                CheckMenuRadioItem(menu, static_cast<UINT>(id), static_cast<UINT>(id), static_cast<UINT>(id),
                                   MF_BYCOMMAND);
            else
                Check(id, false);
        }
    }

private:
    HMENU menu;
};

bool ClipboardHasData(HWND window) {
    const Tessera::Win32::ClipboardSession clipboard(window, Tessera::Win32::ClipboardSession::Tries::Once);
    // A clipboard that cannot be opened, for instance because another program holds it, counts as
    // having no data. The clear command is then gray until the states are next updated.
    return clipboard.IsOpen() && CountClipboardFormats() > 0;
}

} // namespace

void UpdateMenuStates(HWND window, HMENU menu) {
    const MenuStateWriter w(menu);
    EditViewCaller &view = ViewCaller();
    const AppProcess &process = Process();
    const SettingsValues &s = process.settings;
    const DocumentState &document = CurrentDocument();

    // An empty path stands for a document that has no file yet.
    const bool noPath = document.path.empty();
    for (const int id : NeedPath)
        w.Gray(id, noPath);
    w.Gray(CMD_FILE_SAVE, !document.NeedsSave());
    w.Gray(CMD_FILE_SAVE_WITH_ORIGINAL_TIME, !document.NeedsSave());
    // A process that is already elevated has nothing to gain from this command.
    w.Gray(CMD_TOOLS_RUN_AS_ADMINISTRATOR, process.elevated);
    // This item is in NeedPath too, so it may have been grayed above; the check mark is set
    // regardless.
    w.Check(CMD_FILE_MODE_READ_ONLY_FILE, document.readOnlyAttribute);
    w.Check(CMD_FILE_MODE_READ_ONLY_MODE, document.readOnlyMode);
    // A row without a radio item of its own answers 0, which lies outside the group and so clears
    // it.
    w.Radio(CMD_FILE_ENCODING_ANSI, CMD_FILE_ENCODING_UTF8_BOM, EncodingRadioCommand(document.encoding));
    // Line-ending mode 0 marks the Windows item, and the ids that follow must keep the order of
    // the mode's values.
    w.Radio(CMD_FILE_EOL_WINDOWS_CRLF, CMD_FILE_EOL_UNIX_MACOS_LF,
            CMD_FILE_EOL_WINDOWS_CRLF + static_cast<int>(document.eolMode));

    w.Gray(CMD_EDIT_UNDO, !Ecm::CanUndo(view));
    w.Gray(CMD_EDIT_REDO, !Ecm::CanRedo(view));
    w.Gray(CMD_EDIT_CLEAR_CLIPBOARD, !ClipboardHasData(window));

    const bool empty = Ecm::GetLength(view) == 0;
    for (const int id : NeedText)
        w.Gray(id, empty);
    // An empty selection is a bare caret. The answer is kept because the swap command below needs
    // it as well.
    const bool noSelection = SendGetSelectionEmpty(view);
    for (const int id : NeedSelection)
        w.Gray(id, noSelection);
    const bool canPaste = Ecm::CanPaste(view);
    w.Gray(CMD_EDIT_PASTE, !canPaste);
    // Swapping is possible with either a selection or something to paste, so it is gray only when
    // both are missing.
    w.Gray(CMD_EDIT_SWAP, noSelection && !canPaste);
    const std::intptr_t startLine = SendLineFromPosition(view, Ecm::GetSelectionStart(view));
    const std::intptr_t endLine = SendLineFromPosition(view, Ecm::GetSelectionEnd(view));
    for (const int id : {CMD_EDIT_LINES_SORT_LINES, CMD_EDIT_SELECTION_REMOVE_DUPLICATE_LINES,
                         CMD_EDIT_SELECTION_MERGE_DUPLICATE_LINES})
        w.Gray(id, startLine >= endLine);

    Schemes::SchemeEngine &schemes = TheSchemeEngine();
    // A document may have no scheme. The items in this block are then left as they were.
    if (document.scheme != nullptr) {
        using Schemes::SchemeAttribute::CompressAndPretty;
        w.Gray(CMD_TOOLS_WEB_CSS_JS_JSON_COMPRESS, !document.scheme->Has(CompressAndPretty));
        w.Gray(CMD_TOOLS_WEB_CSS_JS_JSON_PRETTY, !document.scheme->Has(CompressAndPretty));
        // The sense is turned round from the two lines above: this attribute states what the
        // scheme lacks, so having it grays the command.
        w.Gray(CMD_EDIT_SELECTION_TOGGLE_LINE_COMMENT, document.scheme->Has(Schemes::SchemeAttribute::NoLineComment));
        w.Gray(CMD_EDIT_SELECTION_TOGGLE_BLOCK_COMMENT, document.scheme->Has(Schemes::SchemeAttribute::NoBlockComment));
        w.Check(CMD_SCHEME_USE_DEFAULT_CODE_STYLE, schemes.table.State(*document.scheme).useDefaultCodeStyle);
    }
    w.Check(CMD_VIEW_SHOW_CODE_FOLDING, s.Flag(Setting::ShowCodeFolding));
    // The value is counted from the light item although the range starts at the one that follows
    // the system, so the ids of this group must keep their places relative to each other.
    w.Radio(CMD_SETTINGS_STYLE_THEME_FOLLOW_SYSTEM, CMD_SETTINGS_STYLE_THEME_DARK,
            CMD_SETTINGS_STYLE_THEME_LIGHT + CurrentStyleTheme());

    // Word wrap, like tabs as spaces further down, is read from the document's own settings and
    // not from the program's.
    w.Check(CMD_VIEW_WORD_WRAP, document.settings.wordWrap);
    w.Radio(CMD_SETTINGS_FONT_QUALITY_DEFAULT, CMD_SETTINGS_FONT_QUALITY_CLEARTYPE,
            CMD_SETTINGS_FONT_QUALITY_DEFAULT + s.Number(Setting::FontQuality));
    w.Check(CMD_VIEW_CARET_BLOCK_OVR_MODE, s.BlockCaretInOverstrike());
    w.Radio(CMD_VIEW_CARET_BLOCK_INS_MODE, CMD_VIEW_CARET_LINE_WIDTH_3, CMD_VIEW_CARET_BLOCK_INS_MODE + s.CaretKind());
    // There is no separate switch for blinking: a period of 0 means that the caret stands still.
    w.Check(CMD_VIEW_CARET_NO_BLINK, s.Number(Setting::CaretBlinkPeriod) == 0);
    w.Check(CMD_VIEW_CARET_BLOCK_IN_SELECTION, s.BlockCaretInSelection());

    w.Check(CMD_VIEW_LONG_LINE_MARKER, s.Flag(Setting::MarkLongLines));
    w.Check(CMD_SETTINGS_INSERT_TABS_AS_SPACES, document.settings.tabsAsSpaces);
    w.Check(CMD_VIEW_INDENTATION_GUIDES, s.Flag(Setting::ShowIndentGuides));
    w.Check(CMD_VIEW_LINE_NUMBERS, s.Flag(Setting::ShowLineNumbers));
    w.Check(CMD_VIEW_BOOKMARK_MARGIN, s.Flag(Setting::ShowBookmarkMargin));
    w.Check(CMD_VIEW_CHANGE_HISTORY_MARKER, s.Number(Setting::ChangeHistoryMarker) != 0);
    w.Check(CMD_SETTINGS_AUTO_COMPLETION_IGNORE_CASE, s.Flag(Setting::AutoCIgnoreCase));
    w.Check(CMD_SETTINGS_ENABLE_LATEX_INPUT_METHOD, s.Flag(Setting::LaTeXInputMethod));

    // Each bit of the number belongs to one menu item, with bit 0 on the first. The ids must
    // therefore run on without a gap for BitCount items, in the order of the bits.
    const int selectOption = s.Number(Setting::SelectOption);
    for (int bit = 0; bit < Commands::SelectOption::BitCount; ++bit)
        w.Check(CMD_SETTINGS_ENABLE_MULTIPLE_SELECTION + bit, (selectOption >> bit) & 1);
    w.Radio(CMD_SETTINGS_LINE_SELECTION_NONE, CMD_SETTINGS_LINE_SELECTION_OLD_VISUAL_STUDIO,
            CMD_SETTINGS_LINE_SELECTION_NONE + s.Number(Setting::LineSelection));

    // Bit 0 turns marking on, and bits 1 to 3 are options of it. With the value 5 the off item is
    // unchecked, all three options can be chosen and the second is checked. With 4 the off item is
    // checked and the options are gray, but the second keeps its check, so the choice is still
    // visible.
    const int marking = s.Number(Setting::MarkOccurrences);
    w.Check(CMD_VIEW_MARK_OCCURRENCES_OFF, (marking & 1) == 0);
    for (int bit = 1; bit <= 3; ++bit) {
        const int id = CMD_VIEW_MARK_OCCURRENCES_OFF + bit;
        w.Check(id, (marking >> bit) & 1);
        w.Gray(id, (marking & 1) == 0);
    }
    w.Radio(CMD_VIEW_CALLTIP_OFF, CMD_VIEW_CALLTIP_ABGR_COLOR, CMD_VIEW_CALLTIP_OFF + s.Number(Setting::ShowCallTip));

    w.Check(CMD_VIEW_SHOW_WHITESPACE, s.Flag(Setting::ViewWhiteSpace));
    w.Check(CMD_VIEW_SHOW_LINE_ENDINGS, s.Flag(Setting::ViewEOLs));
    w.Check(CMD_VIEW_SHOW_WRAP_SYMBOLS, s.Flag(Setting::ShowWordWrapSymbols));
    // Grayed for ANSI documents only; the check still shows the setting, whatever the encoding.
    w.Gray(CMD_VIEW_UNICODE_CONTROL_CHARACTER, document.encoding == EncodingRows::Ansi);
    w.Check(CMD_VIEW_UNICODE_CONTROL_CHARACTER, s.Flag(Setting::ShowUnicodeControlCharacter));

    // One number feeds two items: 0 checks neither, 1 to 96 only the first, and 97 or more both.
    const int autoScale = s.Number(Setting::AutoScaleToolbar);
    w.Check(CMD_SETTINGS_SHOW_MENU, s.Flag(Setting::ShowMenu));
    w.Check(CMD_SETTINGS_SHOW_TOOLBAR, s.Flag(Setting::ShowToolbar));
    // A hidden toolbar cannot be customized.
    w.Gray(CMD_SETTINGS_CUSTOMIZE_TOOLBAR, !s.Flag(Setting::ShowToolbar));
    w.Check(CMD_SETTINGS_AUTO_SCALE_TOOLBAR, autoScale != 0);
    w.Check(CMD_SETTINGS_USE_LARGE_TOOLBAR, autoScale >= 97);
    w.Check(CMD_SETTINGS_SHOW_STATUSBAR, s.Flag(Setting::ShowStatusbar));
    // The setting is turned into a command by LanguageCommand. Its numbers are those of the
    // settings side, which LanguageCommandIds.cpp ties to the resource ids at compile time.
    w.Radio(CMD_SETTINGS_LANGUAGE_SYSTEM, CMD_SETTINGS_LANGUAGE_SL,
            LanguageCommand(process.settings2.Number(Setting2::UILanguage)));

    // The two lowest bits are independent choices: 1 checks the first item, 2 the second and 3
    // both.
    const int fullScreen = s.Number(Setting::FullScreenMode);
    w.Check(CMD_SETTINGS_FULL_SCREEN_ON_STARTUP, fullScreen & 1);
    w.Check(CMD_SETTINGS_FULL_SCREEN_HIDE_TITLE, fullScreen & 2);
    w.Check(CMD_VIEW_VISUAL_BRACE_MATCHING, s.Flag(Setting::MatchBraces));
    w.Check(CMD_VIEW_HIGHLIGHT_CURRENT_BLOCK, s.Flag(Setting::HighlightCurrentBlock));
    w.Radio(CMD_VIEW_HIGHLIGHT_LINE_NO_HIGHLIGHT, CMD_VIEW_HIGHLIGHT_LINE_OUTLINE_FRAME,
            CMD_VIEW_HIGHLIGHT_LINE_NO_HIGHLIGHT + s.CurrentLineHighlight());
    w.Check(CMD_VIEW_HIGHLIGHT_LINE_SUBLINE, s.CurrentLineHighlightSubLine());

    w.Check(CMD_SETTINGS_REUSE_WINDOW, process.settings2.Flag(Setting2::ReuseWindow));
    w.Check(CMD_SETTINGS_STICKY_WINDOW_POSITION, process.settings2.Flag(Setting2::StickyWindowPosition));
    // Gray while the window position is sticky, the reverse of the check just above.
    w.Gray(CMD_SETTINGS_CLEAR_POSITION_HISTORY, process.settings2.Flag(Setting2::StickyWindowPosition));
    w.Check(CMD_SETTINGS_SINGLE_FILE_INSTANCE, process.settings2.Flag(Setting2::SingleFileInstance));
    // Asked from the window itself rather than from a setting, so the check shows how the window
    // really stands.
    w.Check(CMD_SETTINGS_ALWAYS_ON_TOP, IsTopmost(window));
    w.Check(CMD_SETTINGS_MINIMIZE_TO_TRAY, s.Flag(Setting::MinimizeToTray));
    // The two modes exclude each other, as one number holds them: 1 checks the first, 2 the
    // second, any other value neither.
    w.Check(CMD_SETTINGS_TRANSPARENT_MODE, s.Number(Setting::TransparentMode) == 1);
    w.Check(CMD_SETTINGS_TRANSPARENT_ON_LOSING_FOCUS, s.Number(Setting::TransparentMode) == 2);
    w.Radio(CMD_SETTINGS_SCROLL_PAST_END_ONE_PAGE, CMD_SETTINGS_SCROLL_PAST_END_ONE_QUARTER_PAGE,
            CMD_SETTINGS_SCROLL_PAST_END_ONE_PAGE + s.Number(Setting::EndAtLastLine));

    const int technology = s.Number(Setting::RenderingTechnology);
    // Always gray, though the radio call below can still put the bullet on it if the setting names
    // it.
    w.Gray(CMD_SETTINGS_RENDERING_DIRECT3D, true);
    w.Radio(CMD_SETTINGS_RENDERING_LEGACY_GDI, CMD_SETTINGS_RENDERING_DIRECT3D,
            CMD_SETTINGS_RENDERING_LEGACY_GDI + technology);
    w.Check(CMD_SETTINGS_RTL_LAYOUT_EDIT_WINDOW, s.Flag(Setting::EditLayoutRTL));
    w.Check(CMD_SETTINGS_RTL_LAYOUT_OTHER_WINDOW, s.Flag(Setting::WindowLayoutRTL));
    // Technology 0 is the GDI item, as the radio call above counts from it. Under it neither
    // direction can be chosen, while the item for none stays available.
    w.Gray(CMD_SETTINGS_BIDI_LEFT_TO_RIGHT, technology == 0);
    w.Gray(CMD_SETTINGS_BIDI_RIGHT_TO_LEFT, technology == 0);
    w.Radio(CMD_SETTINGS_BIDI_NONE, CMD_SETTINGS_BIDI_RIGHT_TO_LEFT,
            CMD_SETTINGS_BIDI_NONE + s.Number(Setting::Bidirectional));
    w.Check(CMD_SETTINGS_USE_INLINE_MODE_IME, s.Flag(Setting::UseInlineIME));

    w.Check(CMD_SETTINGS_REMEMBER_RECENT_FILES, s.RememberRecentFiles());
    w.Check(CMD_SETTINGS_REMEMBER_SEARCH_OPTIONS, s.Flag(Setting::SaveFindReplace));
    w.Check(CMD_TOOLS_SAVE_BEFORE_RUNNING_TOOLS, s.Flag(Setting::SaveBeforeRunningTools));
    w.Check(CMD_TOOLS_USE_BROLVANE_TO_OPEN_FOLDER, s.Flag(Setting::OpenFolderWithBrolvane));
    // Any watching mode other than 0 counts as notification being on.
    w.Check(CMD_SETTINGS_FILE_CHANGE_NOTIFICATION, s.Number(Setting::FileWatchingMode) != 0);
    // Both halves are needed: the option's lowest bit must be set and the period must not be 0, or
    // nothing would be saved at intervals.
    w.Check(CMD_SETTINGS_AUTOSAVE_SETTINGS,
            (s.Number(Setting::AutoSaveOption) & 1) && s.Number(Setting::AutoSavePeriod) != 0);
    // An excerpt held by the document takes precedence over the path format, so the excerpt item
    // is marked whatever the setting says.
    w.Radio(CMD_SETTINGS_TITLE_FILE_NAME_ONLY, CMD_SETTINGS_TITLE_TEXT_EXCERPT,
            document.titleExcerpt.empty() ? CMD_SETTINGS_TITLE_FILE_NAME_ONLY + s.Number(Setting::PathNameFormat)
                                          : CMD_SETTINGS_TITLE_TEXT_EXCERPT);
    w.Radio(CMD_SETTINGS_ESC_NONE, CMD_SETTINGS_ESC_EXIT_KORVELIN,
            CMD_SETTINGS_ESC_NONE + s.Number(Setting::EscFunction));
    w.Check(CMD_SETTINGS_SAVE_SETTINGS_ON_EXIT, s.Flag(Setting::SaveSettings));

    // All scheme items are cleared first, because the one marked last time is not remembered. The
    // check below must come after this loop or it would be wiped out.
    for (int id = CMD_SCHEME_FIRST; id <= CMD_SCHEME_LAST; ++id)
        w.Check(id, false);
    const int schemeId = document.scheme != nullptr ? document.scheme->stringId : 0;
    // Scheme id 0 stands for no scheme. An answer of 0 means that no item is to be marked, and the
    // group then stays clear.
    if (const int checked = CheckedSchemeMenuCommand(schemes.subSchemeCommand, schemeId))
        w.Check(checked, true);
}

} // namespace Korvelin::App
