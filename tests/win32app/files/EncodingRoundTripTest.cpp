/*
 * Writes documents with WriteDocumentText and reads them back with ReadWholeFile and DecodeFile,
 * on real files in a temporary folder, to show that text and bytes survive the trip. One
 * environment with the system's code pages serves the sample builder, the writer and the reader,
 * so all of them convert alike. The samples hold only characters their row can carry, so a
 * difference points to the conversion and not to the text. Where the order of steps or a failure
 * matters, a FaultyFileSystem takes the place of the system's files, recording calls and failing
 * at a chosen one.
 */
#include "win32app/support/FaultyFileSystem.h"
#include "win32app/support/TempFolder.h"

#include "app/core/encoding/CodePageServices.h"
#include "app/core/files/EncodingDetection.h"
#include "app/win32/base/WideText.h"
#include "app/win32/files/FileReader.h"
#include "app/win32/files/TextDetectorWin32.h"
#include "app/win32/files/saving/DocumentWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace Korvelin::App {
namespace {

using Testing::FaultyFileSystem;
using Testing::FileBytes;
using Testing::PutFile;
using Testing::TempFolder;

// The environment keeps only a pointer to the code page services, so they are static and outlive
// each copy that is returned.
EncodingEnvironment SystemEnvironment() {
    static SystemCodePages codePages;
    EncodingEnvironment env;
    env.ansiCodePage = GetACP();
    env.oemCodePage = GetOEMCP();
    env.services = &codePages;
    return env;
}

// Characters from several scripts; each row's sample keeps those its code page holds exactly.
const char *const Candidates[] = {"\xC3\x84",     "\xC3\xA9",     "\xE2\x82\xAC", "\xD0\x96", "\xCE\xB1",
                                  "\xE4\xB8\xAD", "\xE3\x81\x82", "\xEA\xB0\x80", "\xD7\x90", "\xC5\x81"};

// Builds a text the row can hold without loss. It contains one CR LF, one LF and one CR, which the
// line end counts in the tests rely on.
std::string SampleFor(EncodingRowIndex row, const EncodingEnvironment &env) {
    // Mixed line endings must survive as they are.
    std::string text = "first line\r\nsecond line\nthird\rlast [x] = 1;";
    const EncodingRow &record = GetEncodingRow(row);
    if (record.Has(EncodingFlag::Ansi))
        return text; // the component holds ANSI bytes for this row: plain ASCII is common to all
    for (const char *candidate : Candidates) {
        // The Unicode rows can hold each candidate, so no trial conversion is needed.
        if (record.Has(EncodingFlag::Utf8 | EncodingFlag::Utf16)) {
            text += candidate;
            continue;
        }
        const auto encoded = ConvertUtf8ToCodePage(*env.services, RowCodePage(row, env), candidate);
        if (!encoded || encoded->lossy)
            continue;
        // Converted back as well, because a character counts as held only if the same UTF-8 bytes
        // return, not merely if the first conversion reports no loss.
        const auto back = ConvertCodePageToUtf8(*env.services, RowCodePage(row, env), encoded->bytes, true);
        if (back && *back == candidate)
            text += candidate;
    }
    return text;
}

// Reads and decodes the file as the given row; NoEncodingRow leaves the choice to detection.
LoadedFile Load(const std::wstring &path, EncodingRowIndex forced, const EncodingEnvironment &env) {
    const FileReadResult read = ReadWholeFile(path, MachineLoadLimit());
    EXPECT_TRUE(read.read);
    LoadSettings settings;
    settings.forcedEncoding = forced;
    const Win32TextDetector detector;
    return DecodeFile(read.bytes, ToU16(path), settings, env, &detector);
}

TEST(EncodingRoundTrip, EveryAvailableRowReadsAndWritesTheSameBytes) {
    const EncodingEnvironment env = SystemEnvironment();
    TempFolder folder;
    int tried = 0;
    for (EncodingRowIndex row = 0; row < EncodingRowCount; ++row) {
        if (!IsRowAvailable(row, env))
            continue;
        // A short text converts whole; a long one through the code page's byte table or in chunks.
        for (const int copies : {1, 100}) {
            SCOPED_TRACE(std::string(GetEncodingRow(row).longName) + " row " + std::to_string(row) + " copies " +
                         std::to_string(copies));
            std::string text;
            for (int copy = 0; copy < copies; copy++)
                text += SampleFor(row, env);
            const std::wstring path = folder.File(L"row" + std::to_wstring(row) + L".txt");
            const DocumentWriteRequest first{.path = path, .text = text, .row = row};
            // The callback refuses a lossy save, so a written result also shows that the whole
            // sample fitted the row.
            const DocumentWriteResult written = WriteDocumentText(SystemFileSystem(), first, env, [] { return false; });
            ASSERT_TRUE(written.Written());
            const std::string bytes = FileBytes(path);

            const LoadedFile loaded = Load(path, row, env);
            ASSERT_TRUE(loaded.converted);
            EXPECT_EQ(loaded.text, text);
            // Each copy brings one line end of each kind and none is added between copies, so 100
            // copies must count 100 of each.
            EXPECT_EQ(loaded.status.crLfCount, copies);
            EXPECT_EQ(loaded.status.lfCount, copies);
            EXPECT_EQ(loaded.status.crCount, copies);

            // Saved again without an edit: the same bytes.
            const DocumentWriteRequest again{.path = path, .text = loaded.text, .row = loaded.status.encodingRow};
            ASSERT_TRUE(WriteDocumentText(SystemFileSystem(), again, env, [] { return false; }).Written());
            EXPECT_EQ(FileBytes(path), bytes);
        }
        ++tried;
    }
    // Rows the system has no code page for are skipped above; this keeps the test from passing
    // with hardly any row tried.
    EXPECT_GT(tried, 9) << "the built-in rows at least";
}

TEST(EncodingRoundTrip, LongDocumentsGoToTheFileInChunksAndAFailureMidwayKeepsTheOriginal) {
    const EncodingEnvironment env = SystemEnvironment();
    TempFolder folder;
    // Two UTF-16 rows, two single-byte code pages and the double-byte 932, so that characters of
    // different widths meet the chunk limits.
    const EncodingRowIndex rows[] = {EncodingRows::Utf16LeBom, EncodingRows::Utf16Be, FirstRowWithCodePage(1252),
                                     FirstRowWithCodePage(1251), FirstRowWithCodePage(932)};
    for (const EncodingRowIndex row : rows) {
        if (!IsRowAvailable(row, env))
            continue;
        SCOPED_TRACE(GetEncodingRow(row).longName);
        // Several chunks' worth of text, held in two parts split at a line start as the storage's gap splits it.
        const std::string sample = SampleFor(row, env) + "\n";
        std::string text;
        while (text.size() < 3 * SaveChunkLength)
            text += sample;
        const std::string_view all = text;
        // The integer division rounds the middle down to a whole number of samples. With 60-byte
        // samples and 660 bytes of text, 330 / 60 gives 5 and the split falls at 300, where a
        // sample starts.
        const std::size_t split = (text.size() / 2 / sample.size()) * sample.size();
        // Views into the text, which must not change while they are in use.
        const std::array<std::string_view, 2> parts = {all.substr(0, split), all.substr(split)};
        const std::wstring path = folder.File(L"long.txt");
        PutFile(path, "original");

        // A write that fails after the first chunk: the file stays as it was and no temporary file is left.
        FaultyFileSystem failing;
        failing.FailAt(Testing::FileStep::Write, 2, ERROR_DISK_FULL);
        const DocumentWriteResult failed =
            WriteDocumentText(failing, {.path = path, .parts = parts, .row = row}, env, [] { return false; });
        EXPECT_EQ(failed.outcome, DocumentWriteOutcome::WriteFailed);
        EXPECT_EQ(failed.error, static_cast<DWORD>(ERROR_DISK_FULL));
        EXPECT_EQ(FileBytes(path), "original");
        // The one name left is the document itself.
        EXPECT_EQ(folder.Names().size(), 1u);

        FaultyFileSystem files;
        ASSERT_TRUE(
            WriteDocumentText(files, {.path = path, .parts = parts, .row = row}, env, [] { return false; }).Written());
        EXPECT_GT(std::count(files.Calls().begin(), files.Calls().end(), Testing::FileStep::Write), 2);
        const LoadedFile loaded = Load(path, row, env);
        // Compared inside EXPECT_TRUE so that a failure does not print two very long texts.
        EXPECT_TRUE(loaded.text == text) << "the text read back differs";
        const std::string bytes = FileBytes(path);
        // Saved again from one part: the same bytes.
        ASSERT_TRUE(WriteDocumentText(SystemFileSystem(), {.path = path, .text = text, .row = row}, env, {}).Written());
        EXPECT_TRUE(FileBytes(path) == bytes);
    }
}

// A row and the bytes its files begin with. None of these signatures contains a zero byte, so a
// plain C string can hold them.
struct SignatureCase {
    const char *name;
    EncodingRowIndex row;
    const char *expectedStart;
};

constexpr SignatureCase Signatures[] = {
    {.name = "UTF-8 with BOM", .row = EncodingRows::Utf8Bom, .expectedStart = "\xEF\xBB\xBF"},
    {.name = "UTF-16LE with BOM", .row = EncodingRows::Utf16LeBom, .expectedStart = "\xFF\xFE"},
    {.name = "UTF-16BE with BOM", .row = EncodingRows::Utf16BeBom, .expectedStart = "\xFE\xFF"},
};

TEST(EncodingRoundTrip, SignaturesAreDetectedAndWrittenBack) {
    const EncodingEnvironment env = SystemEnvironment();
    TempFolder folder;
    for (const SignatureCase &c : Signatures) {
        SCOPED_TRACE(c.name);
        const std::wstring path = folder.File(L"sig.txt");
        ASSERT_TRUE(
            WriteDocumentText(SystemFileSystem(), {.path = path, .text = "A\xC3\x84\r\n", .row = c.row}, env, {})
                .Written());
        const std::string bytes = FileBytes(path);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the file.
        EXPECT_EQ(bytes.rfind(c.expectedStart, 0), 0u);
        // No row is forced, so the result has to come from the bytes of the file.
        const LoadedFile loaded = Load(path, NoEncodingRow, env);
        EXPECT_EQ(loaded.status.encodingRow, c.row);
        EXPECT_EQ(loaded.text, "A\xC3\x84\r\n");
        // An empty document in such a row is the signature alone.
        ASSERT_TRUE(WriteDocumentText(SystemFileSystem(), {.path = path, .text = "", .row = c.row}, env, {}).Written());
        // Compares the whole file, so anything after the signature would fail.
        EXPECT_EQ(FileBytes(path), c.expectedStart);
    }
}

TEST(EncodingRoundTrip, TheLossyQuestionComesBeforeTheFileIsTouched) {
    const EncodingEnvironment env = SystemEnvironment();
    const EncodingRowIndex cyrillic = FirstRowWithCodePage(1251);
    ASSERT_TRUE(IsRowAvailable(cyrillic, env));
    TempFolder folder;
    const std::wstring path = folder.File(L"cyr.txt");
    PutFile(path, "unchanged");

    FaultyFileSystem files;
    int asked = 0;
    // Checks the calls at the moment of the question; a look after the function returns could not
    // tell which came first.
    const auto refuse = [&] {
        ++asked;
        EXPECT_TRUE(files.Calls().empty()) << "nothing was opened before the question";
        return false;
    };
    // The bytes are "Ä" in UTF-8, a letter code page 1251 does not have, so saving it must ask.
    // Once accepted, it is written as a question mark.
    const DocumentWriteRequest request{.path = path, .text = "\xC3\x84", .row = cyrillic};
    const DocumentWriteResult refused = WriteDocumentText(files, request, env, refuse);
    EXPECT_EQ(refused.outcome, DocumentWriteOutcome::Refused);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(files.Calls().empty());
    EXPECT_EQ(FileBytes(path), "unchanged");

    const DocumentWriteResult accepted = WriteDocumentText(files, request, env, [] { return true; });
    EXPECT_TRUE(accepted.Written());
    EXPECT_TRUE(accepted.lossy);
    EXPECT_EQ(FileBytes(path), "?");

    // Text the code page holds is written without asking.
    const DocumentWriteRequest fits{.path = path, .text = "\xD0\x96", .row = cyrillic};
    EXPECT_TRUE(WriteDocumentText(files, fits, env, [] {
                    ADD_FAILURE() << "asked without need";
                    return false;
                }).Written());
    EXPECT_EQ(FileBytes(path), "\xC6");
}

TEST(EncodingRoundTrip, AFailedWriteKeepsTheOriginalAndSaysWhy) {
    const EncodingEnvironment env = SystemEnvironment();
    TempFolder folder;
    const std::wstring path = folder.File(L"doc.txt");
    PutFile(path, "original\r\n");
    FaultyFileSystem files;
    files.FailAt(Testing::FileStep::Write, 2, ERROR_DISK_FULL); // the file's first write, after its copy's
    const DocumentWriteResult result =
        WriteDocumentText(files, {.path = path, .text = "edited", .row = EncodingRows::Utf16LeBom}, env, {});
    EXPECT_EQ(result.outcome, DocumentWriteOutcome::WriteFailed);
    EXPECT_EQ(result.error, static_cast<DWORD>(ERROR_DISK_FULL));
    // The old bytes must be there in full, with their line end and with no UTF-16 signature or
    // part of the new text.
    EXPECT_EQ(FileBytes(path), "original\r\n");
}

} // namespace
} // namespace Korvelin::App
