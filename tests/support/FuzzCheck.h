// The check of the fuzz targets: a condition that does not hold names the file
// and line and aborts, and libFuzzer keeps the input that led there.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace Tessera::Internal::Testing {

[[noreturn]] inline void FuzzCheckFailed(const char *file, int line) {
    std::fprintf(stderr, "%s:%d: fuzz check failed\n", file, line);
    std::abort();
}

} // namespace Tessera::Internal::Testing

#define FUZZ_CHECK(condition)                                                                                          \
    ((condition) ? static_cast<void>(0) : ::Tessera::Internal::Testing::FuzzCheckFailed(__FILE__, __LINE__))
