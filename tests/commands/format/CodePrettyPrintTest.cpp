// Code pretty-print on the real lexers: one statement, declaration or member
// a line, indented by nesting, in the document's line end and indentation.

#include "commands/format/ReformatCode.h"
#include "tests/commands/format/FormatSchemeFixture.h"

#include <gtest/gtest.h>

namespace Korvelin::CommandsTest {
namespace {

using namespace Tessera;
using Commands::CodeReformat;
using Commands::ReformatCode;
using Schemes::BuiltinScheme;

struct PrettyCase {
    BuiltinScheme scheme;
    const char *text;
    const char *pretty;
};

std::string PrettyPrinted(BuiltinScheme scheme, const std::string &text, int eolMode = 2, bool useTabs = true) {
    FormatSchemeFixture view(scheme, text);
    view.Call(ECM_SET_EOL_MODE, static_cast<std::uintptr_t>(eolMode));
    view.Call(ECM_SET_USE_TABS, useTabs);
    view.Call(ECM_SET_TAB_WIDTH, 4);
    ReformatCode(view, view.language, CodeReformat::PrettyPrint);
    return view.Text();
}

TEST(CodePrettyPrint, StatementsMembersAndDeclarationsOnTheirOwnLines) {
    const PrettyCase cases[] = {
        {Schemes::BuiltinJavaScript, "var a=1;if(a>0){b(a,2)}else{c()}",
         "var a = 1;\nif (a > 0) {\n\tb(a, 2)\n}\nelse {\n\tc()\n}\n"},
        {Schemes::BuiltinJavaScript, "for(var i=0;i<n;i++){x+=i;}", "for (var i = 0; i < n; i++) {\n\tx += i;\n}\n"},
        {Schemes::BuiltinJavaScript, "switch(x){case 1:y();break;default:z()}",
         "switch (x) {\n\tcase 1:\n\ty();\n\tbreak;\n\tdefault:\n\tz()\n}\n"},
        {Schemes::BuiltinJavaScript, "if(a)b();c();", "if (a)\n\tb();\nc();\n"},
        {Schemes::BuiltinJavaScript, "x=-1", "x = -1"},
        {Schemes::BuiltinJavaScript, "x=a-1", "x = a - 1"},
        {Schemes::BuiltinJavaScript, "return -1", "return -1"},
        {Schemes::BuiltinJavaScript, "f(function(){})", "f(function () {})"},
        {Schemes::BuiltinJavaScript, "x={a:{}}.b", "x = {\n\ta: {}\n}.b"},
        // A trailing line comment follows its code directly and ends the line.
        {Schemes::BuiltinJavaScript, "a=1;// one\nb=2;", "a = 1;\n// one\nb = 2;\n"},
        {Schemes::BuiltinJavaScript, "a=1// one\nb=2", "a = 1// one\nb = 2"},
        // A ')' inside a string, before an escape of the string's own, opens no new line.
        {Schemes::BuiltinJavaScript, "x=\"a)\\\"b\"+c;", "x = \"a)\\\"b\" + c;\n"},
        // The second line of a template literal is left as it is.
        {Schemes::BuiltinJavaScript, "if(a){s=`x\n  y`}", "if (a) {\n\ts = `x\n  y`\n}\n"},
        {Schemes::BuiltinJsonDocument, "{\"a\":{},\"b\":[],\"c\":[1,{\"d\":2}]}",
         "{\n\t\"a\": {},\n\t\"b\": [],\n\t\"c\": [\n\t\t1,\n\t\t{\n\t\t\t\"d\": 2\n\t\t}\n\t]\n}\n"},
        {Schemes::BuiltinCssStyleSheet, "a,b>p{color:red;margin:0 auto}",
         "a, b > p {\n\tcolor: red;\n\tmargin: 0 auto\n}\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PrettyPrinted(c.scheme, c.text), c.pretty);
    }
}

TEST(CodePrettyPrint, LineEndsAndIndentationFollowTheDocument) {
    EXPECT_EQ(PrettyPrinted(Schemes::BuiltinJavaScript, "if(a){/* x\ny */b()}", 0, false),
              "if (a) {\r\n    /* x\r\ny */b()\r\n}\r\n");
    EXPECT_EQ(PrettyPrinted(Schemes::BuiltinJsonDocument, "[[1]]", 1), "[\r\t[\r\t\t1\r\t]\r]\r");
}

// Layout only: compressing the pretty-printed text gives what compressing
// the input gives.
TEST(CodePrettyPrint, CompressingThePrettyTextGivesTheCompressedInput) {
    const std::pair<BuiltinScheme, const char *> inputs[] = {
        {Schemes::BuiltinJsonDocument,
         "{\"a\" : [1, -2.5e3, {\"b\":null}], \"c d\":\"x\\\"y\", \"e\":[[],{}], \"f\":true}"},
        {Schemes::BuiltinJavaScript, "function f(a,b){if(a>=b&&!c){return a-b}else{x=[1,2];y={k:1,m:[3]};z=`t${a}u`}}"},
        {Schemes::BuiltinCssStyleSheet, "@media screen{a:hover>b.c,#d~e{margin:0 -1px;width:calc(100% - 2px)}}"},
    };
    for (const auto &[scheme, text] : inputs) {
        SCOPED_TRACE(text);
        const std::string pretty = PrettyPrinted(scheme, text);
        FormatSchemeFixture fromPretty(scheme, pretty);
        ReformatCode(fromPretty, fromPretty.language, CodeReformat::Compress);
        FormatSchemeFixture fromInput(scheme, text);
        ReformatCode(fromInput, fromInput.language, CodeReformat::Compress);
        EXPECT_EQ(fromPretty.Text(), fromInput.Text()) << pretty;
    }
}

TEST(CodePrettyPrint, AnUnchangedLengthLeavesTheDocumentAlone) {
    // Laid out already: the same text comes out, and no undo step is made.
    FormatSchemeFixture view(Schemes::BuiltinJsonDocument, "[\n\t1\n]\n");
    view.Call(ECM_SET_EOL_MODE, 2);
    EXPECT_FALSE(ReformatCode(view, view.language, CodeReformat::PrettyPrint));
    EXPECT_FALSE(view.Call(ECM_CAN_UNDO));
}

} // namespace
} // namespace Korvelin::CommandsTest
