/*
 * Keeps the table of message numbers that IsNotYetBuilt searches by halving and
 * MessagesNotYetBuilt exposes as a span.
 */
#include "editor/messages/NotYetBuilt.h"

#include <algorithm>
#include <iterator>

#include "editor/messages/EditorMessages.h"
#include "editor/messages/StrictlyAscending.h"

namespace Tessera::Internal {

namespace {

using namespace Tessera;

// Ascending order.
constexpr unsigned int notYetBuilt[] = {
    ECM_INSERT_STYLED_TEXT_AT_CARET,
    ECM_ZOOM_IN,
    ECM_ZOOM_OUT,
    ECM_BRACE_HIGHLIGHT,
    ECM_BRACE_BAD_LIGHT,
};

// The binary search could miss a number that stands out of order, so a misplaced or repeated entry
// stops the build.
static_assert(StrictlyAscending(notYetBuilt, [](unsigned int number) { return number; }));

} // namespace

std::span<const unsigned int> MessagesNotYetBuilt() noexcept {
    return notYetBuilt;
}

bool IsNotYetBuilt(unsigned int message) noexcept {
    return std::binary_search(std::begin(notYetBuilt), std::end(notYetBuilt), message);
}

} // namespace Tessera::Internal
