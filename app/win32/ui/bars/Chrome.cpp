/*
 * Owns the single Chrome object behind the bars and brings the toolbar, status bar, title and call
 * tips up to date after a change. The refresh functions are cheap to call at any time, since each
 * first checks whether its part may be updated now. The title's texts are loaded through a table
 * that pairs a string id with a TitleStrings member.
 */
#include "app/win32/ui/bars/Chrome.h"

#include "app/core/shell/StatusBarText.h"
#include "app/core/ui/EditViewSetup.h"
#include "app/resources/AppResourceIds.h"
#include "app/resources/UiResourceIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WideText.h"
#include "app/win32/ui/bars/StatusBar.h"
#include "app/win32/ui/bars/Toolbar.h"
#include "base/paths/FilePaths.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"
#include "win32/host/HostTextConversion.h"

#include <shellapi.h>

namespace Korvelin::App {

namespace {

struct TitleText {
    UINT id;
    std::u16string TitleStrings::*text;
};

// A member with no row here keeps its default text, so a new title text needs a row as well as a
// string.
constexpr TitleText TitleTexts[] = {
    {.id = IDS_APP_TITLE, .text = &TitleStrings::appName},
    {.id = IDS_PASTE_BOARD_TITLE, .text = &TitleStrings::pasteBoardAppName},
    {.id = IDS_ELEVATED_TITLE, .text = &TitleStrings::elevatedFormat},
    {.id = IDS_UNTITLED, .text = &TitleStrings::untitled},
    {.id = IDS_TITLE_EXCERPT, .text = &TitleStrings::excerptFormat},
    {.id = IDS_TITLE_READ_ONLY_FILE, .text = &TitleStrings::readOnlyFile},
    {.id = IDS_MSG_READ_ONLY_MODE, .text = &TitleStrings::readOnlyMode},
};

} // namespace

Chrome &TheChrome() {
    static Chrome chrome;
    return chrome;
}

std::u16string Chrome::ShellDisplayName(std::u16string_view path) {
    const std::wstring wide = ToWide(path);
    SHFILEINFOW info{};
    if (SHGetFileInfoW(wide.c_str(), 0, &info, sizeof(info), SHGFI_DISPLAYNAME) == 0)
        return {};
    std::wstring name = info.szDisplayName;
    // The shell hides known extensions; the title shows them.
    const std::wstring_view fileName = FileNamePart(std::wstring_view(wide));
    // The name is a view into wide, which therefore has to stay unchanged until the extension is
    // copied. For "C:\docs\notes.txt" shown as "notes", ".txt" is added; a display name that
    // already has a dot is left alone.
    const std::size_t dot = fileName.find_last_of(L'.');
    if (dot != std::wstring_view::npos && name.find(L'.') == std::wstring::npos)
        name += fileName.substr(dot);
    return ToU16(name);
}

TitleStrings Chrome::ResourceTitleStrings() {
    TitleStrings strings;
    for (const TitleText &entry : TitleTexts) {
        std::u16string text = LoadUiText(entry.id);
        // An empty load leaves the member's default in place. The expression reads as
        // strings.*(entry.text): the row says which member is filled.
        if (!text.empty())
            strings.*entry.text = std::move(text);
    }
    return strings;
}

void RefreshToolbar() {
    const AppProcess &process = Process();
    if (process.settings.Flag(Setting::ShowToolbar) && process.uiReady)
        UpdateToolbarButtons();
}

void RefreshStatus() {
    const AppProcess &process = Process();
    if (process.settings.Flag(Setting::ShowStatusbar) && process.uiReady)
        UpdateStatusBar();
}

void RefreshTitle() {
    if (!Process().loadingFile)
        TheMainWindow().UpdateTitle();
}

void ApplyDocumentLineEnding(EolMode mode) {
    // The document gets the mode before the refresh because UpdateStatusBar reads it from there,
    // not from the edit view.
    CurrentDocument().eolMode = mode;
    SetLineEndingMode(ViewCaller(), static_cast<int>(mode));
    TheChrome().status.dirty |= StatusDirty::LineEnding;
    RefreshStatus();
    RefreshTitle();
}

void ShowCallTipMessage(std::intptr_t where, UINT id, std::initializer_list<std::wstring_view> arguments) {
    // Passes the list on as a pointer and a count. Its elements live until this call returns, and
    // the text is formatted within it.
    ShowCallTipMessageWithArguments(where, id, MessageArgumentList(arguments.begin(), arguments.size()));
}

void ShowCallTipMessageWithArguments(std::intptr_t where, UINT id, MessageArgumentList arguments) {
    // Cut after the arguments are filled in: a text of 1500 characters keeps its first 1023.
    const std::wstring text = FormatMessageText(LoadText(id), arguments).substr(0, 1023);
    // The tip's text has to be in the document's encoding, which the view is asked for at each
    // call.
    const auto codePage = Tessera::Ecm::GetCodePage(ViewCaller());
    ShowCallTip(ViewCaller(), TheChrome().callTip, where, Tessera::Win32::Utf16ToDocumentText(codePage, text));
}

} // namespace Korvelin::App
