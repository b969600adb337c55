// Waiting for an event while the calling thread's window messages are
// dispatched, so that the windows of a thread that waits keep answering.
#pragma once

#include <windows.h>

namespace Tessera::Platform {

// Waits for the event until the deadline (a GetTickCount64 value) while the
// thread's messages are dispatched; true when it was set. A WM_QUIT is
// posted again for the main loop and ends the wait.
bool WaitDispatching(HANDLE event, ULONGLONG deadline);

} // namespace Tessera::Platform
