// The tree of the Customize Schemes dialog: Global Styles and the two text
// schemes at the top, the favourites folder, then one folder per initial
// letter; every scheme with its styles as children.
#pragma once

#include "schemes/SchemeEngine.h"

#include <commctrl.h>
#include <windows.h>

#include <cstddef>
#include <optional>

namespace Korvelin::App {

// What a tree item stands for: a folder (no scheme), a scheme (no style) or
// one style of a scheme.
struct SchemeTreeItem {
    const Schemes::SchemeRecord *scheme = nullptr;
    std::optional<std::size_t> style; // the style's entry index
};

// Fills the empty tree and selects the current scheme's item.
void FillCustomizeSchemeTree(HWND tree, const Schemes::SchemeEngine &engine);

SchemeTreeItem SchemeTreeItemOf(HWND tree, HTREEITEM item);

} // namespace Korvelin::App
