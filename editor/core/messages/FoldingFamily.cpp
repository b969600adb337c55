// The folding messages: contracting, expanding and toggling fold headers
// and making lines visible.
#include "editor/core/EditorCore.h"
#include "editor/core/MessageArguments.h"

namespace Tessera::Internal {

// Turns each folding message into one call on the editor's fold or visibility operations, then
// finishes through AfterStep, whose value is the answer. The line number arrives in wParam and is
// read as signed. Toggling and folding a single line skip a negative line but still run AfterStep.
MessageResult EditorCore::AnswerToggleFold(std::uintptr_t wParam, std::intptr_t) {
    const Line line = SignedArgument(wParam);
    if (line >= 0)
        FoldLine(line, foldToggle);
    return AfterStep();
}

MessageResult EditorCore::AnswerToggleFoldLine(std::uintptr_t wParam, std::intptr_t lParam) {
    return AnswerToggleFold(wParam, lParam);
}

MessageResult EditorCore::AnswerFoldLine(std::uintptr_t wParam, std::intptr_t lParam) {
    const Line line = SignedArgument(wParam);
    if (line >= 0)
        FoldLine(line, static_cast<int>(lParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerExpandChildren(std::uintptr_t wParam, std::intptr_t lParam) {
    const Line line = SignedArgument(wParam);
    // The direction is fixed to expanding; lParam goes along as the third argument.
    FoldChildren(line, foldExpand, static_cast<int>(lParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerFoldAll(std::uintptr_t wParam, std::intptr_t) {
    FoldAll(static_cast<int>(wParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerEnsureVisible(std::uintptr_t wParam, std::intptr_t) {
    const Line line = SignedArgument(wParam);
    // False here and true in the enforcing variant below is the only difference between the two
    // messages.
    EnsureLineVisible(line, false);
    return AfterStep();
}

MessageResult EditorCore::AnswerEnsureVisibleEnforcePolicy(std::uintptr_t wParam, std::intptr_t) {
    const Line line = SignedArgument(wParam);
    EnsureLineVisible(line, true);
    return AfterStep();
}

} // namespace Tessera::Internal
