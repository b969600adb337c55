// The two-character marks of a block comment that nests: "(*" and "*)" in
// the ML family, "/*" and "*/" where C's comment nests, or a language's own.
// A state-machine colouriser hands its marks to StateScanner's nested
// comment rule.
#pragma once

namespace Tessera::Internal {

// The characters that open and those that close a nested block comment.
struct NestedCommentMarks {
    char open;
    char openNext;
    char close;
    char closeNext;
};

inline constexpr NestedCommentMarks ParenStarComment{.open = '(', .openNext = '*', .close = '*', .closeNext = ')'};
inline constexpr NestedCommentMarks SlashStarComment{.open = '/', .openNext = '*', .close = '*', .closeNext = '/'};

} // namespace Tessera::Internal
