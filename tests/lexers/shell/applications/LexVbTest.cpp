// Tests of the Visual Basic colouriser and folder in its three dialects:
// snippets styled through the catalogue lexer "vb", compared as runs of
// "style'text'", and fold words in hex.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/StyleRunText.h"
#include "lexers/shell/applications/LexVb.h"

namespace Tessera::Internal::LexVbTests {
namespace {

// Feeds short Basic snippets to one harness and compares the rendered styles, line states and fold
// words with expected text. A table case goes first through UseDialect, which sets the dialect
// property and swaps the keyword lists, and then through Runs or Folds, which style the whole
// snippet. That order matters, because the harness keeps its properties and lists from one case to
// the next. Dialects 0 and 1 share the lists below, so where their results differ, the difference
// comes from the lexer's dialect rules and not from the words.
const std::vector<TestKeywordList> VbLists = {
    {0, "AddHandler As ByVal Case Class Const Custom Declare Delegate Dim Do Each Else ElseIf End Enum Event Exit "
        "For Friend Function Get Handles If If( In Interface Lib Loop Me Module Namespace New Next Of Private "
        "Property Protected Public RaiseEvent ReadOnly Resume Return Select Set Shared Structure Sub Then To Try Using "
        "While With"},
    {1, "Boolean Byte Double Integer Long Object Short Single String Variant"},
    {2, "Attribute Begin EndIf GoSub Open Type Wend"},
    {3, "Const Else ElseIf End If Region ExternalSource"},
    {4, "DllImport( Obsolete( Serializable("},
    {5, "Collection Console Err Math"},
    {7, "CompareMethod MsgBoxResult"},
    {8, "vbCrLf vbNewLine vbYes"},
    {9, "Abs( CStr( Left( MsgBox( Now"},
};

// Dialect 2 fills just lists 0, 5, 8 and 9, and "Boolean" sits in list 0 here, not in list 1 as
// above.
const std::vector<TestKeywordList> VbScriptLists = {
    {0, "Boolean Class Dim Do Else End Exit For Function If Loop Next Select Case Set Sub Then While Wend"},
    {5, "Debug Err RegExp WScript"},
    {8, "vbCrLf"},
    {9, "MsgBox( CStr("},
};

// GoogleTest builds a new fixture for each test, so text, properties and lists carry over between
// the cases of one test but not between tests.
class LexVbTest : public ::testing::Test {
protected:
    LexerHarness harness{"vb"};

    void SetUp() override {
        StoreLowerKeywords(harness, VbLists);
        harness.StoreProperty("fold", "1");
    }

    // Call this before styling, since it restyles nothing itself. Dialect 2 gets VbScriptLists,
    // any other number VbLists; the "fold" property from SetUp stays as it is.
    void UseDialect(int dialect) {
        harness.StoreProperty("lexer.lang", std::to_string(dialect).c_str());
        // All ten lists are overwritten first, because VbScriptLists sets just four of them and
        // words from VbLists would otherwise stay behind in the rest.
        for (int list = 0; list < 10; list++)
            harness.StoreKeywords(list, "");
        StoreLowerKeywords(harness, dialect == 2 ? VbScriptLists : VbLists);
    }

    // The snippet stays loaded in the harness, so a test can go on to read its line states or
    // restyle part of it.
    std::string Runs(const std::string &text) { return StyleAndRender(harness, text); }

    // Gives one hex word for each line, counting the empty line after a final line end: "Dim f =
    // Function(x) x + 1\ny\n" gives three.
    std::string Folds(const std::string &text) {
        harness.SetText(text);
        harness.StyleAll();
        return harness.FoldLevelsHex();
    }

    struct RunCase {
        int dialect;
        const char *text;
        const char *runs;
    };
    void CheckRuns(const std::vector<RunCase> &cases) {
        // Each case selects its dialect again, so cases can be reordered freely. The harness is
        // left in the dialect of the last case.
        for (const RunCase &c : cases) {
            UseDialect(c.dialect);
            EXPECT_EQ(Runs(c.text), c.runs) << "dialect " << c.dialect << ": " << c.text;
        }
    }
};

// "&" and "#" are read by what stands before them. After "=" or the keyword Return, "&H10" is a
// number, but after the name a the "&" is an operator and H1 a name. An opening "#" starts a date
// that runs to the next "#" or, unclosed, through the line end, while "#1" after Print is a
// number. The "&" that ends "10&" belongs to the number in dialects 0 and 1 and is an operator in
// dialect 2.
TEST_F(LexVbTest, PreprocessorNumbersAndDates) {
    CheckRuns({
        {0, "#If DEBUG Then", "25'#If' 0' ' 11'DEBUG' 0' ' 26'Then'"},
        {1, "#If DEBUG Then", "25'#If' 0' ' 11'DEBUG' 0' ' 26'Then'"},
        {0, "#End If", "25'#End' 0' ' 26'If'"},
        {2, "#If x", "12'#If x'"},
        {0, "x = &HFF", "11'x' 0' ' 3'=' 0' ' 5'&HFF'"},
        {0, "a &H1", "11'a' 0' ' 3'&' 11'H1'"},
        {0, "Return &H10", "14'Return' 0' ' 5'&H10'"},
        {0, "#1/1/2000#", "12'#1/1/2000#'"},
        {0, "Print #1, x", "11'Print' 0' ' 5'#1' 3',' 0' ' 11'x'"},
        {0, "#2020\nx", "12'#2020\\n' 11'x'"},
        {0, "1.5E+10# 10&", "5'1.5E+10#' 0' ' 5'10&'"},
        {1, "10&", "5'10&'"},
        {2, "10& x", "5'10' 3'&' 0' ' 11'x'"},
    });
}

// The same word changes style with its neighbours. "End" gets 14 before Sub but 16 alone or after
// a dot; "If" gets 14 at the start of a statement and 16 in "= If(". A name right after Sub or
// Function gets 23. "[Error]" gets 27 at the line start with a colon, but 11 after another name.
TEST_F(LexVbTest, WordsAndKeywords) {
    CheckRuns({
        {0, "Rem note", "1'Rem note'"},
        {0, "Remark", "11'Remark'"},
        // A comment is no token: the '&' after it starts a number.
        {0, "Rem x\n&H1", "1'Rem x\\n' 5'&H1'"},
        {0, "' c", "1'' c'"},
        {0, "Left$(s, 1)", "22'Left$' 3'(' 11's' 3',' 0' ' 5'1' 3')'"},
        {0, "Me!Field", "16'Me!' 11'Field'"},
        {0, "[Error]:", "27'[Error]' 3':'"},
        {0, "x [Error]", "11'x' 0' ' 11'[Error]'"},
        {0, "Start:", "27'Start' 3':'"},
        {0, "End", "16'End'"},
        {0, "End Sub", "14'End' 0' ' 14'Sub'"},
        {0, "Sub Main()", "14'Sub' 0' ' 23'Main' 3'()'"},
        {0, "Declare Function F Lib", "14'Declare' 0' ' 16'Function' 0' ' 23'F' 0' ' 14'Lib'"},
        {0, "Delegate Sub D()", "14'Delegate' 0' ' 16'Sub' 0' ' 23'D' 3'()'"},
        {0, "x = If(a, b, c)", "11'x' 0' ' 3'=' 0' ' 16'If' 3'(' 11'a' 3',' 0' ' 11'b' 3',' 0' ' 11'c' 3')'"},
        {0, "If x Then", "14'If' 0' ' 11'x' 0' ' 14'Then'"},
        {0, "Dim s As String = vbCrLf", "14'Dim' 0' ' 11's' 0' ' 14'As' 0' ' 15'String' 0' ' 3'=' 0' ' 21'vbCrLf'"},
        {0, "Console.x(Math)", "17'Console' 3'.' 11'x' 3'(' 17'Math' 3')'"},
        {0, "a.End", "11'a' 3'.' 16'End'"},
        // The type character, not the '.' before it, ends the number.
        {0, "6.$\nPrivate", "5'6.$' 0'\\n' 14'Private'"},
        {1, "Open f For Input As #1\n",
         "14'Open' 0' ' 11'f' 0' ' 16'For' 0' ' 11'Input' 0' ' 14'As' 0' ' 5'#1' 0'\\n'"},
        {1, "Type T", "14'Type' 0' ' 11'T'"},
        {0, "Type T", "16'Type' 0' ' 11'T'"},
        {2, "Class C", "14'Class' 0' ' 11'C'"},
        {2, "WScript.Echo", "17'WScript' 3'.' 11'Echo'"},
    });
}

// In the hole of "{f(a, 1),-5}" the comma inside the parentheses is an operator, style 4, and the
// one at the hole's own depth starts the format part, style 9. Doubled braces and a lone "}" stay
// string text.
TEST_F(LexVbTest, StringsAndInterpolationHoles) {
    CheckRuns({
        {0, "\"a\"\"b\"c", "6'\"a\"\"b\"c'"},
        {0, "\"a\" & b", "6'\"a\"' 0' ' 3'&' 0' ' 11'b'"},
        {0, "$\"{x:N2} {{a}} }\"", "7'$\"' 4'{' 11'x' 9':N2' 4'}' 7' {{a}} }\"'"},
        {0, "$\"{f(a, 1),-5}\"", "7'$\"' 4'{' 11'f' 4'(' 11'a' 4',' 0' ' 5'1' 4')' 9',-5' 4'}' 7'\"'"},
        {0, "$\"{$\"{1}\"}\"", "7'$\"' 4'{' 7'$\"' 4'{' 5'1' 4'}' 7'\"' 4'}' 7'\"'"},
        // Strings continue over line ends only in dialect 0.
        {0, "\"a\nb\"", "6'\"a\\nb\"'"},
        {1, "\"a\nb", "6'\"a\\n' 11'b'"},
        {2, "x = \"a", "11'x' 0' ' 3'=' 0' ' 6'\"a'"},
        {1, "$\"a\"", "3'$' 6'\"a\"'"},
    });
}

TEST_F(LexVbTest, OpenHoleAcrossLinesRestartsWhereTheStringBegan) {
    UseDialect(0);
    const std::string text = "x = 1\ns = $\"a{f(\n1)}b\"\ny = 2\n";
    const std::string whole = Runs(text);
    EXPECT_EQ(harness.LineStates()[1] & 4, 4);
    for (Line line = 1; line < 4; line++) {
        harness.StyleRange(harness.Document().StartOfLine(line), harness.Length());
        EXPECT_EQ(RenderStyleRuns(text, harness.Styles()), whole) << line;
    }
}

TEST_F(LexVbTest, CommentContinuationOnlyInDialectOne) {
    CheckRuns({
        {1, "' a _\nb", "1'' a ' 2'_' 1'\\nb'"},
        {0, "' a _\nb", "1'' a _\\n' 11'b'"},
        {2, "' a _\nb", "1'' a _\\n' 11'b'"},
    });
    // The last case above left dialect 2 selected. Both comment lines carry 1 in their state, and
    // the line whose "_" hands the comment on adds 8.
    UseDialect(1);
    Runs("' a _\nb\nc");
    EXPECT_EQ(harness.LineStatesHex(), "9 1 0");
}

// Depths stop at the largest value their field holds. Without the cap, 40000 shifted by 16 would
// reach the sign bit of a 32-bit int, and 300 (0x12C) shifted by 8 would spill into bit 16.
TEST_F(LexVbTest, LineStatesCapDepths) {
    UseDialect(0);
    harness.SetText(std::string(40000, '(') + "\nx");
    harness.StyleAll();
    EXPECT_EQ(harness.LineStates()[0], 0x7FFF << 16);
    UseDialect(1);
    std::string text;
    for (int i = 0; i < 300; i++)
        text += "Begin VB.Form f\n";
    harness.SetText(text);
    harness.StyleAll();
    EXPECT_EQ(harness.LineStates()[299], 0xFF << 8);
}

// In a levels word the low digits are the line's own level, counted from 400, 2000 marks a line
// that opens a fold, and the high half is the level the next line starts at. So 4012400 opens a
// fold from 400 to 401.
struct FoldCase {
    int dialect;
    const char *text;
    const char *levels;
};

// "Exit For", "Resume Next", a Sub inside an Interface, and an If or Function with its body on the
// same line leave the level alone. Runs of comments, Dim lines and Const lines fold too, with a
// new fold where Dim changes to Const.
TEST_F(LexVbTest, Folding) {
    const FoldCase cases[] = {
        {0, "If x Then\nEnd If", "4012400 4000401"},
        {0, "If x Then y = 1\nz", "4000400 4000400"},
        {0, "Select Case v\nCase 1\nx\nEnd Select\n", "4012400 4010401 4010401 4000401 400"},
        {0, "Do While x\nExit For\nLoop\n", "4012400 4010401 4000401 400"},
        {0, "For i = 1 To 2\nResume Next\nNext\n", "4012400 4010401 4000401 400"},
        {0, "' a\n' b\nx\n", "4012400 4000401 4000400 400"},
        {0, "Dim a\nDim b\nConst c = 1\nConst d = 2\n", "4012400 4000401 4012400 4000401 400"},
        {0, "Dim f = Function(x) x + 1\ny\n", "4000400 4000400 400"},
        {0, "Dim f = Function(x)\nReturn x\nEnd Function\n", "4012400 4010401 4000401 400"},
        {0, "p = New Point With {.X = 1,\n.Y = 2}\n", "4012400 4000401 400"},
        {0, "#Region \"r\"\nx\n#End Region\n", "4012400 4010401 4000401 400"},
        {0, "Interface I\nSub S()\nEnd Interface\n", "4012400 4010401 4000401 400"},
        {1, "Property Get P()\nEnd Property\n", "4012400 4000401 400"},
        {1, "Type T\nx As Long\nEnd Type\n", "4012400 4010401 4000401 400"},
        {2, "Class C\nSub S\nEnd Sub\nEnd Class\n", "4012400 4022401 4010402 4000401 400"},
    };
    for (const FoldCase &c : cases) {
        UseDialect(c.dialect);
        EXPECT_EQ(Folds(c.text), c.levels) << "dialect " << c.dialect << ": " << c.text;
    }
}

// Auto-properties have no block: only a Property whose next code line starts
// with Get or Set (after access modifiers) opens a fold.
TEST_F(LexVbTest, AutoPropertiesOpenNoFold) {
    UseDialect(0);
    // The accessor of Size stands behind a comment line and the modifier Private, so the look
    // ahead has to pass both before it finds Get.
    const std::string text = "Public Class C\n"
                             "    Public Property Name As String\n"
                             "    Property Count As Integer = 3\n"
                             "    Public Property Size As Integer\n"
                             "        ' comment\n"
                             "        Private Get\n"
                             "            Return 1\n"
                             "        End Get\n"
                             "        Set(value As Integer)\n"
                             "        End Set\n"
                             "    End Property\n"
                             "End Class\n"
                             "x\n";
    harness.SetText(text);
    harness.StyleAll();
    const std::vector<int> levels = harness.FoldLevels();
    EXPECT_EQ(levels[0], 0x04012400); // Class opens
    EXPECT_EQ(levels[1], 0x04010401); // auto-properties stay at the class level
    EXPECT_EQ(levels[2], 0x04010401);
    EXPECT_EQ(levels[3], 0x04022401);  // the full property opens
    EXPECT_EQ(levels[10], 0x04010402); // End Property
    EXPECT_EQ(levels[11], 0x04000401); // End Class returns to the class's level
    EXPECT_EQ(levels[12], 0x04000400);
}

// Each pair sets a character whose second byte equals an ASCII sign against the same snippet with
// a plain letter. In the fourth pair, that byte read as "{" would form "{{" with the real brace,
// and the hole would turn into text.
TEST_F(LexVbTest, DoubleByteCharactersNeverActAsTheirTrailBytes) {
    ExpectDoubleByteStylesLikeSingleByte(harness,
                                         {
                                             {"s = \"\x95\\\" & x", "s = \"a\" & x"},  // 表 before a closing quote
                                             {"\x83\\ = 1", "a = 1"},                  // ソ in a name
                                             {"' \x94\\\nx", "' a\nx"},                // 能 before a line end
                                             {"s = $\"\x81{{x}\" ", "s = $\"a{x}\" "}, // ＋ is no brace
                                             {"s = $\"{x}\x81}\" ", "s = $\"{x}a\" "}, // ± is no brace
                                             {"\x83|:", "a:"},                         // ポ label
                                         });
}

// "subs" begins with a candidate and "func" is the beginning of one, so a prefix comparison in
// either direction would fail here.
TEST(VbIsSubOrFunctionTest, ComparesWholeWords) {
    EXPECT_TRUE(VbIsSubOrFunction("sub", "sub", "function"));
    EXPECT_TRUE(VbIsSubOrFunction("function", "sub", "function"));
    EXPECT_FALSE(VbIsSubOrFunction("subs", "sub", "function"));
    EXPECT_FALSE(VbIsSubOrFunction("func", "sub", "function"));
}

} // namespace
} // namespace Tessera::Internal::LexVbTests
