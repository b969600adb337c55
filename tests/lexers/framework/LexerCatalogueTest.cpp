/*
 * Checks the catalogue of built-in lexers and the lexer object that CreateLexerInstance makes from
 * a record. The catalogue tests walk the records against a fixed table of names and ids, then look
 * records up by id, including ids that fall back to the null lexer. The object tests use records
 * of their own whose colouriser and folder copy their arguments into two globals, so a test calls
 * the object and then reads what reached the callback. The fixture clears both globals and loads a
 * styled document before each object test, and a test that creates a lexer ends it with Destroy.
 */
#include "lexers/framework/catalogue/LexerCatalogue.h"

#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/catalogue/LexerObject.h"

namespace Tessera::Internal::LexerCatalogueTests {
namespace {

struct NameAndId {
    const char *name;
    int id;
};

// The catalogue order of every built-in lexer.
constexpr NameAndId CatalogueOrder[] = {
    {"apdl", 61},          {"asm", 34},      {"asymptote", 85},
    {"ahk", 200},          {"au3", 60},      {"avs", 104},
    {"awk", 222},          {"bash", 62},     {"batch", 12},
    {"cj", 227},           {"cil", 127},     {"cmake", 80},
    {"coffeescript", 102}, {"conf", 17},     {"cpp", 3},
    {"csharp", 203},       {"css", 38},      {"csv", 223},
    {"dart", 138},         {"diff", 16},     {"d", 79},
    {"erlang", 53},        {"fortran", 36},  {"fsharp", 132},
    {"gn", 215},           {"go", 216},      {"gv", 206},
    {"groovy", 220},       {"haskell", 68},  {"haxe", 219},
    {"html", 4},           {"inno", 76},     {"jam", 221},
    {"java", 208},         {"js", 211},      {"json", 120},
    {"julia", 133},        {"kotlin", 210},  {"latex", 14},
    {"lisp", 21},          {"llvm", 209},    {"lua", 15},
    {"makefile", 11},      {"markdown", 98}, {"mathematica", 225},
    {"matlab", 32},        {"nim", 126},     {"nsis", 43},
    {"null", 1},           {"ocaml", 65},    {"pascal", 18},
    {"perl", 6},           {"php", 69},      {"powerbuilder", 214},
    {"powershell", 88},    {"props", 9},     {"python", 2},
    {"rebol", 71},         {"r", 86},        {"ruby", 22},
    {"rust", 111},         {"sas", 125},     {"scala", 212},
    {"smali", 205},        {"sql", 7},       {"swift", 218},
    {"tcl", 25},           {"texi", 202},    {"toml", 136},
    {"typst", 217},        {"verilog", 56},  {"vhdl", 64},
    {"vim", 207},          {"vb", 8},        {"wasm", 213},
    {"winhex", 226},       {"yaml", 48},     {"zig", 139},
};

// The table may name lexers the catalogue lacks, but not the reverse: next only moves forward,
// skipping names until it meets the record's own. If "cpp" came before "asm" in the catalogue,
// next would already be past "asm", run on to 78 and fail; a record listed twice fails the same
// way.
TEST(LexerCatalogueTest, RecordsFollowTheCatalogueOrder) {
    static_assert(std::size(CatalogueOrder) == 78);
    std::size_t next = 0;
    for (const LexerRecord *record : LexerCatalogue()) {
        ASSERT_NE(record, nullptr);
        while (next < std::size(CatalogueOrder) && std::strcmp(CatalogueOrder[next].name, record->name) != 0)
            next++;
        // This has to stop the test, because the next line would index past the end of the table.
        ASSERT_LT(next, std::size(CatalogueOrder)) << record->name << " is out of order or unknown";
        EXPECT_EQ(record->languageId, CatalogueOrder[next].id) << record->name;
        EXPECT_NE(record->colouriser, nullptr) << record->name;
        EXPECT_EQ(record->factory, nullptr) << record->name;
        next++;
    }
    // The walk above passes when a name is absent, so the record that unknown ids fall back to is
    // checked on its own.
    EXPECT_NE(FindLexerRecordByName("null"), nullptr);
}

// Addresses are compared, not contents, so two records sharing an id would fail for one of them.
TEST(LexerCatalogueTest, LookupById) {
    for (const LexerRecord *record : LexerCatalogue())
        EXPECT_EQ(&FindLexerRecord(record->languageId), record) << record->name;
    for (int unknown : {9999, 0, -1, 1000000}) {
        const LexerRecord &fallback = FindLexerRecord(unknown);
        EXPECT_STREQ(fallback.name, "null");
        EXPECT_EQ(fallback.languageId, 1);
    }
    LexerInterface *lexer = CreateLexerInstance(FindLexerRecord(9999));
    EXPECT_STREQ(lexer->LexerName(), "null");
    EXPECT_EQ(lexer->LexerId(), 1);
    lexer->Destroy();
}

// What the recording colouriser and folder saw.
struct Call {
    // The -1 values remain when the callback never runs, which is what the cases without a fold
    // expect.
    Position start = -1;
    Position length = -1;
    int initialStyle = -1;
    bool list2HasB = false;
    int calls = 0;
};
Call colouriseCall;
Call foldCall;

void RecordingColouriser(Position start, Position length, int initialStyle, const KeywordLists &lists,
                         TextAccessor &accessor) {
    // The braced list is evaluated before the assignment, so calls is the old count plus one.
    colouriseCall = {start, length, initialStyle, lists[2].Contains("b"), colouriseCall.calls + 1};
    // Leaves its styles pending: the lexer object writes them.
    accessor.StartStylingAt(start);
    accessor.StyleUpTo(start + length, 9);
}

void RecordingFolder(Position start, Position length, int initialStyle, const KeywordLists &lists, TextAccessor &) {
    foldCall = {start, length, initialStyle, lists[2].Contains("b"), foldCall.calls + 1};
}

// These are handed straight to CreateLexerInstance, so they need no place in the catalogue; ids
// 500 and 501 are not in the table above.
const LexerRecord RecordingRecord{500, RecordingColouriser, RecordingFolder, nullptr, "recording"};
const LexerRecord NoFolderRecord{501, RecordingColouriser, nullptr, nullptr, "nofolder"};

class LexerObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        colouriseCall = {};
        foldCall = {};
        // Six lines "l0\n" .. "l5\n"; every line's bytes styled with its number.
        std::string text;
        for (int i = 0; i < 6; i++) {
            text += 'l';
            text += std::to_string(i);
            text += '\n';
        }
        document = MakeLoadedDocument(text);
        std::vector<unsigned char> styles;
        for (int i = 0; i < 6; i++)
            styles.insert(styles.end(), 3, static_cast<unsigned char>(i + 1));
        document->BeginStylingAt(0);
        document->WriteStyles(static_cast<Position>(styles.size()), styles.data());
    }
    DocumentPointer document;
};

// An object made from a record without a factory answers these calls with constants, whatever the
// argument: no properties, no sub-styles, and a style that is its own base and primary style.
TEST_F(LexerObjectTest, FixedSlots) {
    LexerInterface *lexer = CreateLexerInstance(RecordingRecord);
    EXPECT_EQ(lexer->InterfaceVersion(), 3);
    EXPECT_STREQ(lexer->ListPropertyNames(), "");
    EXPECT_EQ(lexer->PropertyKind("fold"), 0);
    EXPECT_STREQ(lexer->PropertyHelp("fold"), "");
    EXPECT_STREQ(lexer->ListKeywordSetNames(), "");
    EXPECT_EQ(lexer->ExtensionCall(1, nullptr), nullptr);
    EXPECT_EQ(lexer->SupportedLineEnds(), 0);
    EXPECT_EQ(lexer->ReserveSubStyles(5, 3), -1);
    EXPECT_EQ(lexer->SubStyleFirst(5), -1);
    EXPECT_EQ(lexer->SubStyleCount(5), 0);
    EXPECT_EQ(lexer->BaseStyleOfSubStyle(17), 17);
    EXPECT_EQ(lexer->PrimaryStyleOf(17), 17);
    lexer->ReleaseSubStyles();
    lexer->AssignIdentifiers(5, "a b");
    EXPECT_EQ(lexer->SecondaryStyleOffset(), 0);
    EXPECT_STREQ(lexer->ListSubStyleBases(), "");
    EXPECT_EQ(lexer->NamedStyleCount(), 0);
    EXPECT_STREQ(lexer->StyleName(3), "");
    EXPECT_STREQ(lexer->StyleTags(3), "");
    EXPECT_STREQ(lexer->StyleDescription(3), "");
    EXPECT_STREQ(lexer->LexerName(), "recording");
    EXPECT_EQ(lexer->LexerId(), 500);
    lexer->Destroy();
}

TEST_F(LexerObjectTest, PropertiesAndKeywords) {
    LexerInterface *lexer = CreateLexerInstance(RecordingRecord);
    EXPECT_STREQ(lexer->ReadProperty("fold"), "");
    // Storing a property returns 0 when the value changes and -1 when it is already the stored
    // one. Keyword lists differ: storing the same words again still returns 0, and -1 marks a list
    // index out of range.
    EXPECT_EQ(lexer->StoreProperty("fold", "1"), 0);
    EXPECT_EQ(lexer->StoreProperty("fold", "1"), -1);
    EXPECT_STREQ(lexer->ReadProperty("fold"), "1");
    EXPECT_EQ(lexer->StoreKeywords(15, 0, "b"), -1);
    EXPECT_EQ(lexer->StoreKeywords(-1, 0, "b"), -1);
    // wParam 0x102 of the keyword message: list 2, flags 1 (lower-case).
    EXPECT_EQ(lexer->StoreKeywords(0x102 & 0xFF, 0x102 >> 8, "B"), 0);
    EXPECT_EQ(lexer->StoreKeywords(0x102 & 0xFF, 0x102 >> 8, "B"), 0); // also when unchanged
    lexer->ColouriseRange(0, 3, 0, document.get());
    EXPECT_TRUE(colouriseCall.list2HasB);
    // Another object of the same record has lists of its own.
    LexerInterface *other = CreateLexerInstance(RecordingRecord);
    // This call overwrites the earlier recording, so the flag read next comes from the second
    // object's lists.
    other->ColouriseRange(0, 3, 0, document.get());
    EXPECT_FALSE(colouriseCall.list2HasB);
    other->Destroy();
    lexer->Destroy();
}

// The range covers bytes 3 to 8. Bytes 2 and 9 keep the fixture's styles 1 and 4, which shows that
// the flush neither starts early nor runs over the end.
TEST_F(LexerObjectTest, ColouriseWritesPendingStyles) {
    LexerInterface *lexer = CreateLexerInstance(RecordingRecord);
    lexer->ColouriseRange(3, 6, 1, document.get());
    EXPECT_EQ(colouriseCall.start, 3);
    EXPECT_EQ(colouriseCall.length, 6);
    EXPECT_EQ(colouriseCall.initialStyle, 1);
    EXPECT_EQ(document->StyleAtPosition(2), 1);
    EXPECT_EQ(document->StyleAtPosition(3), 9);
    EXPECT_EQ(document->StyleAtPosition(8), 9);
    EXPECT_EQ(document->StyleAtPosition(9), 4);
    lexer->Destroy();
}

TEST_F(LexerObjectTest, FoldStartsOneLineBack) {
    struct Case {
        const char *name;
        const char *fold; // null: property never stored
        Position start, length;
        int initialStyle;
        int calls;
        Position foldStart, foldLength;
        int foldInitialStyle;
    };
    const Case cases[] = {
        {"range in line 5 starts at line 4", "1", 16, 2, 6, 1, 12, 6, 4},
        {"range in line 1 starts at line 0", "1", 3, 15, 1, 1, 0, 18, 0},
        {"range inside line 0 keeps its start", "1", 1, 5, 1, 1, 1, 5, 1},
        {"fold unset", nullptr, 16, 2, 6, 0, -1, -1, -1},
        {"fold 0", "0", 16, 2, 6, 0, -1, -1, -1},
        {"fold text without digits", "on", 16, 2, 6, 0, -1, -1, -1},
    };
    for (const Case &c : cases) {
        // Reset for each case, since the expected call count is per case and not a running total.
        foldCall = {};
        LexerInterface *lexer = CreateLexerInstance(RecordingRecord);
        if (c.fold)
            lexer->StoreProperty("fold", c.fold);
        lexer->FoldRange(c.start, c.length, c.initialStyle, document.get());
        EXPECT_EQ(foldCall.calls, c.calls) << c.name;
        EXPECT_EQ(foldCall.start, c.foldStart) << c.name;
        EXPECT_EQ(foldCall.length, c.foldLength) << c.name;
        EXPECT_EQ(foldCall.initialStyle, c.foldInitialStyle) << c.name;
        lexer->Destroy();
    }
}

// Folding is switched on here, so the null folder alone is what prevents the call.
TEST_F(LexerObjectTest, NoFolderNoFold) {
    LexerInterface *lexer = CreateLexerInstance(NoFolderRecord);
    lexer->StoreProperty("fold", "1");
    lexer->FoldRange(0, 18, 0, document.get());
    EXPECT_EQ(foldCall.calls, 0);
    lexer->Destroy();
}

} // namespace
} // namespace Tessera::Internal::LexerCatalogueTests
