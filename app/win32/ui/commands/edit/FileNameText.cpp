#include "app/win32/ui/commands/edit/FileNameText.h"

#include "app/resources/AppResourceIds.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/files/StoredPaths.h"

namespace Korvelin::App {

std::wstring FileNameText(int command) {
    const std::wstring &path = CurrentDocument().path;
    if (path.empty())
        return LoadText(IDS_UNTITLED).substr(0, MAX_PATH);
    if (command == CMD_EDIT_COPY_FULL_PATH_NAME || command == CMD_EDIT_INSERT_FULL_PATH_NAME)
        return path;
    std::wstring name = FileDisplayName(path);
    // The name is the file's alone, without a folder: its extension starts at the last dot.
    if (const std::size_t dot = name.rfind(L'.');
        dot != std::wstring::npos && dot > 0 &&
        (command == CMD_EDIT_COPY_FILE_NAME || command == CMD_EDIT_INSERT_FILE_NAME))
        name.resize(dot);
    return name;
}

} // namespace Korvelin::App
