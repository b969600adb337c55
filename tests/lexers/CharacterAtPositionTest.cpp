#include "lexers/framework/CharacterAtPosition.h"

#include <string>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/framework/PropertySet.h"

namespace Tessera::Internal {
namespace {

struct Read {
    int ch;
    int width;
    bool operator==(const Read &) const = default;
};

Read ReadAt(const std::string &text, int codePage, Position position) {
    DocumentPointer owner = MakeLoadedDocument(text, codePage);
    PropertySet properties;
    TextAccessor accessor(*owner, properties);
    Read read{};
    read.ch = CharacterAtPosition(accessor, position, read.width);
    return read;
}

TEST(CharacterAtPositionTest, DoubleByteTrailBytesAreNeverCharactersOfTheirOwn) {
    // "\x95\x5C" is a Shift-JIS character whose trail byte is a backslash.
    const std::string text = "a\x95\x5C\"";
    const Read lead = ReadAt(text, 932, 1);
    EXPECT_EQ(lead.width, 2);
    EXPECT_NE(lead.ch, '\\');
    EXPECT_EQ(ReadAt(text, 932, 3), (Read{'"', 1}));
    EXPECT_EQ(ReadAt(text, 932, 0), (Read{'a', 1}));
}

TEST(CharacterAtPositionTest, OtherEncodingsReadBytes) {
    const std::string text = "a\x95\x5C";
    EXPECT_EQ(ReadAt(text, 0, 1), (Read{0x95, 1}));
    EXPECT_EQ(ReadAt(text, 65001, 2), (Read{'\\', 1}));
    // Outside the text, and a lead byte cut off by the text end.
    EXPECT_EQ(ReadAt(text, 932, 3), (Read{0, 1}));
    EXPECT_EQ(ReadAt("a\x95", 932, 1), (Read{0x95, 1}));
    EXPECT_EQ(ReadAt(text, 932, -1), (Read{0, 1}));
}

} // namespace
} // namespace Tessera::Internal
