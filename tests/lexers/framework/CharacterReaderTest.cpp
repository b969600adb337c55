#include "lexers/framework/CharacterReader.h"

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/framework/PropertySet.h"

namespace Tessera::Internal::CharacterReaderTests {
namespace {

struct ReaderCase {
    const char *text;
    int codePage;
    Position position;
    int character; // At(position)
    int width;
    int holding; // Holding(position)
};

TEST(CharacterReaderTest, ReadsWholeCharacters) {
    const ReaderCase cases[] = {
        // Shift-JIS: the trail byte of 0x955C is a backslash, of 0x817B a brace.
        {"a\x95\x5C'", 932, 1, 0x955C, 2, 0x955C},
        {"a\x95\x5C'", 932, 2, '\\', 1, 0x955C},
        {"\x81\x7B{", 932, 2, '{', 1, '{'},
        {"\x81\x7B{", 932, 1, '{', 1, 0x817B},
        // A lead byte at the end of the text is a byte of its own.
        {"ab\x95", 932, 2, 0x95, 1, 0x95},
        // Holding reads from the line start, past earlier lines.
        {"x\n\x83\x5C\x83\x5C", 932, 5, '\\', 1, 0x835C},
        // UTF-8: a sequence is one code point; a stray continuation byte is not.
        {"\xC3\xA9x", 65001, 0, 0xE9, 2, 0xE9},
        {"\xA9x", 65001, 0, 0xA9, 1, 0xA9},
        // Single-byte text is read byte by byte.
        {"\x95\x5C", 0, 0, 0x95, 1, 0x95},
        {"ab", 65001, 5, 0, 1, 0},
    };
    for (const ReaderCase &c : cases) {
        DocumentPointer document = MakeLoadedDocument(c.text, c.codePage);
        PropertySet properties;
        TextAccessor accessor(*document, properties);
        CharacterReader reader(accessor);
        int width = 0;
        EXPECT_EQ(reader.At(c.position, width), c.character) << c.text << " at " << c.position;
        EXPECT_EQ(width, c.width) << c.text << " at " << c.position;
        EXPECT_EQ(reader.Holding(c.position), c.holding) << c.text << " at " << c.position;
    }
}

TEST(CharacterReaderTest, ReadsTheCharacterBefore) {
    const struct {
        const char *text;
        int codePage;
        Position position;
        int before;
    } cases[] = {
        // A trail byte that equals a backslash is never the character before.
        {"a\x95\x5C'", 932, 3, 0x955C},
        {"a\x95\x5C'", 932, 4, '\''},
        {"x\n\x83\x7C", 932, 4, 0x837C},
        {"\xC3\xA9x", 65001, 2, 0xE9},
        {"a\xE2\x82\xAC", 65001, 4, 0x20AC},
        {"\xA9x", 65001, 1, 0xA9},
        {"\xC3\xA9", 0, 2, 0xA9},
        {"ab", 65001, 0, 0},
    };
    for (const auto &c : cases) {
        DocumentPointer document = MakeLoadedDocument(c.text, c.codePage);
        PropertySet properties;
        TextAccessor accessor(*document, properties);
        EXPECT_EQ(CharacterReader(accessor).Before(c.position), c.before) << c.text << " at " << c.position;
    }
}

} // namespace
} // namespace Tessera::Internal::CharacterReaderTests
