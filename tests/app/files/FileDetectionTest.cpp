// Encoding detection and decoding of file bytes, case by case in the order the
// reader decides.
#include "tests/app/encoding/EncodingTestSupport.h"
#include "tests/support/GuardedBytes.h"

#include "app/core/files/EncodingDetection.h"
#include "app/core/files/SystemTextDetector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

namespace Korvelin::App {
namespace {

using Testing::Bytes;
using Testing::LimitedCodePages;

// A code-page detector that reports fixed guesses and counts its calls.
class FixedGuesses final : public SystemTextDetector {
public:
    explicit FixedGuesses(std::vector<CodePageGuess> guesses_) : guesses(std::move(guesses_)) {}
    unsigned TestUnicode(std::string_view bytes) const override { return NeutralUnicodeTest(bytes); }
    std::vector<CodePageGuess> GuessCodePages(std::string_view, int) const override { return guesses; }

private:
    std::vector<CodePageGuess> guesses;
};

struct FileDetection : testing::Test {
    LimitedCodePages services;
    EncodingEnvironment env{.ansiCodePage = 1252, .oemCodePage = 437, .services = &services};
    LoadSettings settings;

    LoadedFile Load(const std::string &bytes, std::u16string_view path = u"C:\\docs\\file.txt",
                    const SystemTextDetector *detector = nullptr) {
        return DecodeFile(bytes, path, settings, env, detector);
    }
};

// The text as the document receives it.
std::string HandedText(const LoadedFile &file) {
    std::string handed;
    HandOverText(file, [&](std::string_view piece) {
        handed += piece;
        return true;
    });
    return handed;
}

TEST_F(FileDetection, EmptyFile) {
    LoadedFile f = Load("");
    EXPECT_EQ(f.status.encodingRow, EncodingRows::Utf8);
    EXPECT_EQ(f.status.lineCount, 1);
    EXPECT_EQ(f.status.eolMode, EolMode::CrLf);
    EXPECT_TRUE(f.text.empty());

    settings.defaultEolSetting = 1;
    EXPECT_EQ(Load("").status.eolMode, EolMode::Lf);
    // A .bat file stands for ANSI, and ANSI for the system's code-page row.
    EXPECT_EQ(Load("", u"x.bat").status.encodingRow, 10);
    settings.forcedEncoding = 5;
    EXPECT_EQ(Load("").status.encodingRow, 5);
    settings.forcedEncoding = NoEncodingRow;
    env.loadAsciiAsUtf8 = false;
    settings.defaultEncoding = EncodingRows::Ansi;
    EXPECT_EQ(Load("").status.encodingRow, EncodingRows::Ansi);
}

TEST_F(FileDetection, SignaturesAndUtf16WithoutThem) {
    struct Case {
        std::string bytes;
        EncodingRowIndex row;
        std::string text;
    };
    const Case cases[] = {
        {Bytes({0xFF, 0xFE, 0x41, 0x00}), 2, "A"},
        {Bytes({0xFE, 0xFF, 0x00, 0x41}), 3, "A"},
        {Bytes({0xEF, 0xBB, 0xBF, 'h', 'i'}), 7, "hi"},
        {Bytes({0x41, 0x00, 0x42, 0x00}), 4, "AB"},
        {Bytes({0x00, 0x41, 0x00, 0x42}), 5, "AB"},
        {Bytes({0xFF, 0xFE, 0x3A, 0x04, 0x0A, 0x00}), 2, "\xD0\xBA\n"},
        // An odd length never takes the UTF-16 signature: the bytes stay ANSI.
        {Bytes({0xFF, 0xFE, 0x41, 0x00, 0x42}), 0, Bytes({0xFF, 0xFE, 0x41, 0x00, 0x42})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const LoadedFile f = Load(c.bytes);
        ASSERT_TRUE(f.converted);
        EXPECT_EQ(f.status.encodingRow, c.row);
        EXPECT_EQ(f.text, c.text);
        EXPECT_FALSE(f.status.conversionError);
    }
}

TEST_F(FileDetection, ForcedRows) {
    settings.forcedEncoding = 4;
    EXPECT_EQ(Load(Bytes({0xFF, 0xFE, 0x41, 0x00})).status.encodingRow, 2);
    // Forced UTF-16 of odd length: the last byte is a unit of its own.
    const LoadedFile odd = Load(Bytes({0x41, 0x00, 0x42}));
    EXPECT_EQ(odd.status.encodingRow, 4);
    EXPECT_EQ(odd.text, "AB");
    settings.forcedEncoding = 5;
    EXPECT_EQ(Load(Bytes({0x00, 0x41})).status.encodingRow, 5);
    settings.forcedEncoding = 7;
    EXPECT_EQ(Load("plain").status.encodingRow, 6);
    settings.forcedEncoding = 0;
    EXPECT_EQ(Load(Bytes({'a', 0xC3, 0xA4})).status.encodingRow, 0); // valid UTF-8, but ANSI was asked for
    // UTF-7 is not taken without detection: valid UTF-8 with its signature
    // is UTF-8 with signature, and the signature is no part of the text.
    settings.forcedEncoding = EncodingRows::Utf7;
    const LoadedFile signed8 = Load(Bytes({0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA4}));
    EXPECT_EQ(signed8.status.encodingRow, EncodingRows::Utf8Bom);
    EXPECT_EQ(signed8.text, "a\xC3\xA4");
    settings.forcedEncoding = 12;
    const LoadedFile cyrillic = Load(Bytes({0xEA, 0xEE, 0xF2}));
    EXPECT_EQ(cyrillic.status.encodingRow, 12);
    EXPECT_EQ(cyrillic.text, "\xD0\xBA\xD0\xBE\xD1\x82");
}

TEST_F(FileDetection, SevenBitTextUnderTheAsciiSettings) {
    EXPECT_EQ(Load("hello\n").status.encodingRow, 6);
    env.loadAsciiAsUtf8 = false;
    settings.defaultEncoding = EncodingRows::Utf8Bom;
    EXPECT_EQ(Load("hello\n").status.encodingRow, 6); // 7-bit text never takes the signature form
    settings.defaultEncoding = EncodingRows::Ansi;
    EXPECT_EQ(Load("hello\n").status.encodingRow, 0);
    settings.defaultEncoding = EncodingRows::Utf16LeBom;
    EXPECT_EQ(Load("hello\n").status.encodingRow, 0); // UTF-16 defaults give the ANSI row
    settings.encodingHint = 12;
    EXPECT_EQ(Load("hello\n").status.encodingRow, 12);
    settings.encodingHint = 3; // a UTF-16 hint is passed over for 7-bit text
    settings.defaultEncoding = EncodingRows::Utf8;
    EXPECT_EQ(Load("hello\n").status.encodingRow, 6);
    // A 7-bit file full of NUL bytes is text, never binary.
    const LoadedFile nuls = Load(std::string(9, '\0'));
    EXPECT_FALSE(nuls.status.binary);
    EXPECT_EQ(nuls.status.encodingRow, 6);
}

TEST_F(FileDetection, ShellScriptAndBatchRules) {
    env.loadAsciiAsUtf8 = false;
    settings.defaultEncoding = EncodingRows::Ansi;
    struct Case {
        std::u16string_view path;
        std::string bytes;
        EncodingRowIndex row;
    };
    const Case cases[] = {
        {u"C:\\x.sh", "echo hi\n", 6},    {u"C:\\x.SH", "echo hi\n", 0},    {u"C:\\x.SH", "#!/bin/sh\necho\n", 6},
        {u"C:\\x.bat", "@echo off\n", 0}, {u"C:\\x.CMD", "@echo off\n", 0}, {u"C:\\a.sh\\x.txt", "echo\n", 0},
        {u"C:\\x.nfo", "art\n", 1},       {u"C:\\x.VHDL", "entity\n", 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        EXPECT_EQ(Load(c.bytes, c.path).status.encodingRow, c.row);
    }
    // With the ASCII setting on, the ANSI row of a 7-bit batch file is the system's code-page row.
    env.loadAsciiAsUtf8 = true;
    EXPECT_EQ(Load("@echo off\n", u"x.bat").status.encodingRow, 10);
}

TEST_F(FileDetection, NotUtf8TriesTheCandidatesInOrder) {
    const std::string broken = "caf" + Bytes({0xE9}) + " au lait\n";
    settings.defaultEncoding = 10;
    const LoadedFile f = Load(broken);
    EXPECT_EQ(f.status.encodingRow, 10);
    EXPECT_EQ(f.text, "caf\xC3\xA9 au lait\n");
    // A declared Latin-1 is read as its Windows superset when that converts too.
    settings.defaultEncoding = EncodingRows::Utf8;
    const LoadedFile declared = Load("# -*- coding: latin-1 -*-\n" + broken);
    EXPECT_EQ(declared.status.encodingRow, 10);
    // Valid UTF-8 wins over every candidate.
    EXPECT_EQ(Load("caf\xC3\xA9\n").status.encodingRow, 6);
    // The hint comes first.
    settings.encodingHint = 12;
    EXPECT_EQ(Load(broken).status.encodingRow, 12);
}

TEST_F(FileDetection, BinaryRule) {
    // Odd length, not 7-bit, not UTF-8, eight NULs and one 0x01 in the head.
    const std::string binary = std::string(8, '\0') + Bytes({0x01, 0x81, 'x'});
    ASSERT_EQ(binary.size() % 2, 1u);
    const LoadedFile f = Load(binary);
    EXPECT_EQ(f.status.encodingRow, 0);
    EXPECT_TRUE(f.status.binary);
    EXPECT_EQ(f.text, binary);
    // Few control bytes of one kind, apart: text.
    const std::string text = Bytes({'a', 0x01, 'b', 0x01, 'c', 0xE9, 'd'});
    EXPECT_FALSE(Load(text).status.binary);
    // Two kinds, adjacent.
    EXPECT_TRUE(Load(Bytes({'a', 0x01, 0x02, 0x81, 'b'})).status.binary);
}

TEST_F(FileDetection, LastResortUtf16AndFarEastCodePages) {
    // An ANSI code page that does not read the bytes.
    LimitedCodePages noAnsi({1252});
    env.services = &noAnsi;
    // UTF-16LE of A, U+8141, B: units above 0x7FF, no signature.
    const LoadedFile utf16 = Load(Bytes({0x41, 0x00, 0x41, 0x81, 0x42, 0x00}));
    EXPECT_EQ(utf16.status.encodingRow, 4);
    EXPECT_EQ(utf16.text, "A\xE8\x85\x81"
                          "B");
    settings.skipUnicodeDetection = true; // a NUL byte is still there
    EXPECT_EQ(Load(Bytes({0x41, 0x00, 0x41, 0x81, 0x42, 0x00})).status.encodingRow, 4);

    // Shift-JIS text the ANSI code page cannot read.
    LimitedCodePages noChinese({1252, 54936, 950});
    env.services = &noChinese;
    const LoadedFile sjis = Load(Bytes({0x81, 0x41, 0x82, 0xA0, 0x0A}));
    EXPECT_EQ(sjis.status.encodingRow, 20);
    EXPECT_EQ(sjis.text, "\xE3\x80\x81\xE3\x81\x82\n");
}

TEST_F(FileDetection, SystemDetectorIsTheLastResort) {
    LimitedCodePages noFarEast({54936, 950, 932, 949});
    env.services = &noFarEast;
    const std::string bytes = Bytes({0x81, 0xEA, 0xEE, 0xF2});
    const FixedGuesses certain({{.codePage = 1252, .confidence = 100}, {.codePage = 1251, .confidence = 100}});
    const LoadedFile f = Load(bytes + "x", u"a.txt", &certain);
    EXPECT_EQ(f.status.encodingRow, 12);
    EXPECT_EQ(f.text, "\xD0\x83\xD0\xBA\xD0\xBE\xD1\x82x");
    // An uncertain guess ends the walk; the bytes stay as they are.
    const FixedGuesses unsure({{.codePage = 1251, .confidence = 99}});
    const LoadedFile kept = Load(bytes + "x", u"a.txt", &unsure);
    EXPECT_EQ(kept.status.encodingRow, 0);
    EXPECT_EQ(kept.text, bytes + "x");
}

TEST_F(FileDetection, LargeFilesOnlyLookForUtf8) {
    settings.conversionLimit = 4;
    EXPECT_EQ(Load("\xC3\xA9\xC3\xA9\xC3\xA9").status.encodingRow, 6);
    EXPECT_EQ(Load("\xEF\xBB\xBF\xC3\xA9x").status.encodingRow, 7);
    const std::string utf16 = Bytes({0xFF, 0xFE, 0x41, 0x00, 0x42, 0x00});
    const LoadedFile f = Load(utf16);
    EXPECT_EQ(f.status.encodingRow, 0);
    EXPECT_EQ(f.text, utf16);
    settings.conversionLimit = 6; // exactly the limit is still converted
    EXPECT_EQ(Load(utf16).status.encodingRow, 2);
}

TEST_F(FileDetection, UnconvertibleContentNeverBecomesAnEmptyDocument) {
    // A lone surrogate in UTF-16: kept in the ANSI code page, flagged.
    const LoadedFile lone = Load(Bytes({0xFF, 0xFE, 0x41, 0x00, 0x00, 0xD8, 0x42, 0x00}));
    EXPECT_EQ(lone.status.encodingRow, 2);
    EXPECT_TRUE(lone.converted);
    EXPECT_TRUE(lone.status.conversionError);
    EXPECT_EQ(lone.text, "A?B");
    EXPECT_EQ(lone.documentCodePage, 0u);
    // A forced code page the system cannot convert: the load fails instead.
    settings.forcedEncoding = 91;
    LimitedCodePages noCns({20000});
    env.services = &noCns;
    EXPECT_FALSE(Load(Bytes({0xA4, 0xA4})).converted);
}

TEST_F(FileDetection, AnsiAsUtf8) {
    env.loadAnsiAsUtf8 = true;
    const LoadedFile f = Load(Bytes({'a', 0xE9}), u"a.txt");
    // The candidates miss; ANSI bytes are converted and the row is the code page's.
    EXPECT_EQ(f.status.encodingRow, 10);
    EXPECT_EQ(f.text, "a\xC3\xA9");
    EXPECT_EQ(f.documentCodePage, 65001u);
    settings.encodingHint = 0;
    EXPECT_EQ(Load(Bytes({'a', 0xE9})).status.encodingRow, 0);
}

TEST_F(FileDetection, LineEndingsAndIndentationOfTheLoadedText) {
    const LoadedFile f = Load("a\r\nb\nc\n");
    EXPECT_EQ(f.status.crLfCount, 1);
    EXPECT_EQ(f.status.crCount, 0);
    EXPECT_EQ(f.status.lfCount, 2);
    EXPECT_EQ(f.status.lineCount, 4);
    EXPECT_EQ(f.status.eolMode, EolMode::Lf);
    EXPECT_TRUE(f.status.inconsistentLineEndings);

    const LoadedFile indented = Load("a\n    b\n        c\n    d\n");
    EXPECT_EQ(indented.variables.found & 0x7u, 0x7u);
    EXPECT_EQ(indented.variables.tabWidth, 4);
    EXPECT_TRUE(indented.variables.tabsAsSpaces);
    // File variables that set all three win over the votes.
    const LoadedFile declared = Load("# -*- tab-width: 3; indent-tabs-mode: nil -*-\n    b\n        c\n");
    EXPECT_EQ(declared.variables.found & 0x7u, 0x7u);
    EXPECT_EQ(declared.variables.tabWidth, 3);
    // Without the setting nothing is voted.
    settings.detectIndentation = false;
    EXPECT_EQ(Load("a\n    b\n").variables.found, 0u);
}

TEST_F(FileDetection, ALongSingleByteTextConvertedAsTheDocumentTakesItGivesTheWholeConversion) {
    // More than two pieces of indented Western and Cyrillic bytes, CR LF and
    // LF endings, and a last line without its end.
    std::string bytes;
    for (int line = 0; bytes.size() < 2 * LoadPieceLength + 1000; line++)
        bytes += std::string(line % 3 * 4, ' ') + "caf" + Bytes({0xE9, 0x20, 0xEA, 0xF0}) + std::to_string(line) +
                 (line % 5 ? "\n" : "\r\n");
    bytes += "end";
    struct Case {
        const char *name;
        bool ansiAsUtf8;
        EncodingRowIndex forced;
    };
    const Case cases[] = {
        {.name = "ANSI read as UTF-8", .ansiAsUtf8 = true, .forced = NoEncodingRow},
        {.name = "a single-byte row", .ansiAsUtf8 = false, .forced = 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        env.loadAnsiAsUtf8 = c.ansiAsUtf8;
        settings.forcedEncoding = c.forced;
        settings.convertInPieces = false;
        const LoadedFile whole = Load(bytes);
        settings.convertInPieces = true;
        const LoadedFile inPieces = Load(bytes);
        ASSERT_TRUE(whole.converted && inPieces.converted);
        ASSERT_TRUE(inPieces.converter != nullptr) << "kept for conversion in pieces";
        EXPECT_TRUE(inPieces.text.empty());
        std::string handed;
        int pieces = 0;
        ASSERT_TRUE(HandOverText(inPieces, [&](std::string_view piece) {
            pieces++;
            // Each piece but the last ends after a line feed, so no CR LF is parted.
            if (handed.size() + piece.size() < TextLength(inPieces)) {
                EXPECT_EQ(piece.back(), '\n');
            }
            EXPECT_LE(piece.size(), 2 * LoadPieceLength);
            handed += piece;
            return true;
        }));
        EXPECT_GE(pieces, 3);
        EXPECT_TRUE(handed == whole.text) << "the pieces differ from the whole conversion";
        EXPECT_EQ(TextLength(inPieces), whole.text.size());
        EXPECT_EQ(inPieces.status.encodingRow, whole.status.encodingRow);
        EXPECT_EQ(inPieces.documentCodePage, whole.documentCodePage);
        EXPECT_EQ(inPieces.status.crLfCount, whole.status.crLfCount);
        EXPECT_EQ(inPieces.status.lfCount, whole.status.lfCount);
        EXPECT_EQ(inPieces.status.eolMode, whole.status.eolMode);
        EXPECT_EQ(inPieces.variables.found, whole.variables.found);
        EXPECT_EQ(inPieces.variables.tabWidth, whole.variables.tabWidth);
        // A taker that stops ends the hand-over.
        int calls = 0;
        EXPECT_FALSE(HandOverText(inPieces, [&](std::string_view) { return ++calls < 2; }));
        EXPECT_EQ(calls, 2);
    }
    // Short texts, and texts for readers that did not ask, convert whole.
    env.loadAnsiAsUtf8 = true;
    settings.forcedEncoding = NoEncodingRow;
    EXPECT_TRUE(Load("caf" + Bytes({0xE9})).converter == nullptr);
    settings.convertInPieces = false;
    EXPECT_TRUE(Load(bytes).converter == nullptr);
}

// A file of one long line in a single-byte code page goes to the document in
// pieces converted on their way. Each piece is cut from the bytes after those
// already taken: a search for a line feed that went back over them would read
// the line again for every piece (an open of a 200 MB line took seconds for
// that alone). Here it would meet a page made unreadable behind the pieces.
TEST_F(FileDetection, ALongLineIsHandedOverWithoutReadingBackOverThePiecesTaken) {
    std::string line;
    while (line.size() < 3 * LoadPieceLength)
        line += "x = caf" + Bytes({0xE9}) + "; ";
    Korvelin::Testing::GuardedBytes bytes(line);
    settings.convertInPieces = true;
    settings.forcedEncoding = 10; // Windows-1252
    const LoadedFile file = DecodeFileInPlace(bytes.View(), u"C:\\docs\\line.txt", settings, env, nullptr);
    ASSERT_TRUE(file.converted);
    ASSERT_TRUE(file.converter != nullptr) << "kept for conversion in pieces";
    std::string handed;
    std::size_t taken = 0; // the file's bytes behind the pieces taken, one a character
    int pieces = 0;
    ASSERT_TRUE(HandOverText(file, [&](std::string_view piece) {
        pieces++;
        handed += piece;
        taken += static_cast<std::size_t>(std::count_if(
            piece.begin(), piece.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        bytes.ProtectBefore(taken);
        return true;
    }));
    EXPECT_GE(pieces, 3);
    const std::optional<std::string> whole = ConvertCodePageToUtf8(services, 1252, line, false);
    ASSERT_TRUE(whole.has_value());
    EXPECT_TRUE(handed == *whole) << "the pieces differ from the whole conversion";
}

// The ceiling is on the text the document would hold, not on the file: a
// conversion lengthens it (UTF-16 to UTF-8, single bytes to two), whole or on
// its way in pieces. A text exactly at the ceiling loads.
TEST_F(FileDetection, ATextLongerThanADocumentHoldsIsRefusedWhateverItsFilesSize) {
    struct Case {
        const char *name;
        std::string bytes;
        bool ansiAsUtf8 = false;
        bool inPieces = false;
        std::size_t textLength;
    };
    const std::string han = Bytes({0x2D, 0x4E});
    const Case cases[] = {
        {.name = "UTF-16", .bytes = Bytes({0xFF, 0xFE}) + han + han + han, .textLength = 9},
        {.name = "ANSI read as UTF-8", .bytes = Bytes({'a', 0xE9, 0xE9}), .ansiAsUtf8 = true, .textLength = 5},
        {.name = "converted in pieces",
         .bytes = std::string(LoadPieceLength + 10, '\xE9'),
         .ansiAsUtf8 = true,
         .inPieces = true,
         .textLength = 2 * (LoadPieceLength + 10)},
        {.name = "kept as it is", .bytes = "plain", .textLength = 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        env.loadAnsiAsUtf8 = c.ansiAsUtf8;
        settings.convertInPieces = c.inPieces;
        settings.textCeiling = c.textLength;
        const LoadedFile fits = Load(c.bytes);
        ASSERT_TRUE(fits.converted);
        EXPECT_EQ(TextLength(fits), c.textLength);
        EXPECT_EQ(fits.converter != nullptr, c.inPieces);
        EXPECT_FALSE(fits.status.tooLarge);
        settings.textCeiling = c.textLength - 1;
        const LoadedFile refused = Load(c.bytes);
        EXPECT_TRUE(refused.status.tooLarge);
        EXPECT_EQ(TextLength(refused), c.textLength) << "the length the message tells";
    }
}

TEST_F(FileDetection, DecodingInPlaceReadsTheKeptTextFromTheBytesItWasGiven) {
    std::string longAnsi;
    while (longAnsi.size() < LoadPieceLength + 100)
        longAnsi += "caf" + Bytes({0xE9}) + " au lait\r\n";
    struct Case {
        const char *name;
        std::string bytes;
        bool readsBytes;
        bool textIsBytes; // the text is the bytes after a signature, where they are
    };
    const Case cases[] = {
        {.name = "UTF-8 with signature",
         .bytes = Bytes({0xEF, 0xBB, 0xBF}) + "h\xC3\xA9\n",
         .readsBytes = true,
         .textIsBytes = true},
        {.name = "7-bit", .bytes = "int x;\r\n\tint y;\r\n", .readsBytes = true, .textIsBytes = true},
        {.name = "UTF-16 converted whole",
         .bytes = Bytes({0xFF, 0xFE, 0x41, 0x00, 0x0A, 0x00}),
         .readsBytes = false,
         .textIsBytes = false},
        {.name = "short ANSI converted whole",
         .bytes = "caf" + Bytes({0xE9}),
         .readsBytes = false,
         .textIsBytes = false},
        {.name = "long ANSI converted on its way", .bytes = longAnsi, .readsBytes = true, .textIsBytes = false},
    };
    settings.convertInPieces = true;
    env.loadAnsiAsUtf8 = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedFile owned = Load(c.bytes);
        const LoadedFile inPlace = DecodeFileInPlace(c.bytes, u"C:\\docs\\file.txt", settings, env, nullptr);
        ASSERT_TRUE(owned.converted && inPlace.converted);
        EXPECT_EQ(ReadsFileBytes(inPlace), c.readsBytes);
        EXPECT_FALSE(ReadsFileBytes(owned));
        EXPECT_TRUE(HandedText(inPlace) == HandedText(owned));
        EXPECT_EQ(TextLength(inPlace), TextLength(owned));
        EXPECT_EQ(inPlace.status.encodingRow, owned.status.encodingRow);
        EXPECT_EQ(inPlace.status.lineCount, owned.status.lineCount);
        EXPECT_EQ(inPlace.status.eolMode, owned.status.eolMode);
        EXPECT_EQ(inPlace.variables.tabWidth, owned.variables.tabWidth);
        if (c.textIsBytes) {
            const char *end = c.bytes.data() + c.bytes.size();
            HandOverText(inPlace, [&](std::string_view piece) {
                EXPECT_TRUE(piece.data() >= c.bytes.data() && piece.data() + piece.size() == end)
                    << "the text is a copy";
                return true;
            });
        }
    }
}

TEST_F(FileDetection, ArbitraryBytesGiveAConsistentOutcome) {
    // Short files built from the bytes the rules look at: signatures, NULs,
    // control bytes, line ends, UTF-8 pieces and high bytes.
    const unsigned alphabet[] = {0x00, 0x01, 0x02, 0x0A, 0x0D, 0x20, 0x41, 0x80, 0x81, 0xA4,
                                 0xBB, 0xBF, 0xC3, 0xD8, 0xE2, 0xEF, 0xF0, 0xFE, 0xFF};
    std::mt19937 random(141);
    for (int round = 0; round < 3000; round++) {
        std::string bytes;
        const std::size_t length = random() % 40;
        for (std::size_t i = 0; i < length; i++)
            bytes.push_back(static_cast<char>(alphabet[random() % std::size(alphabet)]));
        const LoadedFile f = Load(bytes);
        if (!f.converted)
            continue;
        ASSERT_TRUE(f.status.encodingRow == NoEncodingRow || IsEncodingRow(f.status.encodingRow));
        EXPECT_EQ(f.status.lineCount, f.status.crLfCount + f.status.crCount + f.status.lfCount + 1);
        // Binary content and UTF-8 are held as the file's own bytes.
        if (f.status.binary || f.status.encodingRow == EncodingRows::Utf8) {
            EXPECT_EQ(f.text, bytes);
        }
        const LoadedFile inPlace = DecodeFileInPlace(bytes, u"C:\\docs\\file.txt", settings, env, nullptr);
        EXPECT_TRUE(inPlace.converted && HandedText(inPlace) == HandedText(f));
    }
}

} // namespace
} // namespace Korvelin::App
