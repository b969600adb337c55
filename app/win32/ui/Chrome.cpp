/*
 * Holds the process's single Chrome object and the helpers commands call once they have changed
 * something it shows. A change is first noted in status.dirty or in the document, then a refresh
 * function checks the settings and process state and draws only if they allow it.
 */
#include "app/win32/ui/Chrome.h"

#include "app/core/shell/StatusBarText.h"
#include "app/core/ui/EditViewSetup.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/ui/bars/StatusBar.h"
#include "app/win32/ui/bars/Toolbar.h"
#include "editor/messages/EditorMessages.h"
#include "win32/host/HostTextConversion.h"

#include <shellapi.h>

namespace Korvelin::App {

Chrome &TheChrome() {
    static Chrome chrome;
    return chrome;
}

std::u16string Chrome::ShellDisplayName(std::u16string_view path) {
    const std::wstring wide(path.begin(), path.end());
    SHFILEINFOW info{};
    // No attribute flag is passed, so the shell looks at the real file; a path it cannot find
    // gives an empty name.
    if (SHGetFileInfoW(wide.c_str(), 0, &info, sizeof(info), SHGFI_DISPLAYNAME) == 0)
        return {};
    std::wstring name = info.szDisplayName;
    // The shell hides known extensions; the title shows them.
    const std::size_t slash = wide.find_last_of(L"\\/");
    // The folder is cut off before the dot is looked for: "C:\v1.2\readme" leaves "readme", so
    // nothing of "v1.2" is taken for an extension.
    const std::wstring fileName = slash == std::wstring::npos ? wide : wide.substr(slash + 1);
    const std::size_t dot = fileName.find_last_of(L'.');
    if (dot != std::wstring::npos && name.find(L'.') == std::wstring::npos)
        name += fileName.substr(dot);
    return std::u16string(name.begin(), name.end());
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
    CurrentDocument().eolMode = mode;
    SetLineEndingMode(ViewCaller(), static_cast<int>(mode));
    // The mark is set even when RefreshStatus does nothing, so a later update still knows the part
    // is stale.
    TheChrome().status.dirty |= StatusDirty::LineEnding;
    RefreshStatus();
    RefreshTitle();
}

void ShowCallTipMessage(std::intptr_t where, UINT id, std::initializer_list<std::wstring_view> arguments) {
    // The cut comes after filling, so the arguments count towards the 1023 characters.
    const std::wstring text = FormatMessageText(LoadText(id), arguments).substr(0, 1023);
    const auto codePage = static_cast<int>(ViewCaller().Call(Tessera::ECM_GET_CODE_PAGE));
    ShowCallTip(ViewCaller(), TheChrome().callTip, where, Tessera::Win32::Utf16ToDocumentText(codePage, text));
}

} // namespace Korvelin::App
