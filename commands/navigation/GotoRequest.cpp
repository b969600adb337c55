/*
 * Turns the two texts of a go-to request into a caret move. A readable line number leads to
 * GotoLineColumn; without one, the column is taken as a position in the whole document. The range
 * checks come before any move, so a Fix result leaves the caret where it was.
 */
#include "commands/navigation/GotoRequest.h"

#include "base/text/DecimalNumber.h"
#include "commands/navigation/GotoLineColumn.h"
#include "commands/navigation/SelectRangeAndScroll.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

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
        if (column < 1 || column > Ecm::GetLength(view))
            return GotoOutcome::FixColumn;
        // Column 1 gives position 0, the start of the document.
        const std::intptr_t position = Ecm::PositionBefore(view, column);
        SelectRangeAndScroll(view, position, position);
        Ecm::ChooseCaretX(view);
        return GotoOutcome::Moved;
    }
    if (*line < 1 || *line > Ecm::GetLineCount(view))
        return column <= 0 ? GotoOutcome::FixColumn : GotoOutcome::FixLine;
    GotoLineColumn(view, *line, column, ColumnMode::DisplayColumns);
    return GotoOutcome::Moved;
}

} // namespace Korvelin::Commands
