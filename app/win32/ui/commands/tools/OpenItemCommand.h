// The handler of Open File, Folder, Link and Open Containing Folder on what
// the caret names, in the dispatch table's form, and the system behind it.
#pragma once

#include "commands/open/OpenItem.h"

#include <windows.h>

namespace Korvelin::App {

// The file system, the schemes, the shell's associations and starts, as opening asks for them.
class SystemOpenItemHost final : public Commands::OpenItemHost {
public:
    explicit SystemOpenItemHost(HWND owner) : owner(owner) {}
    std::optional<Commands::ResolvedItem> Probe(std::u16string_view path) override;
    std::u16string FullPath(std::u16string_view path) override;
    std::u16string ExpandEnvironment(std::u16string_view text) override;
    std::u16string DocumentFolder() override;
    bool HasScheme(std::u16string_view path) override;
    bool RunsCode(std::u16string_view path) override;
    std::u16string OwnProgram() override;
    bool IsHotspotStyle(int style) override;
    void Start(const Commands::ProgramStart &start) override;
    void ShowInFolder(std::u16string_view path, bool selectItem) override;
    void BrowseFolder(std::u16string_view folder) override;

private:
    HWND owner;
};

// 40586 opens, 40587 shows the containing folder.
void OpenItemCommand(HWND window, int command, LPARAM lParam);

} // namespace Korvelin::App
