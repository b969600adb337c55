// The search messages: finding text in a range, in the target and from the
// search anchor, replacing the target, reading ranges, regular-expression
// groups and the target's text, and selecting further occurrences.
#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"
#include "editor/core/MessageArguments.h"

namespace Tessera::Internal {

bool EditorCore::ResolveCopyRange(Position start, Position &end) const {
    const Position length = document->Length();
    if (end == -1)
        end = length;
    return start >= 0 && start <= end && end <= length;
}

MessageResult EditorCore::CopyTextRange(char *buffer, Position start, Position end) const {
    // A reversed or out-of-range request copies nothing: the caller's
    // buffer gets an empty string at its start and nothing before it.
    if (!ResolveCopyRange(start, end)) {
        buffer[0] = '\0';
        return 0;
    }
    return CopyDocumentBytes(buffer, start, end);
}

Position EditorCore::CopyStyledTextRange(char *buffer, Position start, Position end) const {
    // As for plain text: an unusable range gives two empty strings.
    if (!ResolveCopyRange(start, end)) {
        buffer[0] = '\0';
        buffer[1] = '\0';
        return 0;
    }
    const Position count = end - start;
    document->Storage().CopyStyles(buffer, start, count);
    buffer[count] = '\0';
    CopyDocumentBytes(buffer + count + 1, start, end);
    return count;
}

MessageResult EditorCore::AnswerGetTextRange(std::uintptr_t, std::intptr_t lParam) {
    auto *range = AddressOf<TextRangeRecord>(lParam);
    if (!range || !range->text)
        return 0;
    return CopyTextRange(range->text, range->start, range->end);
}

MessageResult EditorCore::AnswerGetStyledTextRange(std::uintptr_t, std::intptr_t lParam) {
    auto *range = AddressOf<TextRangeRecord>(lParam);
    if (!range || !range->text)
        return 0;
    return CopyStyledTextRange(range->text, range->start, range->end);
}

MessageResult EditorCore::AnswerFindTextRequest(std::uintptr_t wParam, std::intptr_t lParam) {
    auto *request = AddressOf<FindTextRecord>(lParam);
    if (!request || !request->text)
        return -1;
    return FindText(static_cast<int>(wParam), *request);
}

MessageResult EditorCore::AnswerFindInTarget(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position length = SignedArgument(wParam);
    const char *text = AddressOf<const char>(lParam);
    // A negative length describes no text: a failed search, not an empty
    // match whose end lies before its start.
    if (!text || length < 0)
        return -1;
    return FindInTarget(text, length);
}

MessageResult EditorCore::SearchFromAnchor(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    const char *text = AddressOf<const char>(lParam);
    if (!text)
        return -1;
    return FindFromAnchor(message, static_cast<int>(wParam), text);
}

MessageResult EditorCore::AnswerFindNextFromAnchor(std::uintptr_t wParam, std::intptr_t lParam) {
    return SearchFromAnchor(ECM_FIND_NEXT_FROM_ANCHOR, wParam, lParam);
}

MessageResult EditorCore::AnswerFindPreviousFromAnchor(std::uintptr_t wParam, std::intptr_t lParam) {
    return SearchFromAnchor(ECM_FIND_PREVIOUS_FROM_ANCHOR, wParam, lParam);
}

MessageResult EditorCore::ReplaceTargetOfMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    const Position position = SignedArgument(wParam);
    const char *text = AddressOf<const char>(lParam);
    if (!text && position != 0)
        return 0;
    const MessageResult result = ReplaceTargetRange(message, text ? position : 0, text ? text : "");
    AfterStep();
    return result;
}

MessageResult EditorCore::AnswerReplaceTarget(std::uintptr_t wParam, std::intptr_t lParam) {
    return ReplaceTargetOfMessage(ECM_REPLACE_TARGET, wParam, lParam);
}

MessageResult EditorCore::AnswerReplaceTargetRegex(std::uintptr_t wParam, std::intptr_t lParam) {
    return ReplaceTargetOfMessage(ECM_REPLACE_TARGET_REGEX, wParam, lParam);
}

MessageResult EditorCore::AnswerRewriteTarget(std::uintptr_t wParam, std::intptr_t lParam) {
    const auto *request = AddressOf<const TargetRewriteRecord>(lParam);
    const MessageResult result = request ? RewriteTarget(SignedArgument(wParam), *request) : -1;
    AfterStep();
    return result;
}

MessageResult EditorCore::AnswerReplaceTargetTrimmed(std::uintptr_t wParam, std::intptr_t lParam) {
    return ReplaceTargetOfMessage(ECM_REPLACE_TARGET_TRIMMED, wParam, lParam);
}

MessageResult EditorCore::AnswerGetRegexGroupText(std::uintptr_t wParam, std::intptr_t lParam) {
    return RegexGroupText(AddressOf<char>(lParam), static_cast<int>(wParam));
}

MessageResult EditorCore::AnswerCopyTargetText(std::uintptr_t, std::intptr_t lParam) {
    const Position start = targetStart.position;
    const Position end = targetEnd.position;
    char *buffer = AddressOf<char>(lParam);
    // The target is stored as the caller set it; one reaching outside
    // the text holds nothing to copy, so the answer a caller sizes its
    // buffer by is 0 and nothing is written.
    if (end <= start || start < 0 || end > document->Length())
        return 0;
    if (buffer)
        CopyDocumentBytes(buffer, start, end);
    return end - start;
}

MessageResult EditorCore::AnswerSelectNextOccurrence(std::uintptr_t, std::intptr_t) {
    SelectOccurrences(false);
    return AfterStep();
}

MessageResult EditorCore::AnswerSelectEveryOccurrence(std::uintptr_t, std::intptr_t) {
    SelectOccurrences(true);
    return AfterStep();
}

} // namespace Tessera::Internal
