// Long lines of code for each lexer that resumes inside lines, made so that
// every value its resume points keep is, at some point, one that is not at
// rest there and that the styles, line states or fold levels after the point
// hang on: dropped from what a point keeps, a restart there styles what
// follows otherwise. Each line is of pieces (RestyleCheck::CodeUnit) whose
// points come just after a filler that keeps the value.
#pragma once

#include <string>
#include <vector>

#include "tests/support/RestyleCheck.h"

namespace Tessera::Internal::LongLinesOfCode {

using RestyleCheck::CodeUnit;
using RestyleCheck::LongLineText;
using RestyleCheck::UnitLine;

// A run of blanks a spacing long, and text after it.
inline std::string AfterBlanks(std::string_view before, std::string_view after) {
    return std::string(before) + std::string(static_cast<std::size_t>(resumePointSpacing), ' ') + std::string(after);
}

// A comment or a string long enough that a restart at a point before it
// stands past the look-ahead inside it.
inline std::string LongText(std::string_view open, std::string_view close) {
    return std::string(open) + std::string(static_cast<std::size_t>(resumeLookAheadBytes) * 2, 'z') +
           std::string(close);
}

// JSON: the fold level reached and the one at the line's start, inside
// brackets; a keyword right after a string, which a restart a byte into it
// does not take for one.
inline LongLineText Json() {
    return RestyleCheck::UnitLinesText(
        "{\n", {{.head = "\"k\": [", .units = {{"[1, \"", 'x', "\"null],"}}, .tail = "0]"}}, "}\n");
}

// JavaScript, inside a function: the last significant character and its
// style before a '/' (a division after ')' or a name, a regular expression
// after nothing), a keyword's pending style for a name after a '.', the
// character before a chain of names (a type argument), the fold level; a
// keyword right after a filler, which a restart a byte into it does not
// take for one. At each line's end, after its last point, a line comment,
// which makes a line without code before it a comment line, and a brace
// on the next line, which folds with a line of code ending in a call. The
// first line is an import line.
inline LongLineText JavaScript() {
    const std::vector<CodeUnit> units = {{"f(x)/*", 'z', "*/ / 2; "},
                                         {"y/*", 'z', "*/ / 2; "},
                                         {"new a.", ' ', "b(); "},
                                         {"x<Foo.", ' ', "Bar> 1; "},
                                         {"q;/*", 'z', "*/return 1; "}};
    const std::string end = AfterBlanks("f(x)", "// " + LongText("", ""));
    return RestyleCheck::UnitLinesText(
        "function f() {\n",
        {{.head = "import x from \"y\"; ", .units = units, .tail = end}, {.head = "", .units = units, .tail = end}},
        "{\n}\n}\n");
}

// CSS: a name read as a value, an attribute, a property in a media query
// or a tag in a pseudo-class's parentheses by the nesting it stands in, an
// operator a maths one inside calc(), the last significant character (a
// class's '.') and its style (a ':' after a property starts a value, after
// other names a pseudo-class), and the fold levels inside a rule. The line
// ends with a brace left open.
inline LongLineText Css() {
    return RestyleCheck::UnitLinesText("b {\n",
                                       {{.head = "",
                                         .units = {{"a{color:x/*", 'z', "*/red}"},
                                                   {"a[/*", 'z', "*/href]{}"},
                                                   {"a{width:calc(1px/*", 'z', "*/-2px)}"},
                                                   {"@media (/*", 'z', "*/min-width:1px){}"},
                                                   {"a:not(/*", 'z', "*/p){}"},
                                                   {"a{color/*", 'z', "*/:hover}"},
                                                   {"./*", 'z', "*/foo{}"}},
                                         .tail = "a{"}},
                                       "}\n}\n");
}

// SCSS: an interpolation that goes on past a point.
inline LongLineText Scss() {
    return RestyleCheck::UnitLinesText("b {\n", {{.head = "", .units = {{"a{b:#{/*", 'z', "*/c}}"}}, .tail = "a{"}},
                                       "}\n}\n");
}

// The text with another one after it, its long lines moved with it.
inline void Append(LongLineText &made, const LongLineText &more) {
    const auto shift = static_cast<Position>(made.text.size());
    made.text += more.text;
    for (const LongLineText::Range &line : more.lines)
        made.lines.push_back({.start = line.start + shift, .end = line.end + shift});
}

// A C/C++ line that opens with head and a block comment reaching past the
// distance from which styling resumes at points, then goes on with tail:
// the points in the comment keep what head left for what follows.
inline UnitLine AfterLongComment(std::string_view head, std::string_view tail) {
    return {.head = std::string(head) + "/*", .units = {{"", 'z', ""}}, .tail = "*/" + std::string(tail)};
}

// A block comment a spacing long: after a point just before it, the next
// one falls inside it.
inline std::string SpacingComment() {
    return "/*" + std::string(static_cast<std::size_t>(resumePointSpacing), 'z') + "*/";
}

// C/C++. A line inside a function call left open on the line above, which
// is the header of a brace that opens the line: inside a block comment (a
// point marked in its text), inside parentheses, brackets and braces the
// line leaves open at its end, after an assignment, after code (a '#' is no
// directive there) and after a string; another brace at a point, after a
// string. The line ends in a name, a header for the brace that opens the
// next line. Then a comment line in a conditional expression left open
// above, whose first word after the comment, before a ':', is no label
// after an assignment. The text ends with a line that begins inside
// parentheses: its state is the one at its start.
inline LongLineText Cpp() {
    LongLineText made = RestyleCheck::UnitLinesText("int x;\ny=g({x\n",
                                                    {{.head = "{x=f([{",
                                                      .units = {{"a=b;/*", 'z', "*/a=b;"},
                                                                {"a=b;\"", 'z', "\"+c;"},
                                                                {"a=\"", 'z', "\"#if x"},
                                                                {"a=b;\"", 'z', "\"{a=b;}"}},
                                                      .tail = "x"}},
                                                    "{\n}}])}\n})\n{y=c?\n");
    Append(made, RestyleCheck::UnitLinesText("", {AfterLongComment("", "a:b;")}, "}\n"));
    return made;
}

// C/C++ directives, whose points in comments keep what the directive's
// words so far left: after a '#', a directive's name to come (it is
// "include"); after "#include", a path to come ('<' opens it); after
// "#pragma", a word to come that makes the rest of the line a message; and
// past that word and a string closed in it, the message's text to come.
inline LongLineText CppDirectives() {
    return RestyleCheck::UnitLinesText("int x;\n",
                                       {AfterLongComment("#", "include" + SpacingComment() + "<a>"),
                                        AfterLongComment("#pragma", "region x\"" + SpacingComment() + "y z")},
                                       "int y;\n");
}

// C/C++ macros: a #define whose points in comments keep that the name
// comes next and that the rest of the line is the macro's body, where a
// '#' is an operator; and a long #if, whose points keep that its names are
// macros.
inline LongLineText CppMacros() {
    return RestyleCheck::UnitLinesText("int x;\n",
                                       {AfterLongComment("#define", "X a" + SpacingComment() + "#b"),
                                        {.head = "#if a", .units = {{"&&a", ' ', "b"}}, .tail = ""}},
                                       "#endif\nint y;\n");
}

// C/C++ code in a function, with the keywords of the C and C++ scheme: its
// points in comments keep that a label comes next (after "goto"), that a
// '{' opens an inline assembly block (after "__asm") and that one is open,
// and that the words inside an __attribute__'s parentheses are attributes.
inline LongLineText CppJumpsAndBlocks() {
    return RestyleCheck::UnitLinesText("void f() {\n",
                                       {{.head = "",
                                         .units = {{"goto/*", 'z', "*/x;"},
                                                   {"__asm/*", 'z', "*/{mov}"},
                                                   {"__asm{mov/*", 'z', "*/mov}"},
                                                   {"__attribute__((/*", 'z', "*/noreturn))"}},
                                         .tail = ""}},
                                       "}\n");
}

// Objective-C in a C/C++ file: a protocol's declaration whose points in a
// comment keep, for the folder, that a ';' on its line ends it.
inline LongLineText CppProtocols() {
    return RestyleCheck::UnitLinesText("int x;\n", {{.head = "", .units = {{"@protocol X/*", 'z', "*/;"}}, .tail = ""}},
                                       "int y;\n");
}

// HTML, in a page's body below a directive that makes server blocks
// VBScript: in the text between tags, after a comment (no point is marked
// inside it), a server block, styled in the server's language; a script,
// in the client's; an element whose fold level goes on past a point; a
// script's language attribute with a value not quoted, which waits in the
// text after the script for the next quoted value: that one, with no
// attribute's name before it, names the next script's language (the point
// comes after an entity, where a run of text ends). The line opens with a
// declaration that leaves a bracket of its own open, which the line's state
// holds, and ends with an element left open.
inline LongLineText Html() {
    return RestyleCheck::UnitLinesText(
        "<%@ language=\"VBScript\" %>\n<html>\n<body>\n",
        {{.head = "<!DOCTYPE r [[]><div>",
          .units = {{"<!--", 'z', "--><% x = 1 %>"},
                    {"<!--", 'z', "--><script>x = 1</script>"},
                    {"<p><!--", 'z', "--></p>"},
                    {"<script language=x></script>", 'z', "&amp;<script \"vbscript\">x = 1</script>"}},
          .tail = "<div>"}},
        "</div>\n</div>\n</body>\n</html>\n");
}

// XML, inside the root element: an element whose fold level goes on past a
// point; the line opens with a declaration that leaves a bracket of its
// own open and ends with an element left open.
inline LongLineText Xml() {
    return RestyleCheck::UnitLinesText(
        "<?xml version=\"1.0\"?>\n<a>\n",
        {{.head = "<!DOCTYPE r [[]><b>", .units = {{"<c><!--", 'z', "--></c>"}}, .tail = "<d>"}}, "</d></b>\n</a>\n");
}

} // namespace Tessera::Internal::LongLinesOfCode
