/*
 * Walks a list's items on a second thread until the step returns false or the stop event is set.
 * The list and the step are shared without a lock, so Start ends the old walk before it changes
 * them.
 */
#include "app/win32/dialogs/recent/RecentIconWorker.h"

#include "base/handles/ShellMemory.h"

#include <utility>

namespace Korvelin::App {

RecentIconWorker::RecentIconWorker() : stopEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

RecentIconWorker::~RecentIconWorker() {
    Stop();
}

void RecentIconWorker::Start(HWND target, ItemStep itemStep) {
    Stop();
    if (!stopEvent)
        return;
    // Stop leaves this manual-reset event set; uncleared, the new walk would end before item 0.
    ResetEvent(stopEvent.Get());
    list = target;
    step = std::move(itemStep);
    thread.Reset(CreateThread(nullptr, 0, &RecentIconWorker::Run, this, 0, nullptr));
}

void RecentIconWorker::Stop() {
    // Emptying the member first makes a second Stop return at once, even one reached from a
    // message served below.
    const Tessera::Win32::KernelHandle running(thread.Release());
    if (!running)
        return;
    SetEvent(stopEvent.Get());
    HANDLE waited = running.Get();
    // The worker may be inside a SendMessageW to the list: serve it, or both wait forever.
    while (MsgWaitForMultipleObjects(1, &waited, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG message;
        // The peek itself delivers the waiting sent messages; posted ones stay in the queue.
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

DWORD WINAPI RecentIconWorker::Run(void *self) {
    auto &worker = *static_cast<RecentIconWorker *>(self);
    const Tessera::Win32::ComApartment com(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    for (int item = 0; !worker.Stopping(); ++item) {
        if (!worker.step(worker.list, item))
            break;
    }
    return 0;
}

} // namespace Korvelin::App
