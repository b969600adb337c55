// Looks up arbitrary bytes as a backslash name, as Tab does with the text
// before the caret: a character comes back only for a name of a table, and it
// is that name's character; a LaTeX-style name and an emoji name (with or
// without its closing colon) are told apart by the leading colon; names past
// their length limits give nothing; every character is well-formed UTF-16.
// Each name is looked up from a buffer of exactly its size, so that
// AddressSanitizer catches a read past the name.
//
// Input: the bytes typed after the backslash; each of its first prefixes is
// looked up too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "tests/support/FuzzCheck.h"
#include "win32/shortnames/ShortNameTables.h"
#include "win32/shortnames/ShortNames.h"

using namespace Tessera::Win32;

namespace {

constexpr std::size_t longestPrefix = shortNameLimit + 4;

using NameMap = std::map<std::string, std::uint32_t, std::less<>>;

// The packed UTF-16 character of an entry's value, read as the tables say:
// up to 22 the pair at that index of the LaTeX table, from 0x10000 a code
// point beyond the first plane, else one unit.
std::uint32_t PackedOf(std::uint32_t value) {
    if (value <= 22)
        return latexShortNames.entries[value];
    if (value >= 0x10000) {
        const std::uint32_t offset = value - 0x10000;
        return (0xD800 + (offset >> 10)) | ((0xDC00 + (offset & 0x3FF)) << 16);
    }
    return value;
}

// Every name of a table with its character, walked by the table's own
// layout, each found again by the lookup.
NameMap NamesOf(const ShortNameTable &table, bool emoji) {
    NameMap names;
    for (int bucket = 0; bucket < table.bucketCount; bucket++) {
        const std::uint32_t range = table.bucketRanges[bucket];
        std::size_t offset = table.bucketOffsets[bucket];
        for (std::uint32_t index = range & 0xFFFF; index < (range >> 16); index++) {
            const std::uint32_t entry = table.entries[index];
            const std::string name(table.names + offset, (entry & 0x3F) - 1);
            FUZZ_CHECK(table.names[offset + name.size()] == ' ');
            FUZZ_CHECK(names.emplace(name, PackedOf(entry >> 15)).second);
            const std::string typed = emoji ? ":" + name + ":" : name;
            FUZZ_CHECK(LookupShortNameCharacter(typed.data(), typed.size()) == names[name]);
            offset += entry & 0x3F;
        }
    }
    return names;
}

bool IsLead(std::uint32_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}
bool IsTrail(std::uint32_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

// One unit that is no surrogate, a surrogate pair, or (LaTeX names only) a
// character followed by a combining mark or a variation selector.
bool IsWellFormed(std::uint32_t packed) {
    const std::uint32_t first = packed & 0xFFFF;
    const std::uint32_t second = packed >> 16;
    if (first == 0 || IsTrail(first))
        return false;
    if (IsLead(first))
        return IsTrail(second);
    return second == 0 || (!IsLead(second) && !IsTrail(second));
}

std::uint32_t LookupExactly(std::string_view name) {
    const auto copy = std::make_unique<char[]>(name.size());
    std::copy(name.begin(), name.end(), copy.get());
    return LookupShortNameCharacter(name.empty() ? nullptr : copy.get(), name.size());
}

std::uint32_t Expected(const NameMap &names, std::string_view key) {
    const auto found = names.find(key);
    return found == names.end() ? 0 : found->second;
}

void CheckName(const NameMap &latex, const NameMap &emoji, std::string_view name) {
    const std::uint32_t packed = LookupExactly(name);
    if (packed != 0) {
        FUZZ_CHECK(IsWellFormed(packed));
        FUZZ_CHECK(std::all_of(name.begin(), name.end(), IsShortNameCharacter));
    }
    if (!name.empty() && name[0] == ':') {
        std::string_view key = name.substr(1);
        if (key.ends_with(':'))
            key.remove_suffix(1);
        const bool inLimit = name.size() >= 2 && name.size() <= shortNameLimit;
        FUZZ_CHECK(packed == (inLimit ? Expected(emoji, key) : 0));
        // The closing colon is optional.
        if (packed != 0 && !name.ends_with(':'))
            FUZZ_CHECK(name.size() == shortNameLimit || LookupExactly(std::string(name) + ":") == packed);
    } else {
        FUZZ_CHECK(packed == (name.size() <= latexNameLimit ? Expected(latex, name) : 0));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const NameMap latex = NamesOf(latexShortNames, false);
    static const NameMap emoji = NamesOf(emojiShortNames, true);
    if (size > 4096)
        return 0;
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    CheckName(latex, emoji, text);
    for (std::size_t length = 0; length < std::min(size, longestPrefix); length++)
        CheckName(latex, emoji, text.substr(0, length));
    return 0;
}
