#include "commands/format/StyledRange.h"

#include "commands/ViewQueries.h"
#include "editor/messages/EditorMessages.h"

namespace Korvelin::Commands {

using namespace Tessera;

StyledRange::StyledRange(ComponentCaller &view, std::intptr_t start, std::intptr_t end) {
    view.Call(ECM_COLOURISE, 0, end);
    const auto count = static_cast<std::size_t>(end - start);
    buffer.assign(2 * count + 2, '\0');
    TextRangeRecord range{start, end, buffer.data()};
    length = view.Call(ECM_GET_STYLED_TEXT_RANGE, 0, reinterpret_cast<std::intptr_t>(&range));
    if (length < 0 || static_cast<std::size_t>(length) > count)
        length = 0;
}

} // namespace Korvelin::Commands
