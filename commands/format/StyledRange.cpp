#include "commands/format/StyledRange.h"

#include "commands/ViewQueries.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <stdexcept>

namespace Korvelin::Commands {

using namespace Tessera;

StyledRange::StyledRange(ComponentCaller &view, std::intptr_t start, std::intptr_t end) {
    Ecm::Colourise(view, 0, end);
    const auto count = static_cast<std::size_t>(end - start);
    // Twice a huge count wraps around to a small buffer the component would
    // then write past.
    if (count > (buffer.max_size() - 2) / 2)
        throw std::length_error("styled range too long");
    buffer.assign(2 * count + 2, '\0');
    TextRangeRecord range{start, end, buffer.data()};
    length = Ecm::GetStyledTextRange(view, &range);
    if (length < 0 || static_cast<std::size_t>(length) > count)
        length = 0;
}

} // namespace Korvelin::Commands
