/*
 * Holds one class per byte value and lets callers rewrite it by range, by string or from packed
 * bits. The constructor starts from the shared default classes, which it first makes sure are
 * built. Later calls overwrite what earlier ones set, so their order decides the result.
 */
#include "document/text/CharacterClassTable.h"

#include <cassert>

namespace Tessera::Internal {

CharacterClassTable::CharacterClassTable() {
    BuildDefaultCharacterClasses();
    CopyDefaults(0, 127);
    for (int b = 128; b < 256; b++)
        classes[b] = CharacterClassWord;
}

void CharacterClassTable::CopyDefaults(int first, int last) {
    // Before the build the default array is all zero, and every byte copied would become a space.
    assert(DefaultCharacterClassesBuilt());
    for (int b = first; b <= last; b++)
        classes[b] = DefaultCodePointClasses[static_cast<std::size_t>(b)];
}

void CharacterClassTable::SetDefaultWordCharacters(bool highBytes) {
    CopyDefaults(0, 31);
    if (highBytes) {
        CopyDefaults(33, 127);
        for (int b = 128; b < 256; b++)
            classes[b] = CharacterClassWord;
    } else {
        for (int b = 32; b < 256; b++)
            classes[b] = CharacterClassPunctuation;
    }
    // Has to follow both branches: the first skips byte 32, and the second has just made 32 and
    // 127 punctuation.
    classes[' '] = CharacterClassSpace;
    classes[127] = CharacterClassSpace;
}

void CharacterClassTable::AssignClass(const char *bytes, CharacterClass characterClass) {
    if (!bytes)
        return;
    for (const char *p = bytes; *p; p++)
        classes[static_cast<unsigned char>(*p)] = characterClass;
}

void CharacterClassTable::SetPackedClasses(const unsigned char *data, std::size_t byteCount) {
    if (!data || byteCount == 0) {
        for (int b = 128; b < 256; b++)
            classes[b] = CharacterClassWord;
        return;
    }
    // 32 data bytes describe all 128 high bytes; anything beyond is ignored.
    const std::size_t used = byteCount < 32 ? byteCount : 32;
    // Short data leaves the remaining high bytes with the classes they had.
    for (std::size_t k = 0; k < used; k++) {
        // A first byte of 0xE4 gives bytes 128 to 131 the classes 0, 1, 2 and 3. Two bits cannot
        // express the ideographic class.
        for (std::size_t pair = 0; pair < 4; pair++)
            classes[128 + 4 * k + pair] = static_cast<CharacterClass>((data[k] >> (2 * pair)) & 3);
    }
}

int CharacterClassTable::CharactersOfClass(CharacterClass characterClass, unsigned char *output) const {
    int count = 0;
    for (int b = 255; b >= 0; b--) {
        if (classes[b] == characterClass) {
            // Without output this only counts; a buffer may need up to 256 entries.
            if (output)
                output[count] = static_cast<unsigned char>(b);
            count++;
        }
    }
    return count;
}

} // namespace Tessera::Internal
