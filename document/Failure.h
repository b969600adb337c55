// The exception through which the editing component reports a failure that
// carries a status code for the component's error status (for example 3 when
// a position lies past the end of the text).
#pragma once

#include <stdexcept>

namespace Tessera::Internal {

class Failure : public std::runtime_error {
public:
    explicit Failure(int status_) : std::runtime_error("failure with status"), status(status_) {}

    int Status() const noexcept { return status; }

    // Status of a position outside the text.
    static constexpr int invalidPosition = 3;

private:
    int status;
};

} // namespace Tessera::Internal
