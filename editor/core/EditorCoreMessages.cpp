// The message entry of the editor core: the direct call, the guard that
// keeps exceptions inside the component, the recording filter and the
// dispatch of every catalogue row to its route or its family's handler.
#include <cassert>
#include <new>

#include "document/Failure.h"
#include "editor/core/EditorCore.h"
#include "editor/messages/MessageCatalogue.h"
#include "editor/messages/MessageRoutes.h"

namespace Tessera::Internal {

bool EditorCore::AdmitMessage(unsigned int message) noexcept {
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
    if (macroRecording)
        NotifyMacroRecord(message, wParam, lParam);
    const MessageEntry *row = FindMessage(message);
    if (!row)
        return DefaultMessage(message, wParam, lParam);
    if (const MessageAnswer answer = ServeRow(*row, wParam, lParam))
        return *answer;
    return UnservedRow(message, wParam, lParam);
}

MessageAnswer EditorCore::ServeRow(const MessageEntry &row, std::uintptr_t wParam, std::intptr_t lParam) {
    const unsigned int message = row.number;
    if (row.routes & MessageRoute::keyCommand)
        return ExecuteKeyCommand(message);
    switch (row.family) {
    case MessageFamily::housekeeping:
        return ServeHousekeeping(message, wParam, lParam);
    case MessageFamily::keyCommands:
        return ServeKeyCommands(message, wParam, lParam);
    case MessageFamily::selection:
        return ServeSelection(message, wParam, lParam);
    case MessageFamily::scrolling:
        return ServeScrolling(message, wParam, lParam);
    case MessageFamily::mouse:
        return ServeMouse(message, wParam, lParam);
    case MessageFamily::typing:
        return ServeTyping(message, wParam, lParam);
    case MessageFamily::deletion:
        return ServeDeletion(message, wParam, lParam);
    case MessageFamily::clipboard:
        return ServeClipboard(message, wParam, lParam);
    case MessageFamily::search:
        return ServeSearch(message, wParam, lParam);
    case MessageFamily::wrapping:
        return ServeWrapping(message, wParam, lParam);
    case MessageFamily::folding:
        return ServeFolding(message, wParam, lParam);
    case MessageFamily::documentText:
        return ServeDocumentText(message, wParam, lParam);
    case MessageFamily::styles:
        return ViewMessage(message, wParam, lParam);
    case MessageFamily::appearance:
        return ServeAppearance(message, wParam, lParam);
    case MessageFamily::options:
        return ServeOptions(message, wParam, lParam);
    case MessageFamily::margins:
        return ServeMargins(message, wParam, lParam);
    // The front layer serves these before the core sees them.
    case MessageFamily::completion:
    case MessageFamily::completionList:
    case MessageFamily::lexerHost:
        return std::nullopt;
    }
    return std::nullopt;
}

MessageAnswer EditorCore::ServeByTopic(std::initializer_list<TopicHandler> topics, unsigned int message,
                                       std::uintptr_t wParam, std::intptr_t lParam) {
    for (const TopicHandler topic : topics) {
        if (MessageAnswer answer = (this->*topic)(message, wParam, lParam))
            return answer;
    }
    return std::nullopt;
}

MessageResult EditorCore::AfterStep() {
    RememberSelectionAfterStep();
    return 0;
}

MessageResult EditorCore::UnservedRow(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    assert(!"a catalogue row without a case in its family");
    return DefaultMessage(message, wParam, lParam);
}

} // namespace Tessera::Internal
