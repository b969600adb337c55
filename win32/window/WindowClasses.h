// The component's window classes other than "Tessera", registered once per
// process when the first editor window is made.
#pragma once

namespace Tessera::Win32 {

// Registers "CallTip" (and prepares the platform layer and the character
// classes) the first time it is called; later calls do nothing.
void RegisterFirstWindowClasses();

} // namespace Tessera::Win32
