// A lexer object's properties ("fold", "lexer.lang", ...) as key/value texts.
// Small and searched linearly; keys are case-sensitive and never removed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Tessera::Internal {

class PropertySet {
public:
    // Adds the key or changes its value: true; false when the key already held
    // exactly this value.
    bool Store(const char *key, std::size_t keyLength, const char *value, std::size_t valueLength);

    // The stored value as a NUL-terminated text, or "" when the key is missing.
    // At least four bytes can always be read from the result (some lexers read
    // a value as one raw 32-bit word).
    const char *Lookup(std::size_t keyLength, const char *key) const noexcept;

    // The value read as a decimal number (leading blanks, optional sign,
    // digits up to the first other byte; 0 without digits), or the default
    // when the key is missing.
    int LookupNumber(const char *key, std::size_t keyLength, int defaultValue) const noexcept;

    std::size_t Count() const noexcept { return pairs.size(); }

private:
    struct Pair {
        std::string key;
        // The value bytes followed by four NUL bytes that are not part of it.
        std::string paddedValue;
        std::size_t valueLength = 0;
    };
    const Pair *Find(const char *key, std::size_t keyLength) const noexcept;

    std::vector<Pair> pairs;
};

} // namespace Tessera::Internal
