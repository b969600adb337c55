// The scheme tree of the scheme dialogs: the top schemes, the "Favorite
// Schemes" folder and one folder per initial letter, each scheme with the
// shell's small icon of its first file extension.
#pragma once

#include "schemes/SchemeEngine.h"

#include <windows.h>

#include <commctrl.h>

#include <cstddef>
#include <optional>

namespace Korvelin::App {

// States of a tree item's check box (state image indexes).
namespace SchemeCheck {
inline constexpr UINT None = 0;
inline constexpr UINT Unchecked = 1;
inline constexpr UINT Checked = 2;
} // namespace SchemeCheck

// Fills an empty tree and returns the "Favorite Schemes" folder. With
// withGlobalAndStyles Global Styles leads the top schemes and every scheme
// gets its styles as children; with withCheckBoxes (the tree has
// TVS_CHECKBOXES) the schemes inside folders show whether they are favourites.
// The current scheme's item is selected.
HTREEITEM FillSchemeTree(HWND tree, Schemes::SchemeEngine &engine, bool withGlobalAndStyles, bool withCheckBoxes);

// Inserts one scheme item (item data: the scheme record) and, with withStyles,
// one child per style (item data: the style's index + 1); returns the scheme item.
HTREEITEM InsertSchemeTreeItem(HWND tree, Schemes::SchemeEngine &engine, const Schemes::SchemeRecord &scheme,
                               HTREEITEM parent, HTREEITEM insertAfter, bool withStyles);

// The scheme of an item, or null for a folder or a style item.
const Schemes::SchemeRecord *TreeItemScheme(HWND tree, HTREEITEM item);

// What a tree item stands for: a folder (no scheme), a scheme (no style) or
// one style of a scheme.
struct SchemeTreeItem {
    const Schemes::SchemeRecord *scheme = nullptr;
    std::optional<std::size_t> style; // the style's entry index
};

SchemeTreeItem SchemeTreeItemOf(HWND tree, HTREEITEM item);

// The item of the scheme: its item in the favourites folder first, else its
// first item in the tree; null when the tree does not list it.
HTREEITEM FindSchemeTreeItem(HWND tree, HTREEITEM favorites, const Schemes::SchemeRecord *scheme);

// The scheme of the selected item, or null when nothing, a folder or a style is selected.
const Schemes::SchemeRecord *GetSelectedTreeScheme(HWND tree);

HTREEITEM TreeItemRelative(HWND tree, HTREEITEM item, UINT relation);

UINT TreeItemCheck(HWND tree, HTREEITEM item);
void SetTreeItemCheck(HWND tree, HTREEITEM item, UINT check);

} // namespace Korvelin::App
