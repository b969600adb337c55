/*
 * Maps the bytes of a character, packed into one integer, to the short text shown in its place.
 * Beside the map it keeps a count of keys per first byte, an upper bound of the keys and a flag
 * for CR LF, so that most lookups can be answered without searching. Setting and clearing keep
 * these in step with the map, and SetDefaults rebuilds everything for a code page.
 */
#include "view/layout/CharRepresentations.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "document/text/TextEncoding.h"

namespace Tessera::Internal {

namespace {

constexpr const char *c0Names[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
                                     "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                     "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

constexpr const char *c1Names[32] = {"PAD", "HOP", "BPH", "NBH",  "IND", "NEL", "SSA", "ESA", "HTS", "HTJ", "VTS",
                                     "PLD", "PLU", "RI",  "SS2",  "SS3", "DCS", "PU1", "PU2", "STS", "CCH", "MW",
                                     "SPA", "EPA", "SOS", "SGCI", "SCI", "CSI", "ST",  "OSC", "PM",  "APC"};

// Whether a lone high byte is shown as "xHH" in a code page.
bool HighByteRepresented(int codePage, unsigned byte) noexcept {
    // In 936 and 932 only bytes that can lead a double-byte character are shown this way. In 932
    // the bytes 0xA0 to 0xDF between the two ranges are left out.
    switch (codePage) {
    case 936:
        return byte >= 0x81;
    case 932:
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    default:
        return true;
    }
}

} // namespace

const char *ControlCharacterName(unsigned char byte) noexcept {
    return byte < 32 ? c0Names[byte] : "";
}

std::uint32_t CharRepresentations::PackKey(int keyLength, const char *key) noexcept {
    std::uint32_t packed = 0;
    // The first byte ends up highest: CR LF packs to 0x0D0A. The cast keeps a byte above 0x7F from
    // spreading its sign over the other bytes.
    for (int i = 0; i < keyLength; i++)
        packed = (packed << 8) | static_cast<unsigned char>(key[i]);
    return packed;
}

void CharRepresentations::SetRepresentation(int keyLength, const char *key, int textLength, const char *text) {
    // Seven bytes of text leave the eighth as the terminating zero.
    if (keyLength < 1 || keyLength > 4 || textLength < 0 || textLength > 7)
        return;
    const std::uint32_t packed = PackKey(keyLength, key);
    CharRepresentation representation;
    std::memcpy(representation.text, text, static_cast<std::size_t>(textLength));
    representation.length = textLength;
    // Replacing an entry also resets its appearance and colour, so those have to be set after the
    // text.
    const auto [it, inserted] = map.insert_or_assign(packed, representation);
    // A replaced key is not counted again, because ClearRepresentation takes off just one for it.
    if (inserted) {
        firstByteCounts[static_cast<unsigned char>(key[0])]++;
        if (packed > largestKey)
            largestKey = packed;
        if (packed == crlfKey)
            crlf = true;
    }
}

void CharRepresentations::SetAppearance(int keyLength, const char *key, int appearance) {
    if (keyLength < 1 || keyLength > 4)
        return;
    const auto it = map.find(PackKey(keyLength, key));
    if (it != map.end())
        it->second.appearance = appearance;
}

void CharRepresentations::SetColour(int keyLength, const char *key, RgbaColour colour) {
    if (keyLength < 1 || keyLength > 4)
        return;
    const auto it = map.find(PackKey(keyLength, key));
    if (it != map.end()) {
        it->second.colour = colour;
        // SetAppearance overwrites all the bits, so calling it after this without the colour bit
        // turns the colour off again.
        it->second.appearance |= appearanceColour;
    }
}

void CharRepresentations::ClearRepresentation(int keyLength, const char *key) {
    if (keyLength < 1 || keyLength > 4)
        return;
    const std::uint32_t packed = PackKey(keyLength, key);
    const auto it = map.find(packed);
    if (it == map.end())
        return;
    map.erase(it);
    const unsigned char first = static_cast<unsigned char>(key[0]);
    firstByteCounts[first]--;
    // The bound may stay too high while other keys share the first byte. That costs a map search
    // but never hides a key.
    if (packed == largestKey && firstByteCounts[first] == 0)
        largestKey = map.empty() ? 0 : map.rbegin()->first;
    if (packed == crlfKey)
        crlf = false;
}

const CharRepresentation *CharRepresentations::Find(int keyLength, const char *key) const {
    if (keyLength < 1 || keyLength > 4 || !MayStartWith(static_cast<unsigned char>(key[0])))
        return nullptr;
    return FindPacked(PackKey(keyLength, key));
}

// The pointer leads into the map and holds until that entry is cleared; setting the same key again
// changes what it shows.
const CharRepresentation *CharRepresentations::FindPacked(std::uint32_t key) const {
    if (key > largestKey)
        return nullptr;
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

void CharRepresentations::Clear() {
    map.clear();
    firstByteCounts.fill(0);
    largestKey = 0;
    crlf = false;
}

void CharRepresentations::SetDefaults(int codePage) {
    // Representations set by the user are dropped as well.
    Clear();
    for (int c = 0; c < 32; c++) {
        const char key = static_cast<char>(c);
        SetRepresentation(1, &key, static_cast<int>(std::strlen(c0Names[c])), c0Names[c]);
    }
    SetRepresentation(1, "\x7F", 3, "DEL");
    if (codePage == Utf8CodePage) {
        for (int c = 0; c < 32; c++) {
            // U+0080 to U+009F are the bytes C2 80 to C2 9F in UTF-8, so c = 5 gives the key C2 85
            // and the text "NEL".
            const char key[2] = {'\xC2', static_cast<char>(0x80 + c)};
            SetRepresentation(2, key, static_cast<int>(std::strlen(c1Names[c])), c1Names[c]);
        }
        SetRepresentation(3, "\xE2\x80\xA8", 2, "LS");
        SetRepresentation(3, "\xE2\x80\xA9", 2, "PS");
    }
    if (codePage != 0) {
        for (unsigned byte = 0x80; byte <= 0xFF; byte++) {
            if (!HighByteRepresented(codePage, byte))
                continue;
            // Room for "x", two digits and the terminator, as in "x85".
            char text[4];
            std::snprintf(text, sizeof(text), "x%02X", byte);
            const char key = static_cast<char>(byte);
            SetRepresentation(1, &key, 3, text);
        }
    }
}

} // namespace Tessera::Internal
