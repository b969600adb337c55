// The block a second start hands to a running instance: every field survives
// the trip, and a block that is damaged or out of range is refused whole.
#include "app/core/shell/HandOverBlock.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Korvelin::App {
namespace {

// Baseline for the tests below, which change a field or two of a copy. It must stay a block that
// decodes, because the refusal cases prove something only if the one changed field is what gets
// refused. schemeId is left at its default here, since the scheme is given by name.
HandOverRequest FullHandOverRequest() {
    HandOverRequest request;
    request.hasFile = true;
    request.readOnly = true;
    request.schemeGiven = true;
    request.createWithoutAsking = true;
    request.titleGiven = true;
    request.gotoFlags = 2;
    request.autoReload = 1;
    request.gotoLine = 12;
    // Negative so that the layout test can see the sign bytes of a stored column.
    request.gotoColumn = -3;
    request.encodingRow = 10;
    request.encodingSwitch = 5;
    request.lineEndingSwitch = 3;
    request.matchFlags = 5;
    request.path = u"C:\\dir\\\u00e9t\u00e9.txt";
    request.schemeName = u"Python";
    request.title = u"A title";
    request.matchText = u"needle";
    return request;
}

// Compares whole requests after encoding and decoding, with values at the edges of what the
// decoder accepts. A new field should get a distinctive value in FullHandOverRequest, otherwise
// its loss on the way would go unnoticed here.
TEST(HandOverBlock, EveryFieldSurvivesTheBlock) {
    // Keeps hasFile at its default with an empty path, and this must decode. The same empty path
    // with hasFile set is refused further down.
    HandOverRequest withoutFile;
    withoutFile.gotoFlags = 2;
    withoutFile.gotoLine = 7;
    withoutFile.matchFlags = 1;
    withoutFile.matchText = u"only the match";
    HandOverRequest byId = FullHandOverRequest();
    // With the name empty, the scheme travels as a number. 63025 passes here, while 62999 is
    // refused as not in the table.
    byId.schemeName.clear();
    byId.schemeId = 63025;
    // A scheme given by an empty name: the title after it stays the title.
    HandOverRequest emptyName = FullHandOverRequest();
    emptyName.schemeName.clear();
    HandOverRequest share = FullHandOverRequest();
    share.path = u"\\\\server\\share\\a b.txt";
    // -1 is the lowest encoding row that decodes and 91, used in limits, the highest; -2 and 92
    // are refused.
    share.encodingRow = -1;
    share.autoReload = 0;
    // 4097, so the value needs more than one byte and a field narrowed to eight bits would come
    // back as 1.
    share.gotoFlags = (256 << 4) + 1;
    // The highest match flags that decode; 0x10 is refused.
    share.matchFlags = 0xF;
    HandOverRequest limits = FullHandOverRequest();
    // Three units of "C:\" plus the capacity less 4 give one unit less than the capacity, which
    // leaves room for the terminator.
    limits.path = u"C:\\" + std::u16string(HandOverPathCapacity - 4, u'p');
    limits.encodingRow = 91;
    // Names of exactly the maximum length come back whole; the next test covers longer ones, which
    // are cut.
    limits.schemeName = std::u16string(HandOverMaxSchemeNameUnits, u's');
    limits.title = std::u16string(HandOverMaxTitleUnits, u't');
    for (const HandOverRequest &request :
         {FullHandOverRequest(), withoutFile, byId, emptyName, share, limits, HandOverRequest{}}) {
        const std::vector<std::uint8_t> block = EncodeHandOver(request);
        EXPECT_GE(block.size(), HandOverHeaderSize);
        const std::optional<HandOverRequest> decoded = DecodeHandOver(block.data(), block.size());
        ASSERT_TRUE(decoded.has_value()) << std::string(request.path.begin(), request.path.begin() + 3);
        EXPECT_EQ(*decoded, request);
    }
}

// Pins byte offsets, because the block passes between two processes that must agree on them.
// Moving a field breaks this test even when the round trip still works.
TEST(HandOverBlock, TheLayoutIsFixedAndLongTextsAreCut) {
    const std::vector<std::uint8_t> block = EncodeHandOver(FullHandOverRequest());
    EXPECT_EQ(block[0], 1);
    EXPECT_EQ(block[1], 1);
    EXPECT_EQ(block[5], 0);
    EXPECT_EQ(block[20], 12);   // goto line, little-endian
    // -3 is 0xFFFFFFFD, stored from the low byte as FD FF FF FF in bytes 24 to 27.
    EXPECT_EQ(block[24], 0xFD); // -3
    EXPECT_EQ(block[27], 0xFF);
    // The strings begin at byte 44, before HandOverHeaderSize, so that constant is a least block
    // size and not the offset of the path. Each unit is UTF-16 with its low byte first, hence 'C'
    // and then 0.
    EXPECT_EQ(block[44], 'C'); // the path begins the strings
    EXPECT_EQ(block[45], 0);

    HandOverRequest long_ = FullHandOverRequest();
    // Scheme name and title are shortened to their limits and the request still decodes. Path and
    // match text are treated differently: when too long, they get the whole block refused.
    long_.schemeName = std::u16string(40, u's');
    long_.title = std::u16string(200, u't');
    const std::vector<std::uint8_t> longBlock = EncodeHandOver(long_);
    const std::optional<HandOverRequest> decoded = DecodeHandOver(longBlock.data(), longBlock.size());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->schemeName.size(), HandOverMaxSchemeNameUnits);
    EXPECT_EQ(decoded->title.size(), HandOverMaxTitleUnits);
    EXPECT_EQ(decoded->matchText, u"needle") << "the cut names keep the strings after them in place";
}

// Each case damages a well-formed block one way; every one is refused whole.
TEST(HandOverBlock, DamagedOrOutOfRangeBlocksAreRefused) {
    using Change = std::function<void(HandOverRequest &)>;
    // Each change edits a valid request before encoding. EncodeHandOver still returns a block for
    // the bad value, so the refusal has to come from DecodeHandOver.
    struct Case {
        const char *what;
        Change change;
    } const cases[] = {
        {"relative path", [](HandOverRequest &r) { r.path = u"dir\\a.txt"; }},
        {"drive-relative path", [](HandOverRequest &r) { r.path = u"C:a.txt"; }},
        {"root-relative path", [](HandOverRequest &r) { r.path = u"\\a.txt"; }},
        {"empty path", [](HandOverRequest &r) { r.path.clear(); }},
        {"path beyond the capacity",
         [](HandOverRequest &r) { r.path = u"C:\\" + std::u16string(HandOverPathCapacity, u'p'); }},
        {"match text beyond the find limit", [](HandOverRequest &r) { r.matchText = std::u16string(1'048'577, u'm'); }},
        {"encoding row -2", [](HandOverRequest &r) { r.encodingRow = -2; }},
        {"encoding row 92", [](HandOverRequest &r) { r.encodingRow = 92; }},
        {"encoding switch 6", [](HandOverRequest &r) { r.encodingSwitch = 6; }},
        {"encoding switch -1", [](HandOverRequest &r) { r.encodingSwitch = -1; }},
        {"line-ending switch 4", [](HandOverRequest &r) { r.lineEndingSwitch = 4; }},
        {"scheme id not in the table",
         [](HandOverRequest &r) {
             // The name is cleared so that the scheme rests on the id alone, as in byId above.
             r.schemeName.clear();
             r.schemeId = 62999;
         }},
        {"match flags 0x10", [](HandOverRequest &r) { r.matchFlags = 0x10; }},
        {"negative match flags", [](HandOverRequest &r) { r.matchFlags = -1; }},
        {"auto-reload 3", [](HandOverRequest &r) { r.autoReload = 3; }},
        {"negative goto flags", [](HandOverRequest &r) { r.gotoFlags = -1; }},
    };
    for (const Case &c : cases) {
        // A fresh copy for each case, so that one change can't carry over and cause the refusal of
        // the next.
        HandOverRequest request = FullHandOverRequest();
        c.change(request);
        const std::vector<std::uint8_t> block = EncodeHandOver(request);
        EXPECT_FALSE(DecodeHandOver(block.data(), block.size()).has_value()) << c.what;
    }

    // The block ends with the terminator of its last string, so even the loss of the final byte
    // must be refused.
    const std::vector<std::uint8_t> block = EncodeHandOver(FullHandOverRequest());
    EXPECT_FALSE(DecodeHandOver(block.data(), HandOverHeaderSize - 1).has_value()) << "47 bytes";
    // The size claims 100 bytes, so the pointer itself has to be checked before anything is read.
    EXPECT_FALSE(DecodeHandOver(nullptr, 100).has_value());
    // Every cut that loses a string's terminator is refused, where it used to
    // take the cut text (a path cut in its middle named another file).
    for (std::size_t size = HandOverHeaderSize; size < block.size(); ++size)
        EXPECT_FALSE(DecodeHandOver(block.data(), size).has_value()) << size;
    // An odd last byte after a complete block changes nothing.
    std::vector<std::uint8_t> padded = block;
    // One byte is half a UTF-16 unit, so the decoder may demand neither an even size nor an exact
    // one.
    padded.push_back(0x41);
    EXPECT_TRUE(DecodeHandOver(padded.data(), padded.size()).has_value());
}

// A plain path is absolute, by drive or by share, with either kind of slash. Windows device names
// are refused in either case, with an extension (nul.txt) and as a directory (C:\aux\file.txt).
// The whole name before the extension has to match, so console.txt and com10 pass.
TEST(HandOverBlock, OnlyPlainFilePathsMayBeCreatedWithoutAsking) {
    struct Case {
        std::u16string_view path;
        bool plain;
    } const cases[] = {
        {u"C:\\dir\\new file.txt", true},
        {u"d:/dir/new.txt", true},
        {u"\\\\server\\share\\new.txt", true},
        {u"C:\\dir\\console.txt", true},
        {u"C:\\dir\\com10", true},
        {u"relative.txt", false},
        {u"C:relative.txt", false},
        {u"\\\\?\\C:\\dir\\new.txt", false},
        {u"\\\\.\\PhysicalDrive0", false},
        {u"C:\\dir\\CON", false},
        {u"C:\\dir\\nul.txt", false},
        {u"C:\\dir\\com1", false},
        {u"C:\\Lpt9.log", false},
        {u"C:\\aux\\file.txt", false},
        {u"C:\\dir\\file.txt:stream", false},
        {u"C:\\dir\\file.txt::$DATA", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsPlainFilePath(c.path), c.plain) << std::string(c.path.begin(), c.path.end());
}

} // namespace
} // namespace Korvelin::App
