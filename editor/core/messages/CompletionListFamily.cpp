// The completion-list messages: separators and stop, fill-up and prefix
// characters, the list's behaviour switches, its size, sorting and images.
#include <algorithm>

#include "editor/core/EditorFront.h"
#include "editor/core/MessageArguments.h"

namespace Tessera::Internal {

namespace {

MessageResult SignedByte(char c) noexcept {
    return static_cast<signed char>(c);
}

} // namespace

MessageResult EditorFront::AnswerAutocSetStopCharacters(std::uintptr_t, std::intptr_t lParam) {
    CompletionList &list = completionList;
    list.SetCancelCharacters(AddressOf<const char>(lParam));
    return 0;
}

MessageResult EditorFront::AnswerAutocSetSeparator(std::uintptr_t wParam, std::intptr_t) {
    CompletionList &list = completionList;
    list.separator = static_cast<char>(wParam & 0xFF);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetSeparator(std::uintptr_t, std::intptr_t) {
    CompletionList &list = completionList;
    return SignedByte(list.separator);
}

MessageResult EditorFront::AnswerAutocSelectPrefix(std::uintptr_t, std::intptr_t lParam) {
    CompletionList &list = completionList;
    list.SelectByPrefix(AddressOf<const char>(lParam));
    return 0;
}

MessageResult EditorFront::AnswerAutocSetCancelAtStart(std::uintptr_t wParam, std::intptr_t) {
    CompletionList &list = completionList;
    list.cancelAtStart = Flag(wParam);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetCancelAtStart(std::uintptr_t, std::intptr_t) {
    CompletionList &list = completionList;
    return list.cancelAtStart ? 1 : 0;
}

MessageResult EditorFront::AnswerAutocSetFillUps(std::uintptr_t, std::intptr_t lParam) {
    CompletionList &list = completionList;
    list.SetAcceptCharacters(AddressOf<const char>(lParam));
    return 0;
}

MessageResult EditorFront::AnswerAutocSetChooseSingle(std::uintptr_t wParam, std::intptr_t) {
    CompletionList &list = completionList;
    list.chooseSingle = Flag(wParam);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetChooseSingle(std::uintptr_t, std::intptr_t) {
    CompletionList &list = completionList;
    return list.chooseSingle ? 1 : 0;
}

MessageResult EditorFront::AnswerAutocSetIgnoreCase(std::uintptr_t wParam, std::intptr_t) {
    CompletionList &list = completionList;
    list.ignoreCase = Flag(wParam);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetIgnoreCase(std::uintptr_t, std::intptr_t) {
    CompletionList &list = completionList;
    return list.ignoreCase ? 1 : 0;
}

MessageResult EditorFront::AnswerAutocSetAutoHide(std::uintptr_t wParam, std::intptr_t) {
    CompletionList &list = completionList;
    list.autoHide = Flag(wParam);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetAutoHide(std::uintptr_t, std::intptr_t) {
    CompletionList &list = completionList;
    return list.autoHide ? 1 : 0;
}

MessageResult EditorFront::AnswerAutocSetMaxHeight(std::uintptr_t wParam, std::intptr_t) {
    CompletionList &list = completionList;
    PopupListWindow &popup = list.Popup();
    popup.SetRowLimit(static_cast<int>(wParam));
    return 0;
}

MessageResult EditorFront::AnswerAutocGetMaxHeight(std::uintptr_t, std::intptr_t) {
    CompletionList &list = completionList;
    PopupListWindow &popup = list.Popup();
    return popup.RowLimit();
}

MessageResult EditorFront::AnswerAutocSetDropRestOfWord(std::uintptr_t wParam, std::intptr_t) {
    CompletionList &list = completionList;
    list.dropRestOfWord = Flag(wParam);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetDropRestOfWord(std::uintptr_t, std::intptr_t) {
    CompletionList &list = completionList;
    return list.dropRestOfWord ? 1 : 0;
}

MessageResult EditorFront::AnswerAutocGetTypeSeparator(std::uintptr_t, std::intptr_t) {
    CompletionList &list = completionList;
    return SignedByte(list.typeSeparator);
}

MessageResult EditorFront::AnswerAutocSetTypeSeparator(std::uintptr_t wParam, std::intptr_t) {
    CompletionList &list = completionList;
    list.typeSeparator = static_cast<char>(wParam & 0xFF);
    return 0;
}

MessageResult EditorFront::AnswerRegisterListImage(std::uintptr_t wParam, std::intptr_t lParam) {
    CompletionList &list = completionList;
    PopupListWindow &popup = list.Popup();
    if (lParam)
        popup.AddPixmapImage(static_cast<int>(wParam), AddressOf<const char>(lParam));
    return 0;
}

MessageResult EditorFront::AnswerClearListImages(std::uintptr_t, std::intptr_t) {
    CompletionList &list = completionList;
    PopupListWindow &popup = list.Popup();
    popup.RemoveAllImages();
    return 0;
}

MessageResult EditorFront::AnswerAutocGetSelectedIndex(std::uintptr_t, std::intptr_t) {
    CompletionList &list = completionList;
    return list.Active() ? list.SelectedIndex() : -1;
}

MessageResult EditorFront::AnswerRegisterListRgbaImage(std::uintptr_t wParam, std::intptr_t lParam) {
    CompletionList &list = completionList;
    PopupListWindow &popup = list.Popup();
    if (lParam && rgbaImageWidth > 0 && rgbaImageHeight > 0)
        popup.AddRgbaImage(static_cast<int>(wParam), rgbaImageWidth, rgbaImageHeight,
                           AddressOf<const unsigned char>(lParam));
    return 0;
}

MessageResult EditorFront::AnswerAutocSetCaseInsensitiveBehaviour(std::uintptr_t wParam, std::intptr_t) {
    CompletionList &list = completionList;
    list.caseInsensitiveBehaviour = static_cast<int>(wParam);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetCaseInsensitiveBehaviour(std::uintptr_t, std::intptr_t) {
    CompletionList &list = completionList;
    return list.caseInsensitiveBehaviour;
}

MessageResult EditorFront::AnswerAutocSetOptions(std::uintptr_t wParam, std::intptr_t) {
    CompletionList &list = completionList;
    list.listOptions = static_cast<int>(wParam);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetOptions(std::uintptr_t, std::intptr_t) {
    CompletionList &list = completionList;
    return list.listOptions;
}

MessageResult EditorFront::AnswerAutocSetSortMode(std::uintptr_t wParam, std::intptr_t) {
    CompletionList &list = completionList;
    list.sortMode = static_cast<int>(wParam);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetSortMode(std::uintptr_t, std::intptr_t) {
    CompletionList &list = completionList;
    return list.sortMode;
}

MessageResult EditorFront::AnswerAutocSetImageScale(std::uintptr_t wParam, std::intptr_t) {
    CompletionList &list = completionList;
    list.imageScale = static_cast<float>(static_cast<unsigned int>(wParam)) / 100.0f;
    return 0;
}

MessageResult EditorFront::AnswerAutocGetImageScale(std::uintptr_t, std::intptr_t) {
    CompletionList &list = completionList;
    return static_cast<MessageResult>(std::min(100.0 * list.imageScale, 2147483647.0));
}

} // namespace Tessera::Internal
