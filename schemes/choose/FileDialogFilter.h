// The file-type filters of the Open and Save As dialogs, made from the
// schemes: the current scheme first (with the current file's own extension),
// the two text schemes and the favourites, optionally framed by "All Files";
// and, for each filter, the scheme choosing it stands for.
#pragma once

#include "schemes/SchemeEngine.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvelin::Schemes {

// One filter: its display text and its patterns ("*.c;*.h").
struct FileDialogFilterPair {
    std::u16string name;
    std::u16string patterns;
};

// Where "All Files" goes.
namespace FileDialogFilterFlag {
inline constexpr unsigned AllFilesFirst = 0x1; // the Open dialog
inline constexpr unsigned AllFilesLast = 0x2;  // the Save As dialog
} // namespace FileDialogFilterFlag

struct FileDialogFilterList {
    std::vector<FileDialogFilterPair> filters;
    // Indexed by the dialog's 1-based filter index: the string id of the
    // scheme that filter stands for, 0 for "All Files". With "All Files" last,
    // element 0 holds the default scheme's id.
    std::vector<int> schemeIds;
};

// The patterns of an extension list: "c; cpp; h" gives "*.c;*.cpp;*.h"; blanks
// are removed and empty items skipped. A current extension (".ino") missing
// from the list is appended.
std::u16string FilterPatterns(std::u16string_view extensions, std::u16string_view currentExtension);

// Adds one scheme's filter (nothing when it has no pattern); currentExtension
// is given for the current scheme only.
void AddSchemeFilter(FileDialogFilterList &list, const SchemeEngine &engine, const SchemeRecord &scheme,
                     std::u16string_view displayName, std::u16string_view currentExtension);

// allFiles: the "All Files" pair's text in the form "All Files (*.*)|*.*|";
// currentPath: the current document's file (may be empty).
FileDialogFilterList BuildFileDialogFilter(SchemeEngine &engine, unsigned flags, std::u16string_view allFiles,
                                           std::u16string_view currentPath);

// The pairs of a filter text "name|pattern|name|pattern|"; an incomplete last pair is dropped.
std::vector<FileDialogFilterPair> ParseFilterText(std::u16string_view text);

} // namespace Korvelin::Schemes
