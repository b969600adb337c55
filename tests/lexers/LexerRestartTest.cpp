// Every catalogue lexer must give the same styles, line states and fold levels
// whether a text is styled in one call or restyled from any line start with
// the earlier lines' results already in place, as happens after an edit.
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
    {"java",
     nullptr,
     {{0, "class else if import interface new non package return sealed static yield"},
      {1, "int void"},
      {3, "String"}},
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

const LexerSample &SampleFor(const char *lexer) {
    for (const LexerSample &sample : Samples) {
        if (std::strcmp(sample.lexer, lexer) == 0)
            return sample;
    }
    return GenericSample;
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

void Configure(LexerHarness &harness, const LexerSample &sample) {
    harness.StoreProperty("fold", "1");
    if (sample.dialect)
        harness.StoreProperty("lexer.lang", sample.dialect);
    for (const auto &[index, words] : sample.keywords)
        harness.StoreKeywords(index, words);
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
        const LexerSample &own = SampleFor(record->name);
        for (const LexerSample *sample : {&own, &GenericSample}) {
            for (const char *lineEnd : {"\n", "\r\n", "\r"}) {
                SCOPED_TRACE(std::string(record->name) + (sample == &GenericSample ? " generic" : " own") +
                             (lineEnd[0] == '\r' ? (lineEnd[1] ? " CR LF" : " CR") : " LF"));
                CheckRestarts(record->name, *sample, WithLineEnds(sample->text, lineEnd));
                if (::testing::Test::HasFailure())
                    return;
            }
            if (&own == &GenericSample)
                break;
        }
    }
}

// A lexer with dialects has further samples after its first; each is checked.
TEST(LexerRestartTest, FurtherDialectSamplesRestartAtAnyLine) {
    for (const LexerSample &sample : Samples) {
        if (&SampleFor(sample.lexer) == &sample)
            continue;
        for (const char *lineEnd : {"\n", "\r\n", "\r"}) {
            SCOPED_TRACE(std::string(sample.lexer) + " dialect " + (sample.dialect ? sample.dialect : "none"));
            CheckRestarts(sample.lexer, sample, WithLineEnds(sample.text, lineEnd));
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

TEST(LexerRestartTest, SamplesNameCatalogueLexers) {
    for (const LexerSample &sample : Samples)
        EXPECT_NE(FindLexerRecordByName(sample.lexer), nullptr) << sample.lexer;
}

} // namespace
} // namespace Tessera::Internal
