// Tests of the C/C++ folder: snippets styled and folded through the catalogue
// lexer "cpp", with the fold level words of all lines compared in hex
// (current level | next level << 16, header flag 0x2000, base 0x400).
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/cfamily/LexCpp.h"
#include "lexers/framework/PropertySet.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal::FoldCppTests {
namespace {

std::unique_ptr<LexerHarness> Folded(std::string_view text, int dialect = 0) {
    auto harness = std::make_unique<LexerHarness>("cpp");
    harness->StoreKeywords(0, dialect == 1 ? "BEGIN END MENU" : "if return typedef using");
    harness->StoreKeywords(1, "int void");
    harness->StoreKeywords(2, "define elif else endif endregion if ifdef ifndef import include pragma region undef");
    harness->StoreKeywords(3, "end implementation interface protocol");
    harness->StoreProperty("fold", "1");
    if (dialect != 0)
        harness->StoreProperty("lexer.lang", std::to_string(dialect).c_str());
    harness->SetText(text);
    harness->StyleAll();
    return harness;
}

struct FoldCase {
    const char *text;
    int dialect;
    const char *levels;
};

class FoldCppTest : public ::testing::Test {
protected:
    void SetUp() override { ResetCppObjectiveCSeenForTesting(); }
    void TearDown() override { ResetCppObjectiveCSeenForTesting(); }

    static void ExpectLevels(const FoldCase *cases, std::size_t count) {
        for (std::size_t i = 0; i < count; i++)
            EXPECT_EQ(Folded(cases[i].text, cases[i].dialect)->FoldLevelsHex(), cases[i].levels)
                << "text: " << cases[i].text;
    }
};

TEST_F(FoldCppTest, BracketsAndHeaderBraces) {
    const FoldCase cases[] = {
        {"f() {\n}\n", 0, "4012400 4000401 400"},
        // A lone brace after a header moves the fold point to the header.
        {"if (x)\n{\n}\n", 0, "4012400 4010401 4000401 400"},
        {"  if (x)\r\n  {\r\n  }\r\n", 0, "4012400 4010401 4000401 400"},
        // A header ending in ',' keeps the brace's own fold point.
        {"foo(a,\n{\n}\n", 0, "4012400 4022401 4010402 400"},
        // Neither a line comment nor a define line is a header.
        {"// c\n{\n}\n", 0, "4000400 4012400 4000401 400"},
        {"#define X 1\n{\n}\n", 0, "4000400 4012400 4000401 400"},
        {"f(a,\nb)\n", 0, "4012400 4000401 400"},
        {"a[\n1]\n", 0, "4012400 4000401 400"},
        // Levels never go below the base.
        {"}\n}\nx\n", 0, "4000400 4000400 4000400 400"},
        // A brace inside a string or comment is no operator.
        {"s = \"{\";\n// {\n", 0, "4000400 4000400 400"},
    };
    ExpectLevels(cases, std::size(cases));
}

TEST_F(FoldCppTest, PreprocessorBlocks) {
    const FoldCase cases[] = {
        {"#if X\n#else\n#endif\n", 0, "4012400 4010401 4000401 400"},
        {"#ifdef X\n#elif Y\n#endif\n", 0, "4012400 4010401 4000401 400"},
        {"# ifndef X\n#  endif\n", 0, "4012400 4000401 400"},
        {"#region A\nx\n#endregion\n", 0, "4012400 4010401 4000401 400"},
        {"#pragma region A\n#pragma endregion\n", 0, "4012400 4000401 400"},
        {"#pragma once\n", 0, "4000400 400"},
        // Runs of like lines fold from their first line to their last.
        {"#include <a>\n#include <b>\n#include <c>\nint x;\n", 0, "4012400 4010401 4000401 4000400 400"},
        {"#include <a>\nint x;\n", 0, "4000400 4000400 400"},
        {"#undef A\n#undef B\n", 0, "4012400 4000401 400"},
        // A define that continues over lines is not part of a run of one-line defines.
        {"#define A 1\n#define B 2\n#define C \\\n 3\n", 0, "4012400 4000401 4012400 4000401 400"},
        {"using a;\nusing b;\nint c;\n", 0, "4012400 4000401 4000400 400"},
        {"typedef int a;\nusing b = int;\n", 0, "4012400 4000401 400"},
    };
    ExpectLevels(cases, std::size(cases));
}

TEST_F(FoldCppTest, MacroBodiesAndContinuedLines) {
    const FoldCase cases[] = {
        // Brackets in a macro body fold nothing; the continued lines fold as one block.
        {"#define M(a) \\\n  { a; } \\\n  (a)\nx;\n", 0, "4012400 4010401 4000401 4000400 400"},
        {"#define M(a) \\\r\n  { a; }\r\nx;\r\n", 0, "4012400 4000401 4000400 400"},
        {"a \\\nb\n", 0, "4012400 4000401 400"},
        // A lone CR after the backslash continues nothing for the folder.
        {"a \\\rb\r", 0, "4000400 4000400 400"},
    };
    ExpectLevels(cases, std::size(cases));
}

TEST_F(FoldCppTest, Comments) {
    const FoldCase cases[] = {
        {"// a\n// b\n// c\nx;\n", 0, "4012400 4010401 4000401 4000400 400"},
        {"// a\nx;\n", 0, "4000400 4000400 400"},
        {"/// a\n// b\n", 0, "4012400 4000401 400"},
        {"/* a\nb\nc */\nx;\n", 0, "4012400 4010401 4000401 4000400 400"},
        {"/** a\n * @b <i>c</i>\n */\n", 0, "4012400 4010401 4000401 400"},
        {"/* a */ x;\n", 0, "4000400 400"},
    };
    ExpectLevels(cases, std::size(cases));
}

TEST_F(FoldCppTest, ObjectiveCAndResourceScriptBlocks) {
    const FoldCase cases[] = {
        {"@interface Foo : NSObject\n- (void)f;\n@end\n", 0, "4012400 4010401 4000401 400"},
        {"@implementation Foo\n@end\n", 0, "4012400 4000401 400"},
        {"@protocol Bar;\n", 0, "4000400 400"},
        {"@protocol(Bar)\n", 0, "4000400 400"},
        {"@protocol Bar <X>\n@end\n", 0, "4012400 4000401 400"},
        {"MENU\nBEGIN\nEND\nX {\n}\n", 1, "4000400 4012400 4000401 4012400 4000401 400"},
        // Resource scripts do not fold '@' directives.
        {"@interface A\n@end\n", 1, "4000400 4000400 400"},
    };
    ExpectLevels(cases, std::size(cases));
}

// However deep the nesting, a level stays within the 12 bits of a level
// number: it never sets the white-line or header flag by overflowing, and a
// restart reads back the level a whole pass carried.
TEST_F(FoldCppTest, DeepNestingIsCappedAtTheLargestLevel) {
    const std::string text = std::string(3100, '(') + "\nx\n" + std::string(3100, ')') + "\ny\n";
    auto harness = Folded(text);
    EXPECT_EQ(harness->FoldLevelsHex(), "FFF2400 FFF0FFF 4000FFF 4000400 400");
    harness->StyleRange(harness->Document().StartOfLine(2), harness->Length());
    EXPECT_EQ(harness->FoldLevelsHex(), "FFF2400 FFF0FFF 4000FFF 4000400 400");
}

// A range that ends inside a line writes that line from what it has seen.
TEST_F(FoldCppTest, RangeEndingInsideALineWritesThatLine) {
    auto harness = std::make_unique<LexerHarness>("cpp");
    harness->StoreProperty("fold", "1");
    harness->SetText("f() {\nx; {\n}\n}\n");
    harness->StyleRange(0, 9);
    EXPECT_EQ(harness->FoldLevelsHex(), "4012400 4010401 400 400 400");
    harness->StyleAll();
    EXPECT_EQ(harness->FoldLevelsHex(), "4012400 4022401 4010402 4000401 400");
}

class CppPredicatesTest : public ::testing::Test {
protected:
    // "#define A(x) \" / "  x + \" / "  1" / "int y;" / "  #  define<TAB>B 2" / "#define" / "".
    const std::string text = "#define A(x) \\\n  x + \\\n  1\nint y;\n  #  define\tB 2\n#define\n";
    std::unique_ptr<LexerHarness> harness = Folded(text);
    PropertySet properties;
    TextAccessor accessor{harness->Document(), properties};

    Position LineStart(Line line) { return harness->Document().StartOfLine(line); }
};

TEST_F(CppPredicatesTest, DefineLines) {
    const CppDefineLine first = CppIsDefineLine(accessor, 0);
    EXPECT_TRUE(first.isDefine);
    EXPECT_EQ(first.afterDefine, 7);
    const CppDefineLine indented = CppIsDefineLine(accessor, 4);
    EXPECT_TRUE(indented.isDefine);
    EXPECT_EQ(indented.afterDefine, LineStart(4) + 11);
    EXPECT_FALSE(CppIsDefineLine(accessor, 1).isDefine);
    // "define" must be followed by a space or tab.
    EXPECT_FALSE(CppIsDefineLine(accessor, 5).isDefine);
    EXPECT_FALSE(CppIsDefineLine(accessor, -1).isDefine);
}

TEST_F(CppPredicatesTest, DefineBodies) {
    EXPECT_FALSE(CppInDefineBody(accessor, 3));
    EXPECT_FALSE(CppInDefineBody(accessor, 7));
    EXPECT_TRUE(CppInDefineBody(accessor, 8));
    EXPECT_TRUE(CppInDefineBody(accessor, LineStart(1)));
    EXPECT_TRUE(CppInDefineBody(accessor, LineStart(2) + 2));
    EXPECT_FALSE(CppInDefineBody(accessor, LineStart(3)));
    EXPECT_TRUE(CppInDefineBody(accessor, LineStart(4) + 12));
    EXPECT_FALSE(CppInDefineBody(accessor, LineStart(5) + 3));
}

TEST_F(CppPredicatesTest, LineKinds) {
    EXPECT_FALSE(CppIsLineOfKind(accessor, 0, CppLineDefine)); // continued
    EXPECT_TRUE(CppIsLineOfKind(accessor, 4, CppLineDefine));
    EXPECT_FALSE(CppIsLineOfKind(accessor, 3, CppLineDefine));
    EXPECT_FALSE(CppIsLineOfKind(accessor, -1, CppLineInclude));
    EXPECT_FALSE(CppIsLineOfKind(accessor, 100, CppLineUsing));
}

TEST(CppBraceFollowsHeaderTest, HeaderCandidates) {
    const std::string text = "if (x)\n{\nfoo(a,\n{\n// c\n{\nint x;\n  {\nx =\n{\n";
    auto harness = Folded(text);
    PropertySet properties;
    TextAccessor accessor(harness->Document(), properties);
    EXPECT_FALSE(CppBraceFollowsHeader(accessor, 0));
    EXPECT_TRUE(CppBraceFollowsHeader(accessor, 1));
    EXPECT_FALSE(CppBraceFollowsHeader(accessor, 3));  // ',' ends the line before
    EXPECT_FALSE(CppBraceFollowsHeader(accessor, 5));  // a comment is no header
    EXPECT_TRUE(CppBraceFollowsHeader(accessor, 7));   // ';' is accepted
    EXPECT_TRUE(CppBraceFollowsHeader(accessor, 9));   // '=' is accepted
    EXPECT_FALSE(CppBraceFollowsHeader(accessor, 2));  // no brace on the line
    EXPECT_FALSE(CppBraceFollowsHeader(accessor, 10)); // the empty last line
}

} // namespace
} // namespace Tessera::Internal::FoldCppTests
