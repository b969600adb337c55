// The clipboard messages: the selected text, and copying and cutting the
// selection, a range, a text or whole lines.
#include <algorithm>
#include <cstring>

#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"
#include "editor/core/MessageArguments.h"

namespace Tessera::Internal {

// The result counts the text's bytes without the closing NUL. A null lParam copies nothing and
// only returns that count, so a caller asks once, allocates one byte more and asks again: for a
// result of 12 it needs 13 bytes.
MessageResult EditorCore::AnswerGetSelText(std::uintptr_t wParam, std::intptr_t lParam) {
    ClipboardText clip;
    clip.keepNul = wParam != 0;
    CopySelectionText(clip, false);
    if (char *buffer = AddressOf<char>(lParam)) {
        std::memcpy(buffer, clip.text.data(), clip.text.size());
        buffer[clip.text.size()] = '\0';
    }
    return static_cast<MessageResult>(clip.text.size());
}

MessageResult EditorCore::AnswerCut(std::uintptr_t wParam, std::intptr_t) {
    if (wParam != 0)
        CutSelectionShaped(true, false);
    else
        CutSelection();
    SetLastXChosen();
    return AfterStep();
}

MessageResult EditorCore::AnswerCopyRange(std::uintptr_t wParam, std::intptr_t lParam) {
    CopyRangeToClipboard(SignedArgument(wParam), static_cast<Position>(lParam), false);
    return AfterStep();
}

MessageResult EditorCore::AnswerCopyText(std::uintptr_t wParam, std::intptr_t lParam) {
    // A null text passes only with length 0 and then goes on as an empty string, so
    // CopyTextToClipboard gets a real address either way.
    const char *text = AddressOf<const char>(lParam);
    const Position length = SignedArgument(wParam);
    // No bytes to copy for a negative length: the clipboard keeps what it holds.
    if (length < 0 || (!text && length > 0)) {
        errorStatus = STATUS_FAILURE;
        return 0;
    }
    CopyTextToClipboard(text ? length : 0, text ? text : "");
    return AfterStep();
}

MessageResult EditorCore::AnswerLineCopy(std::uintptr_t wParam, std::intptr_t) {
    const Line first = document->LineOfPosition(MainRangeStart().position);
    const Line last = document->LineOfPosition(MainRangeEnd().position);
    CopyRangeToClipboard(document->StartOfLine(first), document->StartOfLine(last + 1), wParam != 0);
    return AfterStep();
}

MessageResult EditorCore::AnswerCopySelectionOrLine(std::uintptr_t, std::intptr_t) {
    CopySelectionOrLine();
    return AfterStep();
}

MessageResult EditorCore::AnswerCutSelectionOrLine(std::uintptr_t, std::intptr_t) {
    CutSelectionOrLine();
    SetLastXChosen();
    return AfterStep();
}

} // namespace Tessera::Internal
