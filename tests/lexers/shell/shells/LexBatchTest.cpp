// Tests of the Batch colouriser and its fold levels: snippets styled through
// the catalogue lexer "batch", compared as runs of "style'text'".
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/StyleRunText.h"
#include "lexers/shell/shells/LexBatch.h"

namespace Tessera::Internal::LexBatchTests {
namespace {

const std::vector<TestKeywordList> BatchLists = {
    {0, "Call Do Echo Echo. Else Endlocal Errorlevel Exist Exit For Goto If In Not Pause Rem Set Setlocal Shift Title"},
    {1, "Cd Copy Del Dir Md Pushd Popd Start Type"},
};

class LexBatchTest : public ::testing::Test {
protected:
    LexerHarness harness{"batch"};

    void SetUp() override { StoreLowerKeywords(harness, BatchLists); }

    std::string Runs(const std::string &text) { return StyleAndRender(harness, text); }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }
};

TEST_F(LexBatchTest, CommandsKeywordsAndOperators) {
    const std::vector<SnippetRuns> cases = {
        {"echo Hello & dir", "3'echo' 0' Hello ' 8'&' 0' ' 3'dir'"},
        {"set x=1", "3'set' 0' x' 8'=' 0'1'"},
        {"echo.", "3'echo.'"},
        {"echox a", "4'echox' 0' a'"},
        {"ECHO. done", "3'ECHO.' 0' done'"},
        {"a && b || c", "4'a' 0' ' 8'&&' 0' ' 4'b' 0' ' 8'||' 0' ' 4'c'"},
        {"x >nul 2>&1", "4'x' 0' ' 8'>' 2'nul' 0' ' 2'2' 8'>&' 2'1'"},
        {"@echo off", "8'@' 3'echo' 0' off'"},
        {"if exist a (del a) else (echo b)",
         "3'if' 0' ' 3'exist' 0' ' 2'a' 0' ' 8'(' 3'del' 0' a' 8')' 0' ' 3'else' 0' ' 8'(' 3'echo' 0' b' 8')'"},
        {"c:\\tools\\x.exe /q", "4'c:\\tools\\x.exe' 0' /q'"},
        {"tool: x", "4'tool:' 0' x'"},
    };
    CheckRuns(cases);
}

TEST_F(LexBatchTest, CommentsLabelsAndSections) {
    const std::vector<SnippetRuns> cases = {
        {"rem x", "1'rem x'"},
        {"@rem x", "8'@' 1'rem x'"},
        {"remark", "4'remark'"},
        {":: note", "1':: note'"},
        {"dir :: note", "3'dir' 0' ' 1':: note'"},
        {": spaced", "1': spaced'"},
        {":start", "7':start'"},
        {":start rest", "7':start ' 1'rest'"},
        {"goto :start", "3'goto' 0' ' 6':start'"},
        {"call :sub x", "3'call' 0' ' 6':sub' 0' x'"},
        {"call sub", "3'call' 0' sub'"},
        {"#!x\nanything", "10'#!x\\nanything'"},
    };
    CheckRuns(cases);
}

TEST_F(LexBatchTest, Variables) {
    const std::vector<SnippetRuns> cases = {
        {"echo %1 %* x", "3'echo' 0' ' 5'%1' 0' ' 5'%*' 0' x'"},
        {"echo %PATH%;!var!", "3'echo' 0' ' 5'%PATH%' 0';' 5'!var!'"},
        {"for %%i in (a) do echo %%~nxi",
         "3'for' 0' ' 5'%%i' 0' ' 3'in' 0' ' 8'(' 2'a' 8')' 0' ' 3'do' 0' ' 3'echo' 0' ' 5'%%~nxi'"},
        {"cd %~dp0", "3'cd' 0' ' 5'%~dp0'"},
        {"echo %% x", "3'echo' 0' ' 9'%%' 0' x'"},
        {"echo %~$PATH:1x", "3'echo' 0' ' 5'%~$PATH:1' 0'x'"},
        {"echo %unclosed\nx", "3'echo' 0' ' 5'%' 0'unclosed\\n' 4'x'"},
        {"echo \"%a%\"", "3'echo' 0' ' 11'\"' 5'%a%' 11'\"'"},
        {"%x% a", "5'%x%' 0' a'"},
    };
    CheckRuns(cases);
}

TEST_F(LexBatchTest, EscapesStringsAndContinuations) {
    const std::vector<SnippetRuns> cases = {
        {"echo ^& x", "3'echo' 0' ' 9'^&' 0' x'"},
        {"echo ^^! x", "3'echo' 0' ' 9'^^!' 0' x'"},
        {"echo \"a\"b\" c", "3'echo' 0' ' 11'\"a\"b\"' 0' c'"},
        {"echo \"a & b\" c", "3'echo' 0' ' 11'\"a ' 8'&' 11' b\"' 0' c'"},
        {"echo \"open\nx", "3'echo' 0' ' 11'\"open\\n' 4'x'"},
        // A continued line keeps its command: the next line's first word is no command word.
        {"dir a ^\nb c", "3'dir' 0' a ' 14'^\\n' 0'b c'"},
        {"echo x ^\r\n& dir", "3'echo' 0' x ' 14'^\\r\\n' 8'&' 0' ' 3'dir'"},
        {"findstr \"a\\\"b\" f", "4'findstr' 0' ' 11'\"a' 9'\\\"' 11'b\"' 0' f'"},
        {"find \"a\"\"b\" f", "4'find' 0' ' 11'\"a' 9'\"\"' 11'b\"' 0' f'"},
    };
    CheckRuns(cases);
}

TEST_F(LexBatchTest, ForCommandStrings) {
    const std::vector<SnippetRuns> cases = {
        {"for /f %%a in ('dir /b') do x",
         "3'for' 0' ' 2'/f' 0' ' 5'%%a' 0' ' 3'in' 0' ' 8'(' 12''dir /b'' 8')' 0' ' 3'do' 0' ' 4'x'"},
        {"for /f \"usebackq\" %%a in (`type \"f g\"`) do x",
         "3'for' 0' ' 2'/f' 0' ' 11'\"usebackq\"' 0' ' 5'%%a' 0' ' 3'in' 0' ' 8'(' 13'`type ' 11'\"f g\"' 13'`' 8')' "
         "0' ' 3'do' 0' "
         "' 4'x'"},
        // A quote not followed by ")" stays in the string, across lines too.
        {"for /f %%a in ('a'b\n'c' ) do x",
         "3'for' 0' ' 2'/f' 0' ' 5'%%a' 0' ' 3'in' 0' ' 8'(' 12''a'b\\n'c'' 0' ' 8')' 0' ' 3'do' 0' ' 4'x'"},
        {"echo it's", "3'echo' 0' it's'"},
    };
    CheckRuns(cases);
}

// A call that starts after a continued line remembers the "(" before the
// line end, as a pass from the start does, so the quote still opens a command string.
TEST_F(LexBatchTest, RestartAfterContinuationKeepsTheForListBracket) {
    const std::string text = "for /f %%a in (^\n'dir') do x\n";
    const std::string whole = Runs(text);
    EXPECT_NE(whole.find("12''dir''"), std::string::npos) << whole;
    harness.StyleRange(harness.Document().StartOfLine(1), harness.Length());
    EXPECT_EQ(RenderStyleRuns(text, harness.Styles()), whole);
}

TEST_F(LexBatchTest, LineStatesCarryContinuationDepthAndStrings) {
    harness.SetText("(\ndir ^\nx\nfor /f %%a in ('a\nb') do x\n");
    harness.StyleAll();
    // Depth 1 in bits 8-15; the continued line keeps kind 10 in bits 4-7; the
    // open command string is carried packed in bits 16-31.
    const std::vector<int> states = harness.LineStates();
    ASSERT_GE(states.size(), 5u);
    EXPECT_EQ(states[0], 0x100);
    EXPECT_EQ(states[1], 0x100 | 4 | (BatchCmdOther << 4));
    EXPECT_EQ(states[2], 0x100);
    EXPECT_NE(states[3] >> 16, 0);
    EXPECT_EQ(states[4], 0x100);
}

TEST_F(LexBatchTest, DeepBracketsAreCappedAtTheFieldWidth) {
    const std::string text = std::string(300, '(') + "\nx\n";
    harness.SetText(text);
    harness.StyleAll();
    EXPECT_EQ(harness.LineStates()[0], 0xFF00);
}

class BatchFoldTest : public LexBatchTest {
protected:
    std::string Folds(const std::string &text) {
        harness.StoreProperty("fold", "1");
        harness.SetText(text);
        harness.StyleAll();
        return harness.FoldLevelsHex();
    }
};

TEST_F(BatchFoldTest, LabelsCommentsAndBrackets) {
    struct FoldCase {
        const char *text;
        const char *levels;
    };
    const FoldCase cases[] = {
        {":start", "4012400"},
        {":start\necho x\ngoto :eof\n", "4012400 4010401 4000401 4000400"},
        {"rem a\nrem b\nx\n", "4012400 4010401 4000400 4000400"},
        {"rem a\nx\n", "4010400 4000400 4000400"},
        {"if x (\necho\n)\n", "4012400 4010401 4000401 4000400"},
        {"\n:sub\nx", "4000400 4012400 4010401"},
        {")\nx", "4000400 4000400"},
    };
    for (const FoldCase &c : cases)
        EXPECT_EQ(Folds(c.text), c.levels) << c.text;
}

TEST_F(BatchFoldTest, NoLevelsWithoutFoldProperty) {
    harness.SetText(":start\nx\n");
    harness.StyleAll();
    EXPECT_EQ(harness.FoldLevelsHex(), "400 400 400");
}

// Shift-JIS characters whose trail byte is a backslash, vertical bar, caret
// or bracket take the place of an ASCII letter and style alike.
TEST_F(LexBatchTest, DoubleByteCharactersNeverActAsTheirTrailBytes) {
    ExpectDoubleByteStylesLikeSingleByte(
        harness, {
                     {"echo \"\x95\\\" x", "echo \"a\" x"},                        // 表 before a closing quote
                     {"set \x83\\=1 & dir", "set a=1 & dir"},                      // ソ
                     {"echo \x83| x", "echo a x"},                                 // ポ is no pipe
                     {"echo %\x83|% x", "echo %a% x"},                             // inside a variable
                     {"\x94\\ ^\nx", "a ^\nx"},                                    // 能 before a continuation
                     {"for /f %%a in ('\x81`') do x", "for /f %%a in ('a') do x"}, // ～ is no backtick
                     {":\x81[ x", ":a x"},                                         // ー in a label
                 });
}

} // namespace
} // namespace Tessera::Internal::LexBatchTests
