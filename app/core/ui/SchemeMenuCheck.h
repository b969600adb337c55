// Which item of the Scheme menu carries the check mark: the item the user last
// chose, or, when none was chosen, the item that stands for the current scheme.
#pragma once

namespace Korvelin::App {

// The item standing for a scheme (by its string id) and whether it becomes the
// remembered choice; command 0 when the scheme has no item of its own.
struct SchemeMenuItem {
    int command = 0;
    bool remember = false;
};

SchemeMenuItem SchemeMenuItemForScheme(int schemeStringId) noexcept;

// The item to check (0: none). remembered is the last chosen scheme item (0:
// none); when it is 0 the scheme's own item is derived and, where that item
// refines the scheme, remembered from now on.
int CheckedSchemeMenuCommand(int &remembered, int schemeStringId) noexcept;

} // namespace Korvelin::App
