// The public face of the editing component for the application: registering
// the "Tessera" window class, the direct-call entry that messages take
// instead of SendMessageW, the process-wide lexer maker and URL-marking
// limit, and unregistering at exit.
#pragma once

#include <windows.h>

#include "editor/messages/EditorMessages.h"

namespace Tessera {

namespace Internal {
class LexerInterface;
} // namespace Internal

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

// The maker of lexer instances by language id that every editor window's
// lexer host asks; the application installs the lexer catalogue's at
// start-up. Without one every language styles as plain text.
using LexerMaker = Internal::LexerInterface *(*)(int languageId);
void InstallLexerMaker(LexerMaker maker) noexcept;

// Documents larger than this many megabytes get no URL marking; 0 turns it
// off everywhere. Applies to every editor window of the process.
void SetUrlMarkingLimit(unsigned int megabytes) noexcept;

} // namespace Tessera
