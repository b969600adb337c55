// Code compress on the real lexers: tokens kept apart only where they would
// merge, comments gone, the result put back as one undoable change.

#include "commands/format/ReformatCode.h"
#include "tests/commands/format/FormatSchemeFixture.h"

#include <gtest/gtest.h>

namespace Korvelin::CommandsTest {
namespace {

using namespace Tessera;
using Commands::CodeReformat;
using Commands::ReformatCode;
using Schemes::BuiltinScheme;

struct CompressCase {
    BuiltinScheme scheme;
    const char *text;
    const char *compressed;
};

TEST(CodeCompress, WholeDocumentsOfTheThreeLanguages) {
    const CompressCase cases[] = {
        {Schemes::BuiltinJavaScript, "a = 1 ;", "a=1;"},
        {Schemes::BuiltinJavaScript, "var  x", "var x"},
        {Schemes::BuiltinJavaScript, "a - -b", "a- -b"},
        {Schemes::BuiltinJavaScript, "i++ + j", "i++ +j"},
        {Schemes::BuiltinJavaScript, "a = b . c ;", "a=b.c;"},
        // A comment goes with its line end; the words either side stay apart.
        {Schemes::BuiltinJavaScript, "a // c\nb", "a b"},
        {Schemes::BuiltinJavaScript, "f( /* x */ 1 ,\r\n  2 )", "f(1,2)"},
        // A backslash before a line end joins the lines; the lexer gives one
        // inside a string its string style, and the joined string is equal.
        {Schemes::BuiltinJavaScript, "a \\\r\n+ b", "a+b"},
        {Schemes::BuiltinJavaScript, "s = 'x\\\ny' ;", "s='xy';"},
        {Schemes::BuiltinJavaScript, "s = 'a  b' ;", "s='a  b';"},
        {Schemes::BuiltinJsonDocument, "[ 1 - -2 ]", "[1- -2]"},
        {Schemes::BuiltinJsonDocument, "{\n  \"a b\" : [ 1, true ]\n}\n", "{\"a b\":[1,true]}"},
        {Schemes::BuiltinCssStyleSheet, "p { margin: 0 -1px; }", "p{margin:0 -1px;}"},
        // The space before a class or id selector is a combinator: it stays, and
        // none is added where there was none.
        {Schemes::BuiltinCssStyleSheet, "div .x { color : red }", "div .x{color:red}"},
        {Schemes::BuiltinCssStyleSheet, "div  #a, div.x , p/* c */.y {}", "div #a,div.x,p.y{}"},
        {Schemes::BuiltinCssStyleSheet, "p { width: calc(1px + 2px) } /* c */", "p{width:calc(1px + 2px)}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        FormatSchemeFixture view(c.scheme, c.text);
        EXPECT_TRUE(ReformatCode(view, view.language, CodeReformat::Compress));
        EXPECT_EQ(view.Text(), c.compressed);
        // One undo step brings the text back.
        view.Call(ECM_UNDO);
        EXPECT_EQ(view.Text(), c.text);
        EXPECT_FALSE(view.Call(ECM_CAN_UNDO));
    }
}

TEST(CodeCompress, CompressedOrEmptyTextIsLeftAloneWithoutAnUndoStep) {
    for (const char *text : {"a=1;b(c,d)", ""}) {
        FormatSchemeFixture view(Schemes::BuiltinJavaScript, text);
        EXPECT_FALSE(ReformatCode(view, view.language, CodeReformat::Compress));
        EXPECT_EQ(view.Text(), text);
        EXPECT_FALSE(view.Call(ECM_CAN_UNDO));
        EXPECT_FALSE(view.Call(ECM_IS_MODIFIED));
    }
}

TEST(CodeCompress, OnlyTheSelectionChangesAndTheResultIsSelected) {
    // The selection runs backwards; the caret stays at the start.
    FormatSchemeFixture view(Schemes::BuiltinJavaScript, "x = 1 ;\ny = 2 ;\nz = 3 ;\n");
    view.Select(15, 8);
    EXPECT_TRUE(ReformatCode(view, view.language, CodeReformat::Compress));
    EXPECT_EQ(view.Text(), "x = 1 ;\ny=2;\nz = 3 ;\n");
    EXPECT_EQ(view.Anchor(), 12);
    EXPECT_EQ(view.Caret(), 8);
    view.Call(ECM_UNDO);
    EXPECT_EQ(view.Text(), "x = 1 ;\ny = 2 ;\nz = 3 ;\n");
}

} // namespace
} // namespace Korvelin::CommandsTest
