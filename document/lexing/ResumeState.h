// What a lexer carries at a place inside a line from which it can take up its
// work again: everything its output from there on (styles, line states, fold
// levels) depends on besides the text after the place, in words of the
// lexer's own layout. The colouriser keeps its part in a ResumeState, the
// folder its own in a FoldResumeState. Two equal states at one place give
// equal output from it.
#pragma once

#include <array>

namespace Tessera::Internal {

struct ResumeState {
    static constexpr int wordCount = 12;
    std::array<int, wordCount> words{};

    bool operator==(const ResumeState &) const = default;
};

struct FoldResumeState {
    static constexpr int wordCount = 4;
    std::array<int, wordCount> words{};

    bool operator==(const FoldResumeState &) const = default;
};

} // namespace Tessera::Internal
