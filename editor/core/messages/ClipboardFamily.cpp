// The clipboard messages: the selected text, and copying and cutting the
// selection, a range, a text or whole lines.
#include <algorithm>
#include <cstring>

#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"
#include "editor/core/MessageArguments.h"

namespace Tessera::Internal {

MessageAnswer EditorCore::ServeClipboard(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
    case ECM_GET_SEL_TEXT: {
        ClipboardText clip;
        clip.keepNul = wParam != 0;
        CopySelectionText(clip, false);
        if (char *buffer = AddressOf<char>(lParam)) {
            std::memcpy(buffer, clip.text.data(), clip.text.size());
            buffer[clip.text.size()] = '\0';
        }
        return static_cast<MessageResult>(clip.text.size());
    }
    case ECM_CUT:
        if (wParam != 0)
            CutSelectionShaped(true, false);
        else
            CutSelection();
        SetLastXChosen();
        return AfterStep();
    case ECM_COPY_RANGE:
        CopyRangeToClipboard(SignedArgument(wParam), static_cast<Position>(lParam), false);
        return AfterStep();
    case ECM_COPY_TEXT: {
        const char *text = AddressOf<const char>(lParam);
        const Position length = SignedArgument(wParam);
        if (!text && length > 0) {
            errorStatus = STATUS_FAILURE;
            return 0;
        }
        CopyTextToClipboard(text ? std::max<Position>(length, 0) : 0, text ? text : "");
        return AfterStep();
    }
    case ECM_LINE_COPY: {
        const Line first = document->LineOfPosition(MainRangeStart().position);
        const Line last = document->LineOfPosition(MainRangeEnd().position);
        CopyRangeToClipboard(document->StartOfLine(first), document->StartOfLine(last + 1), wParam != 0);
        return AfterStep();
    }
    case ECM_COPY_SELECTION_OR_LINE:
        CopySelectionOrLine();
        return AfterStep();
    case ECM_CUT_SELECTION_OR_LINE:
        CutSelectionOrLine();
        SetLastXChosen();
        return AfterStep();
    default:
        return std::nullopt;
    }
}

} // namespace Tessera::Internal
