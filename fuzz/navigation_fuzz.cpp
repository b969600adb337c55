// Character navigation over arbitrary bytes in every encoding family: forward
// steps never land inside a character and always move, snapping is
// stable, word and word-part moves make progress in the right direction, and
// brace matching by block scan agrees with a byte-by-byte scan and is
// symmetric. The text is stored with the gap in its middle.
#include <cstdint>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "document/TextDocument.h"
#include "tests/support/FuzzCheck.h"

using namespace Tessera::Internal;

namespace {

// The brace matcher's rules, one byte at a time; the document has no style
// bytes and nothing styled, so every brace byte that starts a character counts.
Position ReferenceMatchingBrace(TextDocument &document, Position position) {
    const char brace = document.ByteAt(position);
    const std::string opening = "([{<";
    const std::string closing = ")]}>";
    char partner = 0;
    int direction = 0;
    if (const auto i = opening.find(brace); brace && i != std::string::npos) {
        partner = closing[i];
        direction = 1;
    } else if (const auto j = closing.find(brace); brace && j != std::string::npos) {
        partner = opening[j];
        direction = -1;
    } else {
        return -1;
    }
    int depth = 1;
    for (Position p = position + direction; p >= 0 && p < document.Length(); p += direction) {
        const char c = document.ByteAt(p);
        if (c != brace && c != partner)
            continue;
        if (static_cast<unsigned char>(c) > document.Thresholds().braceCheckLimit &&
            document.SnapOutsideCharacter(p, direction, false) != p)
            continue;
        depth += c == brace ? 1 : -1;
        if (depth == 0)
            return p;
    }
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size) {
    if (size < 1 || size > 4096)
        return 0;
    static const int codePages[] = {65001, 932, 936, 949, 950, 1361, 0};
    const int codePage = codePages[data[0] % 7];
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    auto document = std::make_unique<TextDocument>(TextDocument::optionNoStyles);
    document->SetCodePage(codePage);
    const auto half = static_cast<Position>(text.size() / 2);
    document->InsertBytes(0, text.data() + half, static_cast<Position>(text.size()) - half);
    document->InsertBytes(0, text.data(), half);
    TextDocument &d = *document;
    const Position length = d.Length();

    // Character starts found walking forwards and walking backwards agree,
    // and each is left alone by snapping.
    std::set<Position> forward;
    for (Position p = 0; p < length;) {
        forward.insert(p);
        const Position next = d.NextCharacterPosition(p, 1);
        FUZZ_CHECK(next > p && next <= p + 4);
        p = next;
    }
    // Walking backwards from the end visits exactly the character starts of
    // the forward walk, malformed text included: each backward step undoes a
    // forward one.
    std::set<Position> backward;
    for (Position p = length; p > 0;) {
        const Position previous = d.NextCharacterPosition(p, -1);
        FUZZ_CHECK(previous < p && previous >= p - 4);
        FUZZ_CHECK(d.NextCharacterPosition(previous, 1) == p);
        backward.insert(previous);
        p = previous;
    }
    FUZZ_CHECK(backward == forward);
    // The character before a character start is the one the forward walk read there.
    for (auto it = forward.begin(); it != forward.end(); ++it) {
        const auto next = std::next(it);
        const Position end = next == forward.end() ? length : *next;
        const CharacterAndWidth before = d.CharacterBefore(end);
        const CharacterAndWidth at = d.CharacterAndWidthAt(*it);
        FUZZ_CHECK(before.value == at.value && before.width == end - *it);
    }
    // Moving by the number of characters crosses the whole text either way.
    if (d.EncodingFamily() != TextEncoding::singleByte && length > 0) {
        const auto count = static_cast<Position>(forward.size());
        FUZZ_CHECK(d.MoveByCharacters(0, count) == length);
        FUZZ_CHECK(d.MoveByCharacters(length, -count) == 0);
    }
    for (const Position p : forward) {
        FUZZ_CHECK(d.SnapOutsideCharacter(p, -1, false) == p);
        FUZZ_CHECK(d.SnapOutsideCharacter(p, 1, false) == p);
    }
    for (Position p = 0; p <= length; p++) {
        const Position before = d.SnapOutsideCharacter(p, -1, false);
        const Position after = d.SnapOutsideCharacter(p, 1, false);
        FUZZ_CHECK(before <= p && after >= p);
        FUZZ_CHECK(before == length || forward.count(before) == 1);
        FUZZ_CHECK(after == length || forward.count(after) == 1);

        const Position wordEnd = d.WordEndFrom(p, 1);
        const Position wordStart = d.WordStartFrom(p, 1);
        FUZZ_CHECK(wordEnd >= p && wordEnd <= length && wordStart >= p && wordStart <= length);
        FUZZ_CHECK(d.WordEndFrom(p, -1) <= p && d.WordStartFrom(p, -1) <= p);
        if (p < length)
            FUZZ_CHECK(wordStart > p && wordEnd > p);
        const Position extended = d.ExtendOverWordClass(p, 1, false);
        FUZZ_CHECK(extended >= 0 && extended <= length);

        const Position nextPart = d.NextWordPartStart(p);
        const Position previousPart = d.PreviousWordPartStart(p);
        FUZZ_CHECK(nextPart <= length && previousPart >= 0);
        if (p < length)
            FUZZ_CHECK(nextPart > p);
        if (p > 0)
            FUZZ_CHECK(previousPart < p);

        const Position match = d.FindMatchingBrace(p, -1);
        FUZZ_CHECK(match == ReferenceMatchingBrace(d, p));
        // A brace byte that is the trail of a pair is no brace to match back to.
        if (match >= 0 && forward.count(p) == 1)
            FUZZ_CHECK(d.FindMatchingBrace(match, -1) == p);
    }
    return 0;
}
