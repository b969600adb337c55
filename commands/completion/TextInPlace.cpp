/*
 * Borrows the document as two views, one for each side of the gap, so that later reads index
 * memory directly.
 */
#include "commands/completion/TextInPlace.h"

#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>

namespace Korvelin::Commands {

using namespace Tessera;

TextInPlace::TextInPlace(ComponentCaller &view) : length(std::max<std::intptr_t>(Ecm::GetLength(view), 0)) {
    // Asking for a range on one side of the gap does not move the gap.
    const std::intptr_t gap = std::clamp<std::intptr_t>(Ecm::GetGapPosition(view), 0, length);
    bool complete = true;
    const auto part = [&](std::intptr_t start, std::intptr_t count) {
        // An empty side asks for no pointer and is no failure, so a gap at either end of the text
        // still lends it all.
        const char *bytes = count > 0 ? Ecm::GetRangePointer(view, start, count) : nullptr;
        if (!bytes) {
            complete = complete && count <= 0;
            return std::string_view();
        }
        return std::string_view(bytes, static_cast<std::size_t>(count));
    };
    front = part(0, gap);
    back = part(gap, length - gap);
    // A view that cannot lend its text lends none of it.
    if (!complete) {
        // The length goes to 0 with the views because At checks a position against the length
        // alone before indexing them.
        front = back = std::string_view();
        length = 0;
    }
}

std::string_view TextInPlace::Range(std::intptr_t start, std::intptr_t end) const noexcept {
    const auto frontLength = static_cast<std::intptr_t>(front.size());
    if (start < 0 || end > length || start >= end)
        return {};
    if (end <= frontLength)
        return front.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    // With 10 bytes in front, [12, 15) is read as 3 bytes from index 2 of the back.
    if (start >= frontLength)
        return back.substr(static_cast<std::size_t>(start - frontLength), static_cast<std::size_t>(end - start));
    // The range crosses the gap, so no single view can cover it.
    return {};
}

} // namespace Korvelin::Commands
