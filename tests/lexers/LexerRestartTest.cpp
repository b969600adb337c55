// Every catalogue lexer must give the same styles, line states and fold levels
// whether a text is styled in one call or restyled from any line start with
// the earlier lines' results already in place, as happens after an edit; the
// same after an edit and the document's own restyle, and when a text is
// styled in two calls split anywhere.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"

namespace Tessera::Internal {
namespace {

// A text that exercises a lexer, with the keyword lists and dialect its scheme
// would set. Add one entry per lexer (keywords: list index, then words).
struct LexerSample {
    const char *lexer;
    const char *dialect; // value of "lexer.lang", or null
    std::vector<std::pair<int, const char *>> keywords;
    const char *text;
};

// The Visual Basic lists of the dialect-0 and dialect-1 samples.
const std::vector<std::pair<int, const char *>> VbSampleKeywords = {
    {0, "as begin class const declare dim do else end exit for function get if if( interface lib loop next open "
        "property public return select case set sub then type while with"},
    {1, "integer string"},
    {2, "begin open type wend"},
    {3, "const else end if region"},
    {5, "console"},
    {8, "vbcrlf"},
    {9, "left( msgbox("}};

// The HTML lists of the html samples.
const std::vector<std::pair<int, const char *>> HtmlSampleKeywords = {
    {0, "a body br div head html p script span style"},
    {1, "br p"},
    {2, "function new return var for int"},
    {4, "Math"},
    {5, "dim if rem then"},
    {6, "ATTLIST CDATA DOCTYPE ELEMENT ENTITY ID"},
    {7, "^data- class id type language"}};

const LexerSample Samples[] = {
    {"null",
     nullptr,
     {},
     "Plain text\n"
     "    indented line\n"
     "\tindented by a tab\n"
     "\n"
     "        deeper\n"
     "    back\n"
     "\n"
     "\n"
     "end\n"},
    {"cpp",
     nullptr,
     {{0, "asm __asm const for goto if return struct typedef using"},
      {1, "char int void"},
      {2, "define endif endregion error if ifdef include pragma region undef"},
      {4, "dllexport"},
      {5, "string"},
      {8, "NULL assert("},
      {11, "mov jne"},
      {12, "eax ebx"}},
     "#include <a\\b.h>\n"
     "#include \"c.h\"\n"
     "#pragma region Setup\n"
     "/** Doc @param x {@link Y} <b>z</b>\n"
     " */\n"
     "typedef int T;\n"
     "using U = T;\n"
     "#define M(a) \\\n"
     "  ((a) + \\\n"
     "  1)\n"
     "#ifdef M\n"
     "int __declspec(dllexport) f(int x)\n"
     "{\n"
     "  // comment \\\n"
     "  continued\n"
     "  const char *s = \"a\\x41\\\n"
     "b\";\n"
     "  auto r = R\"(raw\n"
     ")\";\n"
     "  string t = u8R\"x(y)x\";\n"
     "  for (int i = 0; i < 1'000; i++) {\n"
     "    __asm {\n"
     "      mov eax, ebx\n"
     "      jne done\n"
     "    }\n"
     "  }\n"
     "retry:\n"
     "  if (assert(x) && NULL)\n"
     "    goto retry;\n"
     "  return (x +\n"
     "    [x]);\n"
     "}\n"
     "#endif\n"
     "#pragma endregion\n"
     "\"unterminated\n"
     "'c' 0x1p+3 .5f\n"},
    {"python",
     nullptr,
     {{0, "and class def elif else for if import in match case return type while with raise"},
      {1, "int str"},
      {2, "None True self"},
      {3, "len( print("},
      {5, "__init__("},
      {6, "ValueError"}},
     "import os  # TODO: tidy\n"
     "@decorator.name\n"
     "class A(B):\n"
     "    def __init__(self, x):\n"
     "        '''Doc :param x: text\n"
     ":returns: y {z}\n"
     "        '''\n"
     "        d = {'a': 1,\n"
     "             u'b': f'{x!r:>{w}} %(k)s'}\n"
     "        s = f\"\"\"{\n"
     "            x +\n"
     "            len(d)}\"\"\" + 'ab\\\n"
     "cd'\n"
     "        y = a + \\\n"
     "            b\n"
     "match x:\n"
     "    case [1, 2]:\n"
     "        raise ValueError(rb'\\x41' '%5.2f' '${v}')\n"
     "\n"
     "type T = int\n"
     "'unterminated\n"},
    {"bash",
     "0",
     {{0, "cat cd echo grep ls printf read test"}, {1, "do done elif else esac fi if in then while"}},
     "#!/bin/sh\n"
     "# TODO: tidy\n"
     "f() {\n"
     "  for i in 1 2 16#ff; do echo \"$i ${x:-\"d\"}\" `ls \\`pwd\\``; done\n"
     "  cat <<-EOF | grep x\n"
     "\tbody $HOME $(ls \"a\n"
     "b\")\n"
     "\tEOF\n"
     "  cat <<'E Q'\n"
     "$plain\n"
     "E Q\n"
     "  if [[ -f a &&\n"
     "        -d b ]]; then x=$((1 + (2))); fi\n"
     "}\n"
     "echo 'multi\n"
     "line' \\\n"
     "  ls; case $y in a) ls;; esac\n"
     "cat <<EOF\n"
     "unterminated\n"},
    {"css",
     "0",
     {{0, "background color display margin width"},
      {1, "import media"},
      {2, "first-child hover not( nth-child("},
      {3, "after before"},
      {4, "calc( max( min("}},
     "@charset \"utf-8\";\n"
     "<!-- /* block\n"
     "   comment */ -->\n"
     "@media (min-width: 100px) and (max-width:\n"
     "    200px) {\n"
     "  a:hover, p::before, li:nth-child(2n+1) > [data-x='a\\41 \n"
     "b'] {\n"
     "    color: #fff !important;\n"
     "    width: calc(1px +\n"
     "      (2px * 3));\n"
     "    background: url(a.png) U+0025-00FF,\n"
     "      url('b.png');\n"
     "    --custom: 1px-a 1.5e-3em 10%;\n"
     "  }\n"
     "}\n"
     "#main .box { margin: 0 }\n"
     "\"unterminated\n"
     "end"},
    {"css",
     "1",
     {{0, "background color display margin width"},
      {1, "import media"},
      {2, "first-child hover not( nth-child("},
      {3, "after before"},
      {4, "calc( max( min("}},
     "// line comment\n"
     "/// doc comment\n"
     "$gap: 4px;\n"
     "%placeholder { margin: $gap; }\n"
     ".nav {\n"
     "  &:hover { width: calc($gap * 2); }\n"
     "  .item-#{$name} { content: 'x#{$y}z'; }\n"
     "  a { @extend %placeholder; background: url($u); }\n"
     "}\n"},
    {"css",
     "2",
     {{0, "background color display margin width"},
      {1, "import media"},
      {2, "first-child hover not( nth-child("},
      {3, "after before"},
      {4, "calc( max( min("}},
     "@import 'a.less';\n"
     "@w: 10px;\n"
     ".@{name} {\n"
     "  width: @w;\n"
     "  content: '@{v} x';\n"
     "  @media (min-width: @w) { color: red }\n"
     "}\n"},
    {"css",
     "3",
     {{0, "background color display margin width"},
      {1, "import media"},
      {2, "first-child hover not( nth-child("},
      {3, "after before"},
      {4, "calc( max( min("}},
     "$x = 1\n"
     "a {\n"
     "  color: $x;\n"
     "}\n"},
    {"json",
     nullptr,
     {{0, "false null true Infinity NaN"}},
     "// settings\n"
     "{\n"
     "  \"name\": \"a\\u00e9\\\"b\",\n"
     "  unquoted : [1, -2.5e+3, .5, 0x1F, true, NaN],\n"
     "  'single': 'it\\'s',\n"
     "  \"continued\": \"ab\\\n"
     "\"cd\",\n"
     "  \"escaped\": \"ab\\\\\n"
     "  /* block\n"
     "     comment */ \"key\"\n"
     "    : { \"x\": null }\n"
     "}\n"
     "\\\"\n"
     "\"p\\\n"
     "\\\n"
     "q\"\n"
     "true\n"
     "word"},
    {"bash",
     "1",
     {{0, "echo end endif endsw foreach set switch"}, {1, "if then else"}},
     "foreach i (a b)\n"
     "  echo $i $% `ls \\\\$x`\n"
     "end\n"
     "if ($x) then\n"
     "  switch ($y)\n"
     "  endsw\n"
     "endif\n"},
    {"bash",
     "2",
     {{0, "dnl echo"}, {1, "if then fi"}},
     "dnl comment\n"
     "AC_INIT([name], [1.0])\n"
     "AC_MSG_CHECKING([`x' y])\n"
     "if [ -f x ]; then\n"
     "  cat <<EOF\n"
     "body]\n"
     "EOF\n"
     "fi\n"},
    {"batch",
     nullptr,
     {{0, "call do echo else exit for goto if in rem set setlocal"}, {1, "cd copy del dir type"}},
     "@echo off\n"
     "rem first\n"
     "rem second\n"
     ":start\n"
     "setlocal\n"
     "for /f \"usebackq\" %%a in (`type \"a b\"\n"
     "  x`) do (\n"
     "  echo %%~nxa ^& \"%PATH%\" ^\n"
     "  more & dir !v!\n"
     ")\n"
     "for /f %%a in ('dir ^\n"
     "  /b') do call :sub %%a\n"
     "if x==y (\n"
     "  goto :eof\n"
     ")\n"
     "goto :eof\n"
     "\n"
     ":sub\n"
     "echo \"open\n"
     "#!section\n"
     "text\n"
     ":lab rest\n"
     "exit /b\n"},
    {"powershell",
     nullptr,
     {{0, "class function if foreach param return while"},
      {1, "int string"},
      {2, "get-childitem write-host"},
      {3, "gci"},
      {4, "true home"}},
     "#requires -Version 5\n"
     "# one\n"
     "# two\n"
     "<#\n"
     ".SYNOPSIS\n"
     "  Help #>\n"
     "function Get-X([int]$a) {\n"
     "  $s = \"v $($a +\n"
     "    (1 + \"$(\n"
     "      $env:Path)\")) e`\n"
     "  tail\"\n"
     "  $h = @\"\n"
     "  ${x} $($a)\n"
     "\"@\n"
     "  @'\n"
     "  '@ not\n"
     "'@\n"
     "  if ($true)\n"
     "  {\n"
     "    gci -Path . | Write-Host\n"
     "  }\n"
     "}\n"
     "#region x\n"
     ":outer foreach ($i in 1..10) { break outer }\n"
     "#endregion\n"},
    {"vb", "0", VbSampleKeywords,
     "#Region \"Main\"\n"
     "' first\n"
     "' second\n"
     "Public Class C\n"
     "    Public Property Name As String\n"
     "    Public Property Size As Integer\n"
     "        Get\n"
     "            Return 1\n"
     "        End Get\n"
     "    End Property\n"
     "    Sub Main()\n"
     "        Dim a = 1\n"
     "        Dim s = $\"x{a:N2} {{y}} {Left(\n"
     "            \"q\", 1)} z\n"
     "tail\"\n"
     "        Dim f = Function(x)\n"
     "                    Return x\n"
     "                End Function\n"
     "        If a Then\n"
     "            x = If(a, &HFF, #1/1/2000#)\n"
     "        End If\n"
     "    End Sub\n"
     "End Class\n"
     "#End Region\n"},
    {"vb", "1", VbSampleKeywords,
     "' comment _\n"
     "  continued\n"
     "Begin VB.Form F\n"
     "   Begin VB.Text T\n"
     "   End\n"
     "End\n"
     "Type T\n"
     "  x As Long\n"
     "End Type\n"
     "Sub S()\n"
     "  Open f For Input As #1\n"
     "  s = \"open\n"
     "  Print #1, s$\n"
     "End Sub\n"},
    {"vb",
     "2",
     {{0, "class dim do end function if loop sub then while"}, {5, "wscript"}, {9, "msgbox("}},
     "Class C\n"
     "  Sub S\n"
     "    Dim x: x = \"a\n"
     "    If x Then MsgBox(x)\n"
     "    Do While x < 10& : Loop\n"
     "  End Sub\n"
     "End Class\n"
     "WScript.Echo #1/1/2000#\n"},
    {"csharp",
     nullptr,
     {{0, "class else if new return using while"}, {1, "int string void"}, {4, "Obsolete"}},
     "#!/run\n"
     "using System;\n"
     "#region Main part\n"
     "/// <summary>Doc</summary>\n"
     "[Obsolete] class C : IB {\n"
     "  void Run(int x) {\n"
     "    // TODO: tidy\n"
     "    var s = $\"a{x:N2}b{(x > 1 ? \"y\" : \"z\")}{\n"
     "      x +\n"
     "      1}\";\n"
     "    var r = $$\"\"\"\n"
     "      {{x}} {y} \"\"\n"
     "      \"\"\";\n"
     "    var v = @\"C:\\dir\n"
     "\"\"q\"\"\";\n"
     "    /* block\n"
     "       */ if (x) return (Foo)x;\n"
     "done: ;\n"
     "    string t = \"{0,-5:N}\"u8 + '\\n' + \"unterminated\n"
     "  }\n"
     "}\n"
     "#endregion\n"},
    {"d",
     nullptr,
     {{0, "asm class else import module return struct void"}, {1, "int string"}, {11, "db"}, {12, "EAX"}},
     "#!/usr/bin/rdmd\n"
     "module m;\n"
     "import std.stdio;\n"
     "/++ Doc\n"
     " Params: /+ nested +/\n"
     " x = y +/\n"
     "@safe void run(int x) {\n"
     "  // TODO: tidy\n"
     "  auto s = q\"EOS\n"
     "text \"%5.2f\" EOS\"\n"
     "EOS\"w;\n"
     "  auto t = q\"{a {b}\n"
     "c}\" ~ `raw\\` ~ r\"x\" ~ \"%s \\x41\n"
     "\\n\";\n"
     "  asm {\n"
     "    mov EAX, 1;\n"
     "L1: jmp L1;\n"
     "  }\n"
     "  return run(1..5);\n"
     "}\n"
     "/* unterminated\n"},
    {"dart",
     nullptr,
     {{0, "class else extends import part return var void"}, {1, "int"}, {2, "List"}},
     "#!/usr/bin/env dart\n"
     "import 'a.dart';\n"
     "part 'b.dart';\n"
     "/** Doc /* nested\n"
     " */ still */\n"
     "@override\n"
     "class A extends B {\n"
     "  // TODO: tidy\n"
     "  void f(int x) {\n"
     "    var m = {'k': 1, \"v\": x};\n"
     "    var s = '''a ${x + {1: 2}[1]}\n"
     "      $x \\u{1F600} ${'''\n"
     "      ${\"y\"}'''}\n"
     "      ''' + r'\\n$x' + \"\\x41\";\n"
     "    outer: for (;;) { break outer; }\n"
     "    return g(#sym, #+, x..y, 1.5e-3);\n"
     "  }\n"
     "}\n"
     "'unterminated\n"},
    {"go",
     nullptr,
     {{0, "break const func go goto if import interface map package return struct type var"},
      {1, "error int string"},
      {2, "len( new("},
      {6, "iota nil"}},
     "package main\n"
     "// +build linux\n"
     "const (\n"
     "\tA = iota\n"
     ")\n"
     "type R interface {\n"
     "}\n"
     "func (r *T) F(a int) (int, error) {\n"
     "\tp := &P{Name: 1, \"k\": `raw %d\n"
     "%v http://x/%41 ${`}\n"
     "\t/* TODO: a\n"
     "\t   b */ s := \"%-8.2f \\x41\\\n"
     "\tgoto done\n"
     "done:\n"
     "\treturn len(\"%[1]d\"), nil\n"
     "}\n"},
    {"js",
     "3",
     {{0, "class const extends function import interface new return this type"}, {1, "string"}, {2, "import from"}},
     "#!/usr/bin/env node\n"
     "import a from 'a';\n"
     "import b from 'b';\n"
     "/** Doc {@link X}\n"
     " * @param x TODO: y */\n"
     "class A extends B {\n"
     "  name: string;\n"
     "  run(x) {\n"
     "    const s = `a${ {b: 1}.b +\n"
     "      `${x}`}\n"
     "    c`, r = /[/]x/g, d = x / 2;\n"
     "    const k = { 'k\\\n"
     "ey': 1, \"u\\u{1F600}\" };\n"
     "    return (\n"
     "      <div\n"
     "        id=\"a\">\n"
     "        text {x.map(i =>\n"
     "          <b key={i}>{i}</b>)}\n"
     "      </div>\n"
     "    );\n"
     "  }\n"
     "}\n"
     "q = /open\n"
     "/ 3;\n"
     "'unterminated\n"},
    {"haxe",
     nullptr,
     {{0, "class enum extends function import new return var"}, {1, "else elseif end error if"}, {2, "Int String"}},
     "import a.B;\n"
     "import c.D;\n"
     "/** Doc @param x\n"
     "  TODO: y */\n"
     "@:build(M.run()) class A extends B {\n"
     "  // line\n"
     "  #if debug\n"
     "  var s = 'a ${ {b: 1}.b +\n"
     "    '${c} $$ $d'}\n"
     "  e', t = \"x\\u{1F600}\n"
     "  y\";\n"
     "  #end\n"
     "  function f(x:Array<Int>) return ~/[/]a\n"
     "b/gi.match(x);\n"
     "}\n"
     "'unterminated\n"},
    {"groovy",
     nullptr,
     {{0, "class def else extends if import new return"}, {1, "int void"}, {3, "String"}},
     "#!/usr/bin/env groovy\n"
     "import a.B\n"
     "import c.D\n"
     "/** Doc <b>x</b> {@link Y}\n"
     " * @param x TODO: y */\n"
     "@Ann(a.b) class A extends B {\n"
     "  def s = \"a ${ [b: 1].b +\n"
     "    \"${c} $d.e\"}\n"
     "  f\" + '''x\n"
     "  y''' + $/ $$ $/ /$\n"
     "  def r = /[a]\\/b/, q = x / 2\n"
     "  void run(int x) {\n"
     "outer: for (i in 1..3) { f(a,\n"
     "      b: 1) }\n"
     "    task build {\n"
     "    }\n"
     "  }\n"
     "}\n"
     "'unterminated\n"
     "/ 2 /x/\n"},
    {"cj",
     nullptr,
     {{0, "class func import let package public var"}, {1, "Int64 Unit"}, {3, "Annotation"}},
     "package demo\n"
     "import std.collection.*\n"
     "import std.math.*\n"
     "/** Doc /* nested\n"
     " */ still */\n"
     "@Annotation\n"
     "public class A <: B {\n"
     "  /// doc line\n"
     "  func run(x: Int64): Unit {\n"
     "    let s = \"a ${ {=> 1}() +\n"
     "      \"${x}\"}\n"
     "    b\" + \"\"\"t\n"
     "    ${x}\"\"\" + ##\"raw\n"
     "\"# still\"## + r'c' + \"\\u{1F600}\"\n"
     "    var `class` = $v\n"
     "  }\n"
     "}\n"
     "\"unterminated\n"},
    {"asymptote",
     nullptr,
     {{0, "import include new return struct"}, {1, "real string"}, {2, "path"}, {3, "red"}},
     "import graph;\n"
     "include \"x.asy\";\n"
     "// comment one\n"
     "// comment two\n"
     "/* block\n"
     "\n"
     "   comment */\n"
     "struct Point {\n"
     "  real x, y;\n"
     "  real len(real k) { return sqrt(x^2 + y^2) * k; }\n"
     "}\n"
     "path p = (0,0)--(1,1);\n"
     "string s = 'a\\101\\x41\n"
     "b' + \"c\\\"d\n"
     "e\";\n"
     "draw(p, red + 1.5);\n"},
    {"java",
     nullptr,
     {{0, "class else if import interface new non package return sealed static yield"}, {1, "int void"}, {3, "String"}},
     "#!/usr/bin/env java\n"
     "import a.b;\n"
     "import c.d;\n"
     "/** Doc {@link X} <b>bold\n"
     " * @param x TODO: y */\n"
     "@interface M {}\n"
     "non-sealed class A implements B {\n"
     "  void run(String s) {\n"
     "    String t = STR.\"a \\{ f(\"%-5d {0}\") } b\";\n"
     "    var u = RAW.\"\"\"\n"
     "      x \\{ new int[] {1,\n"
     "        2} } \\u0041\n"
     "      \"\"\";\n"
     "    label: if ((int) x > 1e-5) return '\\n';\n"
     "  }\n"
     "}\n"
     "\"unterminated\n"},
    {"kotlin",
     nullptr,
     {{0, "break class enum fun import interface return this val"}, {1, "Int String"}},
     "#!/usr/bin/env kotlin\n"
     "import a.b\n"
     "import c.d\n"
     "/** @param x /* nested\n"
     " TODO: */ still */\n"
     "@file:JvmName(\"A\")\n"
     "enum class E { A }\n"
     "fun String.f(x: Int?): String {\n"
     "  val s = $$\"\"\"\n"
     "    $$x ${'$'} $${g(\n"
     "      \"${h + 1}\")}\n"
     "  \"\"\"\"\n"
     "  loop@ for (i in 1..10) { break@loop }\n"
     "  return this@f + `odd name` + '\\u0041'\n"
     "}\n"
     "\"unterminated $x\n"},
    {"html", "\x0E\x10", HtmlSampleKeywords,
     "<!DOCTYPE html>\n"
     "<html>\n"
     "<!-- a\n"
     "  comment -->\n"
     "<body class=\"x\"\n"
     "  data-a='y' id=z>\n"
     "<p>a &amp; b &c x<br>\n"
     "<script type=\"text/javascript\">\n"
     "var s = `a${ {b: 1}.b +\n"
     "  `${2}`}c`, r = /x[/]/g;\n"
     "/* block\n"
     "   comment */ function f(a) { return a / 2; }\n"
     "'open\n"
     "q = /open\n"
     "y / 2;\n"
     "x = '<%= v %>';\n"
     "</script>\n"
     "<style>\n"
     "p { color: red;\n"
     "  background: url(a\n"
     "b.png) }\n"
     "/* c\n"
     "d */ a:hover, [x=y] {\n"
     "  width: 50%; font: 'a\n"
     "b' }\n"
     "</style>\n"
     "</! x\n"
     "y> <div>\n"
     "</div></body></html>\n"},
    {"html", "\x0E\x20", HtmlSampleKeywords,
     "<%@ Language=VBScript %>\n"
     "<% Dim x\n"
     "rem comment\n"
     "x = \"s\" & 1.5\n"
     "%>\n"
     "<script language=\"vbscript\">\n"
     "If x Then y = 2\n"
     "</script>\n"
     "<%-- server\n"
     "comment --%>\n"},
    {"html", "\x1E\x10", HtmlSampleKeywords,
     "<%@ page import=\"java.util.*\" %>\n"
     "<html><body>\n"
     "<% for (int i = 0; i < 3; i++) {\n"
     "  out.println(\"x\");\n"
     "} %>\n"
     "<p a=\"<%= i %>\">\n"
     "</body></html>\n"},
    {"html", "\x37\x10", HtmlSampleKeywords,
     "<?xml version=\"1.0\"?>\n"
     "<jsp:root xmlns:jsp=\"http://java.sun.com/JSP/Page\">\n"
     "<jsp:scriptlet>\n"
     "  int x = 1;\n"
     "</jsp:scriptlet>\n"
     "<script>\n"
     "f(\n"
     "  1)\n"
     "</script>\n"
     "</jsp:root>\n"},
    {"html", "\x01\x10", HtmlSampleKeywords,
     "<?xml version=\"1.0\"\n"
     "  encoding=\"UTF-8\"?>\n"
     "<!DOCTYPE r [\n"
     "  <!ELEMENT r (#PCDATA|a)* -- c -->\n"
     "  <!ATTLIST r id ID #IMPLIED\n"
     "     k CDATA \"d\">\n"
     "  <!ENTITY % p \"q\"> %p; %bad x %cut\n"
     "  #IMPLIED\n"
     "]>\n"
     "<r id='1'>\n"
     "<![CDATA[ <raw>\n"
     "]]> &lt; &x\n"
     "<!-->still a comment\n"
     "-->\n"
     "<a/></r>\n"},
    {"html", "\x05\x10", HtmlSampleKeywords,
     "<svg xmlns=\"http://www.w3.org/2000/svg\">\n"
     "<style>\n"
     "circle { fill: red }\n"
     "</style>\n"
     "<script>not script content</script>\n"
     "<circle r=\"1\"\n"
     "  cx=\"2\"/>\n"
     "</svg>\n"},
    {"php",
     nullptr,
     {{0, "class echo function if new return use"}, {1, "int"}, {4, "this"}, {10, "br img"}, {11, "var function"}},
     "#!/usr/bin/php\n<!DOCTYPE html>\n<div class=\"a\"\n  id=b><br class=x />\n<?php\n/* block\n   TODO: c */\n// "
     "one\n// two\nuse A;\nuse B;\nclass C {\n  function f(int $x)\n  {\n    $s = \"a $x[1] {$this->y\n} b\";\n    $h "
     "= <<<EOT\n  x $y\n  EOT;\n    $n = <<<'N'\nraw\nN;\n    return 'multi\nline' . `cmd`; # ?> back\n<p title='<?= "
     "$t ?>'>&amp;\n<script>\nvar s = 'a\\\nb', t = `x${ {k:\n1} }y`;\n/** @p\n */ f(1);\n</script>\n<style>\na { b: "
     "f(\n1) }\n</style>\n<!-- c\n-->\n"},
};

// For lexers without a sample of their own.
const LexerSample GenericSample = {nullptr,
                                   nullptr,
                                   {{0, "if else return int char while for class import"}, {1, "string bool"}},
                                   "// line comment TODO: check\n"
                                   "# hash comment\n"
                                   "import a.b;\n"
                                   "import c;\n"
                                   "int main(int argc, char **argv) {\n"
                                   "    /* block\n"
                                   "       comment */\n"
                                   "    if (x > 1.5e3 && y != 'c') {\n"
                                   "        return \"string \\\" with escape\";\n"
                                   "    } else {\n"
                                   "        s = `raw\n"
                                   "text` + [1, 2, {3}];\n"
                                   "    }\n"
                                   "    <tag attr=\"v\">text</tag>\n"
                                   "}\n"
                                   "\n"
                                   "\"unterminated\n"
                                   "$var @attr %macro ?x\n"
                                   "end"};

// The lexer's own samples (one per dialect where it has several), then the
// generic one.
std::vector<const LexerSample *> SamplesFor(const char *lexer) {
    std::vector<const LexerSample *> samples;
    for (const LexerSample &sample : Samples) {
        if (std::strcmp(sample.lexer, lexer) == 0)
            samples.push_back(&sample);
    }
    samples.push_back(&GenericSample);
    return samples;
}

std::string WithLineEnds(const std::string &text, const char *lineEnd) {
    std::string out;
    for (char ch : text) {
        if (ch == '\n')
            out += lineEnd;
        else
            out += ch;
    }
    return out;
}

void ConfigureLexer(LexerHarness &harness, const char *dialect,
                    const std::vector<std::pair<int, const char *>> &keywords) {
    harness.StoreProperty("fold", "1");
    if (dialect)
        harness.StoreProperty("lexer.lang", dialect);
    for (const auto &[index, words] : keywords)
        harness.StoreKeywords(index, words);
}

void Configure(LexerHarness &harness, const LexerSample &sample) {
    ConfigureLexer(harness, sample.dialect, sample.keywords);
}

void CheckRestarts(const char *lexer, const LexerSample &sample, const std::string &text) {
    LexerHarness whole(lexer);
    Configure(whole, sample);
    whole.SetText(text);
    whole.StyleAll();
    const std::vector<unsigned char> styles = whole.Styles();
    const std::vector<int> states = whole.LineStates();
    const std::vector<int> levels = whole.FoldLevels();

    LexerHarness part(lexer);
    Configure(part, sample);
    for (Line line = 1; line < whole.LineCount(); line++) {
        part.SetText(text);
        LexerDocument &document = part.Document();
        const Position start = document.StartOfLine(line);
        if (start >= part.Length())
            break;
        document.BeginStylingAt(0);
        if (start > 0)
            document.WriteStyles(start, styles.data());
        for (Line earlier = 0; earlier < line; earlier++) {
            document.SetLineStateOfLine(earlier, states[static_cast<std::size_t>(earlier)]);
            document.SetFoldLevelOfLine(earlier, levels[static_cast<std::size_t>(earlier)]);
        }
        part.StyleRange(start, part.Length());
        EXPECT_EQ(FormatStyleRuns(part.Styles()), FormatStyleRuns(styles)) << lexer << " from line " << line;
        EXPECT_EQ(FormatHexWords(part.LineStates()), FormatHexWords(states)) << lexer << " from line " << line;
        EXPECT_EQ(FormatHexWords(part.FoldLevels()), FormatHexWords(levels)) << lexer << " from line " << line;
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(LexerRestartTest, EveryLexerRestartsAtAnyLine) {
    for (const LexerRecord *record : LexerCatalogue()) {
        for (const LexerSample *sample : SamplesFor(record->name)) {
            for (const char *lineEnd : {"\n", "\r\n", "\r"}) {
                SCOPED_TRACE(std::string(record->name) + (sample == &GenericSample ? " generic" : " own") +
                             (sample->dialect ? std::string(" dialect ") + sample->dialect : std::string()) +
                             (lineEnd[0] == '\r' ? (lineEnd[1] ? " CR LF" : " CR") : " LF"));
                CheckRestarts(record->name, *sample, WithLineEnds(sample->text, lineEnd));
                if (::testing::Test::HasFailure())
                    return;
            }
        }
    }
}

TEST(LexerRestartTest, SamplesNameCatalogueLexers) {
    for (const LexerSample &sample : Samples)
        EXPECT_NE(FindLexerRecordByName(sample.lexer), nullptr) << sample.lexer;
}

// What a lexer leaves in a document, as one comparable text.
std::string Results(LexerHarness &harness) {
    return FormatStyleRuns(harness.Styles()) + " | " + FormatHexWords(harness.LineStates()) + " | " +
           FormatHexWords(harness.FoldLevels());
}

std::string FreshResults(const char *lexer, const char *dialect,
                         const std::vector<std::pair<int, const char *>> &keywords, const std::string &text,
                         int codePage = 65001) {
    LexerHarness fresh(lexer);
    ConfigureLexer(fresh, dialect, keywords);
    fresh.SetText(text, codePage);
    fresh.StyleAll();
    return Results(fresh);
}

// An edit made to a styled text: bytes removed at a position, then bytes
// inserted there.
struct EditCase {
    const char *lexer;
    const char *dialect;
    const char *text;
    Position at;
    Position removed;
    const char *inserted;
    std::vector<std::pair<int, const char *>> keywords = {};
};

// The brace lexers, each tried on every brace row.
const char *const BraceLexers[] = {"java", "js", "kotlin", "haxe", "groovy",   "d",
                                   "dart", "cj", "csharp", "go",   "asymptote"};

// A '{' alone on the line after a line that never takes it (an import, a
// comment or a continued line), then typing below it.
const char *const BraceTexts[] = {"import a\n{\n\n", "// c\n{\n\n", "using (x)\n{\n\n", "a \\\n{\n\n"};

// Names typed by what follows them on the next line, that line's start
// then edited.
const char *const NameLexers[] = {"java", "js", "kotlin", "haxe", "groovy",    "d",
                                  "dart", "cj", "csharp", "go",   "asymptote", "cpp"};

const std::vector<EditCase> OtherEditCases = {
    {"json", nullptr, "\"\n\nreturn\"\\\\", 2, 1, ""},
    {"json", nullptr, "returneturn\r\n\r\n", 15, 0, ":label"},
    {"php", nullptr, "<?php\nu\nT\n", 8, 0, "("},
    {"css", "3", "only-of-type\nhypot(\n\n$(x)\n", 13, 5, ""},
    {"html", "\x0E\x10", "<!DOCTYPE \nCDATA\nSYSTEM>", 18, 3, "", {{6, "DOCTYPE"}}},
    {"powershell", nullptr, "${x}\r\n#{", 6, 1, ""},
    {"json", nullptr, "\n\n*/", 1, 3, ""},
    {"powershell", nullptr, "/+\r\n&", 4, 1, ""},
    {"php", nullptr, "<!D\nx", 5, 0, "\n"},
    // A label line decides the fold of the line before it.
    {"batch", nullptr, "rem r\r:EOF\r:x\r", 6, 1, ""},
    {"batch", nullptr, "x\r\rEOF\r", 2, 0, ":"},
    // A "use" line never takes the brace below it.
    {"php", nullptr, "<?php\nuse a\n{\n\n", 14, 0, "e", {{0, "use"}}},
    {"php", nullptr, "<?php\nuse a:\n{\n\n", 15, 0, "e", {{0, "use"}}},
    {"php", nullptr, "<?php\n// c\n{\n\n", 13, 0, "e"},
};

void CheckEdit(const EditCase &c) {
    const std::vector<std::pair<int, const char *>> &keywords = c.keywords;
    LexerHarness edited(c.lexer);
    ConfigureLexer(edited, c.dialect, keywords);
    edited.SetText(c.text);
    edited.StyleAll();
    TextDocument &document = edited.Text();
    if (c.removed > 0)
        document.RemoveRange(c.at, c.removed);
    document.InsertBytes(c.at, c.inserted, static_cast<Position>(std::strlen(c.inserted)));
    document.StyleUpTo(document.TextLength());

    std::string text(c.text);
    text.erase(static_cast<std::size_t>(c.at), static_cast<std::size_t>(c.removed));
    text.insert(static_cast<std::size_t>(c.at), c.inserted);
    EXPECT_EQ(Results(edited), FreshResults(c.lexer, c.dialect, keywords, text))
        << c.lexer << ": \"" << c.text << "\" edited at " << c.at;
}

TEST(LexerRestartTest, AnEditsRestyleEqualsAFreshPass) {
    for (const char *lexer : BraceLexers) {
        for (const char *text : BraceTexts) {
            const auto end = static_cast<Position>(std::strlen(text)) - 1;
            CheckEdit({.lexer = lexer,
                       .dialect = nullptr,
                       .text = text,
                       .at = end,
                       .removed = 0,
                       .inserted = "e",
                       .keywords = {{0, "import using"}}});
        }
        // The brace becomes the whole last line.
        CheckEdit({.lexer = lexer, .dialect = nullptr, .text = "f()\n.{", .at = 4, .removed = 1, .inserted = ""});
    }
    for (const char *lexer : NameLexers) {
        for (const char *inserted : {"(", "-", "<", "{", ":"})
            CheckEdit(
                {.lexer = lexer, .dialect = nullptr, .text = "u\nT\n", .at = 2, .removed = 0, .inserted = inserted});
        CheckEdit({.lexer = lexer, .dialect = nullptr, .text = "u\n\n  (T\n", .at = 5, .removed = 1, .inserted = ""});
    }
    for (const EditCase &c : OtherEditCases)
        CheckEdit(c);
}

// A text styled in two calls, split at every position, and in one call.
struct PieceCase {
    const char *lexer;
    const char *dialect;
    std::vector<std::pair<int, const char *>> keywords;
    const char *text;
    int codePage = 65001;
};

const std::vector<PieceCase> PieceCases = {
    // A call that ends inside a character styles all of it, and folds as far.
    {"d", nullptr, {}, "\xE6\xE6", 932},
    {"html", "\x0E\x20", {}, "<!\n\n\""},
    {"java", nullptr, {}, "\"a\"\nu()\n'b'\nv()\n\"{0}\nw()\n"},
    // The closing quote, not the last byte inside, is the token before the
    // next line's name.
    {"go", nullptr, {}, "\"a,\"\nu: 1\n`b;`\nv: 2\n'{'\nw: 3\n"},
    {"python", nullptr, {}, "f(\n    \"\"\"\\\n    \"\"\"\n)\n\nx = 1\n"},
    {"python", nullptr, {}, " \n\n}\n\ni"},
    {"css", "1", {}, "#{\nr}\na { b: #{\n$c\n} }\n"},
    {"kotlin", nullptr, {{0, "import"}}, "a = \"x\"\ninclude(\":p\")\n"},
    {"vb", "1", VbSampleKeywords, "a \".\nPublic x\n"},
    {"vb", "1", VbSampleKeywords, "a #1/1.\nPublic x\n"},
    // A call that ends inside the last character finishes the last line.
    {"batch", nullptr, {}, "a;\xE7\xE7", 932},
    // A declaration's keyword cut by the line end is classified there.
    {"html", "\x01\x10", {}, "<!D\n\n\"\nx\"\n"},
};

TEST(LexerRestartTest, StylingInTwoCallsEqualsOneCall) {
    for (const PieceCase &c : PieceCases) {
        for (const char *lineEnd : {"\n", "\r\n", "\r"}) {
            const std::string text = WithLineEnds(c.text, lineEnd);
            const std::string whole = FreshResults(c.lexer, c.dialect, c.keywords, text, c.codePage);
            for (std::size_t cut = 1; cut < text.size(); cut++) {
                LexerHarness pieces(c.lexer);
                ConfigureLexer(pieces, c.dialect, c.keywords);
                pieces.SetText(text, c.codePage);
                pieces.Text().StyleUpTo(static_cast<Position>(cut));
                pieces.Text().StyleUpTo(pieces.Length());
                const std::string results = Results(pieces);
                EXPECT_EQ(results, whole) << c.lexer << ": \"" << text << "\" cut at " << cut;
                if (results != whole)
                    break; // one cut of a text is enough to show it
            }
        }
    }
}

} // namespace
} // namespace Tessera::Internal
