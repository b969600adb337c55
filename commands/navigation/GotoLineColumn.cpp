#include "commands/navigation/GotoLineColumn.h"

#include "commands/navigation/SelectRangeAndScroll.h"
#include "editor/messages/EditorMessages.h"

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
    if (line < 0 || line > view.Call(ECM_GET_LINE_COUNT)) {
        position = view.Call(ECM_GET_LENGTH);
    } else {
        ColumnQueryRecord query{.line = std::max(line, 1) - 1, .column = 0};
        query.column = UnitsBefore(column, mode);
        position =
            view.Call(ECM_FIND_COLUMN_EX, static_cast<std::uintptr_t>(mode), reinterpret_cast<std::intptr_t>(&query));
    }
    SelectRangeAndScroll(view, position, position);
    view.Call(ECM_CHOOSE_CARET_X);
}

} // namespace Korvelin::Commands
