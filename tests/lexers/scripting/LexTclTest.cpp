// Tests of the Tcl colouriser, which also folds, through the catalogue lexer
// "tcl" with the built-in scheme's lists: style runs of snippets, fold words
// and line states, restarts and double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/scripting/LexTcl.h"

namespace Tessera::Internal::LexTclTests {
namespace {

class LexTclTest : public ::testing::Test {
protected:
    LexerHarness harness{"tcl"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinTclScript);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }
};

TEST_F(LexTclTest, CommentsByPosition) {
    CheckRuns({
        {"set a 1 ;# note", "15'set' 0' ' 10'a' 0' ' 6'1' 0' ' 9';' 1'# note'"},
        {"set a #1", "15'set' 0' ' 10'a' 0' ' 6'#1'"},
        {"# note", "2'# note'"},
        {"  # note", "0'  ' 2'# note'"},
        {"## title\n# more\n #x\ny", "3'## title\\n# more\\n #x\\n' 10'y'"},
        {"#- box", "3'#- box'"},
        {"#~ note", "4'#~ note'"},
        {"# a \\\nb c\nd", "2'# a \\\\nb c\\n' 10'd'"},
    });
}

TEST_F(LexTclTest, CommandsWordsAndSubstitutions) {
    CheckRuns({
        {"set x [set y]", "15'set' 0' ' 10'x' 0' ' 9'[' 15'set' 0' ' 10'y' 9']'"},
        {"puts set", "15'puts' 0' ' 10'set'"},
        {"::set a", "15'::set' 0' ' 10'a'"},
        {"foo -text -5", "10'foo' 0' ' 13'-text' 0' ' 6'-5'"},
        {"$a(1,2)", "11'$a' 9'(' 11'1' 9',' 11'2' 9')'"},
        {"${my var}", "9'${' 12'my var' 9'}'"},
        {"${a\nb}", "9'${' 12'a\\nb' 9'}'"},
        {"\"a $b [c] d\"", "8'\"a ' 11'$b' 8' ' 9'[' 8'c' 9']' 8' d\"'"},
        {"button .b -bg #ff0000", "16'button' 0' ' 9'.' 10'b' 0' ' 13'-bg' 0' ' 6'#ff0000'"},
        {"\"a\nb\" x", "8'\"a\\nb\"' 0' ' 10'x'"},
    });
}

// An escaped "#" before a digit starts a number in code, but inside a
// string or a comment it is an escaped character like any other.
TEST_F(LexTclTest, EscapedHashKeepsStringsAndComments) {
    CheckRuns({
        {"set s \"a\\#1\" x \"y\"", "15'set' 0' ' 10's' 0' ' 8'\"a\\#1\"' 0' ' 10'x' 0' ' 8'\"y\"'"},
        {"# a\\#1 \"b\nc", "2'# a\\#1 \"b\\n' 10'c'"},
        {"x \\#1", "10'x' 0' \\#' 6'1'"},
    });
}

TEST_F(LexTclTest, FoldWordsAndLineStates) {
    ExpectFoldsAndStates(harness, {
                                      // The document end clears the command position of the last line.
                                      {"proc f {} {\n}", "22400 401", "10 0"},
                                      {"# a\n# b\n\nset x 1\n", "32400 30401 30401 400 400", nullptr},
                                      {"}\n{\n}", "400 22400 401", nullptr},
                                      {"set s \"a\nb\"\n", "400 400 400", "2 0 0"},
                                      {"x ${a\nb}\n", "400 400 400", "20 0 0"},
                                  });
}

TEST_F(LexTclTest, RestartsMatchWholePass) {
    ExpectRestylesMatchWholePass(harness, "## box\n# more\nproc f {a} {\n  set s \"multi\n  line $a\"\n"
                                          "  # c \\\n  continued\n  puts ${x\ny}\n  if {1} {\n  }\n}\n# tail\n");
    // An empty CR LF line inside a string.
    ExpectRestylesMatchWholePass(harness, "set s \"a\r\n\r\n\r\nb\"\r\n");
}

TEST_F(LexTclTest, DoubleByteText) {
    // 表 0x95 0x5C ends in "\", ± 0x81 0x7D in "}", ー 0x81 0x5B in "[".
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"set s \"\x95\x5C\" x", "set s \"a\" x"},
                                                      {"set x {\x81\x7D} y", "set x {a} y"},
                                                      {"puts \x81\x5B; set y", "puts a; set y"},
                                                      {"# \x95\x5C\nset y", "# a\nset y"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexTclTests
