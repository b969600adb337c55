// Dragging the selection out of the window.
#include "win32/window/EditorWindow.h"

namespace Tessera::Win32 {

void EditorWindow::BeginDragOfSelection() {
    // The system drag loop is not attached yet: a press on the selection
    // ends as a click.
    dragState = 0;
}

} // namespace Tessera::Win32
