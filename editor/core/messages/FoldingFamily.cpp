// The folding messages: contracting, expanding and toggling fold headers
// and making lines visible.
#include "editor/core/EditorCore.h"
#include "editor/core/MessageArguments.h"

namespace Tessera::Internal {

MessageAnswer EditorCore::ServeFolding(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    const Line line = SignedArgument(wParam);
    switch (message) {
    case ECM_TOGGLE_FOLD:
    case ECM_TOGGLE_FOLD_LINE:
        if (line >= 0)
            FoldLine(line, foldToggle);
        return AfterStep();
    case ECM_FOLD_LINE:
        if (line >= 0)
            FoldLine(line, static_cast<int>(lParam));
        return AfterStep();
    case ECM_EXPAND_CHILDREN:
        FoldChildren(line, foldExpand, static_cast<int>(lParam));
        return AfterStep();
    case ECM_FOLD_ALL:
        FoldAll(static_cast<int>(wParam));
        return AfterStep();
    case ECM_ENSURE_VISIBLE:
        EnsureLineVisible(line, false);
        return AfterStep();
    case ECM_ENSURE_VISIBLE_ENFORCE_POLICY:
        EnsureLineVisible(line, true);
        return AfterStep();
    default:
        return std::nullopt;
    }
}

} // namespace Tessera::Internal
