// The housekeeping messages: emptying the document and its styles.
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

MessageResult EditorCore::AnswerClearAll(std::uintptr_t, std::intptr_t) {
    ClearAll();
    return AfterStep();
}

MessageResult EditorCore::AnswerClearDocumentStyle(std::uintptr_t, std::intptr_t) {
    ClearDocumentStyle();
    return AfterStep();
}

} // namespace Tessera::Internal
