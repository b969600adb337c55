// The housekeeping messages: emptying the document and its styles.
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

MessageAnswer EditorCore::ServeHousekeeping(unsigned int message, std::uintptr_t, std::intptr_t) {
    switch (message) {
    case ECM_CLEAR_ALL:
        ClearAll();
        return AfterStep();
    case ECM_CLEAR_DOCUMENT_STYLE:
        ClearDocumentStyle();
        return AfterStep();
    default:
        return std::nullopt;
    }
}

} // namespace Tessera::Internal
