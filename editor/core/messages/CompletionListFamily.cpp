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

MessageAnswer EditorFront::ServeCompletionList(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    CompletionList &list = completionList;
    PopupListWindow &popup = list.Popup();
    switch (message) {
    case ECM_AUTOC_SET_STOP_CHARACTERS:
        list.SetCancelCharacters(AddressOf<const char>(lParam));
        return 0;
    case ECM_AUTOC_SET_SEPARATOR:
        list.separator = static_cast<char>(wParam & 0xFF);
        return 0;
    case ECM_AUTOC_GET_SEPARATOR:
        return SignedByte(list.separator);
    case ECM_AUTOC_SELECT_PREFIX:
        list.SelectByPrefix(AddressOf<const char>(lParam));
        return 0;
    case ECM_AUTOC_SET_CANCEL_AT_START:
        list.cancelAtStart = Flag(wParam);
        return 0;
    case ECM_AUTOC_GET_CANCEL_AT_START:
        return list.cancelAtStart ? 1 : 0;
    case ECM_AUTOC_SET_FILL_UPS:
        list.SetAcceptCharacters(AddressOf<const char>(lParam));
        return 0;
    case ECM_AUTOC_SET_CHOOSE_SINGLE:
        list.chooseSingle = Flag(wParam);
        return 0;
    case ECM_AUTOC_GET_CHOOSE_SINGLE:
        return list.chooseSingle ? 1 : 0;
    case ECM_AUTOC_SET_IGNORE_CASE:
        list.ignoreCase = Flag(wParam);
        return 0;
    case ECM_AUTOC_GET_IGNORE_CASE:
        return list.ignoreCase ? 1 : 0;
    case ECM_AUTOC_SET_AUTO_HIDE:
        list.autoHide = Flag(wParam);
        return 0;
    case ECM_AUTOC_GET_AUTO_HIDE:
        return list.autoHide ? 1 : 0;
    case ECM_AUTOC_SET_MAX_HEIGHT:
        popup.SetRowLimit(static_cast<int>(wParam));
        return 0;
    case ECM_AUTOC_GET_MAX_HEIGHT:
        return popup.RowLimit();
    case ECM_AUTOC_SET_DROP_REST_OF_WORD:
        list.dropRestOfWord = Flag(wParam);
        return 0;
    case ECM_AUTOC_GET_DROP_REST_OF_WORD:
        return list.dropRestOfWord ? 1 : 0;
    case ECM_AUTOC_GET_TYPE_SEPARATOR:
        return SignedByte(list.typeSeparator);
    case ECM_AUTOC_SET_TYPE_SEPARATOR:
        list.typeSeparator = static_cast<char>(wParam & 0xFF);
        return 0;
    case ECM_REGISTER_LIST_IMAGE:
        if (lParam)
            popup.AddPixmapImage(static_cast<int>(wParam), AddressOf<const char>(lParam));
        return 0;
    case ECM_CLEAR_LIST_IMAGES:
        popup.RemoveAllImages();
        return 0;
    case ECM_AUTOC_GET_SELECTED_INDEX:
        return list.Active() ? list.SelectedIndex() : -1;
    case ECM_REGISTER_LIST_RGBA_IMAGE:
        if (lParam && rgbaImageWidth > 0 && rgbaImageHeight > 0)
            popup.AddRgbaImage(static_cast<int>(wParam), rgbaImageWidth, rgbaImageHeight,
                               AddressOf<const unsigned char>(lParam));
        return 0;
    case ECM_AUTOC_SET_CASE_INSENSITIVE_BEHAVIOUR:
        list.caseInsensitiveBehaviour = static_cast<int>(wParam);
        return 0;
    case ECM_AUTOC_GET_CASE_INSENSITIVE_BEHAVIOUR:
        return list.caseInsensitiveBehaviour;
    case ECM_AUTOC_SET_OPTIONS:
        list.listOptions = static_cast<int>(wParam);
        return 0;
    case ECM_AUTOC_GET_OPTIONS:
        return list.listOptions;
    case ECM_AUTOC_SET_SORT_MODE:
        list.sortMode = static_cast<int>(wParam);
        return 0;
    case ECM_AUTOC_GET_SORT_MODE:
        return list.sortMode;
    case ECM_AUTOC_SET_IMAGE_SCALE:
        list.imageScale = static_cast<float>(static_cast<unsigned int>(wParam)) / 100.0f;
        return 0;
    case ECM_AUTOC_GET_IMAGE_SCALE:
        return static_cast<MessageResult>(std::min(100.0 * list.imageScale, 2147483647.0));
    default:
        return std::nullopt;
    }
}

} // namespace Tessera::Internal
