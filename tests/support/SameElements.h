// An assertion that two vectors hold the same elements which, when they do
// not, says where they first differ: a whole vector compared by EXPECT_EQ
// prints only its first elements, which may be the same in both.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

namespace Tessera::Internal::Testing {

// The index of the first elements that differ, or the shorter vector's
// length when it is the start of the other (the length of both when equal).
template <typename T>
std::size_t FirstDifferingIndex(const std::vector<T> &a, const std::vector<T> &b) {
    return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

// E.g. "first difference at 1234: 7, expected 9", or "first difference at
// 2000: 2000 elements, expected 2003".
template <typename T>
::testing::AssertionResult SameElements(const std::vector<T> &got, const std::vector<T> &expected) {
    const std::size_t at = FirstDifferingIndex(got, expected);
    if (at == got.size() && at == expected.size())
        return ::testing::AssertionSuccess();
    // Bytes and other small numbers as numbers, not characters.
    const auto shown = [](const T &element) {
        if constexpr (std::is_arithmetic_v<T>)
            return ::testing::PrintToString(+element);
        else
            return ::testing::PrintToString(element);
    };
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "first difference at " << at << ": ";
    if (at < got.size() && at < expected.size())
        failure << shown(got[at]) << ", expected " << shown(expected[at]);
    else
        failure << got.size() << " elements, expected " << expected.size();
    return failure;
}

} // namespace Tessera::Internal::Testing
