// The completion-list messages: separators and stop, fill-up and prefix
// characters, the list's behaviour switches, its size, sorting and images.
#include <algorithm>

#include "editor/core/EditorFront.h"
#include "editor/core/MessageArguments.h"

namespace Tessera::Internal {

namespace {

// Whether plain char is signed depends on the platform. Going through signed char gives callers
// the same number everywhere: a separator byte 0xE9 is returned as -23.
MessageResult SignedByte(char c) noexcept {
    return static_cast<signed char>(c);
}

} // namespace

// What the message calls stop characters the list keeps as its cancel characters. The fill-ups of
// AnswerAutocSetFillUps are likewise its accept characters.
MessageResult EditorFront::AnswerAutocSetStopCharacters(std::uintptr_t, std::intptr_t lParam) {
    completionList.SetCancelCharacters(AddressOf<const char>(lParam));
    return 0;
}

// A separator is a single byte, so higher bits are dropped: 0x17C is stored as 0x7C.
MessageResult EditorFront::AnswerAutocSetSeparator(std::uintptr_t wParam, std::intptr_t) {
    completionList.separator = static_cast<char>(wParam & 0xFF);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetSeparator(std::uintptr_t, std::intptr_t) {
    return SignedByte(completionList.separator);
}

MessageResult EditorFront::AnswerAutocSelectPrefix(std::uintptr_t, std::intptr_t lParam) {
    completionList.SelectByPrefix(AddressOf<const char>(lParam));
    return 0;
}

// Any nonzero wParam switches the option on, and the getter answers 1 rather than the number sent:
// 5 goes in, 1 comes out. The other on/off options of the list work the same way.
MessageResult EditorFront::AnswerAutocSetCancelAtStart(std::uintptr_t wParam, std::intptr_t) {
    completionList.cancelAtStart = Flag(wParam);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetCancelAtStart(std::uintptr_t, std::intptr_t) {
    return completionList.cancelAtStart ? 1 : 0;
}

MessageResult EditorFront::AnswerAutocSetFillUps(std::uintptr_t, std::intptr_t lParam) {
    completionList.SetAcceptCharacters(AddressOf<const char>(lParam));
    return 0;
}

MessageResult EditorFront::AnswerAutocSetChooseSingle(std::uintptr_t wParam, std::intptr_t) {
    completionList.chooseSingle = Flag(wParam);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetChooseSingle(std::uintptr_t, std::intptr_t) {
    return completionList.chooseSingle ? 1 : 0;
}

MessageResult EditorFront::AnswerAutocSetIgnoreCase(std::uintptr_t wParam, std::intptr_t) {
    completionList.ignoreCase = Flag(wParam);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetIgnoreCase(std::uintptr_t, std::intptr_t) {
    return completionList.ignoreCase ? 1 : 0;
}

MessageResult EditorFront::AnswerAutocSetAutoHide(std::uintptr_t wParam, std::intptr_t) {
    completionList.autoHide = Flag(wParam);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetAutoHide(std::uintptr_t, std::intptr_t) {
    return completionList.autoHide ? 1 : 0;
}

// The row limit is kept by the popup window and not among the list's own fields, so setter and
// getter both reach it through Popup().
MessageResult EditorFront::AnswerAutocSetMaxHeight(std::uintptr_t wParam, std::intptr_t) {
    PopupListWindow &popup = completionList.Popup();
    popup.SetRowLimit(static_cast<int>(wParam));
    return 0;
}

MessageResult EditorFront::AnswerAutocGetMaxHeight(std::uintptr_t, std::intptr_t) {
    PopupListWindow &popup = completionList.Popup();
    return popup.RowLimit();
}

MessageResult EditorFront::AnswerAutocSetDropRestOfWord(std::uintptr_t wParam, std::intptr_t) {
    completionList.dropRestOfWord = Flag(wParam);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetDropRestOfWord(std::uintptr_t, std::intptr_t) {
    return completionList.dropRestOfWord ? 1 : 0;
}

MessageResult EditorFront::AnswerAutocGetTypeSeparator(std::uintptr_t, std::intptr_t) {
    return SignedByte(completionList.typeSeparator);
}

MessageResult EditorFront::AnswerAutocSetTypeSeparator(std::uintptr_t wParam, std::intptr_t) {
    completionList.typeSeparator = static_cast<char>(wParam & 0xFF);
    return 0;
}

MessageResult EditorFront::AnswerRegisterListImage(std::uintptr_t wParam, std::intptr_t lParam) {
    PopupListWindow &popup = completionList.Popup();
    // A null address registers nothing and leaves the images already there as they are. The answer
    // is 0 in both cases, so the caller cannot tell from it.
    if (lParam)
        popup.AddPixmapImage(static_cast<int>(wParam), AddressOf<const char>(lParam));
    return 0;
}

MessageResult EditorFront::AnswerClearListImages(std::uintptr_t, std::intptr_t) {
    PopupListWindow &popup = completionList.Popup();
    popup.RemoveAllImages();
    return 0;
}

// An index of 0 is a real item, so the absence of an open list has to be told apart from it by -1.
MessageResult EditorFront::AnswerAutocGetSelectedIndex(std::uintptr_t, std::intptr_t) {
    return completionList.Active() ? completionList.SelectedIndex() : -1;
}

// The message carries only an id and an address. The size comes from rgbaImageWidth and
// rgbaImageHeight, which must be set beforehand and must match the data: at 16 by 16, four bytes a
// pixel, lParam has to point to 1024 bytes. With a null address or a size of 0 nothing is
// registered.
MessageResult EditorFront::AnswerRegisterListRgbaImage(std::uintptr_t wParam, std::intptr_t lParam) {
    PopupListWindow &popup = completionList.Popup();
    if (lParam && rgbaImageWidth > 0 && rgbaImageHeight > 0)
        popup.AddRgbaImage(static_cast<int>(wParam), rgbaImageWidth, rgbaImageHeight,
                           AddressOf<const unsigned char>(lParam));
    return 0;
}

MessageResult EditorFront::AnswerAutocSetCaseInsensitiveBehaviour(std::uintptr_t wParam, std::intptr_t) {
    completionList.caseInsensitiveBehaviour = static_cast<int>(wParam);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetCaseInsensitiveBehaviour(std::uintptr_t, std::intptr_t) {
    return completionList.caseInsensitiveBehaviour;
}

MessageResult EditorFront::AnswerAutocSetOptions(std::uintptr_t wParam, std::intptr_t) {
    completionList.listOptions = static_cast<int>(wParam);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetOptions(std::uintptr_t, std::intptr_t) {
    return completionList.listOptions;
}

// The mode is only stored, unchecked. Nothing here sorts a list that is already open again.
MessageResult EditorFront::AnswerAutocSetSortMode(std::uintptr_t wParam, std::intptr_t) {
    completionList.sortMode = static_cast<int>(wParam);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetSortMode(std::uintptr_t, std::intptr_t) {
    return completionList.sortMode;
}

// The scale arrives in percent and is kept as a factor: 150 becomes 1.5. The number is read as
// unsigned 32 bits, so a negative one turns into a huge factor instead of a negative one.
MessageResult EditorFront::AnswerAutocSetImageScale(std::uintptr_t wParam, std::intptr_t) {
    completionList.imageScale = static_cast<float>(static_cast<unsigned int>(wParam)) / 100.0f;
    return 0;
}

// Turns the factor back into percent, 1.5 into 150. The cap holds the result within a signed
// 32-bit number: the factor stored for 4294967295 percent comes back as 2147483647.
MessageResult EditorFront::AnswerAutocGetImageScale(std::uintptr_t, std::intptr_t) {
    return static_cast<MessageResult>(std::min(100.0 * completionList.imageScale, 2147483647.0));
}

} // namespace Tessera::Internal
