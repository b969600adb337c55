// The messages whose handlers are still to come. Each of them takes the
// default exit of its family for now (the after-message step and a result
// of 0), so that every number the component names reaches a handler; the
// work that builds a family removes its numbers from this one table.
#pragma once

#include <span>

namespace Tessera::Internal {

std::span<const unsigned int> MessagesNotYetBuilt() noexcept;
bool IsNotYetBuilt(unsigned int message) noexcept;

} // namespace Tessera::Internal
