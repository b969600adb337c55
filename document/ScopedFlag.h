// A flag set for the length of a scope.
#pragma once

namespace Tessera::Internal {

// Sets a flag (a bool or an int guard) on construction and clears it on
// every way out of the scope, exceptions included: a guard left set would
// refuse every later change.
template <typename Flag>
class ScopedFlag {
public:
    explicit ScopedFlag(Flag &flag_) noexcept : flag(flag_) { flag = Flag{1}; }
    ScopedFlag(const ScopedFlag &) = delete;
    ScopedFlag &operator=(const ScopedFlag &) = delete;
    ~ScopedFlag() { flag = Flag{}; }

private:
    Flag &flag;
};

} // namespace Tessera::Internal
