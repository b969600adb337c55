// The file a loaded module was loaded from.
#pragma once

#include <windows.h>

#include <string>

namespace Tessera::Platform {

// The full path of the module (null: the program itself), however long it
// is; empty when the system cannot say.
std::wstring ModulePath(HMODULE module);

} // namespace Tessera::Platform
