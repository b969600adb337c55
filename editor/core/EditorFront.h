// The editor with auto-completion and call tips: it serves the completion,
// call-tip and lexer messages itself and passes every other message on to
// the core. The Windows host and the test host derive from it: they supply
// the pure host slots, give the core its window (AttachMainWindow), pass
// messages in through HandleMessageGuarded (which keeps exceptions inside)
// and mark messages that arrive from another thread or process with
// SetMessageOrigin(MessageOrigin::otherThread) for their duration.
#pragma once

#include <memory>

#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

// An event of the completion list's popup: 0 the selected item changed,
// 1 an item was double-clicked.
struct ListEvent {
    int kind = 0;
};

class EditorFront : public EditorCore {
public:
    explicit EditorFront(std::unique_ptr<ViewServices> view);

    void PrepareHost() override;
    MessageResult HandleMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) override;
    virtual void HandleListEvent(const ListEvent &event);                  // 70
    virtual PlatformWindow *OpenCallTipWindow(const RectangleD &area) = 0; // 71

private:
    MessageResult HandleFrontMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam);
};

} // namespace Tessera::Internal
