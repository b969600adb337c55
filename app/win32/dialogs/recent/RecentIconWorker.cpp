#include "app/win32/dialogs/recent/RecentIconWorker.h"

#include <objbase.h>

#include <utility>

namespace Korvelin::App {

RecentIconWorker::RecentIconWorker() : stopEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

RecentIconWorker::~RecentIconWorker() {
    Stop();
    if (stopEvent != nullptr)
        CloseHandle(stopEvent);
}

void RecentIconWorker::Start(HWND target, ItemStep itemStep) {
    Stop();
    if (stopEvent == nullptr)
        return;
    ResetEvent(stopEvent);
    list = target;
    step = std::move(itemStep);
    thread = CreateThread(nullptr, 0, &RecentIconWorker::Run, this, 0, nullptr);
}

void RecentIconWorker::Stop() {
    HANDLE running = std::exchange(thread, nullptr);
    if (running == nullptr)
        return;
    SetEvent(stopEvent);
    // The worker may be inside a SendMessageW to the list: serve it, or both wait forever.
    while (MsgWaitForMultipleObjects(1, &running, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    CloseHandle(running);
}

DWORD WINAPI RecentIconWorker::Run(void *self) {
    auto &worker = *static_cast<RecentIconWorker *>(self);
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    for (int item = 0; !worker.Stopping(); ++item) {
        if (!worker.step(worker.list, item))
            break;
    }
    if (com)
        CoUninitialize();
    return 0;
}

} // namespace Korvelin::App
