// Every catalogue lexer must give the same styles, line states and fold levels
// whether a text is styled in one call or restyled from any line start with
// the earlier lines' results already in place, as happens after an edit; the
// same after an edit and the document's own restyle, and when a text is
// styled in two calls split anywhere.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/LexerRestartSamples.h"

namespace Tessera::Internal::LexerRestartTests {
namespace {

using namespace LexerSamples;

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
    int codePage = 65001;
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
    // A ':' after a string continued onto the next line makes all of it a property name.
    {"json", nullptr, "\"\"\"\\\nd\"", 7, 0, ":"},
    {"powershell", nullptr, "/+\r\n&", 4, 1, ""},
    {"php", nullptr, "<!D\nx", 5, 0, "\n"},
    // A label line decides the fold of the line before it.
    {"batch", nullptr, "rem r\r:EOF\r:x\r", 6, 1, ""},
    {"batch", nullptr, "x\r\rEOF\r", 2, 0, ":"},
    // A "use" line never takes the brace below it.
    {"php", nullptr, "<?php\nuse a\n{\n\n", 14, 0, "e", {{0, "use"}}},
    {"php", nullptr, "<?php\nuse a:\n{\n\n", 15, 0, "e", {{0, "use"}}},
    {"php", nullptr, "<?php\n// c\n{\n\n", 13, 0, "e"},
    // A name after a dot is typed by the name that began its chain on an
    // earlier line ("<b" then ".c<" makes c a class).
    {"dart", nullptr, "<b\n.c<\n", 3, 0, " "},
    {"dart", nullptr, "<b\r.c<\r", 3, 0, "</", {}, 932},
    // A last line emptied by an edit holds what a first pass leaves there.
    {"csv", ",\"", "a\n\"b", 2, 2, ""},
    {"csv", ",\"", "a\nb", 2, 1, ""},
    // Brackets that never close, taken back at the end of a paragraph that an
    // edit makes longer; a link text closed on a line typed into a blank one.
    {"markdown", "1", "[[[[rem \r${x}\r", 14, 0, "address", {{0, MarkdownBlockTags}}},
    {"markdown", "1", "[a\r\r", 3, 0, "b]", {{0, MarkdownBlockTags}}},
};

void CheckEdit(const EditCase &c) {
    const std::vector<std::pair<int, const char *>> &keywords = c.keywords;
    LexerHarness edited(c.lexer);
    ConfigureLexer(edited, c.dialect, keywords);
    edited.SetText(c.text, c.codePage);
    edited.StyleAll();
    TextDocument &document = edited.Text();
    if (c.removed > 0)
        document.RemoveRange(c.at, c.removed);
    document.InsertBytes(c.at, c.inserted, static_cast<Position>(std::strlen(c.inserted)));
    document.StyleUpTo(document.TextLength());

    std::string text(c.text);
    text.erase(static_cast<std::size_t>(c.at), static_cast<std::size_t>(c.removed));
    text.insert(static_cast<std::size_t>(c.at), c.inserted);
    EXPECT_EQ(Results(edited), FreshResults(c.lexer, c.dialect, keywords, text, c.codePage))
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

// A name after a dot is typed by the character before the first name of its
// chain, which may be lines above: "<b" then ".c<" makes c a type argument,
// "(b" then ".c)" and a name makes it a cast, ": b" then ".c?" a type.
TEST(LexerRestartTest, ANameChainGoesOnOverLines) {
    for (const char *lexer : NameLexers) {
        const LexerSample sample{lexer, nullptr, {}, "<b\n.c<\n(b\n.c)\nx\nu: b\n.c?\nv\n"};
        for (const char *lineEnd : {"\n", "\r\n", "\r"}) {
            SCOPED_TRACE(std::string(lexer) + (lineEnd[0] == '\r' ? (lineEnd[1] ? " CR LF" : " CR") : " LF"));
            CheckRestarts(lexer, sample, WithLineEnds(sample.text, lineEnd));
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

// Interpolations nested deeper than a line state keeps, closed on the next
// line: a whole pass keeps no more of them than a restart reads back.
TEST(LexerRestartTest, DeepInterpolationsCloseOnALaterLine) {
    for (const char *lexer : {"dart", "java", "haxe", "groovy", "cj", "kotlin", "js", "csharp", "scala", "swift"}) {
        const LexerSample sample{
            lexer, nullptr, {}, "x = \"${ \"${ \"${ \"${ \"${ \"${ a\n} b\" } c\" } d\" } e\" } f\" } g\";\ny\n"};
        SCOPED_TRACE(lexer);
        CheckRestarts(lexer, sample, sample.text);
        if (::testing::Test::HasFailure())
            return;
    }
    // Each lexer's own opener, and brackets nested inside one: Java
    // templates, PowerShell subexpressions.
    const std::pair<const char *, const char *> OwnOpeners[] = {
        {"java", "x = \"\\{ \"\\{ \"\\{ \"\\{ \"\\{ a\n} b\" } c\" } d\" } e\" } f\";\ny\n"},
        {"java", ".\"\"\"\\{{{{{\n} \n"},
        {"powershell", "$x = \"$( \"$( \"$( \"$( \"$( a\n) b\" ) c\" ) d\" ) e\" ) f\"\ny\n"},
        {"powershell", "\"$(((((\n)\n"},
    };
    for (const auto &[lexer, text] : OwnOpeners) {
        const LexerSample sample{lexer, nullptr, {}, text};
        SCOPED_TRACE(std::string(lexer) + ": " + text);
        CheckRestarts(lexer, sample, sample.text);
    }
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
    // An optional argument left open ends with its line.
    {"latex", nullptr, {}, "\\s[\n\nx\n"},
    // A name after a string on the next line follows the closing quote.
    {"scala", nullptr, {}, "\"b\"\n$(\n\"\"\"c\"\"\"\nd(\n"},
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

// A key typed at a line start, then styling as a view asks for it (a window
// past the key, then the rest): the styles kept beyond the key are taken back
// once a stretch of lines past it comes out as it was. Whatever the lexer,
// that must leave what restyling everything from the key leaves.
std::string ResultsAfterKey(const char *lexer, const LexerSample &sample, const std::string &text, Line line,
                            const char *key, bool keepStyles) {
    constexpr Line windowLines = 3;
    LexerHarness edited(lexer);
    Configure(edited, sample);
    edited.SetText(text);
    TextDocument &document = edited.Text();
    document.StyleUpTo(document.TextLength());
    const Position at = document.StartOfLine(line);
    document.InsertBytes(at, key, 1);
    if (!keepStyles)
        document.InvalidateStyleFrom(at);
    document.StyleUpTo(document.StartOfLine(line + windowLines));
    document.StyleUpTo(document.TextLength());
    return Results(edited);
}

TEST(LexerRestartTest, StylesKeptBeyondATypedKeyEqualARestyleFromIt) {
    constexpr Line everyOtherLine = 2;
    for (const LexerRecord *record : LexerCatalogue()) {
        for (const LexerSample *sample : SamplesFor(record->name)) {
            // Twice over, so that a key in the first copy leaves many lines after it.
            const std::string text = std::string(sample->text) + "\n" + sample->text;
            const auto lines = static_cast<Line>(std::count(text.begin(), text.end(), '\n') + 1);
            for (Line line = 0; line < lines / 2; line += everyOtherLine) {
                for (const char *key : {"x", "(", "\"", "\n"}) {
                    EXPECT_EQ(ResultsAfterKey(record->name, *sample, text, line, key, true),
                              ResultsAfterKey(record->name, *sample, text, line, key, false))
                        << record->name << ": key '" << key << "' at line " << line;
                    if (::testing::Test::HasFailure())
                        return;
                }
            }
        }
    }
}

} // namespace
} // namespace Tessera::Internal::LexerRestartTests
