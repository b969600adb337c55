// One request for the shell's file dialogs (open, save and folder picker):
// the file-type filters, the dialog options and default extension, and after
// the dialog the filter the user chose. Every file dialog of the program goes
// through it.
#pragma once

#include <windows.h>

#include <shobjidl.h>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Korvelin::App {

namespace FileDialogFlag {
inline constexpr std::uint32_t AllFilesFirst = 0x1;
inline constexpr std::uint32_t Save = 0x2;              // a save dialog ("All Files" last)
inline constexpr std::uint32_t FiltersFromString = 0x4; // the filters are the text of filterTextId
} // namespace FileDialogFlag

// The options of the dialogs that open and save documents. Both let a file
// that another program has open be chosen (the reader and the writer share
// it) and make no trial file. The save dialog asks before a file is replaced
// and refuses a read-only one; the open dialog goes without the option that
// refuses one (FOS_NOREADONLYRETURN), since a read-only file opens in
// read-only mode. The program adds what it opens and saves to the recent
// documents itself.
inline constexpr FILEOPENDIALOGOPTIONS OpenDocumentDialogOptions =
    FOS_NOCHANGEDIR | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_FILEMUSTEXIST | FOS_SHAREAWARE |
    FOS_NOTESTFILECREATE | FOS_DONTADDTORECENT;
inline constexpr FILEOPENDIALOGOPTIONS SaveDocumentDialogOptions =
    FOS_OVERWRITEPROMPT | FOS_NOCHANGEDIR | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_SHAREAWARE |
    FOS_NOREADONLYRETURN | FOS_NOTESTFILECREATE | FOS_DONTADDTORECENT;

class FileDialogRequest {
public:
    std::uint32_t flags = 0;
    FILEOPENDIALOGOPTIONS options = 0; // or-ed into the dialog's own; FOS_PICKFOLDERS: a folder picker
    std::wstring defaultExtension;
    UINT filterTextId = 0;
    int chosenIndex = 0; // 1-based index of the filter chosen; 0 before the dialog and for folder pickers

    // Appends the pairs of a filter text "name|pattern|name|pattern|", at most two pairs per call.
    FileDialogRequest &AddFilters(std::wstring_view text);
    FileDialogRequest &AddFilter(std::wstring name, std::wstring patterns);
    std::size_t FilterCount() const { return filters.size(); }
    const COMDLG_FILTERSPEC &Filter(std::size_t index) const { return filters[index]; }

    // Runs the dialog on the owner; the chosen path, empty when cancelled or
    // failed. A proposed path's folder replaces the initial folder and its
    // name is offered as the file name. titleId 0: the dialog's own title.
    std::wstring Show(HWND owner, const std::wstring &initialFolder, const std::wstring &proposedPath, UINT titleId);

private:
    std::deque<std::wstring> texts; // the filters' texts; a deque keeps their addresses
    std::vector<COMDLG_FILTERSPEC> filters;
};

} // namespace Korvelin::App
