// The message entry of the editor core: the direct call, the guard that
// keeps exceptions inside the component, the recording filter and the
// dispatch of every catalogue row to the handler its row names.
#include <cassert>
#include <new>

#include "document/Failure.h"
#include "editor/core/EditorCore.h"
#include "editor/core/RowHandlers.h"
#include "editor/messages/MessageCatalogue.h"
#include "editor/messages/MessageRoutes.h"

namespace Tessera::Internal {

// Calls travel inward: DirectCall marks the origin and enters HandleMessageGuarded, which runs
// HandleMessage and turns exceptions into errorStatus with a result of 0. HandleMessage finds the
// catalogue row, and ServeRow runs the member function stored for it. The layers share
// messageOrigin, which DirectCall sets for the length of one call and AdmitMessage reads.
bool EditorCore::AdmitMessage(unsigned int message) noexcept {
    // Another thread may still send messages that carry no address. A refusal shows only as false
    // and errorStatus, so the caller must stop there.
    if (messageOrigin == MessageOrigin::otherThread && TakesAddressArgument(message)) {
        errorStatus = STATUS_FAILURE;
        return false;
    }
    return true;
}

MessageResult EditorCore::DirectCall(void *component, unsigned int message, std::uintptr_t wParam,
                                     std::intptr_t lParam) {
    auto *editor = static_cast<EditorCore *>(component);
    const MessageOrigin outer = editor->messageOrigin;
    editor->messageOrigin = MessageOrigin::directCall;
    // Calls can nest: a handler may lead to another direct call, and the outer origin has to be
    // back once the inner one returns.
    struct OriginRestore {
        EditorCore *editor;
        MessageOrigin outer;
        ~OriginRestore() { editor->messageOrigin = outer; }
    } restore{editor, outer};
    return editor->HandleMessageGuarded(message, wParam, lParam);
}

MessageResult EditorCore::HandleMessageGuarded(unsigned int message, std::uintptr_t wParam,
                                               std::intptr_t lParam) noexcept {
    try {
        return HandleMessage(message, wParam, lParam);
    } catch (const std::bad_alloc &) {
        errorStatus = STATUS_OUT_OF_MEMORY;
    } catch (const Failure &failure) {
        errorStatus = failure.Status();
    } catch (...) {
        errorStatus = STATUS_FAILURE;
    }
    return 0;
}

MessageResult EditorCore::HandleMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    // Recorded before the lookup, so messages without a row are reported too.
    if (macroRecording)
        NotifyMacroRecord(message, wParam, lParam);
    const MessageEntry *row = FindMessage(message);
    if (!row)
        return DefaultMessage(message, wParam, lParam);
    // An empty answer means not served, which differs from an answer of 0.
    if (const MessageAnswer answer = ServeRow(*row, wParam, lParam))
        return *answer;
    return UnservedRow(message, wParam, lParam);
}

MessageAnswer EditorCore::ServeRow(const MessageEntry &row, std::uintptr_t wParam, std::intptr_t lParam) {
    // The handler table runs parallel to the catalogue, so both must keep the same order.
    const CoreHandler handler = RowTables::core[IndexOfRow(row)];
    // The front layer serves its own families before the core sees them.
    if (!handler)
        return std::nullopt;
    return (this->*handler)(wParam, lParam);
}

MessageResult EditorCore::AfterStep() {
    RememberSelectionAfterStep();
    return 0;
}

MessageResult EditorCore::UnservedRow(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    // With NDEBUG defined the assertion vanishes and the message gets the default treatment.
    assert(!"a catalogue row without a handler");
    return DefaultMessage(message, wParam, lParam);
}

} // namespace Tessera::Internal
