// The public face of the editing component for the application: registering
// the "Tessera" window class, the direct-call entry that messages take
// instead of SendMessageW, and unregistering at exit.
#pragma once

#include <windows.h>

#include "editor/messages/EditorMessages.h"

namespace Tessera {

inline constexpr const wchar_t *WindowClassName = L"Tessera";

// Registers the "Tessera" window class for the module. Call once at start-up
// before the first editor window is made.
bool RegisterWindowClass(HINSTANCE instance);

// Unregisters the component's window classes and releases the platform
// layer; true when every class was unregistered (or never registered).
bool UnregisterWindowClasses();

// The direct-call entry; ECM_GET_COMPONENT_POINTER sent to an editor window
// gives the component pointer it takes.
DirectFunction GetDirectFunction() noexcept;

} // namespace Tessera
