#include "commands/navigation/GotoRequest.h"

#include "commands/navigation/GotoLineColumn.h"
#include "commands/navigation/SelectRangeAndScroll.h"
#include "base/text/DecimalNumber.h"
#include "editor/messages/EditorMessages.h"

#include <optional>

namespace Korvelin::Commands {

using namespace Tessera;
using Tessera::Internal::ParseDecimal;

GotoOutcome GotoFromTexts(ComponentCaller &view, std::u16string_view lineText, std::u16string_view columnText) {
    const std::optional<int> line = ParseDecimal(lineText);
    int column = 1;
    bool columnGiven = line.has_value();
    if (!columnText.empty()) {
        const std::optional<int> read = ParseDecimal(columnText);
        column = read.value_or(0);
        columnGiven = read.has_value();
    }
    if (!line) {
        if (columnText.empty() || !columnGiven)
            return GotoOutcome::FixLine;
        if (column < 1 || column > view.Call(ECM_GET_LENGTH))
            return GotoOutcome::FixColumn;
        const std::intptr_t position = view.Call(ECM_POSITION_BEFORE, static_cast<std::uintptr_t>(column));
        SelectRangeAndScroll(view, position, position);
        view.Call(ECM_CHOOSE_CARET_X);
        return GotoOutcome::Moved;
    }
    if (*line < 1 || *line > view.Call(ECM_GET_LINE_COUNT))
        return column <= 0 ? GotoOutcome::FixColumn : GotoOutcome::FixLine;
    GotoLineColumn(view, *line, column, ColumnMode::DisplayColumns);
    return GotoOutcome::Moved;
}

} // namespace Korvelin::Commands
