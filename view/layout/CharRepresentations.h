// What the view shows instead of a character: control characters as their
// abbreviations, invalid bytes as "x" and two hex digits, the Unicode line and
// paragraph separators as "LS" and "PS", plus representations the user sets.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "view/surface/RgbaColour.h"

namespace Tessera::Internal {

// The abbreviation of a C0 control character (byte below 0x20).
const char *ControlCharacterName(unsigned char byte) noexcept;

// Appearance bits of a representation.
enum RepresentationAppearance : int {
    appearancePlain = 0,
    appearanceBlob = 1,
    appearanceColour = 0x10,
};

// One representation: up to 7 bytes of UTF-8 text.
struct CharRepresentation {
    char text[8] = {};
    int length = 0;
    int appearance = appearanceBlob;
    RgbaColour colour{0};
};

// The representations of one editor, keyed by the character's bytes.
class CharRepresentations {
public:
    static constexpr std::uint32_t crlfKey = 0x0D0A;

    void SetRepresentation(int keyLength, const char *key, int textLength, const char *text);
    void SetAppearance(int keyLength, const char *key, int appearance);
    void SetColour(int keyLength, const char *key, RgbaColour colour);
    void ClearRepresentation(int keyLength, const char *key);
    const CharRepresentation *Find(int keyLength, const char *key) const;
    // The lookup without the first-byte test, for callers that made it already.
    const CharRepresentation *FindPacked(std::uint32_t key) const;
    bool MayStartWith(unsigned char byte) const noexcept { return firstByteCounts[byte] != 0; }
    bool HasCrLf() const noexcept { return crlf; }
    void SetDefaults(int codePage);
    void Clear();
    std::size_t Count() const noexcept { return map.size(); }

    static std::uint32_t PackKey(int keyLength, const char *key) noexcept;

private:
    std::map<std::uint32_t, CharRepresentation> map;
    std::array<std::uint8_t, 256> firstByteCounts{};
    std::uint32_t largestKey = 0;
    bool crlf = false;
};

} // namespace Tessera::Internal
