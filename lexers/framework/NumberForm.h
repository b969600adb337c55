// How a number token goes on past its first digit in the state-machine
// colourisers: letters, digits and '_' (bases, suffixes, digit separators), a
// sign after an exponent letter, and a '.' unless another '.' follows (1..2 is
// a number, a range operator and a number). Given to StateScanner's number
// rule.
#pragma once

namespace Tessera::Internal {

// A language's number form (see above).
struct NumberForm {
    // The letters after which '+' or '-' goes on with an exponent.
    const char *exponentLetters = "eEpP";
    // Whether a '.' followed by a name start (a letter, '_' or a non-ASCII
    // character) ends the number: a method called on it, as in 1.max(2).
    bool nameAfterDotEnds = false;
};

// Decimal exponents only ("1e-5").
inline constexpr NumberForm DecimalExponentNumbers{.exponentLetters = "eE"};
// Also the binary exponent of hexadecimal floats ("0x1p-3").
inline constexpr NumberForm HexFloatNumbers{.exponentLetters = "eEpP"};

} // namespace Tessera::Internal
