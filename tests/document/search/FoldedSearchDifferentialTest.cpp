// Case-insensitive literal search against a model that folds the whole
// document and looks for the folded text in it, over random texts long
// enough for the vector scans, with folds of other byte lengths, invalid
// bytes and the document's gap at a random place.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/LiteralTextSearch.h"
#include "document/TextDocument.h"
#include "document/text/CaseConverter.h"
#include "document/text/CharacterClasses.h"

namespace {

using namespace Tessera::Internal;

struct FoldedCharacter {
    Position position;
    Position width;
    std::size_t foldedStart;
    std::size_t foldedEnd;
};

// The document folded character by character; a character that does not
// fold stands as a byte no fold produces, so nothing matches across it.
struct FoldedModel {
    FoldedModel(TextDocument &document, CaseConverter &converter) {
        const bool utf8 = document.CodePage() == 65001;
        for (Position p = 0; p < document.Length();) {
            const Position width = utf8 ? document.CharacterAndWidthAt(p).width : 1;
            std::string bytes;
            for (Position k = 0; k < width; k++)
                bytes.push_back(document.ByteAt(p + k));
            char out[16] = {};
            std::size_t n = 0;
            if (utf8 && static_cast<unsigned char>(bytes[0]) < 0x80) {
                out[0] = (bytes[0] >= 'A' && bytes[0] <= 'Z') ? static_cast<char>(bytes[0] + 32) : bytes[0];
                n = 1;
            } else {
                n = converter.FoldText(out, sizeof out, bytes.data(), bytes.size());
            }
            const std::size_t start = folded.size();
            if (n == 0)
                folded.push_back('\xFF');
            else
                folded.append(out, n);
            characters.push_back({p, width, start, folded.size()});
            p += width;
        }
    }

    // The first character start p in [s, e) where the folded text starts
    // and ends on character boundaries with the match ending by e.
    Position FindForward(const std::string &text, Position s, Position e, Position &length) const {
        for (std::size_t i = 0; i < characters.size(); i++) {
            const FoldedCharacter &first = characters[i];
            if (first.position < s || first.position >= e)
                continue;
            if (folded.compare(first.foldedStart, text.size(), text) != 0)
                continue;
            for (std::size_t j = i; j < characters.size(); j++) {
                if (characters[j].foldedEnd == first.foldedStart + text.size() &&
                    characters[j].position + characters[j].width <= e) {
                    length = characters[j].position + characters[j].width - first.position;
                    return first.position;
                }
            }
        }
        return -1;
    }

    std::string folded;
    std::vector<FoldedCharacter> characters;
};

TEST(FoldedSearchDifferential, ForwardScanAgreesWithFoldedModel) {
    BuildDefaultCharacterClasses();
    std::mt19937 random(1812);
    // Kelvin sign and long s fold to ASCII; sharp s to "ss"; dotted capital I
    // to a longer sequence; FF is invalid in UTF-8.
    const std::vector<std::string> utf8Pieces = {"a",
                                                 "s",
                                                 "S",
                                                 "t",
                                                 "K",
                                                 "k",
                                                 "i",
                                                 "I",
                                                 " ",
                                                 "\n",
                                                 "\xC3\x9F",
                                                 "\xC4\xB0",
                                                 "\xE2\x84\xAA",
                                                 "\xC5\xBF",
                                                 "\xC3\xA9",
                                                 "\xC3\x89",
                                                 "\xCC\x87",
                                                 "x",
                                                 "\xFF"};
    const std::vector<std::string> eightBitPieces = {"a", "A", "s", "S", "\xC9", "\xE9", " ", "x", "\xFF", "\n"};
    for (const int codePage : {65001, 0}) {
        const std::vector<std::string> &pieces = codePage == 65001 ? utf8Pieces : eightBitPieces;
        int found = 0;
        for (int round = 0; round < 300; round++) {
            std::string text;
            const int size = 20 + static_cast<int>(random() % 300);
            // A lopsided mix: mostly 'x', so candidates are sparse and the
            // vector scan runs over long stretches.
            for (int k = 0; k < size; k++)
                text += random() % 3 ? std::string("x") : pieces[random() % pieces.size()];
            std::string pattern;
            const int patternSize = 1 + static_cast<int>(random() % 4);
            for (int k = 0; k < patternSize; k++)
                pattern += pieces[random() % (pieces.size() - 2)]; // no invalid byte or line end
            const auto gap = static_cast<std::size_t>(random() % (text.size() + 1));
            TextDocument document;
            document.SetCodePage(codePage);
            document.InsertBytes(0, text.data() + gap, static_cast<Position>(text.size() - gap));
            document.InsertBytes(0, text.data(), static_cast<Position>(gap));
            std::unique_ptr<CaseConverter> converter;
            if (codePage == 65001)
                converter = std::make_unique<Utf8CaseConverter>();
            else
                converter = std::make_unique<TableCaseConverter>();
            char foldedPattern[64] = {};
            const std::size_t foldedLength =
                converter->FoldText(foldedPattern, sizeof foldedPattern, pattern.data(), pattern.size());
            const FoldedModel model(document, *converter);
            document.InstallCaseConverter(std::move(converter));
            const Position length = document.Length();
            const Position a = document.SnapOutsideCharacter(static_cast<Position>(random() % (length + 1)), 1, false);
            const Position b = random() % 2 ? length : std::max(a, static_cast<Position>(random() % (length + 1)));
            SCOPED_TRACE("code page " + std::to_string(codePage) + " round " + std::to_string(round) + " range " +
                         std::to_string(a) + "-" + std::to_string(b));
            Position expectedLength = 0;
            const Position expected =
                model.FindForward(std::string(foldedPattern, foldedLength), a, std::max(a, b), expectedLength);
            Position matchLength = static_cast<Position>(pattern.size());
            EXPECT_EQ(FindLiteralText(document, a, std::max(a, b), pattern.data(), 0, matchLength), expected);
            if (expected >= 0) {
                EXPECT_EQ(matchLength, expectedLength);
                found++;
            }
        }
        // Enough of the rounds find something for the comparison to mean much.
        EXPECT_GT(found, 40) << codePage;
    }
}

} // namespace
