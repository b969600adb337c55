// Scoped owner of a block of the process heap, freed exactly once.
#pragma once

#include "base/handles/ScopedHandle.h"

#include <windows.h>

namespace Tessera::Win32 {

namespace HandleDetail {
inline void FreeHeapMemory(void *memory) noexcept {
    ::HeapFree(::GetProcessHeap(), 0, memory);
}
} // namespace HandleDetail

// A block of the process heap, such as a text handed between the program's parts.
template <typename Pointer>
using HeapMemory = ScopedHandle<Pointer, HandleDetail::FreeHeapMemory>;

} // namespace Tessera::Win32
