#include "platform/WaitDispatchingWin32.h"

#include "platform/ScriptEvaluator.h"

namespace Tessera::Platform {

namespace {

// The index of the first of the events that is set, or -1 when none is.
int FirstSet(std::span<const HANDLE> events) {
    for (std::size_t i = 0; i < events.size(); i++)
        if (WaitForSingleObject(events[i], 0) == WAIT_OBJECT_0)
            return static_cast<int>(i);
    return -1;
}

// Waits until one of the events is set or the deadline passes, dispatching
// the thread's messages meanwhile; the index of an event that is set, or -1.
int WaitDispatchingForAny(std::span<const HANDLE> events, ULONGLONG deadline) {
    const auto count = static_cast<DWORD>(events.size());
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        const DWORD left = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
        const DWORD woken = MsgWaitForMultipleObjects(count, events.data(), FALSE, left, QS_ALLINPUT);
        if (woken < WAIT_OBJECT_0 + count)
            return static_cast<int>(woken - WAIT_OBJECT_0);
        if (woken != WAIT_OBJECT_0 + count)
            return FirstSet(events);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // Left for the main loop, which ends on it.
                PostQuitMessage(static_cast<int>(message.wParam));
                return FirstSet(events);
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

} // namespace

bool WaitDispatching(HANDLE event, ULONGLONG deadline) {
    return WaitDispatchingForAny(std::span<const HANDLE>(&event, 1), deadline) == 0;
}

bool WaitForScriptEnd(HANDLE done, HANDLE started) {
    const HANDLE events[] = {done, started};
    const int first = WaitDispatchingForAny(events, GetTickCount64() + ScriptStartBoundMilliseconds);
    if (first == 0)
        return true;
    if (first < 0)
        return false;
    return WaitDispatching(done, GetTickCount64() + ScriptTimeLimitMilliseconds);
}

} // namespace Tessera::Platform
