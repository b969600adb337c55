#include "commands/navigation/SelectWord.h"

#include "commands/ViewQueries.h"
#include "editor/messages/EditorMessages.h"

#include <cstdint>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

// The word-boundary messages' wParam: stop at word characters only, or at any class change.
constexpr std::intptr_t WordCharactersOnly = 1;
constexpr std::intptr_t AnyClass = 0;

void Select(ComponentCaller &view, std::intptr_t anchor, std::intptr_t caret) {
    view.Call(ECM_SET_SEL, MessageArgument(anchor), caret);
}

} // namespace

void SelectWord(ComponentCaller &view) {
    const std::intptr_t caret = view.Call(ECM_GET_CURRENT_POS);
    const bool wasEmpty = view.Call(ECM_GET_SELECTION_EMPTY) != 0;
    if (wasEmpty) {
        const std::intptr_t start = view.Call(ECM_WORD_START_POSITION, MessageArgument(caret), WordCharactersOnly);
        const std::intptr_t end = view.Call(ECM_WORD_END_POSITION, MessageArgument(caret), WordCharactersOnly);
        if (start != end) {
            Select(view, start, end);
        } else {
            // The caret is off a word: the run after it ends where the next word starts.
            const std::intptr_t next = view.Call(ECM_WORD_END_POSITION, MessageArgument(caret), AnyClass);
            const std::intptr_t nextEnd = view.Call(ECM_WORD_END_POSITION, MessageArgument(next), WordCharactersOnly);
            if (next != nextEnd)
                Select(view, next, nextEnd);
        }
    }
    if (!wasEmpty || view.Call(ECM_GET_SELECTION_EMPTY) != 0) {
        const std::intptr_t line = LineOfPosition(view, caret);
        Select(view, view.Call(ECM_GET_LINE_INDENT_POSITION, MessageArgument(line)),
               view.Call(ECM_GET_LINE_END_POSITION, MessageArgument(line)));
    }
}

} // namespace Korvelin::Commands
