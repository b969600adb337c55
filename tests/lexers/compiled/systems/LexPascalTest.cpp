// Tests of the Pascal colouriser and folder through the catalogue lexer
// "pascal" with the lists of the scheme "Pascal Source": strings, character
// codes, numbers, comments and directives, words in property and exports
// contexts, asm blocks, calls; keyword, directive and comment folds; a stray
// closing directive; and a second styling pass that changes nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/DocumentObserver.h"
#include "lexers/compiled/SchemeSnippets.h"
#include "lexers/compiled/systems/LexPascal.h"

namespace Tessera::Internal::LexPascalTests {
namespace {

// Pairs the Pascal lexer with its scheme for the shared snippet helpers, which compare style runs,
// fold levels, double-byte text and restarts. Colouriser and folder keep their data in the same
// line state, so several tests look at how the two get along: a stray directive must leave the
// folder's bits at zero, and a repeated pass must not write anything new. For the latter an
// observer attached to the document counts change notices.
constexpr SchemeLexer Pascal{.lexer = "pascal", .scheme = Korvelin::Schemes::BuiltinPascalSource};

// Neither comment form nests: in "{ { }" the first closing brace ends it. The star of (* is not
// reused, so "(*) x" stays a comment to the end. A string left open gets 14 instead of 13 and ends
// with its line. Adjacent character codes such as #13#10 form one run, while a blank between them
// splits it.
TEST(LexPascalTest, LiteralsAndComments) {
    ExpectSchemeRuns(Pascal, {
                                 {"'It''s'", "13''It''s''"},
                                 {"#13#10", "12'#13#10'"},
                                 {"#13 #10", "12'#13' 0' ' 12'#10'"},
                                 {"#$0D", "12'#$0D'"},
                                 {"$FF 0x1F", "9'$FF' 0' ' 9'0x1F'"},
                                 {"(*) x", "2'(*) x'"},
                                 {"(* a *) x", "2'(* a *)' 0' ' 5'x'"},
                                 {"{ { } x", "1'{ { }' 0' ' 5'x'"},
                                 {"1.5e-3 1..10", "8'1.5e-3' 0' ' 8'1' 11'..' 8'10'"},
                                 {"'open\nx", "14''open\\n' 5'x'"},
                                 {"// c\nx", "3'// c\\n' 5'x'"},
                                 {"{$IFDEF X} (*$R+*)", "6'{$IFDEF X}' 0' ' 7'(*$R+*)'"},
                                 {"a := b;", "5'a ' 11':=' 0' ' 5'b' 11';'"},
                             });
}

// Some words are keywords only in their context. read and write take 10 inside a property, but
// after its semicolon read is an ordinary name (5). In an asm block @end is a label and does not
// close the block. Integer is a type (16) in a declaration and styled like a call (18) before a
// parenthesis, whereas if before a parenthesis remains a keyword.
TEST(LexPascalTest, WordsInContext) {
    ExpectSchemeRuns(Pascal, {
                                 {"property Name: string read FName write SetName; read",
                                  "10'property ' 5'Name' 11':' 0' ' 10'string read ' 5'FName ' 10'write ' 5'SetName' "
                                  "11';' 0' ' 5'read'"},
                                 {"exports Foo name 'Bar' index 3;",
                                  "10'exports ' 5'Foo ' 10'name ' 13''Bar'' 0' ' 10'index ' 8'3' 11';'"},
                                 {"asm mov eax, 1 end;", "10'asm ' 15'mov eax, ' 8'1' 15' ' 10'end' 11';'"},
                                 {"asm jmp @end end", "10'asm ' 15'jmp @end ' 10'end'"},
                                 {"Writeln (x)", "17'Writeln ' 11'(' 5'x' 11')'"},
                                 {"Foo(x)", "18'Foo' 11'(' 5'x' 11')'"},
                                 {"Integer(x)", "18'Integer' 11'(' 5'x' 11')'"},
                                 {"if (a) then", "10'if ' 11'(' 5'a' 11')' 0' ' 10'then'"},
                                 {"var i: Integer;", "10'var ' 5'i' 11':' 0' ' 16'Integer' 11';'"},
                             });
}

// These levels carry no upper half: 2400 is a header at the base level. A class that ends with a
// semicolon on its own line is a forward or empty declaration and opens nothing, and "class
// procedure" inside a class does not either. The case in a record shares the record's end, so it
// must not add a level, or the final end would leave one open. A begin inside an $IFDEF block is
// not counted, so its missing end does no harm. interface folds as a type but not as a unit
// section.
TEST(LexPascalTest, FoldLevels) {
    ExpectSchemeFoldLevels(Pascal, {
                                       {"begin\n  x;\nend;\n", "2400 401 401 400"},
                                       {"if a then begin\n  x;\nend;\n", "2400 401 401 400"},
                                       {"TFoo = class;\nx\n", "400 400 400"},
                                       {"TFoo = class(TBase)\n  x: Integer;\nend;\n", "2400 401 401 400"},
                                       {"TFoo = class(TBase);\nx\n", "400 400 400"},
                                       {"TFoo = class\n  class procedure X;\nend;\n", "2400 401 401 400"},
                                       {"R = record\n  case b of\n  1: ();\nend;\n", "2400 401 401 401 400"},
                                       {"{$IFDEF X}\nbegin\n{$ENDIF}\nx\n", "2400 401 401 400 400"},
                                       {"(*$IFDEF X*)\nbegin\n(*$ENDIF*)\nx\n", "2400 401 401 400 400"},
                                       {"// a\n// b\n// c\nx\n", "2400 401 401 400 400"},
                                       {"{ a\nb\nc }\nx\n", "2400 401 401 400 400"},
                                       {"I = interface\n  procedure P;\nend;\n", "2400 401 401 400"},
                                       {"interface\nuses A;\n", "400 400 400"},
                                   });
}

// A closing directive with none open changes no count: the begin/end folds
// after it stay intact.
TEST(LexPascalTest, StrayClosingDirective) {
    ExpectSchemeFoldLevels(Pascal,
                           {
                               {"{$ENDIF}\nbegin\n  x;\nend;\n", "400 2400 401 401 400"},
                               {"{$ENDREGION}\n{$IFEND}\nbegin\nend;\n", "400 400 2400 401 400"},
                               // A block opened and closed after the stray one ends keyword suspension.
                               {"{$ENDIF}\n{$IFDEF X}\n{$ENDIF}\nbegin\n  x;\nend;\n", "400 2400 401 2400 401 401 400"},
                           });
    auto harness = LoadSchemeSnippet(Pascal, "{$ENDIF}\nbegin\n");
    // A count below zero would show up in these bits and disturb the folding of the lines after
    // it.
    EXPECT_EQ(harness->LineStates()[0] & PascalFolderBits, 0);
}

// Records the notices of a document that tell of changed styles, line
// states or fold levels, and of styling requests.
class ChangeCounter final : public DocumentObserver {
public:
    int changes = 0;
    void NotifyReadOnlyAttempt(TextDocument *, void *) override {}
    void NotifySavePointChanged(TextDocument *, void *, bool) override {}
    // One notice can carry several flags and adds one however many of them match. Notices with
    // none of the four, such as plain text changes, do not count.
    void NotifyChanged(TextDocument *, ChangeNotice notice, void *) override {
        if (notice.flags & (CHG_STYLE | CHG_LINE_STATE | CHG_FOLD_LEVEL | CHG_LEXER_STATE))
            changes++;
    }
    void NotifyDocumentDeleted(TextDocument *, void *) override {}
    // A request for styling counts as well, since it would lead to another pass even if no style
    // had changed.
    void NotifyStylingNeeded(TextDocument *, void *, Position) override { changes++; }
    void NotifyErrorStatus(TextDocument *, void *, int) override {}
    void NotifyUndoGroupClosed(TextDocument *, void *) override {}
};

// Colouriser and folder share the line states: styling and folding a text a
// second time through the document's lexer host writes nothing new, so a
// redraw never sets off another pass.
TEST(LexPascalTest, SecondPassChangesNothing) {
    // The sample puts the folder's special cases close together: nested directives, a record with
    // a case part, a class with a base, a property, and an asm block inside a procedure.
    const std::string text = "unit U;\n"
                             "{$IFDEF X}\n"
                             "{$REGION 'r'}\n"
                             "type\n"
                             "  R = record\n"
                             "    case b of 1: ();\n"
                             "  end;\n"
                             "  TFoo = class(TBase)\n"
                             "    property P: string read F;\n"
                             "  end;\n"
                             "{$ENDREGION}\n"
                             "{$ENDIF}\n"
                             "procedure P;\n"
                             "begin\n"
                             "  asm mov eax, 1\n"
                             "  end;\n"
                             "end;\n";
    // Loading already styles the text, so the states saved next are those of a finished first
    // pass.
    auto harness = LoadSchemeSnippet(Pascal, text);
    const std::string states = harness->LineStatesHex();
    ChangeCounter counter;
    // Attached only now, so that the notices of the first pass are not counted.
    harness->Text().AttachObserver(&counter, nullptr);
    harness->StyleAll();
    // Restyling from each line start to the end makes every line a restart point; a line that
    // resumed from an incomplete state would produce a change here.
    for (Line line = 0; line < harness->LineCount(); line++)
        harness->StyleRange(harness->Document().StartOfLine(line), harness->Length());
    // The counter is declared after the harness and destroyed before it, so it is detached here
    // while both exist, with the same pair of arguments.
    harness->Text().DetachObserver(&counter, nullptr);
    EXPECT_EQ(counter.changes, 0);
    // Compares the states themselves too, independently of the notices.
    EXPECT_EQ(harness->LineStatesHex(), states);
}

// The trail byte 7D equals the brace that ends a comment and 5C a backslash. The double-byte name
// before := must stay a name although its trail byte equals an opening brace.
TEST(LexPascalTest, DoubleByteTrailBytesAreNotSyntax) {
    ExpectSchemeDoubleByteLikeSingleByte(Pascal, {
                                                     {"'\x95\x5C' x", "'a' x"},
                                                     {"{ \x81\x7D } x", "{ a } x"},
                                                     {"(* \x83\x7C *) x", "(* a *) x"},
                                                     {"// \x81\x60\nx", "// a\nx"},
                                                     {"\x81\x7B := 1", "a := 1"},
                                                 });
}

// Restarts fall inside both comment forms, a directive block, a class, a property split over two
// lines and an asm block. The string left open near the end must not reach into the last line.
TEST(LexPascalTest, RestartsInsideMultiLineConstructs) {
    ExpectSchemeRestarts(Pascal, "unit U;\n"
                                 "{ a\n"
                                 "  b }\n"
                                 "(* c\n"
                                 "  d *)\n"
                                 "{$IFDEF X}\n"
                                 "type\n"
                                 "  TFoo = class(TBase)\n"
                                 "    property P: string\n"
                                 "      read F write G;\n"
                                 "  end;\n"
                                 "{$ENDIF}\n"
                                 "procedure P;\n"
                                 "begin\n"
                                 "  asm\n"
                                 "    mov eax, 1\n"
                                 "  end;\n"
                                 "  s := 'open\n"
                                 "end;\n");
}

} // namespace
} // namespace Tessera::Internal::LexPascalTests
