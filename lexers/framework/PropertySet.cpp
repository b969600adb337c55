/*
 * Keeps properties as a linear list of pairs in which each key occurs once, because Store asks
 * Find before it adds one. Values are stored with padding while valueLength keeps their real size,
 * so Store compares a new value without the padding. Both look-ups go through Find as well.
 */
#include "lexers/framework/PropertySet.h"

#include <cstring>

#include "lexers/framework/characters/CharacterPredicates.h"

namespace Tessera::Internal {

namespace {

// Four NUL bytes readable from any returned value.
constexpr char EmptyValue[4] = {0, 0, 0, 0};
constexpr std::size_t ValuePadding = 4;

} // namespace

const PropertySet::Pair *PropertySet::Find(const char *key, std::size_t keyLength) const noexcept {
    for (const Pair &pair : pairs) {
        if (pair.key.size() == keyLength && std::memcmp(pair.key.data(), key, keyLength) == 0)
            return &pair;
    }
    return nullptr;
}

bool PropertySet::Store(const char *key, std::size_t keyLength, const char *value, std::size_t valueLength) {
    // A null value is stored as an empty one; the zero length also keeps memcmp from reading it.
    if (value == nullptr)
        valueLength = 0;
    Pair *pair = const_cast<Pair *>(Find(key, keyLength));
    if (pair != nullptr) {
        if (pair->valueLength == valueLength &&
            (valueLength == 0 || std::memcmp(pair->paddedValue.data(), value, valueLength) == 0))
            return false;
    } else {
        pair = &pairs.emplace_back();
        pair->key.assign(key, keyLength);
    }
    pair->paddedValue.assign(value ? value : "", valueLength);
    pair->paddedValue.append(ValuePadding, '\0');
    pair->valueLength = valueLength;
    return true;
}

// The pointer is good until a later Store, which may rewrite the value or move the pairs as the
// vector grows.
const char *PropertySet::Lookup(std::size_t keyLength, const char *key) const noexcept {
    const Pair *pair = Find(key, keyLength);
    return pair ? pair->paddedValue.c_str() : EmptyValue;
}

int PropertySet::LookupNumber(const char *key, std::size_t keyLength, int defaultValue) const noexcept {
    const Pair *pair = Find(key, keyLength);
    if (pair == nullptr)
        return defaultValue;
    const char *p = pair->paddedValue.c_str();
    while (IsAsciiWhitespace(static_cast<unsigned char>(*p)))
        p++;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        p++;
    }
    // Accumulate negatively so that the most negative value does not overflow;
    // values beyond the int range saturate.
    long long value = 0;
    while (IsAsciiDigit(*p)) {
        value = value * 10 + (*p - '0');
        // Holding the sum at 0x80000000 after each digit keeps it far from 64-bit overflow however
        // many digits follow, and still lets "-2147483648" come out exactly; a larger positive
        // number ends as 0x7FFFFFFF below.
        if (value > 0x80000000LL)
            value = 0x80000000LL;
        p++;
    }
    if (negative)
        return static_cast<int>(-value);
    return value > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(value);
}

} // namespace Tessera::Internal
