#include "commands/navigation/GotoLineColumn.h"

#include "commands/navigation/SelectRangeAndScroll.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

// The count of units before the column: a column of 0 or less asks for the
// line start, a negative column -n for n - 1 characters.
std::int32_t UnitsBefore(int column, int &mode) {
    if (column >= 1)
        return column - 1;
    if (column == 0)
        return 0;
    mode = ColumnMode::Characters;
    const std::int64_t characters = -static_cast<std::int64_t>(column) - 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(characters, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void GotoLineColumn(ComponentCaller &view, int line, int column, int mode) {
    std::intptr_t position = 0;
    if (line < 0 || line > Ecm::GetLineCount(view)) {
        position = Ecm::GetLength(view);
    } else {
        ColumnQueryRecord query{.line = std::max(line, 1) - 1, .column = 0};
        query.column = UnitsBefore(column, mode);
        position = Ecm::FindColumnEx(view, mode, &query);
    }
    SelectRangeAndScroll(view, position, position);
    Ecm::ChooseCaretX(view);
}

} // namespace Korvelin::Commands
