/*
 * Encodes bytes as Base64, decodes it again, and lays bytes out as lines of hex digits. Encoding
 * and decoding both move 24-bit groups, three bytes on one side and four characters of six bits on
 * the other, with a shorter last group handled after the loop. Decoding looks characters up in a
 * table built at compile time from both alphabets, so it needs no alphabet argument.
 */
#include "commands/text/encodings/Base64.h"

#include "commands/text/encodings/HexDigits.h"

#include <array>

namespace Korvelin::Commands {

namespace {

constexpr std::string_view StandardAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view UrlSafeAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t HexBytesPerLine = 16;
constexpr int NotBase64 = -1;

// The value of a character of either alphabet.
constexpr std::array<int, 256> DecodeTable() {
    // The alphabets agree on their first 62 characters, so the second store repeats the first
    // there. They part at the end: "+" and "-" both give 62, "/" and "_" both give 63.
    std::array<int, 256> table{};
    for (int &value : table)
        value = NotBase64;
    for (std::size_t i = 0; i < StandardAlphabet.size(); i++) {
        table[static_cast<unsigned char>(StandardAlphabet[i])] = static_cast<int>(i);
        table[static_cast<unsigned char>(UrlSafeAlphabet[i])] = static_cast<int>(i);
    }
    return table;
}
constexpr std::array<int, 256> Base64Values = DecodeTable();

} // namespace

std::string Base64Encode(std::string_view bytes, Base64Alphabet alphabet) {
    const std::string_view digits = alphabet == Base64Alphabet::Standard ? StandardAlphabet : UrlSafeAlphabet;
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts keep a byte of 0x80 or more from being sign-extended over the rest of the
        // group. "Man" is 4D 61 6E, which splits into 19, 22, 5 and 46 and is written "TWFu".
        const unsigned group = static_cast<unsigned char>(bytes[i]) << 16 |
                               static_cast<unsigned char>(bytes[i + 1]) << 8 | static_cast<unsigned char>(bytes[i + 2]);
        out += digits[(group >> 18) & 0x3F];
        out += digits[(group >> 12) & 0x3F];
        out += digits[(group >> 6) & 0x3F];
        out += digits[group & 0x3F];
    }
    const std::size_t left = bytes.size() - i;
    if (left > 0) {
        // The missing bytes count as zero bits: "M" gives 19 and 16, written "TQ==", and "Ma"
        // gives 19, 22 and 4, written "TWE=".
        unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
        if (left == 2)
            group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += digits[(group >> 18) & 0x3F];
        out += digits[(group >> 12) & 0x3F];
        out += left == 2 ? digits[(group >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

std::string Base64Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3 + 3);
    unsigned group = 0;
    std::size_t characters = 0;
    for (const char c : text) {
        const int value = Base64Values[static_cast<unsigned char>(c)];
        if (value == NotBase64)
            break;
        // Emptied after every fourth character, the group never holds more than 24 bits.
        group = group << 6 | static_cast<unsigned>(value);
        if (++characters == 4) {
            out += static_cast<char>(group >> 16);
            out += static_cast<char>(group >> 8);
            out += static_cast<char>(group);
            group = 0;
            characters = 0;
        }
    }
    // Padding stops the loop like any foreign character, so "TWE=" arrives here with three
    // characters. Shifting by 10 and 2 drops the two low filler bits and leaves 4D 61, "Ma".
    switch (characters) {
    case 3: // 18 bits: the top 16
        out += static_cast<char>(group >> 10);
        out += static_cast<char>(group >> 2);
        break;
    case 2: // 12 bits: the top 8
        out += static_cast<char>(group >> 4);
        break;
    case 1: // a lone character keeps its top two bits
        out += static_cast<char>(group >> 4);
        break;
    default:
        break;
    }
    return out;
}

std::string HexLines(std::string_view bytes, std::string_view lineEnd) {
    std::string out;
    out.reserve(bytes.size() * 3 + bytes.size() / HexBytesPerLine * lineEnd.size());
    for (std::size_t i = 0; i < bytes.size(); i++) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        AppendHexByte(out, byte);
        // The line end takes the place of the space after each sixteenth byte, so no line ends
        // with a blank. A text of 17 bytes ends right after the one byte on its second line.
        if ((i + 1) % HexBytesPerLine == 0)
            out += lineEnd;
        else if (i + 1 < bytes.size())
            out += ' ';
    }
    return out;
}

} // namespace Korvelin::Commands
