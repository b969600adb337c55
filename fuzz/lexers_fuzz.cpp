// Checks that every lexer's restyle after an edit equals a fresh pass. Each
// input picks one configuration: a catalogue lexer with a dialect and the
// keyword lists that a built-in scheme gives it (every scheme and sub-scheme
// the program can apply, so a lexer joins as soon as its catalogue line is
// enabled), a code page (UTF-8, 932 or 8-bit) and a line end (LF, CR LF or
// CR). The input then builds a text: up to tens of kilobytes of the lexer's
// test samples cut into runs of lines, with pieces of source (brackets,
// quotes, comment and string openers, the scheme's words) and raw bytes put
// in, styles it, and makes a few edits of several bytes (such pieces and line
// ends inserted and ranges removed, at line starts, line ends or anywhere).
// After each edit the text is styled as a view styles it: up to a line some
// way past the edit, maybe another line, then to the end; that must give the
// styles, line states and fold levels of a fresh pass over the edited text.
// Last, the text is styled in pieces cut where the input says, which must
// give what one call gives. Now and then an input that has bytes left goes
// on to very long lines: a text of two lines far longer than any window of
// them, made of the samples, styled to places deep in them and edited deep
// in them, each step ending as a fresh pass (RestyleCheck::CheckLongLines).
//
// An input may also be a case written out ("#restyle" seeds): the lexer, its
// scheme's built-in position and dialect, the edit, the line a view styles
// up to first, and the text (see ParseWrittenCase).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "tests/lexers/LexerRestartSamples.h"
#include "tests/support/RestyleCheck.h"

using namespace Tessera::Internal;
using namespace Tessera::Internal::RestyleCheck;

namespace {

constexpr std::size_t MaxPiecesText = 2048;
constexpr std::size_t MaxSampleText = 40000;
constexpr int MaxEdits = 6;
constexpr int MaxPiecesPerEdit = 3;
constexpr Position MaxRemoved = 20;
constexpr Line MaxLinesPastEdit = 80;
constexpr int MaxPieces = 5;
// One input in this many with bytes left goes on to very long lines (they
// take long to style; their lines are the check's), the edits this many.
constexpr int LongLineOneIn = 16;
constexpr int MaxLongLineEdits = 2;

// Pieces of source that open, close or shape the constructs lexers track
// over lines (line ends are inserted on their own, in the chosen form).
constexpr std::string_view Snippets[] = {
    "{",         "}",
    "(",         ")",
    "[",         "]",
    "<",         ">",
    "/*",        "*/",
    "//",        "/**",
    "///",       "#",
    "\"",        "'",
    "`",         "\"\"\"",
    "'''",       "${",
    "#{",        "@{",
    "$",         "@",
    "\\",        "\\{",
    "</",        "/>",
    "<!--",      "-->",
    "<?php ",    "?>",
    "<?=",       "<%",
    "%>",        "<script>",
    "</script>", "<style>",
    "</style>",  "<![CDATA[",
    "]]>",       "<!DOCTYPE ",
    "<!D",       "<a href='x'>",
    "&amp;",     " ",
    "\t",        "    ",
    ":",         ";",
    ",",         ".",
    "=",         "-",
    "+",         "*",
    "!",         "?",
    "%",         "&",
    "|",         "^",
    "~",         "=>",
    "->",        "::",
    "0x1F",      "1.5e-3",
    "12",        "TODO: ",
    "import a",  "using (x)",
    "package p", "class A",
    "def f",     "u",
    "T",         "x",
    "_",         "é",
    "\x82\xA0",  "\xE3\x81\x82",
    "#if A",     "#endif",
    "#region",   "#define M",
    "@param x",  "{@link X}",
    "<b>",       "rem ",
    "goto ",     ":label",
    "%%",        "%1",
    "$x",        "${x}",
    "$(x)",      "<<EOF",
    "EOF",       "<<-E",
    "E",         "r\"",
    "f\"",       "b'",
    "u8R\"(",    ")\"",
    "q\"(",      "x\"",
    "#!",        "/+",
    "+/",        "{{",
    "}}",        " _",
    "&H1F",      "#1/2/2000#",
    "Public ",   "End Sub",
    "then",      "fi",
    "do",        "end",
    "function",  "return",
    "if",        "else",
    "\"a\"",     "'b'",
    "[[",        "]]",
    "\"\\",      "\"{0}\"",
};

void PrintText(const char *label, std::string_view text) {
    std::fprintf(stderr, "%s %s\n", label, Quoted(text).c_str());
}

// Reports the configuration and the texts, then stops the run.
[[noreturn]] void Fail(const LexerConfiguration &configuration, int codePage, const char *what,
                       const std::string &difference, std::string_view before, std::string_view text) {
    std::fprintf(stderr, "%s, code page %d: %s differs from a fresh pass: %s\n", configuration.Name().c_str(), codePage,
                 what, difference.c_str());
    PrintText("before:", before);
    PrintText("after: ", text);
    std::abort();
}

void CheckEqualsFresh(const StyledDocument &styled, LexerInterface &lexer, const LexerConfiguration &configuration,
                      int codePage, const char *what, std::string_view before, std::string_view text) {
    const StyleResults results = styled.Results();
    const StyleResults fresh = FreshResults(lexer, text, codePage);
    if (!(results == fresh))
        Fail(configuration, codePage, what, FirstDifference(results, fresh, text), before, text);
}

// A piece to insert: a snippet, a word of the scheme, a line end or raw bytes.
std::string ConsumePiece(FuzzedDataProvider &input, const LexerConfiguration &configuration, std::string_view lineEnd) {
    switch (input.ConsumeIntegralInRange(0, 5)) {
    case 0:
        return std::string(lineEnd);
    case 1:
        if (!configuration.words.empty())
            return configuration.words[input.ConsumeIntegralInRange<std::size_t>(0, configuration.words.size() - 1)];
        [[fallthrough]];
    case 2:
        return input.ConsumeRandomLengthString(8);
    default:
        return std::string(Snippets[input.ConsumeIntegralInRange<std::size_t>(0, std::size(Snippets) - 1)]);
    }
}

// Where an edit goes: a line's start, its end (before the line end) or any byte.
Position ConsumePlace(FuzzedDataProvider &input, TextDocument &document) {
    const Position length = document.TextLength();
    const Line line = input.ConsumeIntegralInRange<Line>(0, document.LineOfPosition(length));
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        return document.StartOfLine(line);
    case 1:
        return document.EndOfLine(line);
    default:
        return input.ConsumeIntegralInRange<Position>(0, length);
    }
}

std::string WithLineEnds(std::string_view text, std::string_view lineEnd) {
    std::string out;
    for (const char ch : text) {
        if (ch == '\n')
            out += lineEnd;
        else
            out += ch;
    }
    return out;
}

// The lexer's test samples cut into runs of lines, about size bytes.
std::string SampleText(const LexerConfiguration &configuration, std::size_t size, unsigned seed) {
    std::vector<std::string_view> sources;
    for (const LexerSamples::LexerSample *sample : LexerSamples::SamplesFor(configuration.record->name))
        sources.emplace_back(sample->text);
    std::mt19937 random(seed);
    return RealSizeText(sources, size, random);
}

// A case written out, one field after another:
//   #restyle LEXER SCHEME LANG      (SCHEME -1 without one, LANG - without one)
//   AT REMOVED STYLED-TO-LINE       (the line -1 when a view styles at once to the end)
//   INSERTED
//   TEXT (to the end of the input)
// INSERTED and TEXT take \n, \r, \t, \\ and \xHH escapes.
struct WrittenCase {
    const LexerConfiguration *configuration = nullptr;
    Edit edit;
    Line styledTo = -1;
    std::string text;
};

std::string Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); i++) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        if (next == 'n')
            out += '\n';
        else if (next == 'r')
            out += '\r';
        else if (next == 't')
            out += '\t';
        else if (next == 'x' && i + 2 < text.size()) {
            out += static_cast<char>(std::strtol(std::string(text.substr(i + 1, 2)).c_str(), nullptr, 16));
            i += 2;
        } else
            out += next;
    }
    return out;
}

std::optional<WrittenCase> ParseWrittenCase(std::string_view input) {
    constexpr std::string_view Mark = "#restyle ";
    if (input.substr(0, Mark.size()) != Mark)
        return std::nullopt;
    std::vector<std::string_view> lines;
    std::size_t from = Mark.size();
    for (int i = 0; i < 3; i++) {
        const std::size_t end = input.find('\n', from);
        if (end == std::string_view::npos)
            return std::nullopt;
        lines.push_back(input.substr(from, end - from));
        from = end + 1;
    }
    char lexer[64] = {};
    char lang[64] = {};
    int scheme = -1;
    long at = 0;
    long removed = 0;
    long styledTo = -1;
    if (std::sscanf(std::string(lines[0]).c_str(), "%63s %d %63s", lexer, &scheme, lang) != 3 ||
        std::sscanf(std::string(lines[1]).c_str(), "%ld %ld %ld", &at, &removed, &styledTo) != 3)
        return std::nullopt;
    WrittenCase written;
    const std::string langValue = Unescaped(lang);
    written.configuration =
        FindConfiguration(lexer, scheme, std::string_view(lang) == "-" ? nullptr : langValue.c_str());
    written.text = Unescaped(input.substr(from));
    written.edit = {.at = at, .removed = removed, .inserted = Unescaped(lines[2])};
    written.styledTo = styledTo;
    if (!written.configuration || at < 0 || removed < 0 || static_cast<std::size_t>(at + removed) > written.text.size())
        return std::nullopt;
    return written;
}

// The long-line check on the lexer's samples, in the code page.
void CheckLongLinesOf(const LexerConfiguration &configuration, LexerInterface &lexer, int codePage,
                      FuzzedDataProvider &input) {
    std::vector<std::string_view> sources;
    for (const LexerSamples::LexerSample *sample : LexerSamples::SamplesFor(configuration.record->name))
        sources.emplace_back(sample->text);
    std::mt19937 random(input.ConsumeIntegral<unsigned>());
    const LongLineText made = MakeLongLineText(lexer, sources, LongLineBytes, random);
    const bool processWideBefore = ProcessWideLexerState();
    const CheckOutcome outcome =
        CheckLongLines(lexer, made, input.ConsumeIntegralInRange(0, MaxLongLineEdits), random, codePage);
    if (outcome.differing != 0 && ProcessWideLexerState() == processWideBefore) {
        std::fprintf(stderr, "%s, code page %d: a long line differs from a fresh pass: %s\n",
                     configuration.Name().c_str(), codePage, outcome.first.c_str());
        std::abort();
    }
}

int RunWrittenCase(const WrittenCase &written) {
    const LexerConfiguration &configuration = *written.configuration;
    ConfiguredLexer configured(configuration);
    StyledDocument edited(*configured.lexer, written.text);
    edited.StyleAll();
    std::string text = written.text;
    written.edit.ApplyTo(*edited.document, text);
    if (written.styledTo >= 0)
        edited.document->StyleUpTo(edited.document->StartOfLine(written.styledTo));
    edited.StyleAll();
    CheckEqualsFresh(edited, *configured.lexer, configuration, 65001, "the restyle after an edit", written.text, text);
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (const std::optional<WrittenCase> written =
            ParseWrittenCase(std::string_view(reinterpret_cast<const char *>(data), size)))
        return RunWrittenCase(*written);
    FuzzedDataProvider input(data, size);
    const std::vector<LexerConfiguration> &configurations = Configurations();
    const LexerConfiguration &configuration =
        configurations[input.ConsumeIntegralInRange<std::size_t>(0, configurations.size() - 1)];
    constexpr int CodePages[] = {65001, 65001, 932, 0};
    const int codePage = CodePages[input.ConsumeIntegralInRange<std::size_t>(0, std::size(CodePages) - 1)];
    constexpr std::string_view LineEnds[] = {"\n", "\r\n", "\r"};
    const std::string_view lineEnd = LineEnds[input.ConsumeIntegralInRange<std::size_t>(0, std::size(LineEnds) - 1)];

    // Half the inputs start from the samples, some kilobytes to tens of them;
    // the pieces go in at places the input chooses.
    std::string text;
    if (input.ConsumeBool()) {
        const std::size_t sampleSize = input.ConsumeIntegralInRange<std::size_t>(1, MaxSampleText);
        text = WithLineEnds(SampleText(configuration, sampleSize, input.ConsumeIntegral<unsigned>()), lineEnd);
    }
    const int pieces = input.ConsumeIntegralInRange(0, 40);
    std::size_t piecesLength = 0;
    for (int i = 0; i < pieces && piecesLength < MaxPiecesText; i++) {
        const std::string piece = ConsumePiece(input, configuration, lineEnd);
        const std::size_t at =
            text.size() < MaxPiecesText ? text.size() : input.ConsumeIntegralInRange<std::size_t>(0, text.size());
        text.insert(at, piece);
        piecesLength += piece.size();
    }

    ConfiguredLexer configured(configuration);
    LexerInterface &lexer = *configured.lexer;
    {
        StyledDocument edited(lexer, text, codePage);
        edited.StyleAll();
        const int edits = input.ConsumeIntegralInRange(0, MaxEdits);
        for (int i = 0; i < edits && input.remaining_bytes() > 0; i++) {
            TextDocument &document = *edited.document;
            const std::string before = text;
            Edit edit;
            edit.at = ConsumePlace(input, document);
            const int kind = input.ConsumeIntegralInRange(0, 2);
            if (kind != 1) {
                const int count = input.ConsumeIntegralInRange(1, MaxPiecesPerEdit);
                for (int piece = 0; piece < count; piece++)
                    edit.inserted += ConsumePiece(input, configuration, lineEnd);
            }
            if (kind != 0)
                edit.removed = std::min<Position>(input.ConsumeIntegralInRange<Position>(1, MaxRemoved),
                                                  document.TextLength() - edit.at);
            if (edit.inserted.empty() && edit.removed <= 0)
                continue;
            const bool processWideBefore = ProcessWideLexerState();
            edit.ApplyTo(document, text);
            // As a view asks: the lines it shows past the edit, maybe a line
            // elsewhere (a scroll), then the rest (a jump to the end).
            document.StyleUpTo(document.StartOfLine(document.LineOfPosition(edit.at) +
                                                    input.ConsumeIntegralInRange<Line>(0, MaxLinesPastEdit)));
            if (input.ConsumeBool())
                document.StyleUpTo(document.StartOfLine(
                    input.ConsumeIntegralInRange<Line>(0, document.LineOfPosition(document.TextLength()))));
            edited.StyleAll();
            if (ProcessWideLexerState() != processWideBefore) {
                // Styles written before the change cannot match a fresh pass
                // made after it: the text goes on from one.
                document.InvalidateStyleFrom(0);
                edited.StyleAll();
            }
            CheckEqualsFresh(edited, lexer, configuration, codePage, "the restyle after an edit", before, text);
        }
    }
    {
        StyledDocument pieced(lexer, text, codePage);
        const Position length = pieced.document->TextLength();
        std::vector<Position> cuts(input.ConsumeIntegralInRange<std::size_t>(0, MaxPieces));
        for (Position &cut : cuts)
            cut = input.ConsumeIntegralInRange<Position>(0, length);
        std::sort(cuts.begin(), cuts.end());
        for (const Position cut : cuts)
            pieced.document->StyleUpTo(cut);
        pieced.StyleAll();
        CheckEqualsFresh(pieced, lexer, configuration, codePage, "styling in pieces", text, text);
    }
    if (input.remaining_bytes() > 0 && input.ConsumeIntegralInRange(1, LongLineOneIn) == 1)
        CheckLongLinesOf(configuration, lexer, codePage, input);
    return 0;
}
