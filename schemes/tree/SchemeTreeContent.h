// What the scheme tree of the scheme dialogs lists, worked out from the scheme
// table: the schemes at the top, the favourites in their order, and one folder
// per first letter with the language schemes in name order.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "schemes/table/SchemeTable.h"

namespace Korvelin::Schemes {

// One folder of schemes whose names start with the same character (ASCII
// letters taken in upper case).
struct SchemeLetterFolder {
    char16_t letter = 0;
    std::vector<const SchemeRecord *> schemes; // in name order
};

struct SchemeTreeContent {
    std::vector<const SchemeRecord *> top;       // Global Styles (when asked), Text File, 2nd Text File
    std::vector<const SchemeRecord *> favorites; // in table order: the favourites' order
    std::vector<SchemeLetterFolder> folders;
};

SchemeTreeContent SchemeTreeContentOf(const SchemeTable &table, bool withGlobalStyles);

// The folder letter of a scheme name (0 for an empty name).
char16_t SchemeFolderLetter(std::u16string_view name) noexcept;

// Groups schemes sorted by name into letter folders.
std::vector<SchemeLetterFolder> GroupSchemesByLetter(std::span<const SchemeRecord *const> sorted);

// The extension whose shell icon stands for the scheme: the first item of the
// extension list in use (the built-in list when that is empty), "txt" when
// there is no first item.
std::u16string SchemeIconExtension(const SchemeTable &table, const SchemeRecord &scheme);

} // namespace Korvelin::Schemes
