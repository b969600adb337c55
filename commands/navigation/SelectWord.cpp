#include "commands/navigation/SelectWord.h"

#include "commands/ViewQueries.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <cstdint>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

// The word-boundary messages' lParam: stop at word characters only, or at any class change.
constexpr bool WordCharactersOnly = true;
constexpr bool AnyClass = false;

void Select(ComponentCaller &view, std::intptr_t anchor, std::intptr_t caret) {
    Ecm::SetSel(view, anchor, caret);
}

} // namespace

void SelectWord(ComponentCaller &view) {
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    const bool wasEmpty = Ecm::GetSelectionEmpty(view);
    if (wasEmpty) {
        const std::intptr_t start = Ecm::WordStartPosition(view, caret, WordCharactersOnly);
        const std::intptr_t end = Ecm::WordEndPosition(view, caret, WordCharactersOnly);
        if (start != end) {
            Select(view, start, end);
        } else {
            // The caret is off a word: the run after it ends where the next word starts.
            const std::intptr_t next = Ecm::WordEndPosition(view, caret, AnyClass);
            const std::intptr_t nextEnd = Ecm::WordEndPosition(view, next, WordCharactersOnly);
            if (next != nextEnd)
                Select(view, next, nextEnd);
        }
    }
    if (!wasEmpty || Ecm::GetSelectionEmpty(view)) {
        const std::intptr_t line = LineOfPosition(view, caret);
        Select(view, Ecm::GetLineIndentPosition(view, line), Ecm::GetLineEndPosition(view, line));
    }
}

} // namespace Korvelin::Commands
