// Waiting for an event while the calling thread's window messages are
// dispatched, so that the windows of a thread that waits keep answering.
#pragma once

#include <windows.h>

#include <span>

namespace Tessera::Platform {

// Waits for the event until the deadline (a GetTickCount64 value) while the
// thread's messages are dispatched; true when it was set. A WM_QUIT is
// posted again for the main loop and ends the wait.
bool WaitDispatching(HANDLE event, ULONGLONG deadline);

// Waits for a script's end (`done`) while the thread's messages are
// dispatched: up to the start bound for its engine to start it (`started`,
// or `done` when it ended before), then up to the time limit from the moment
// the start was seen. True when it ended in time.
bool WaitForScriptEnd(HANDLE done, HANDLE started);

} // namespace Tessera::Platform
