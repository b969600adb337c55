/*
 * Gives the open-at-caret logic its view of the system: questions about paths, schemes and styles
 * are answered here, and the chosen start or folder display is carried out here. The handler at
 * the end builds a host on the stack for one command and passes it on with the mode. Paths arrive
 * as UTF-16 views and are converted to wide strings before a Windows call, which also supplies the
 * terminating null those calls rely on.
 */
#include "app/win32/ui/commands/tools/OpenItemCommand.h"

#include "app/resources/CommandIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/WideText.h"
#include "app/win32/files/ContainingFolder.h"
#include "app/win32/files/FileBrowserLaunch.h"
#include "app/win32/ui/commands/CommandShellServices.h"
#include "app/win32/ui/commands/edit/InsertCommands.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "base/paths/FilePaths.h"
#include "document/text/CaseInsensitive.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"
#include "platform/ModulePathWin32.h"
#include "schemes/choose/ChooseScheme.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <string>
#include <vector>

namespace Korvelin::App {

namespace {

using namespace Commands;

// Types that run code whatever the association says, beside what the shell reports.
constexpr const wchar_t *CodeRunningExtensions[] = {
    L".exe", L".com", L".bat", L".cmd", L".scr", L".pif", L".msi", L".msp", L".msc", L".lnk", L".url",
    L".hta", L".cpl", L".vbs", L".vbe", L".js",  L".jse", L".wsf", L".wsh", L".ps1", L".reg", L".jar",
};

} // namespace

std::optional<ResolvedItem> SystemOpenItemHost::Probe(std::u16string_view path) {
    const std::wstring wide = ToWide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    // Zero attributes are reported as FILE_ATTRIBUTE_NORMAL, so a found item has a nonzero value.
    // An item whose attributes cannot be read counts as not found.
    return ResolvedItem{attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes, FullPath(path)};
}

std::u16string SystemOpenItemHost::FullPath(std::u16string_view path) {
    const std::wstring wide = ToWide(path);
    // The first call only measures, and its result includes the terminating null: C:\a.txt gives
    // 9, so nine characters are allocated. If either call fails, the path comes back as it was
    // given.
    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return std::u16string(path);
    std::vector<wchar_t> full(needed);
    if (GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr) == 0)
        return std::u16string(path);
    return ToU16(full.data());
}

std::u16string SystemOpenItemHost::ExpandEnvironment(std::u16string_view text) {
    return ExpandEnvironmentText(text);
}

std::u16string SystemOpenItemHost::DocumentFolder() {
    return ToU16(FolderPart(std::wstring_view(CurrentDocument().path)));
}

bool SystemOpenItemHost::HasScheme(std::u16string_view path) {
    return Schemes::FindSchemeForFileName(TheSchemeEngine(), path, false, {}).scheme != nullptr;
}

// The fixed list is tried first and ignores case, so setup.EXE matches .exe without asking the
// shell. Other extensions depend on what the shell reports for them.
bool SystemOpenItemHost::RunsCode(std::u16string_view path) {
    const std::wstring wide = ToWide(path);
    const wchar_t *extension = PathFindExtensionW(wide.c_str());
    for (const wchar_t *known : CodeRunningExtensions) {
        if (Tessera::Internal::EqualsIgnoringCase(ToU16(extension), ToU16(known)))
            return true;
    }
    // PathFindExtensionW points at the terminating null when there is no extension, so such a name
    // is answered false without the shell query.
    return *extension != L'\0' && AssocIsDangerous(extension) != FALSE;
}

std::u16string SystemOpenItemHost::OwnProgram() {
    return ToU16(Tessera::Platform::ModulePath(nullptr));
}

bool SystemOpenItemHost::IsHotspotStyle(int style) {
    return Tessera::Ecm::StyleGetHotspot(MainCommandShell().view, style);
}

void SystemOpenItemHost::Start(const ProgramStart &start) {
    // These locals must stay alive until StartThroughShell returns, because info holds bare
    // pointers into them.
    const std::wstring file = ToWide(start.file);
    const std::wstring parameters = ToWide(start.parameters);
    const std::wstring folder = ToWide(start.folder);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // Only the editor's own executable skips the zone checks.
    info.fMask = start.ownProgram ? SEE_MASK_NOZONECHECKS : 0;
    info.hwnd = owner;
    // A null verb leaves the choice to the shell's default for the file, while anything other than
    // the own program is started with an explicit open.
    info.lpVerb = start.ownProgram ? nullptr : L"open";
    info.lpFile = file.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    StartThroughShell(info);
}

void SystemOpenItemHost::ShowInFolder(std::u16string_view path, bool selectItem) {
    OpenContainingFolder(owner, ToWide(path), selectItem);
}

void SystemOpenItemHost::BrowseFolder(std::u16string_view folder) {
    LaunchFileBrowser(owner, ToWide(folder), false);
}

void OpenItemCommand(HWND window, int command, LPARAM) {
    SystemOpenItemHost host(window);
    OpenItemAtCaret(MainCommandShell(),
                    command == CMD_TOOLS_SELECTION_OPEN_CONTAINING_FOLDER ? OpenMode::ContainingFolder : OpenMode::Open,
                    host);
}

} // namespace Korvelin::App
