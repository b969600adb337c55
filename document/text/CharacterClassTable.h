// The character class of each byte value for one document: what the document
// uses for bytes, for characters below 128, and for every character of an
// 8-bit document. The application changes it through the class messages.
#pragma once

#include "document/text/CharacterClasses.h"

#include <array>
#include <cstddef>

namespace Tessera::Internal {

class CharacterClassTable {
public:
    // Bytes 0-127 from the default classes, 128-255 word.
    CharacterClassTable();

    CharacterClass ClassOf(unsigned char byte) const noexcept { return classes[byte]; }

    // Bytes 0-31 from the defaults; with highBytes, 33-127 from the defaults
    // and 128-255 word, otherwise 32-255 punctuation; space and 127 end as space.
    void SetDefaultWordCharacters(bool highBytes);

    // Gives every byte of the NUL-terminated string the class; null does nothing.
    void AssignClass(const char *bytes, CharacterClass characterClass);

    // Byte k of data gives the classes of bytes 128+4k .. 131+4k, two bits
    // each from the least significant pair upwards. Without data (or with a
    // count of 0) bytes 128-255 become word characters.
    void SetPackedClasses(const unsigned char *data, std::size_t byteCount);

    // Counts the bytes of the class and, when output is given, writes them in
    // descending byte order without a terminator. Returns the count.
    int CharactersOfClass(CharacterClass characterClass, unsigned char *output) const;

private:
    void CopyDefaults(int first, int last);

    std::array<CharacterClass, 256> classes{};
};

} // namespace Tessera::Internal
