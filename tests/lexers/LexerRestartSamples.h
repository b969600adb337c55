// The sample texts of the lexer restart checks: one or more per lexer (one
// per dialect where it has several), each with the keyword lists and dialect
// its scheme would set, and a generic text for lexers without one. The
// restyle checks also build their longer texts from them.
#pragma once

#include <cstring>
#include <utility>
#include <vector>

namespace Tessera::Internal::LexerSamples {

// A text that exercises a lexer, with the keyword lists and dialect its scheme
// would set. Add one entry per lexer (keywords: list index, then words).
struct LexerSample {
    // Entries are written as positional brace lists, { lexer, dialect, keywords, text }, so the
    // field order here is the order every entry in the table relies on. Three of the four fields
    // are plain C strings or null: swapping the two string fields at the top would still compile
    // and silently give each sample the wrong lexer. SamplesFor compares this name with strcmp, so
    // an entry inside Samples needs a real string. GenericSample alone leaves it null, which works
    // because it stands outside the table. The first entry's "null" is a four-letter name, not a
    // null pointer.
    const char *lexer;
    // Null and "0" are different values: the cpp sample has no dialect, while the first bash
    // sample names "0". The string need not be readable text either. The html and csv samples
    // write raw bytes, such as "\x2C\x22\x01", which is three characters. A C string ends at its
    // first zero byte, so a dialect cannot carry one inside it. Bytes from 0x80 up, as in
    // "\x2C\xA2", come out negative where char is signed, so code that reads them as numbers has
    // to go through unsigned char.
    const char *dialect; // value of "lexer.lang", or null
    // The number in each pair names the list, not the pair's place in the vector, so gaps are
    // fine: the cpp sample fills 0, 1, 2, 4, 5, 8, 11 and 12, and the inno sample starts at 3.
    // Words within a list are separated by single spaces, and some end in "(" as part of the word:
    // the Visual Basic lists hold both "if" and "if(" as separate words. An empty vector, as in
    // the csv samples, means that no list is given. Only the pointers are stored, so the words
    // have to outlive the sample, as string literals do.
    std::vector<std::pair<int, const char *>> keywords;
    // The literals of one entry join into a single string, so a line of the sample ends only where
    // "\n" is written. A doubled backslash puts one backslash into the text: "\\x41" gives the
    // lexer the four characters of an escape, while "\x41" would give it just the letter A. No
    // length is stored, so a zero byte would end the text early. Open strings, stray brackets and
    // a last line with no line end (css dialect "0" ends in "end") are part of what is exercised;
    // tidying them would remove those cases.
    const char *text;
};

// The Visual Basic lists of the dialect-0 and dialect-1 samples.
inline const std::vector<std::pair<int, const char *>> VbSampleKeywords = {
    {0, "as begin class const declare dim do else end exit for function get if if( interface lib loop next open "
        "property public return select case set sub then type while with"},
    {1, "integer string"},
    {2, "begin open type wend"},
    {3, "const else end if region"},
    {5, "console"},
    {8, "vbcrlf"},
    {9, "left( msgbox("}};

// The Markdown scheme's block tags in miniature.
inline constexpr const char *MarkdownBlockTags = "blockquote div h1 p pre table";

// The HTML lists of the html samples.
inline const std::vector<std::pair<int, const char *>> HtmlSampleKeywords = {
    {0, "a body br div head html p script span style"},
    {1, "br p"},
    {2, "function new return var for int"},
    {4, "Math"},
    {5, "dim if rem then"},
    {6, "ATTLIST CDATA DOCTYPE ELEMENT ENTITY ID"},
    {7, "^data- class id type language"}};

// The MATLAB lists of the matlab samples.
inline const std::vector<std::pair<int, const char *>> MatlabSampleKeywords = {
    {0, "end end_unwind_protect for function if methods pi unwind_protect while"},
    {1, "Access"},
    {2, "dir disp test"},
    {3, "abs()"},
    {4, "plot"}};

// The shared Visual Basic, HTML and MATLAB lists are copied into the entries when this array is
// initialised at run time, so their definitions have to stay above it: inline variables are
// initialised in the order they are defined. Lexer and dialect together are no key: "vb" with "0"
// appears three times and "gv" with null twice, each with its own keywords and text. A new case
// can therefore be another entry rather than a change to an existing text. Entries of one lexer
// need not be adjacent, but their order here is the order in which SamplesFor returns them.
inline const LexerSample Samples[] = {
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
    // A type character that ends a number is the token before the next
    // line: no '.' before a keyword there.
    {"vb", "0", {{0, "private"}}, "6.$\nPrivate"},
    // Nor is a "Rem" comment: the '&' below it starts a number.
    {"vb", "0", {}, "Rem x\n&H1\n"},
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
    {"julia",
     nullptr,
     {{0, "abstract begin end for function if macro struct type while"},
      {1, "begin for function if macro struct while"},
      {2, "Int"},
      {3, "nothing"},
      {4, "println("}},
     "# comment run\n"
     "# TODO: two\n"
     "#= outer #= inner\n"
     "  =# still =#\n"
     "abstract type\n"
     "  Shape end\n"
     "function f(x::\n"
     "  Int, y)\n"
     "  s = \"a $(g(x,\n"
     "    [1, 2])) %5.2f b\"\n"
     "  t = \"\"\"multi\n"
     "  $x line\"\"\"\n"
     "  r = r\"\"\"a\n"
     "b\"\"\"im\n"
     "  c = `cmd\n"
     "  more` * raw\"x\\\\\n"
     "y\"\n"
     "  x' * a[end] + 'c'\n"
     "end\n"
     "\"unterminated $(x\n"},
    // A ')' that closes a command's hole leaves no operand behind for an
    // apostrophe after the next "$(", lines later in the same command.
    {"julia",
     nullptr,
     {},
     "n:```$0, 'end;esc)\n\n\n$()"
     "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n"
     "$('"},
    // ">::" is ">:" and then ':', which types nothing after it.
    {"julia", nullptr, {}, "a >::\nx\n"},
    {"ruby",
     nullptr,
     {{0, "begin class def do else end for if module self unless until while"},
      {1, "begin class def do for if module unless until while"},
      {2, "if unless until while"},
      {3, "ARGV"},
      {5, "Math"},
      {6, "Array"},
      {7, "puts"}},
     "# comment run\n"
     "# two\n"
     "=begin\n"
     "doc\n"
     "=end\n"
     "module M\n"
     "  class A < Array\n"
     "    def self.run(x) = x + 1\n"
     "    def go\n"
     "      s = \"a #{x +\n"
     "        \"#{y}\"} b\"\n"
     "      t = <<~EOS + <<-'B'\n"
     "        body #{1}\n"
     "        EOS\n"
     "      raw\n"
     "      B\n"
     "      y = 1 \\\n"
     "        if x\n"
     "      w = %w(a\n"
     "        (b) c)\n"
     "      r = %r{x#{1}\n"
     "        y}i / 2\n"
     "      foo <<EOS\n"
     "EOS\n"
     "      while x do puts ARGV end\n"
     "    end\n"
     "  end\n"
     "end\n"
     "__END__\n"
     "data \"\n"},
    {"vim",
     nullptr,
     {{0, "au autocmd call def else endfor endfunction endif for function if let"}, {1, "echo set syntax vim9script"}},
     "\" comment run\n"
     "\" two\n"
     "function! F(a)\n"
     "  if a:a | echo \"x\\n\" | endif\n"
     "  call G(1,\n"
     "    \\ 'it''s',\n"
     "    \\ @a)\n"
     "endfunction\n"
     "au BufRead * if x\n"
     "  \\ | echo 1\n"
     "syntax match X /a[/]b/\n"
     "let g:v = 0zFF + $HOME + &tw\n"
     "vim9script\n"
     "\"not a comment\"\n"
     "# comment @\n"},
    {"rebol",
     nullptr,
     {{0, "comment func if print"}, {1, "#include #define"}},
     "; comment run\n"
     "; two\n"
     "#include %lib.r\n"
     "f: func [a] [\n"
     "  s: {brace {nested\n"
     "  } ^} still}\n"
     "  comment {block\n"
     "    {inner}}\n"
     "  b: 16#{FF ; c\n"
     "    00}\n"
     "  t: <a href=\"x\"\n"
     "    title=\"y\">\n"
     "  print [1.2.3 2x3 $1 1-Jan-2000 10:30 me@h.org http://x.y \"q^(tab)\"]\n"
     "  if integer! [:a 'b /c]\n"
     "]\n"
     "\"unterminated {\n"},
    {"awk",
     nullptr,
     {{0, "@include BEGIN END function if print"}, {1, "NR NF"}, {2, "length( split("}},
     "# comment run\n"
     "# two\n"
     "@include \"lib.awk\"\n"
     "function add(a, b) {\n"
     "  return a / b\n"
     "}\n"
     "BEGIN {\n"
     "  s = \"a %-5.2f \\\n"
     "  continued \\x41\"\n"
     "  if (/re\\\n"
     "gex[/]/) print NR / 2, $NF, length(s)\n"
     "  x++ / 3\n"
     "}\n"
     "\"unterminated\n"},
    {"coffeescript",
     nullptr,
     {{0, "class if new return then"}, {1, "var"}, {2, "import"}, {3, "Date"}},
     "# comment run\n"
     "# two\n"
     "class A\n"
     "  f: ->\n"
     "    x = \"a #{\n"
     "  b + {c: 1}.c\n"
     "}\" + '''t\n"
     "'''\n"
     "    y = <div a={\n"
     "  z}>\n"
     "  text\n"
     "</div>\n"
     "###\n"
     "block\n"
     "###\n"
     "    r = ///a #c\n"
     "  b///g if a<b\n"
     "    s = \\\n"
     "      `js\n"
     "1`\n"},
    {"lua",
     nullptr,
     {{0, "do end function goto if local return then"}, {1, "print("}, {2, "__index"}},
     "#!/usr/bin/lua\n"
     "-- comment run\n"
     "-- two\n"
     "local s <const> = [==[\n"
     "]] still\n"
     "]==] .. \"a\\\n"
     "b\\z\n"
     "  c %d\" --[[ long\n"
     "comment ]] ::top::\n"
     "function t.f(a)\n"
     "  if a then print(a) end\n"
     "end\n"
     "'unterminated\n"},
    {"perl",
     nullptr,
     {{0, "__END__ format if my package print split sub while"}, {1, "if split while"}},
     "=pod\n"
     "\n"
     "  verbatim\n"
     "\n"
     "=head1 NAME\n"
     "=cut\n"
     "package Foo;\n"
     "# comment run\n"
     "# two\n"
     "sub f ($;@) {\n"
     "  my $s = \"a $x\n"
     "  @{y}\" . qq{b {\n"
     "  c}} . s{a\n"
     "  }{b}gx;\n"
     "  print <<\"E\" . <<~'F';\n"
     "  $x E\n"
     "E\n"
     "  ${z}\n"
     "  F\n"
     "  split /,\n"
     "/, $y if $x / 2;\n"
     "}\n"
     "format STDOUT =\n"
     "@<<< $x\n"
     ".\n"
     "__END__\n"
     "data\n"},
    {"tcl",
     nullptr,
     {{0, "if proc puts set"}, {1, "button"}, {2, "method"}},
     "## box\n"
     "# more\n"
     "proc f {a} {\n"
     "  set s \"multi\n"
     "  line $a \\#1 [x]\"\n"
     "  # c \\\n"
     "  continued\n"
     "  puts ${x\n"
     "y} $a(1,2) ;# note\n"
     "  button .b -bg #ff0000\n"
     "  if {1} {\n"
     "  }\n"
     "}\n"
     "# tail\n"},
    {"matlab", "0", MatlabSampleKeywords,
     "% comment run\n"
     "% two\n"
     "%{\n"
     "  block %{\n"
     "  inner\n"
     "  %}\n"
     "%}\n"
     "/* c\n"
     " */ function y = f(x)\n"
     "  a = [1, 2\n"
     "       3]';\n"
     "  b = x'\n"
     "  'str' ... more\n"
     "!dir /w\n"
     "  if a(end) == 1, disp 'x', end\n"
     "  s = \"q\\\n"
     "end\n"},
    {"matlab", "1", MatlabSampleKeywords,
     "#{\n"
     "block\n"
     "#}\n"
     "s = \"a\\\n"
     "b\" + x '\n"
     "'c'\n"
     "%!test\n"
     "%! y = 1\n"
     "z = 2\n"
     "%!w = 3\n"
     "unwind_protect\n"
     "  x\n"
     "end_unwind_protect\n"},
    {"matlab", "2", MatlabSampleKeywords,
     "/* a\n"
     "b */ %pi\n"
     "s = \"a\\\n"
     "b\" // c\n"
     "while x\n"
     "end\n"},
    {"r",
     nullptr,
     {{0, "FALSE NULL TRUE else for function if in"}},
     "# comment run\n"
     "# two\n"
     "#line 4\n"
     "f <- function(x, y = c(1,\n"
     "                      2)) {\n"
     "  s <- r\"--[ a ]-\"\n"
     "  ]--\" ; t <- 'multi\n"
     "line %d \\u{00e9}'\n"
     "  u <- \"http://a/%41 %s\\\n"
     "\" %in% `odd\n"
     "name`\n"
     "  R'(x\n"
     ")'\n"
     "}\n"},
    {"sas",
     nullptr,
     {{0, "data do end if run set then"}, {1, "let macro mend substr("}, {2, "abs("}},
     "* statement comment\n"
     "  over lines;\n"
     "%macro m(x);\n"
     "  data a;\n"
     "    set b; * c;\n"
     "    if abs(x) then do;\n"
     "      y = '01jan2000'd * 2;\n"
     "    end;\n"
     "    /* block\n"
     "\n"
     "       */ z = \"multi\n"
     "line\"n;\n"
     "  )\n"
     "  run;\n"
     "%mend;\n"
     "%let v = %substr(a, 1);\n"},
    {"mathematica",
     nullptr,
     {{0, "If Module True"}},
     "#!/usr/bin/env wolframscript\n"
     "(* outer (* inner\n"
     "   *) still\n"
     " *)\n"
     "f[x_] := Module[{y = #1 &},\n"
     "  If[x > 16^^FF,\n"
     "    \"multi `name`\n"
     "line #slot \\\" end\",\n"
     "    True]]\n"
     "g = {1, 2.5`10\n"
     "}\n"},
    {"ahk",
     nullptr,
     {{0, "class if loop return"}, {3, "gui"}, {4, "a_index"}, {5, "enter"}, {6, "msgbox( send"}},
     "; one\n"
     "; two\n"
     "/* block\n"
     "   @x */ still\n"
     "*/\n"
     "::btw::by the way ; c\n"
     "^a:: ; hotkey comment\n"
     "s := \"\n"
     "; between\n"
     "(Join`n LTrim Comments\n"
     "  text {Enter} %v% ; note\n"
     "  f(x) )\n"
     ")\" ok\n"
     "t := ' ; it''s 'q'\n"
     "(c := 1)\n"
     "(\n"
     "  `t %w%\n"
     ")\n"
     "f(a)\n"
     "{\n"
     "  loop Parse, a\n"
     "    MsgBox(\"{1:d} \" A_Index)\n"
     "}\n"},
    {"au3",
     nullptr,
     {{0, "else endfunc endif func if then"},
      {1, "msgbox("},
      {2, "crlf"},
      {3, "enter"},
      {4, "cs ce include"},
      {5, "region endregion"},
      {6, "_arrayadd("}},
     "#include <a.au3>\n"
     "#Region Main ; note\n"
     "; one\n"
     "; two\n"
     "#cs\n"
     "  If x Then\n"
     "#ce tail\n"
     "Func f($a, _\n"
     "       $b)\n"
     "  If $a.b Then\n"
     "    $s = \"{Enter} ^a _\n"
     "more\" & 'x' _\n"
     "      & @CRLF\n"
     "  Else\n"
     "    MsgBox(0, 0x1F, 1.5e3)\n"
     "  EndIf\n"
     "EndFunc\n"
     "#EndRegion\n"},
    {"avs",
     nullptr,
     {{0, "if function return"}, {1, "eval( gscript("}, {2, "subtitle( trim("}, {3, "autocrop("}, {4, "width"}},
     "# TODO one \\\n"
     "  continued\n"
     "# two\n"
     "/* block\n"
     "   FIXME */ [* outer [* inner\n"
     "   *] still\n"
     " *] x = e\"a\\\n"
     "b\\\" c\"\n"
     "GScript( \"\"\"\n"
     "  if (Width > 1) { \"s\n"
     "t\" }\n"
     "\"\"\")\n"
     "Subtitle(\"\"\"multi\n"
     "line \"quoted\" text\"\"\")\n"
     "function f(c) {\n"
     "  return Trim(c, 1..2, $FF)\n"
     "}\n"},
    {"powerbuilder",
     nullptr,
     {{0, "end for if next then"}, {1, "integer string"}},
     "// header\n"
     "// comment\n"
     "/* outer /* inner\n"
     "   still */ open\n"
     "*/\n"
     "#if defined DEBUG then\n"
     "string ls_a = \"multi &\n"
     "   line ~\" &\n"
     "end\" + 'x~h1F'\n"
     "if a then\n"
     "\tfor i = 1 to 10\n"
     "\t\tof_do(:host, @p, 2023-01-15)\n"
     "\tnext\n"
     "  \n"
     "end if\n"
     "retry:\n"
     "#end if\n"},
    {"winhex",
     nullptr,
     {{0, "begin end endsection section"}, {1, "uint8"}, {2, "endif goto ifequal"}},
     "// template\n"
     "section \"Header\"\n"
     "  uint8 \"open\n"
     "  begin { 0x1F\n"
     "  } end\n"
     "endsection\n"
     "IfEqual x 0\n"
     "  Goto a\n"
     "EndIf\n"
     "}\n"},
    {"nsis",
     nullptr,
     {{0, "function functionend section sectionend"}},
     "# one \\\n"
     "  two\n"
     "Section \"$INSTDIR\\\n"
     "  ${Open\n"
     "  Brace} rest\"\n"
     "  /* block\n"
     "  */ File $(Lang\n"
     ")\n"
     "!include a.nsh\n"
     "!include b.nsh\n"
     "!ifdef X\n"
     "loop: 'a \\\n"
     "b'\n"
     "!endif\n"
     "SectionEnd\n"},
    {"fortran",
     nullptr,
     {{0, "call else end enddo endif function if module program subroutine then type"},
      {1, "do function if module program select subroutine type"},
      {2, "integer real"},
      {3, "unit status"},
      {4, "abs("}},
     "C     fixed-form comment\n"
     "C     run\n"
     "!$omp parallel\n"
     "#include \"a.h\"\n"
     "      program p\n"
     "      integer :: x(3,\n"
     "     &  4)\n"
     "      s = 'long &\n"
     "string' // \"b\\t\"\n"
     "      if (a .and. &\n"
     "          b) then\n"
     "        call f(abs(x))\n"
     "      else if (x) then\n"
     "      end if\n"
     "      do i = 1, n\n"
     "      enddo\n"
     "      type point\n"
     "      end type point\n"
     "      open(unit=1, status='old') ! trailing\n"
     "      end program p\n"},
    {"apdl",
     "1",
     {{0, "do else end enddo endif if"}, {4, "arg1"}, {5, "sin("}},
     "! comment run\n"
     "! two\n"
     "/PREP7\n"
     "*DO,I,1,10\n"
     "  *IF,ARG1,EQ,1,THEN\n"
     "    K,I,SIN(X),'a\\\n"
     "    1,2,3\n"
     "    -1.0,4\n"
     "  *ELSE\n"
     "  *ENDIF\n"
     "*ENDDO\n"
     "*com the rest\n"
     "*DO"},
    {"apdl",
     "0",
     {{0, "end part step"}, {4, "name"}},
     "** comment\n"
     "** run\n"
     "*Part, name=Part-1\n"
     "*Node\n"
     "1, 0.0, 0.0\n"
     "2, 1.0, 0.0\n"
     "*End Part\n"
     "*Step, name=\"a\n"
     "*End Step\n"},
    {"verilog",
     nullptr,
     {{0, "always assert default disable input posedge typedef virtual wait"},
      {1, "begin class clocking end endclass endclocking endmodule fork interface join module property"},
      {2, "logic wire"},
      {3, "define endif ifdef include timescale"}},
     "// header comment\n"
     "// run\n"
     "`ifdef SIM\n"
     "`define MSG(x) `\"x: `\\`\"a\\\n"
     "b`\"\n"
     "`endif\n"
     "/* block\n"
     "   comment */\n"
     "(* keep,\n"
     "   mark = 1 *)\n"
     "module top (input wire clk,\n"
     "  input logic [7:0] d);\n"
     "typedef class c\n"
     "  ;\n"
     "virtual\n"
     "  interface bus_if vif;\n"
     "wait\n"
     "  fork;\n"
     "clocking cb\n"
     "  @(posedge clk);\n"
     "endclocking\n"
     "always @(posedge clk) begin : blk\n"
     "  $display(\"%0d http://x%20y \\\n"
     "%h\", d);\n"
     "  \\esc[0]\n"
     "end\n"
     "$comment\n"
     " dump $end\n"
     "endmodule\n"},
    {"vhdl",
     nullptr,
     {{0, "attribute begin constant in is new of out port signal type use wait"},
      {1, "architecture end entity for function generate loop package process when case"},
      {2, "bit integer"},
      {5, "rising_edge("}},
     "-- header\n"
     "-- run\n"
     "library ieee;\n"
     "package p\n"
     "\n"
     "  is\n"
     "  type\n"
     "    state_t is (idle,\n"
     "    run);\n"
     "  constant\n"
     "    w : integer := 16#FF#;\n"
     "  attribute keep :\n"
     "    bit;\n"
     "end package;\n"
     "package q is\n"
     "  new work.g;\n"
     "function f(a : in bit)\n"
     "  return bit;\n"
     "/* block\n"
     "   comment */\n"
     "architecture rtl of e is\n"
     "begin\n"
     "  g: for i in 0 to 7 generate\n"
     "  end generate;\n"
     "  proc: process (clk)\n"
     "  begin\n"
     "    if rising_edge(clk) then s <= \"a\"\"b\"; end if;\n"
     "    for u1 : c\n"
     "      use open;\n"
     "    wait for 1 ns; x := clk'event and t'(a);\n"
     "  end process;\n"
     "`if SYNTH then\n"
     "`end if\n"
     "  \\ext id\\ <= '1';\n"
     "end architecture;\n"},
    // A header's look-ahead for "is" goes on past "begin": its line's fold
    // depends on the last line.
    {"vhdl",
     nullptr,
     {{0, "begin is"}, {1, "end function"}},
     "function t+==begin${    \n\n\n\n\n\n\n\n\n\n\n\n\n\r \n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\nend"},
    // The last character of a string left open at its line end is the
    // token before the next line.
    {"vhdl", nullptr, {}, "s <= \":\nt\n"},
    {"asm",
     nullptr,
     {{0, "mov ret"},
      {2, "eax"},
      {3, "comment db endp equ include proc"},
      {4, "c"},
      {6, "proc"},
      {7, "endp"},
      {8, "def scl text"},
      {9, "define endif error ifdef include"}},
     "; comment\n"
     "; run\n"
     "#ifdef A\n"
     "#define M(x) x ## y ; \\\n"
     "  # z ; w\n"
     "#endif\n"
     "#error stop\n"
     "include a.inc\n"
     "include b.inc\n"
     "a equ 1\n"
     "b equ 2\n"
     "/* block\n"
     "   comment */\n"
     "comment ~ text\n"
     "  more ~ tail\n"
     "comment * star\n"
     "  *\n"
     ".def x; .scl 2; .text\n"
     "f proc\n"
     "  mov eax, 0FFh ; load\n"
     "  db 'open\n"
     "  db \"cont\\\n"
     "inued\", lo\\\n"
     "ng ; c\n"
     "start:\n"
     "  ret\n"
     "f endp\n"},
    {"llvm",
     nullptr,
     {{0, "define global"}, {1, "i32 label void"}, {2, "align( noundef"}, {3, "add br call ret"}},
     "; header\n"
     "; run\n"
     "%struct.S = type { i32,\n"
     "  [4 x i8] }\n"
     "@\"quoted\n"
     "name\" = global i32 0\n"
     "@s = global [3 x i8] c\"a\\0A\\\n"
     "b\"\n"
     "/* block\n"
     "   comment */\n"
     "define void @f(i32 noundef align 4 %a) {\n"
     "entry:\n"
     "  %x = add i32 u0x1F, si8\n"
     "  call void @llvm.memcpy(i32 1)\n"
     "  br label %next ; jump\n"
     "next:\n"
     "  ret void\n"
     "}\n"},
    {"wasm",
     nullptr,
     {{0, "func module param"}, {1, "i32 i8x16"}, {2, "local.get"}},
     ";; header\n"
     ";; run\n"
     "(module\n"
     "  (; outer (; inner\n"
     "  ;) still ;)\n"
     "  (data \"multi\\41\n"
     "line \\u{1F600}\")\n"
     "  (func $f (param i32)\n"
     "    local.get 0 i32.add i8x16.shuffle -1 0x1p+3 @ann)\n"
     ")\n"},
    {"smali",
     nullptr,
     {{0, "private public static runtime"}},
     "# header\n"
     "# run\n"
     ".class public LMain;\n"
     ".field private x:I\n"
     "\n"
     "\n"
     "    .annotation runtime LA;\n"
     "        value = \"v\"\n"
     "    .end annotation\n"
     ".end field\n"
     ".method public static main([Ljava/lang/String;)V\n"
     "    .registers 2\n"
     "    const/4 v0, 0x1\n"
     "    invoke-static {v0}, LFoo;->bar$baz(I)V\n"
     "    packed-switch v0, :pswitch_data_0\n"
     "    :cond_0\n"
     "    const-string v1, \"open\n"
     "    return-void\n"
     "    :pswitch_data_0\n"
     "    .packed-switch 0x1\n"
     "        :pswitch_0\n"
     "    .end packed-switch\n"
     ".end method\n"},
    {"cil",
     nullptr,
     {{0, "public static"}, {1, "int32 void"}, {10, "call ldc ldstr ret"}},
     "// header\n"
     "// run\n"
     ".method public static void Main()\n"
     "{\n"
     "  /* block\n"
     "     comment */\n"
     "  .maxstack 8\n"
     "IL_0000:\n"
     "  ldc.i4.s 10\n"
     "  ldstr \"open\n"
     "  ldstr 'x\\'y'\n"
     "  call void [mscorlib]System.Console::WriteLine(int32)\n"
     "  ret\n"
     "}\n"
     "static"},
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
    {"markdown",
     "0",
     {{0, MarkdownBlockTags}},
     "---\n"
     "title: x\n"
     "---\n"
     "# Head *one\n"
     "Setext **strong\n"
     "continues** here\n"
     "===\n"
     "\n"
     "Para with *emphasis\n"
     "over lines* and `code\n"
     "span` and [link\n"
     "text](\n"
     "  /dest 'title\n"
     "  more') end\n"
     "\n"
     "*taken back\n"
     "over lines\n"
     "\n"
     "[ref]:\n"
     "  /url\n"
     "  \"title\"\n"
     "\n"
     "- item one\n"
     "  continued\n"
     "    - nested\n"
     "\n"
     "        code block\n"
     "\n"
     "```math\n"
     "x^2\n"
     "```\n"
     "~~~~ c\n"
     "~~~\n"
     "~~~~\n"
     "> quote with <span\n"
     "class=\"a\"> lazy\n"
     "<div>\n"
     "<!-- comment\n"
     "-->\n"
     "| a | b |\n"
     "|---|:-:|\n"
     "$$\n"
     "e = mc^2\n"
     "$$\n"
     "***\n"
     "text &amp; :smile: \\* [ ] x  \n"
     "<![CDATA[ x\n"
     "]]> <?php x\n"
     "?> <!DOCTYPE html\n"
     "\"x\">\n"
     "1. one\n"
     "2) two\n"},
    {"markdown",
     "1",
     {{0, MarkdownBlockTags}},
     "+++\n"
     "a = 1\n"
     "+++\n"
     ">>>\n"
     "quoted {+ added\n"
     "+} [- gone -] $`x`$\n"
     ">>>\n"
     "- [~] task\n"
     "a. letter\n"},
    {"markdown",
     "2",
     {{0, MarkdownBlockTags}},
     "% Title\n"
     "% Author\n"
     "\n"
     "Term\n"
     ": definition\n"
     "~ other\n"
     "\n"
     "(@ex) H~2~O x^2^ ^sup and [@cite]\n"
     "a. letter\n"
     "#. hash\n"
     "+---+---+\n"
     "| a | b |\n"
     "+===+===+\n"},
    {"yaml",
     nullptr,
     {{0, ".inf .nan false no null off on true yes"}},
     "%YAML 1.2\n"
     "---\n"
     "# comment one\n"
     "# comment two\n"
     "key: value\n"
     "plain: first\n"
     "  second line\n"
     "  third line\n"
     "block: |\n"
     "  line one\n"
     "\n"
     "  line two\n"
     "folded: >-\n"
     "   text\n"
     "list:\n"
     "  - item\n"
     "  - &anchor {a: 1, b: [x,\n"
     "      y], c: \"str\\x41\n"
     "      more\"}\n"
     "  - *anchor\n"
     "  - !!str 'it''s\n"
     "    quoted'\n"
     "  - !<tag:x> true # c\n"
     "  - 2001-12-14 12:30:00\n"
     "  - >\n"
     "    nested block\n"
     "... \n"
     "\"key\": 1e-5\n"},
    {"sql",
     nullptr,
     {{0, "as begin case create declare else end exception exit if loop merge procedure select then view when"},
      {1, "int varchar"},
      {2, "count( max("}},
     "-- header\n"
     "-- comment\n"
     "CREATE VIEW v AS\n"
     "SELECT count(*), 'it''s\n"
     "multi', q'[a\n"
     "]b]', X'0F', 0x1F, @v, `q``id`\n"
     "FROM t; # hash\n"
     "/* block\n"
     "   comment */\n"
     "CREATE PROCEDURE p AS\n"
     "BEGIN\n"
     "  IF a THEN\n"
     "    x := CASE WHEN b THEN 1\n"
     "      ELSE 2 END;\n"
     "  END IF;\n"
     "  LOOP\n"
     "    EXIT;\n"
     "  END LOOP;\n"
     "EXCEPTION\n"
     "  WHEN others THEN\n"
     "    y;\n"
     "END;\n"
     "MERGE INTO t USING s\n"
     "WHEN MATCHED THEN\n"
     "  UPDATE SET a = (1 +\n"
     "    2);\n"
     "\"unterminated\n"},
    {"props",
     nullptr,
     {},
     "; comment one\n"
     "; comment two\n"
     "[section]\n"
     "  key = value ;c\n"
     "@=\"default\"\n"
     "# lone comment\n"
     "[empty]\n"
     "[last]\n"
     "k: v\n"
     "\n"
     "plain\n"},
    {"conf",
     nullptr,
     {},
     "# comment one\n"
     "# comment two\n"
     "ServerRoot \"/etc/a\\\"b\"\n"
     "<VirtualHost *:80>\n"
     "  ServerName a.b \\\n"
     "    c.d 512M 0x1F\n"
     "  <Directory /var/www/>\n"
     "    Options -Indexes +X\n"
     "  </Directory>\n"
     "  Str \"open\\\n"
     "  more\"\n"
     "  <br/>\n"
     "</VirtualHost>\n"
     "[section] x\n"
     "a {\n"
     "  b|c\n"
     "}\n"},
    {"makefile",
     nullptr,
     {{0, "define endef endif ifeq include"}, {6, "defined"}, {7, "build rule"}},
     "# header one\n"
     "# header two\n"
     "CC = cc \\\n"
     "  -O2 $(CFLAGS)\n"
     "all: main.o\n"
     "ifeq ($(CC),cc)\n"
     "\t$(CC) -o $@ $<\n"
     "endif\n"
     "define f\n"
     "x ${A} $(call g,$($(h) \\\n"
     "  more))\n"
     "endef\n"
     ".for i in a\n"
     "x defined\n"
     ".endfor\n"
     "!IF 1\n"
     "!ENDIF\n"
     "build x: rule\n"
     "a {\n"
     "}\n"},
    {"cmake",
     nullptr,
     {{0, "else( endforeach( endfunction( endif( foreach( function( if( macro("},
      {1, "message( set("},
      {2, "CONFIG STATUS VERSION"},
      {3, "FOLDER"},
      {4, "WIN32"},
      {5, "Debug ON"}},
     "# header one\n"
     "# header two\n"
     "function(\n"
     "  my_func a)\n"
     "  set(x \"$<$<CONFIG:Debug>:\n"
     "    -g>\" ${a${b}} 1.5\n"
     "    \"line \\\n"
     "    more\" $ENV{HOME} @v@)\n"
     "endfunction()\n"
     "#[==[ bracket\n"
     "]] ]=]\n"
     "]==] [[ arg\n"
     "]] x\\\n"
     "y // z\n"
     "if(A)\n"
     "  message(STATUS ON)\n"
     "endif()\n"},
    {"gn",
     nullptr,
     {{0, "else false if true"}, {1, "executable( template("}, {2, "root_out_dir target_name"}},
     "# header one\n"
     "# header two\n"
     "executable(\"app\") {\n"
     "  sources = [\n"
     "    \"$target_name/{{source_name_part}}.cc\",\n"
     "    \"${root_out_dir\n"
     "  ]\n"
     "  x = \"open $0x41 \\\" :\n"
     "  y = 1.5e-3 # tail\n"
     "}\n"},
    {"jam",
     nullptr,
     {{0, "class import local module rule"}, {1, "path regex"}, {2, "basic-target"}, {3, "ECHO exe"}, {4, "JAMDATE"}},
     "# header one\n"
     "# header two\n"
     "import path ;\n"
     "import regex ;\n"
     "rule compile ( sources * : <define>NDEBUG )\n"
     "{\n"
     "  local x = \"$(sources:S=.o) \\n $(open\n"
     "  ECHO $(x) JAMDATE ;\n"
     "}\n"
     "#| block\n"
     "comment |# exe app : a.cpp 1.5e+3 ;\n"
     "class c : basic-target ;\n"},
    {"inno",
     nullptr,
     {{3, "and not or"}, {5, "int str"}, {6, "hklm newline"}, {8, "begin end var"}, {9, "string"}, {11, "mberror"}},
     "; header one\n"
     "; header two\n"
     "#define AppName \"My App\"\n"
     "#define Version \\\n"
     "  \"1.0\"\n"
     "#error stop \\\n"
     "  here\n"
     "\n"
     "[Setup]\n"
     "AppName={#AppName} %1\n"
     "\n"
     "[Files]\n"
     "Source: \"{app}\\x\"; DestDir: {app}; Check: not IsAdmin; Flags: x\n"
     "#if A\n"
     "/* open\n"
     "#endif\n"
     "[Code]\n"
     "var s: String;\n"
     "{ comment\n"
     "  over lines }\n"
     "(* another\n"
     "  *) begin Foo('it''s', #13); end;\n"
     "; leaves code\n"
     "begin\n"},
    {"diff",
     nullptr,
     {},
     "diff --git a/x b/x\n"
     "index 1..2 100644\n"
     "--- a/x\n"
     "+++ b/x\n"
     "@@ -1,3 +1,4 @@\n"
     " context\n"
     "-removed\n"
     "+added\n"
     "\n"
     "*** 1,5 ****\n"
     "--- 1,5 ----\n"
     "! changed\n"
     "++combined\n"
     "diff a\n"
     "diff b\n"
     "12a13\n"
     "> x\n"},
    {"csv",
     "\x2C\x22",
     {},
     "a,b,\"c\n"
     "d,e\",f\n"
     "1,,2,3,4,5,6,7,8,9,10,11\n"
     "=\"00\",x\\,y,\"q\"\"r\"\n"
     "  \"lead\" x,tail\n"
     "\"open\n"
     "more\n"},
    {"csv",
     "\x2C\xA2",
     {},
     "a,b,\"c\n"
     "d,e\",f\n"
     "1,,2,3,4,5,6,7,8,9,10,11\n"
     "=\"00\",x\\,y,\"q\"\"r\"\n"
     "  \"lead\" x,tail\n"
     "\"open\n"
     "more\n"},
    {"csv",
     "\x2C\x22\x01",
     {},
     "a,b,\"c\n"
     "d,e\",f\n"
     "1,,2,3,4,5,6,7,8,9,10,11\n"
     "=\"00\",x\\,y,\"q\"\"r\"\n"
     "  \"lead\" x,tail\n"
     "\"open\n"
     "more\n"},
    {"csv",
     "\x09\x80",
     {},
     "a,b,\"c\n"
     "d,e\",f\n"
     "1,,2,3,4,5,6,7,8,9,10,11\n"
     "=\"00\",x\\,y,\"q\"\"r\"\n"
     "  \"lead\" x,tail\n"
     "\"open\n"
     "more\n"},
    {"csv",
     ";'\x01",
     {},
     "a,b,\"c\n"
     "d,e\",f\n"
     "1,,2,3,4,5,6,7,8,9,10,11\n"
     "=\"00\",x\\,y,\"q\"\"r\"\n"
     "  \"lead\" x,tail\n"
     "\"open\n"
     "more\n"},
    {"toml",
     nullptr,
     {{0, "false inf nan true"}},
     "# header one\n"
     "# header two\n"
     "title = \"x\\u00e9\" # c\n"
     "[server]\n"
     "a . b = 'lit'\n"
     "ml = \"\"\"line\n"
     "more\\\n"
     "end\"\"\"\"\n"
     "lit = '''raw\n"
     "text'''\n"
     "arr = [\n"
     "  1e-5, 0xFF, true,\n"
     "  { x = 1, \"k\" = 2 },\n"
     "]\n"
     "[server.sub]\n"
     "d = 1979-05-27T07:32:00Z\n"
     "[[items]] # c\n"
     "= bad # c\n"
     "[empty]\n"
     "[other]\n"
     "k = \"open\n"},
    {"latex",
     nullptr,
     {},
     "% header one\n"
     "% header two\n"
     "\\documentclass[a4paper]{article}\n"
     "\\title{A {nested}\n"
     "  title}\n"
     "\\begin{document}\n"
     "\\chapter{One}\n"
     "\\section[Short]{Long\n"
     "  {x} title} text\n"
     "\\begin{verbatim}\n"
     "\\end{comment} raw % x\n"
     "\\end{verbatim}\n"
     "\\begin{lstlisting}\n"
     "code\n"
     "\\end{lstlisting}\n"
     "\\verb|a%b| \\verb|open\n"
     "\\[ x^2 \\] $y$ $$z$$\n"
     "\\catcode`\\^^M=12 \\catcode13\n"
     "\\@macro \\\\* #1 ``q'' --- \\%\n"
     "\\item[opt {x}] y\n"
     "\\subsection{S}\n"
     "\\begin{comment}\n"
     "hidden\n"
     "\\end{comment}\n"
     "\\end{document}\n"},
    {"typst",
     nullptr,
     {{0, "let set show if else for in import"}},
     "#!/usr/bin/env typst\n"
     "= Title *strong\n"
     "== Section _emph_ $x^2$\n"
     "Text *across\n"
     "lines* and _more\n"
     "text_ with `raw` and\n"
     "```rust\n"
     "fn main() {}\n"
     "```\n"
     "\n"
     "#let f(x) = {\n"
     "  x + 1\n"
     "}\n"
     "#set text(size: 11pt,\n"
     "  \"s\\u{1F600}\")\n"
     "see #foo and #bar(1) and #a.b end\n"
     "$ sum_(i=0)^n alpha $\n"
     "$x + \"s\"\n"
     " y$ after\n"
     "/* block /* nested\n"
     " */ still */\n"
     "- item\n"
     "+ item\n"
     "1. item\n"
     "/ Term: def\n"
     "/ none\n"
     "#box[*content\n"
     "more*] tail <label> @ref\n"
     "// https://x.org\n"
     "== Next\n"
     "=== Deep\n"
     "body \\\n"},
    {"texi",
     nullptr,
     {{0, "c chapter code comment end math section settitle subsection top verb"},
      {1, "example ignore macro tex verbatim"}},
     "\\input texinfo\n"
     "@settitle Manual\n"
     "@c comment line\n"
     "@chapter One @code{x\n"
     "y} tail\n"
     "@section A @unknown b @@ @{\n"
     "@example\n"
     "text @code{c} ``q''\n"
     "@end example\n"
     "@ignore\n"
     "@end example\n"
     "@end ignore\n"
     "@verbatim\n"
     "@b{x}\n"
     "@end verbatim\n"
     "@verb{|a\n"
     "b|} after\n"
     "@macro name {arg}\n"
     "\\arg\\ @x\n"
     "@end macro\n"
     "@tex\n"
     "\\alpha % c\n"
     "@end tex\n"
     "@math{\\beta} \\x\n"
     "@subsection S\n"
     "@end example\n"},
    {"gv",
     nullptr,
     {{0, "digraph edge graph node strict subgraph"}},
     "# comment\n"
     "digraph G {\n"
     "  /* block\n"
     "     comment */\n"
     "  rankdir=LR; width=1.5\n"
     "  node [shape=box,\n"
     "        color=red];\n"
     "  a -> b [label=<<b>bold\n"
     "    <!-- c\n"
     "    --> text</b>\n"
     "    <br/>>];\n"
     "  c [label=<plain\n"
     "   text>, tip=\"str\\\"q\n"
     "  d\"];\n"
     "  subgraph s { e -- f }\n"
     "}\n"},
    {"gv",
     nullptr,
     {{0, "blockdiag group lane"}},
     "blockdiag {\n"
     "  A -> B;\n"
     "  group { C; }\n"
     "}\n"},
    {"php",
     nullptr,
     {{0, "class echo function if new return use"}, {1, "int"}, {4, "this"}, {10, "br img"}, {11, "var function"}},
     "#!/usr/bin/php\n<!DOCTYPE html>\n<div class=\"a\"\n  id=b><br class=x />\n<?php\n/* block\n   TODO: c */\n// "
     "one\n// two\nuse A;\nuse B;\nclass C {\n  function f(int $x)\n  {\n    $s = \"a $x[1] {$this->y\n} b\";\n    $h "
     "= <<<EOT\n  x $y\n  EOT;\n    $n = <<<'N'\nraw\nN;\n    return 'multi\nline' . `cmd`; # ?> back\n<p title='<?= "
     "$t ?>'>&amp;\n<script>\nvar s = 'a\\\nb', t = `x${ {k:\n1} }y`;\n/** @p\n */ f(1);\n</script>\n<style>\na { b: "
     "f(\n1) }\n</style>\n<!-- c\n-->\n"},
    // Compiled and functional languages.
    {"rust",
     nullptr,
     {{0, "const enum fn let struct use"}, {2, "str u8"}, {3, "String"}},
     "#![allow(x)]\n"
     "// one\n"
     "// two\n"
     "use a;\n"
     "use b;\n"
     "/* a /* b\n"
     "c */ d */\n"
     "#[derive(\n"
     "  Debug)]\n"
     "struct S<'a> {\n"
     "    s: &'a str,\n"
     "}\n"
     "fn f()\n"
     "{\n"
     "    let r = r##\"a\n"
     "\"# b\"##;\n"
     "    let t = \"x {y:>4} \\u{41}\n"
     "{{z}}\";\n"
     "    if a!=b { m!(b'c', 'd'); }\n"
     "}\n"},
    {"zig",
     nullptr,
     {{0, "const fn return"}, {1, "void u8"}},
     "//! top\n"
     "// one\n"
     "// two\n"
     "const std = @import(\"std\");\n"
     "fn main() void\n"
     "{\n"
     "    const s =\n"
     "        \\\\ one {d}\n"
     "        \\\\ two\n"
     "    ;\n"
     "    print(\"{s:>4} {{x}} \\u{41}\\n\", .{s, 'c'});\n"
     "}\n"},
    {"swift",
     nullptr,
     {{0, "class func if import let return"}, {1, "if endif available"}, {4, "Int String"}},
     "import A\n"
     "import B\n"
     "/* a /* b\n"
     "c */ d */\n"
     "#if DEBUG\n"
     "class C {\n"
     "  func f()\n"
     "  {\n"
     "    let s = \"x \\(g(\n"
     "      1) + \"\\(h(2))\")\"\n"
     "    let r = ##\"\"\"\n"
     "a \\##(b) \\u{41}\n"
     "\"\"\"##\n"
     "    let re = #/a\n"
     "b/#\n"
     "    x = /c/ ; d = [\"k\": 1]\n"
     "  }\n"
     "}\n"
     "#endif\n"},
    {"fsharp",
     nullptr,
     {{0, "end let module type"}, {1, "int string"}},
     "#!/usr/bin/env fsi\n"
     "module M\n"
     "(* a (* b\n"
     "c *) d *)\n"
     "type T() =\n"
     "    let s = $\"a {g (\n"
     "              x):N2} b\"\n"
     "    let t = $$\"\"\"{{x}}\n"
     "%%d\"\"\"\n"
     "    let v = @\"c:\\\n"
     "\"\"\"\n"
     "    ``a b`` <@ 1\n"
     "      + 2 @> 'c'\n"
     "end\n"},
    {"scala",
     nullptr,
     {{0, "class def end object val"}, {1, "Int String"}, {2, "Product"}},
     "object Main {\n"
     "  /* a /* b\n"
     "  c */ d */\n"
     "  /** doc @param x\n"
     "   */\n"
     "  def f(x: Int) = s\"v ${g(\n"
     "    x)} $y $$\"\n"
     "  val t = \"\"\"a\n"
     "b\"\"\"\n"
     "  val n = <a href=\"u\">\n"
     "    {x}<b/></a>\n"
     "  x </ y; 'c'; 'sym\n"
     "}\n"
     "end Main\n"},
    {"pascal",
     nullptr,
     {{0, "asm begin class end procedure property read record type unit write"}, {1, "integer string"}, {2, "writeln"}},
     "unit U;\n"
     "// one\n"
     "// two\n"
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
     "  Writeln ('open\n"
     "end;\n"},
    {"ocaml",
     nullptr,
     {{0, "end in let match with"}, {1, "int string"}},
     "(* a (* b\n"
     "c *) d *)\n"
     "let f x =\n"
     "  let s = {id|a\n"
     "|}b|id} in\n"
     "  let t = {|x\n"
     "y|} in\n"
     "  let u = \"p\\\n"
     "q %d \\u{41}\" in\n"
     "  match x with\n"
     "  | `A -> [@@inline] 'c'\n"
     "  | _ -> ()\n"
     "end\n"},
    {"haskell",
     nullptr,
     {{0, "data do import let module where"}, {1, "Int String"}},
     "{-# LANGUAGE\n"
     "    GADTs #-}\n"
     "module Main where\n"
     "import Data.List\n"
     "-- one\n"
     "-- two\n"
     "{- a {- b\n"
     "c -} d -}\n"
     "#if X\n"
     "data T = A\n"
     "main = do\n"
     "  let s = \"a\\\n"
     "    \\b\\x41\"\n"
     "  print 'c'\n"
     "#endif\n"},
    {"erlang",
     "0",
     {{0, "after begin case end fun if of receive when"}},
     "-module(m).\n"
     "% one\n"
     "% two\n"
     "f(X) ->\n"
     "    S = \"a\\x{41}\n"
     "b\",\n"
     "    T = '''\n"
     "c''',\n"
     "    R = ~s[d\n"
     "e],\n"
     "    Q = ~b\"g\n"
     "h\"i,\n"
     "    #rec{a = $x, b = 16#FF}.\n"},
    {"erlang",
     "1",
     {{0, "def defmodule do end fn"}},
     "defmodule M do\n"
     "  @doc \"\"\"\n"
     "  text #{x}\n"
     "  \"\"\"\n"
     "  # one\n"
     "  def f(x) do\n"
     "    \"a #{g(%{k:\n"
     "      x})} b\"\n"
     "    ~r/a\n"
     "b/i\n"
     "    ~S\"\"\"\n"
     "c\"\"\"\n"
     "    :ok; :+; ?a\n"
     "  end\n"
     "end\n"},
    {"nim",
     nullptr,
     {{0, "let proc type"}, {1, "int string"}},
     "## doc\n"
     "#[ a #[ b\n"
     "c ]# d ]#\n"
     "##[ e\n"
     "f ]##\n"
     "type T = object\n"
     "proc f(x: int): string =\n"
     "  let s = &\"v {g(\n"
     "    x):>4} {{y}}\"\n"
     "  let t = \"\"\"a\n"
     "b $1\"\"\"\n"
     "  `a\n"
     "b`\n"
     "  result = fmt\"\"\"{x}\n"
     "\"\"\" & r\"c\"\"d\" & '\\n'\n"},
    {"lisp",
     nullptr,
     {{0, "defun if let"}},
     ";; one\n"
     ";; two\n"
     ";; three\n"
     "#| block #|\n"
     "   still |#\n"
     "(defun f (x)\n"
     "  \"doc\n"
     "  string \\\" here\"\n"
     "  (let ((y 1.5e3)) (if (> x y) #\\a ?b)))\n"
     "(list #\\\n"
     "[x] ?\\\n"
     "(y))\n"
     ")) (\n"},
};

// For lexers without a sample of their own.
inline const LexerSample GenericSample = {nullptr,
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
inline std::vector<const LexerSample *> SamplesFor(const char *lexer) {
    // The vector holds addresses, not copies, since each sample carries a vector of its own
    // keyword pairs. The pointers lead to Samples and GenericSample, which live until the program
    // ends, so they stay valid after this vector is gone and nobody may delete them. They are
    // pointers to const because all callers share the same objects: a test that needs a changed
    // text has to copy it first.
    std::vector<const LexerSample *> samples;
    // The scan covers the whole table and does not stop after the first run of matches, because
    // one lexer's entries can lie apart: the bash sample for "0" comes before the css ones, while
    // those for "1" and "2" follow the json sample. Stopping early would drop the last two
    // unnoticed. The loop variable has to be a reference, since its address is what gets stored.
    // With a copy, each pointer would lead to a loop variable that is gone after its turn.
    for (const LexerSample &sample : Samples) {
        // The comparison is of characters, as == on two char pointers would compare addresses, and
        // equal literals need not share one. It is exact and case-sensitive: "java" finds neither
        // "js" nor "Java". Neither argument may be null, because strcmp has no defined result for
        // that, so a caller has to pass a real name. The dialect plays no part here: asking for
        // "html" yields the samples of all its dialects, and the caller has to set up each one
        // from the sample's own fields.
        if (std::strcmp(sample.lexer, lexer) == 0)
            samples.push_back(&sample);
    }
    // Added without a condition, so a lexer that has its own samples is run over this text too,
    // and the result is never empty. A name that matches nothing, such as a lexer newly added
    // without an entry, gets exactly this one sample, and a misspelt name looks just the same: no
    // error is raised. The generic sample's lexer field is null, so a caller has to go on using
    // the name it passed in rather than read it back from the sample.
    samples.push_back(&GenericSample);
    // The size is the number of matching entries plus one, with the generic sample last:
    // "markdown" has three entries, for "0", "1" and "2", and so returns four pointers, while
    // "lua" returns two. Each call builds a new vector that the caller may reorder or shorten
    // freely, but the samples behind two results are the same objects, so equal pointers mean the
    // same sample.
    return samples;
}

} // namespace Tessera::Internal::LexerSamples
