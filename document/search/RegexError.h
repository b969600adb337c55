// The exception through which a regular-expression search reports a pattern
// it cannot compile.
#pragma once

#include <stdexcept>

namespace Tessera::Internal {

class RegexError : public std::runtime_error {
public:
    RegexError() : std::runtime_error("regex failure") {}
};

} // namespace Tessera::Internal
