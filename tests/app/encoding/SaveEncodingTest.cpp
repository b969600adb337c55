// Bytes written for each kind of encoding row, the lossy-conversion question,
// conversion in pieces, and encoding changes.
#include "tests/app/encoding/EncodingTestSupport.h"
#include "tests/support/GuardedBytes.h"

#include "app/core/encoding/EncodingChange.h"
#include "app/core/files/EncodingDetection.h"
#include "app/core/files/SaveEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace Korvelin::App {
namespace {

using Testing::Bytes;
using Testing::LimitedCodePages;

struct FileSaving : testing::Test {
    LimitedCodePages services;
    EncodingEnvironment env{.ansiCodePage = 1252, .services = &services};
    int questions = 0;
    bool answer = true;
    LossyConsent Consent() {
        return [this] {
            questions++;
            return answer;
        };
    }
};

TEST_F(FileSaving, SignaturesAndForms) {
    struct Case {
        EncodingRowIndex row;
        std::string text;
        std::string bytes;
    };
    const Case cases[] = {
        {3, "A", Bytes({0xFE, 0xFF, 0x00, 0x41})},
        {2, "A\xC3\xA4", Bytes({0xFF, 0xFE, 0x41, 0x00, 0xE4, 0x00})},
        {5, "A", Bytes({0x00, 0x41})},
        {4, "\xF0\x9F\x98\x80", Bytes({0x3D, 0xD8, 0x00, 0xDE})},
        {7, "", Bytes({0xEF, 0xBB, 0xBF})},
        {2, "", Bytes({0xFF, 0xFE})},
        {6, "", ""},
        {7, "x\r\n", "\xEF\xBB\xBFx\r\n"},
        {0, Bytes({0xE4, 0x0A}), Bytes({0xE4, 0x0A})}, // ANSI documents hold their bytes
        {10, "\xC3\xA4", Bytes({0xE4})},
        {12, "\xD0\xBA", Bytes({0xEA})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        const SaveBytes saved = PrepareSaveBytes(c.text, c.row, env, Consent());
        EXPECT_EQ(saved.outcome, SaveBytes::Outcome::Ready);
        EXPECT_EQ(saved.Joined(), c.bytes);
        EXPECT_FALSE(saved.lossy);
    }
    EXPECT_EQ(questions, 0);
}

TEST_F(FileSaving, LossyConversionIsAskedBeforeAnythingIsWritten) {
    // "Ä" has no form in Windows-1251.
    answer = false;
    const SaveBytes refused = PrepareSaveBytes("x\xC3\x84y", 12, env, Consent());
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(refused.outcome, SaveBytes::Outcome::Refused);
    EXPECT_TRUE(refused.pieces.empty());
    answer = true;
    const SaveBytes accepted = PrepareSaveBytes("x\xC3\x84y", 12, env, Consent());
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(accepted.outcome, SaveBytes::Outcome::Ready);
    EXPECT_TRUE(accepted.lossy);
    EXPECT_EQ(accepted.Joined(), "x?y");
    // Without anyone to ask, a lossy save is refused.
    EXPECT_EQ(PrepareSaveBytes("\xC3\x84", 12, env, nullptr).outcome, SaveBytes::Outcome::Refused);
}

TEST_F(FileSaving, FailedConversionWritesNothing) {
    LimitedCodePages noCyrillic({1251});
    env.services = &noCyrillic;
    const SaveBytes saved = PrepareSaveBytes("abc", 12, env, Consent());
    EXPECT_EQ(saved.outcome, SaveBytes::Outcome::Failed);
    EXPECT_EQ(questions, 0);
    // Text that is not UTF-8 cannot be written as UTF-16.
    EXPECT_EQ(PrepareSaveBytes(Bytes({0x41, 0xFF}), 2, env, Consent()).outcome, SaveBytes::Outcome::Failed);
}

TEST_F(FileSaving, LargeDocumentsKeepTheirEncodingInPieces) {
    // Small pieces stand in for the conversion limit: every row's bytes in
    // pieces equal its bytes in one go, and the UTF-16 mark stays.
    std::string text;
    for (int i = 0; i < 40; i++)
        text += "line \xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80 " + std::to_string(i) + (i % 3 ? "\n" : "\r\n");
    text += "no line end \xD0\xBA\xD0\xBA\xD0\xBA\xD0\xBA\xD0\xBA\xD0\xBA\xD0\xBA\xD0\xBA";
    const EncodingRowIndex rows[] = {2, 3, 4, 5, 6, 7, 10, 12};
    for (const EncodingRowIndex row : rows) {
        SCOPED_TRACE(row);
        const SaveBytes whole = PrepareSaveBytes(text, row, env, Consent());
        for (const std::size_t piece : {1u, 5u, 7u, 64u}) {
            const SaveBytes pieces = PrepareSaveBytes(text, row, env, Consent(), piece);
            ASSERT_EQ(pieces.outcome, SaveBytes::Outcome::Ready);
            EXPECT_EQ(pieces.Joined(), whole.Joined());
            EXPECT_EQ(pieces.lossy, whole.lossy);
        }
        // Converted, never written as the document's own UTF-8 bytes.
        if (row != 6 && row != 7 && row != 12) {
            EXPECT_NE(whole.Joined().find(Bytes({0xE4})), std::string::npos);
        }
    }
    const SaveBytes utf16 = PrepareSaveBytes(text, 3, env, Consent(), 16);
    EXPECT_GT(utf16.pieces.size(), 10u);
    EXPECT_EQ(utf16.pieces.front(), Bytes({0xFE, 0xFF}));
    // A code page in pieces asks once for the whole document.
    answer = false;
    questions = 0;
    EXPECT_EQ(PrepareSaveBytes(text, 10, env, Consent(), 16).outcome, SaveBytes::Outcome::Refused);
    EXPECT_EQ(questions, 1);
}

TEST_F(FileSaving, StreamedSavesGiveTheWholeConversionInBoundedChunksWhereverTheGapFalls) {
    // Japanese, Cyrillic, Western and emoji text: lossy in some rows, in pieces of several sizes.
    std::string text;
    for (int i = 0; i < 30; i++)
        text += "l\xC3\xA4ne \xE6\x97\xA5\xE6\x9C\xAC\xD0\xBA \xF0\x9F\x98\x80 " + std::to_string(i) +
                (i % 4 ? "\n" : "\r\n");
    const EncodingRowIndex rows[] = {2, 3, 4, 5, 6, 7, 10, 12, FirstRowWithCodePage(932), FirstRowWithCodePage(50220)};
    int converting = 0;
    for (const EncodingRowIndex row : rows) {
        SCOPED_TRACE(row);
        if (!RowHas(row, EncodingFlag::Utf8 | EncodingFlag::Utf16) &&
            !ConvertUtf8ToCodePage(services, RowCodePage(row, env), "x")) {
            continue; // a code page this system cannot convert
        }
        const SaveBytes whole = PrepareSaveBytes(text, row, env, Consent());
        ASSERT_EQ(whole.outcome, SaveBytes::Outcome::Ready);
        const bool stateful = RowHas(row, EncodingFlag::Stateful7Bit);
        // The gap at the start, inside a run of Japanese, between lines, at the end.
        for (const std::size_t split : {std::size_t{0}, std::size_t{9}, text.find('\n') + 1, text.size()}) {
            const std::string_view all = text;
            const std::array<std::string_view, 2> parts = {all.substr(0, split), all.substr(split)};
            EXPECT_EQ(PlanSave(parts, row, env, Consent()).lossy, whole.lossy);
            for (const std::size_t pieceLength : {std::size_t{5}, std::size_t{64}, SaveChunkLength}) {
                std::string streamed;
                std::size_t largest = 0;
                ASSERT_TRUE(StreamSaveBytes(
                    parts, row, env,
                    [&](std::string_view chunk) {
                        streamed += chunk;
                        largest = std::max(largest, chunk.size());
                        return true;
                    },
                    pieceLength));
                EXPECT_EQ(streamed, whole.Joined()) << "split " << split << ", pieces of " << pieceLength;
                // What a converted chunk holds is bounded by the piece (doubled by UTF-16), not by the text.
                if (!stateful && !SavesTextAsItIs(row))
                    EXPECT_LE(largest, 2 * pieceLength + 4);
            }
        }
        converting++;
    }
    EXPECT_GE(converting, 8);
}

TEST_F(FileSaving, TheComponentsOwnBytesAreWrittenFromItsPartsAndAFailedWriteStopsTheStream) {
    const std::string_view before = "first half\n";
    const std::string_view after = "second \xC3\xA4 half";
    const std::array<std::string_view, 2> parts = {before, after};
    std::vector<const char *> written;
    ASSERT_TRUE(StreamSaveBytes(parts, 7, env, [&](std::string_view chunk) {
        written.push_back(chunk.data());
        return true;
    }));
    // The signature, then the parts where they lie: no copy.
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[1], before.data());
    EXPECT_EQ(written[2], after.data());

    for (const EncodingRowIndex row : {2, 6, 10}) {
        SCOPED_TRACE(row);
        int calls = 0;
        EXPECT_FALSE(StreamSaveBytes(
            parts, row, env, [&](std::string_view) { return ++calls < 2; }, 4));
        EXPECT_EQ(calls, 2) << "nothing is converted or written after a failed write";
    }
    // Text that is not UTF-8 is refused by the plan and fails the stream.
    const std::array<std::string_view, 2> broken = {before, "\xFF"};
    EXPECT_EQ(PlanSave(broken, 2, env, Consent()).outcome, SavePlan::Outcome::Failed);
    EXPECT_FALSE(StreamSaveBytes(broken, 2, env, [](std::string_view) { return true; }));
    EXPECT_EQ(questions, 0);
}

TEST(SavePieces, CutAtLineEndsOrCharacterBoundaries) {
    EXPECT_EQ(PieceEnd("abcdef", 0, 10), 6u);
    EXPECT_EQ(PieceEnd("ab\ncdefgh", 0, 4), 3u);
    EXPECT_EQ(PieceEnd("a\nbcdefghij", 0, 8), 8u); // a line end too early is not used
    EXPECT_EQ(PieceEnd("ab\xE2\x82\xAC"
                       "cd",
                       0, 4),
              2u);
    EXPECT_EQ(PieceEnd("\xF0\x9F\x98\x80x", 0, 1), 4u); // never splits a character
}

// A save cuts a line longer than a piece one piece after the other. Each cut
// reads only its own piece: a search for a line end that went back over the
// pieces before it would read the line again for every piece (a save of a
// 200 MB line took seconds for that alone). Here it would meet a page made
// unreadable behind the cut.
TEST(SavePieces, ACutNeverReadsBackOverThePiecesBeforeIt) {
    const std::size_t page = Korvelin::Testing::GuardedBytes::PageSize();
    std::string line = "int a;\n";
    while (line.size() < 6 * page)
        line += "caf\xC3\xA9 x = \xE2\x82\xAC; ";
    Korvelin::Testing::GuardedBytes bytes(line);
    const std::string_view text = bytes.View();
    const std::size_t pieceLength = page / 2 + 3;
    std::string joined;
    for (std::size_t start = 0; start < text.size();) {
        bytes.ProtectBefore(start);
        const std::size_t end = PieceEnd(text, start, pieceLength);
        ASSERT_GT(end, start);
        ASSERT_LE(end - start, pieceLength);
        ASSERT_TRUE(end == text.size() || (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80)
            << "cut inside a character at " << end;
        joined += text.substr(start, end - start);
        start = end;
    }
    EXPECT_TRUE(joined == line);
}

TEST_F(FileSaving, EncodingChangePlans) {
    using Step = EncodingChangePlan::Step;
    const EncodingChangePlan same = PlanEncodingChange(6, 6, 10, 0, false, env);
    EXPECT_EQ(same.step, Step::Nothing);
    const EncodingChangePlan utf8ToWestern = PlanEncodingChange(6, 10, 10, 5, false, env);
    EXPECT_EQ(utf8ToWestern.step, Step::RecordOnly);
    EXPECT_EQ(utf8ToWestern.questionId, 0);
    const EncodingChangePlan toAnsi = PlanEncodingChange(6, 0, 10, 0, false, env);
    EXPECT_EQ(toAnsi.step, Step::Convert);
    EXPECT_EQ(toAnsi.questionId, QuestionSwitchAnsi);
    EXPECT_EQ(toAnsi.questionKey, "MsgConv1");
    EXPECT_TRUE(toAnsi.ConvertsText());
    EXPECT_EQ(PlanEncodingChange(6, 0, 10, 0, true, env).questionId, 0);
    EXPECT_EQ(PlanEncodingChange(0, 6, 0, 0, false, env).questionId, 0);
    EXPECT_EQ(PlanEncodingChange(0, 6, 0, 3, false, env).questionId, QuestionSwitchAnsiEmpty);
    // With a UTF-8 ANSI code page both forms are the same bytes.
    const EncodingEnvironment utf8System{.ansiCodePage = 65001, .services = &services};
    EXPECT_FALSE(PlanEncodingChange(0, 6, 10, 0, false, utf8System).ConvertsText());
}

TEST_F(FileSaving, DocumentConversionNeverReportsASkippedOrFailedChange) {
    using Status = DocumentConversion::Status;
    const DocumentConversion toAnsi = ConvertDocumentText("\xC3\xA4x", 65001, 0, env, ConversionLimit);
    EXPECT_EQ(toAnsi.status, Status::Converted);
    EXPECT_EQ(toAnsi.text, Bytes({0xE4, 'x'}));
    const DocumentConversion back = ConvertDocumentText(toAnsi.text, 0, 65001, env, ConversionLimit);
    EXPECT_EQ(back.text, "\xC3\xA4x");
    // Above the limit the change is refused, not skipped with success.
    const DocumentConversion large = ConvertDocumentText("0123456789", 65001, 0, env, 9);
    EXPECT_EQ(large.status, Status::TooLarge);
    EXPECT_TRUE(large.text.empty());
    EXPECT_EQ(ConvertDocumentText("0123456789", 65001, 0, env, 10).status, Status::Converted);
    // A code page the system cannot convert fails.
    LimitedCodePages noWestern({1252});
    env.services = &noWestern;
    EXPECT_EQ(ConvertDocumentText("\xC3\xA4", 65001, 0, env, ConversionLimit).status, Status::Failed);
    // Empty text converts trivially.
    EXPECT_EQ(ConvertDocumentText("", 65001, 0, env, ConversionLimit).status, Status::Converted);
}

TEST_F(FileSaving, LoadThenSaveGivesTheSameBytes) {
    const std::string files[] = {
        Bytes({0xFF, 0xFE, 0x41, 0x00, 0x0D, 0x00, 0x0A, 0x00, 0xE4, 0x00}),
        Bytes({0xFE, 0xFF, 0x00, 0x41, 0x20, 0xAC}),
        Bytes({0xEF, 0xBB, 0xBF, 'a', '\n', 0xC3, 0xA4}),
        "caf\xC3\xA9\r\n",
        Bytes({0x41, 0x00, 0x42, 0x00}),
        std::string(),
    };
    LoadSettings settings;
    for (const std::string &file : files) {
        SCOPED_TRACE(testing::PrintToString(file));
        const LoadedFile loaded = DecodeFile(file, u"a.txt", settings, env, nullptr);
        ASSERT_TRUE(loaded.converted);
        const SaveBytes saved = PrepareSaveBytes(loaded.text, loaded.status.encodingRow, env, Consent());
        EXPECT_EQ(saved.Joined(), file);
    }
}

} // namespace
} // namespace Korvelin::App
