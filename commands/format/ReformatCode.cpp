#include "commands/format/ReformatCode.h"

#include "commands/ViewQueries.h"
#include "commands/format/CodeCompress.h"
#include "commands/format/CodePrettyPrint.h"
#include "commands/format/StyledRange.h"
#include "commands/text/DocumentText.h"
#include "commands/text/ReplaceRangeAndSelect.h"
#include "editor/messages/EditorMessages.h"

#include <new>
#include <stdexcept>
#include <string>

namespace Korvelin::Commands {

using namespace Tessera;

bool ReformatCode(ComponentCaller &view, const CodeFormatLanguage &language, CodeReformat kind) {
    std::intptr_t start = view.Call(ECM_GET_SELECTION_START);
    std::intptr_t end = view.Call(ECM_GET_SELECTION_END);
    const bool wholeDocument = start == end;
    if (wholeDocument) {
        start = 0;
        end = view.Call(ECM_GET_LENGTH);
    }
    if (start == end)
        return false;
    std::string text;
    std::intptr_t length = 0;
    try {
        const StyledRange range(view, start, end);
        length = range.Length();
        switch (kind) {
        case CodeReformat::Compress:
            text = CompressStyledCode(language, range);
            break;
        case CodeReformat::PrettyPrint: {
            const std::string indentUnit =
                view.Call(ECM_GET_USE_TABS) ? std::string("\t")
                                            : std::string(static_cast<std::size_t>(view.Call(ECM_GET_TAB_WIDTH)), ' ');
            text = PrettyPrintStyledCode(language, range, {.lineBreak = LineEndOf(view), .indentUnit = indentUnit});
            break;
        }
        }
    } catch (const std::bad_alloc &) {
        return false;
    } catch (const std::length_error &) {
        return false;
    }
    const auto newLength = static_cast<std::intptr_t>(text.size());
    if (kind == CodeReformat::Compress ? newLength >= length : newLength == length)
        return false;
    if (wholeDocument) {
        view.Call(ECM_TARGET_WHOLE_DOCUMENT);
        view.Call(ECM_REPLACE_TARGET, text.size(), reinterpret_cast<std::intptr_t>(text.data()));
    } else {
        ReplaceSelectionAndSelect(view, text);
    }
    return true;
}

} // namespace Korvelin::Commands
