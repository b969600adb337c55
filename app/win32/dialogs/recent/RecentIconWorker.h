// The thread that fetches the real shell icons of a list dialog's items one by
// one, after the list has been shown at once with generic icons.
#pragma once

#include "base/handles/GdiHandles.h"

#include <windows.h>

#include <functional>

namespace Korvelin::App {

// One worker at a time per list; stopped before the list is refilled or destroyed.
class RecentIconWorker {
public:
    // Called on the worker thread for item 0, 1, ...; false ends the walk. It
    // may touch the list only through SendMessageW.
    using ItemStep = std::function<bool(HWND list, int item)>;

    RecentIconWorker();
    ~RecentIconWorker();
    RecentIconWorker(const RecentIconWorker &) = delete;
    RecentIconWorker &operator=(const RecentIconWorker &) = delete;

    // Stops a running walk, then starts a new one over the list.
    void Start(HWND list, ItemStep step);
    // Signals the stop and waits for the thread, serving the messages it sends meanwhile.
    void Stop();
    bool Running() const { return static_cast<bool>(thread); }

private:
    static DWORD WINAPI Run(void *self);
    bool Stopping() const { return WaitForSingleObject(stopEvent.Get(), 0) == WAIT_OBJECT_0; }

    Tessera::Win32::KernelHandle stopEvent;
    Tessera::Win32::KernelHandle thread;
    HWND list = nullptr;
    ItemStep step;
};

} // namespace Korvelin::App
