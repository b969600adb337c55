// What kind of dialog the set-up prepares: where it is placed and which parts
// the dark painting draws itself. The theme hook hands these numbers over for
// the system's dialogs it catches.
#pragma once

namespace Korvelin::App {

enum class DialogKind : int {
    Centred = 0,          // centred on the owner
    CentredSnapping = 1,  // a message box: centred, the cursor snaps to the first button when the user asks for that
    OwnerBottomRight = 2, // at the owner's bottom-right corner
    Unplaced = 3,         // left where the system puts it
    CustomizeToolbar = 4, // the toolbar's customise dialog (owner-drawn lists)
    Font = 5,             // the font dialog (owner-drawn combo boxes and the sample)
    Colour = 6,
    PageSetup = 7,
};

} // namespace Korvelin::App
