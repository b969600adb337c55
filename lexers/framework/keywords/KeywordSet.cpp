#include "lexers/framework/keywords/KeywordSet.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>

#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/keywords/KeywordListFilter.h"

namespace Tessera::Internal {

namespace {

constexpr int FirstIndexedByte = 33;
constexpr int LastIndexedByte = 126;
constexpr int PrefixMarker = '^';

// Each lexer object builds its own sets, and nothing ties them to one thread,
// so the count is atomic; only its change matters.
std::atomic<std::uint64_t> setBuilds{0};

constexpr bool IsSeparator(unsigned char byte) noexcept {
    return byte < 33;
}

// The bit of a word's second byte in a set's secondBytes masks.
constexpr std::uint64_t SecondByteBit(char second) noexcept {
    return std::uint64_t{1} << (static_cast<unsigned char>(second) & 63u);
}

// Whether a range entry (first index in the low 16 bits, end index in the
// high 16) holds a word that compare(index) reports as equal (0). The words
// of a range are sorted, so long ranges are searched by halving; short ones
// are scanned, which is faster for the usual handful of words.
template <typename Compare>
bool InSortedRange(std::uint32_t range, Compare compare) noexcept {
    if (range == 0)
        return false;
    std::uint32_t low = range & 0xFFFF;
    std::uint32_t count = (range >> 16) - low;
    if (count <= 4) {
        for (std::uint32_t i = low; i < low + count; i++) {
            if (compare(i) == 0)
                return true;
        }
        return false;
    }
    while (count > 0) {
        const std::uint32_t probe = low + count / 2;
        const int difference = compare(probe);
        if (difference == 0)
            return true;
        if (difference > 0) {
            low = probe + 1;
            count = count - count / 2 - 1;
        } else {
            count = count / 2;
        }
    }
    return false;
}

// Compares two words from their second byte as unsigned bytes.
int CompareFromSecond(const char *word, const char *listWord) noexcept {
    const auto *a = reinterpret_cast<const unsigned char *>(word) + 1;
    const auto *b = reinterpret_cast<const unsigned char *>(listWord) + 1;
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return static_cast<int>(*a) - static_cast<int>(*b);
}

// Compares with the marker rule: equal, or the list word has the marker where
// the word has ended. Returns 0 for a match, else the steering difference.
int CompareUpToMarker(const char *word, const char *listWord, unsigned char marker) noexcept {
    const auto *a = reinterpret_cast<const unsigned char *>(word) + 1;
    const auto *b = reinterpret_cast<const unsigned char *>(listWord) + 1;
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    if (*a == *b)
        return 0;
    if (*a == 0 && *b == marker)
        return 0;
    return static_cast<int>(*a) - static_cast<int>(*b);
}

} // namespace

bool KeywordSet::Build(const char *source, int flags) {
    Release();
    if (source == nullptr)
        source = "";
    const std::size_t textLength = std::strlen(source);
    auto copy = std::make_unique<char[]>(textLength + 1);
    std::memcpy(copy.get(), source, textLength + 1);
    if (flags & LowerCase) {
        for (std::size_t i = 0; i < textLength; i++)
            copy[i] = static_cast<char>(AsciiLowerOf(static_cast<unsigned char>(copy[i])));
    }

    // Count the words; beyond MaxWords the 16-bit index cannot reach, so the
    // rest of the text is ignored.
    std::size_t count = 0;
    bool previousSeparates = true;
    for (std::size_t i = 0; i < textLength; i++) {
        const bool separates = IsSeparator(static_cast<unsigned char>(copy[i]));
        if (!separates && previousSeparates)
            count++;
        previousSeparates = separates;
    }
    count = std::min(count, MaxWords);

    auto wordArray = std::make_unique<const char *[]>(count + 1);
    std::size_t found = 0;
    previousSeparates = true;
    for (std::size_t i = 0; i < textLength; i++) {
        const bool separates = IsSeparator(static_cast<unsigned char>(copy[i]));
        if (separates) {
            if (!previousSeparates)
                copy[i] = '\0';
        } else if (previousSeparates) {
            if (found == count) {
                // Words past the limit are cut off here.
                copy[i] = '\0';
                break;
            }
            wordArray[found++] = &copy[i];
        }
        previousSeparates = separates;
    }
    assert(found == count);
    wordArray[count] = copy.get() + textLength;

    if (!(flags & KeepOrder)) {
        std::sort(wordArray.get(), wordArray.get() + count,
                  [](const char *a, const char *b) { return std::strcmp(a, b) < 0; });
    }

    ranges.fill(0);
    std::size_t runStart = 0;
    while (runStart < count) {
        const auto first = static_cast<unsigned char>(wordArray[runStart][0]);
        std::size_t runEnd = runStart + 1;
        while (runEnd < count && static_cast<unsigned char>(wordArray[runEnd][0]) == first)
            runEnd++;
        if (first >= FirstIndexedByte && first <= LastIndexedByte) {
            ranges[first - FirstIndexedByte] =
                static_cast<std::uint32_t>(runStart) | (static_cast<std::uint32_t>(runEnd) << 16);
        }
        runStart = runEnd;
    }
    secondBytes.fill(0);
    for (std::size_t i = 0; i < count; i++) {
        const auto first = static_cast<unsigned char>(wordArray[i][0]);
        if (first >= FirstIndexedByte && first <= LastIndexedByte)
            secondBytes[first - FirstIndexedByte] |= SecondByteBit(wordArray[i][1]);
    }

    text = std::move(copy);
    words = std::move(wordArray);
    wordCount = count;
    return true;
}

std::uint64_t KeywordSet::BuildCount() noexcept {
    return setBuilds.load(std::memory_order_relaxed);
}

void KeywordSet::Release() noexcept {
    setBuilds.fetch_add(1, std::memory_order_relaxed);
    words.reset();
    text.reset();
    wordCount = 0;
    ranges.fill(0);
    secondBytes.fill(0);
}

bool KeywordSet::InPrefixGroup(const char *word) const noexcept {
    const std::uint32_t range = ranges[PrefixMarker - FirstIndexedByte];
    if (range == 0)
        return false;
    for (std::uint32_t i = range & 0xFFFF; i < (range >> 16); i++) {
        const char *prefix = words[i] + 1;
        const std::size_t prefixLength = std::strlen(prefix);
        if (std::strncmp(word, prefix, prefixLength) == 0)
            return true;
    }
    return false;
}

bool KeywordSet::Contains(const char *word) const noexcept {
    if (wordCount == 0 || word == nullptr)
        return false;
    const auto first = static_cast<unsigned char>(word[0]);
    if (first < FirstIndexedByte || first > LastIndexedByte)
        return false;
    // The second-byte masks answer many words without a comparison.
    if ((secondBytes[first - FirstIndexedByte] & SecondByteBit(word[1])) != 0 &&
        InSortedRange(ranges[first - FirstIndexedByte],
                      [&](std::uint32_t i) { return CompareFromSecond(word, words[i]); }))
        return true;
    // Most lists have no prefix group; skip the call for them.
    return ranges[PrefixMarker - FirstIndexedByte] != 0 && InPrefixGroup(word);
}

bool KeywordSet::ContainsUpToMarker(const char *word, char marker) const noexcept {
    if (!words || word == nullptr)
        return false;
    const auto first = static_cast<unsigned char>(word[0]);
    if (first < FirstIndexedByte || first > LastIndexedByte)
        return false;
    const auto markerByte = static_cast<unsigned char>(marker);
    // A one-byte word also matches a list word whose second byte is the marker.
    const std::uint64_t bits = SecondByteBit(word[1]) | (word[1] == '\0' ? SecondByteBit(marker) : 0);
    if ((secondBytes[first - FirstIndexedByte] & bits) != 0 &&
        InSortedRange(ranges[first - FirstIndexedByte],
                      [&](std::uint32_t i) { return CompareUpToMarker(word, words[i], markerByte); }))
        return true;
    return InPrefixGroup(word);
}

KeywordLists::KeywordLists() noexcept = default;
KeywordLists::~KeywordLists() = default;

const KeywordListFilter &KeywordLists::Filter() const {
    const std::uint64_t builds = KeywordSet::BuildCount();
    if (!filter || filterBuiltAt != builds) {
        filter = std::make_unique<KeywordListFilter>(*this);
        filterBuiltAt = builds;
    }
    return *filter;
}

} // namespace Tessera::Internal
