// Running this thread's message loop (and so its timers) in a test until
// what the test waits for has happened.
#pragma once

#include <windows.h>

#include <functional>

namespace Korvelin::App::Testing {

// Runs the message loop until the condition holds (true) or the time is up
// (false); without a condition it runs for the whole time. Each message is
// shown to `seen` before it is dispatched.
inline bool PumpUntil(const std::function<bool()> &done, DWORD milliseconds,
                      const std::function<void(const MSG &)> &seen = nullptr) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (seen)
                seen(message);
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done && done())
            return true;
        if (GetTickCount() - start > milliseconds)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

} // namespace Korvelin::App::Testing
