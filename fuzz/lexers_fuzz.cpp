// Checks that every lexer's restyle equals a fresh pass. Each input picks one
// configuration: a catalogue lexer with a dialect and the keyword lists that
// a built-in scheme gives it (every scheme and sub-scheme the program can
// apply, so a lexer joins as soon as its catalogue line is enabled), a code
// page (UTF-8, 932 or 8-bit) and a line end (LF, CR LF or CR). The input then
// builds a text from pieces of source (brackets, quotes, comment and string
// openers, the scheme's words) and raw bytes, styles it, and makes a few
// edits (such pieces and line ends inserted and ranges removed, at line
// starts, line ends or anywhere); after each edit the document's own restyle
// must give the styles, line states and fold levels of a fresh pass over the
// edited text. Last, the text is styled in pieces cut where the input says,
// which must give what one call gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "document/TextDocument.h"
#include "document/lexing/LexerInterface.h"
#include "lexers/framework/catalogue/LexerCatalogue.h"
#include "schemes/apply/ApplyScheme.h"
#include "schemes/choose/ChooseScheme.h"
#include "schemes/csv/CsvOptions.h"
#include "schemes/table/BuiltinSchemes.h"
#include "tests/support/BorrowingLexerHost.h"

using namespace Tessera::Internal;
namespace Schemes = Korvelin::Schemes;

namespace {

constexpr std::size_t MaxText = 2048;
constexpr int MaxEdits = 6;
constexpr int MaxPieces = 5;
constexpr int NullLexerId = 1;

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

// A lexer with the dialect and keyword lists one built-in scheme gives it.
struct Configuration {
    const LexerRecord *record;
    std::optional<std::string> lang; // "lexer.lang", when the scheme sends it
    const Schemes::SchemeRecord *scheme;
    std::vector<std::string> words; // the scheme's keywords, for the texts
};

void AddConfiguration(std::vector<Configuration> &all, const Schemes::SchemeRecord &scheme, int subScheme) {
    const LexerRecord &record = FindLexerRecord(Schemes::LexerIdForApply(scheme.lexerId));
    std::optional<std::string> lang = Schemes::LexerLangValue(scheme, subScheme, Schemes::CsvOption::Default);
    for (const Configuration &known : all) {
        // One null configuration serves every scheme of a lexer still to come.
        if (known.record == &record &&
            (record.languageId == NullLexerId || (known.scheme == &scheme && known.lang == lang)))
            return;
    }
    Configuration configuration{.record = &record, .lang = std::move(lang), .scheme = &scheme, .words = {}};
    scheme.ForEachLexerKeywordList([&](int, int, const char *list) {
        std::string_view rest(list);
        while (!rest.empty() && configuration.words.size() < 400) {
            const std::size_t end = std::min(rest.find(' '), rest.size());
            if (end > 0)
                configuration.words.emplace_back(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    });
    all.push_back(std::move(configuration));
}

std::vector<Configuration> BuildConfigurations() {
    std::vector<Configuration> all;
    const auto builtins = Schemes::BuiltinSchemes();
    for (std::size_t i = 0; i < builtins.size(); i++) {
        const Schemes::SchemeRecord &scheme = *builtins[i];
        AddConfiguration(all, scheme, 0);
        for (const Schemes::SchemeCommandRange &range : Schemes::SchemeCommandRanges()) {
            if (static_cast<std::size_t>(range.scheme) != i)
                continue;
            for (int command = range.first; command <= range.last; command++)
                AddConfiguration(all, scheme, command);
        }
    }
    // A catalogue lexer that no scheme selects yet runs without lists.
    for (const LexerRecord *record : LexerCatalogue()) {
        const bool present =
            std::any_of(all.begin(), all.end(), [&](const Configuration &c) { return c.record == record; });
        if (!present)
            all.push_back({.record = record, .lang = std::nullopt, .scheme = nullptr, .words = {}});
    }
    return all;
}

const std::vector<Configuration> &Configurations() {
    static const std::vector<Configuration> all = BuildConfigurations();
    return all;
}

LexerInterface *MakeLexer(const Configuration &configuration) {
    LexerInterface *lexer = CreateLexerInstance(*configuration.record);
    lexer->StoreProperty("fold", "1");
    if (configuration.lang)
        lexer->StoreProperty("lexer.lang", configuration.lang->c_str());
    if (configuration.scheme) {
        configuration.scheme->ForEachLexerKeywordList(
            [&](int list, int flags, const char *words) { lexer->StoreKeywords(list, flags, words); });
    }
    return lexer;
}

// A document holding the text, styled by the (borrowed) lexer through its host.
struct StyledDocument {
    TextDocument *document;

    StyledDocument(LexerInterface &lexer, std::string_view text, int codePage) : document(new TextDocument()) {
        document->AddReference();
        document->SetCodePage(codePage);
        document->SetCollectUndo(false);
        document->AsLoader()->AppendLoadedData(text.data(), static_cast<Position>(text.size()));
        document->AdoptLexerHost(std::make_unique<BorrowingLexerHost>(document, &lexer));
    }
    ~StyledDocument() { document->DropReference(); }
    StyledDocument(const StyledDocument &) = delete;
    StyledDocument &operator=(const StyledDocument &) = delete;

    void StyleAll() { document->StyleUpTo(document->TextLength()); }

    // Styles, line states and fold levels of the whole document, in one string.
    std::string Results() const {
        std::string results;
        const Position length = document->TextLength();
        for (Position position = 0; position < length; position++)
            results += static_cast<char>(document->StyleAtPosition(position));
        for (Line line = 0; line <= document->LineOfPosition(length); line++) {
            for (const int word : {document->LineStateOfLine(line), document->FoldLevelOfLine(line)})
                results.append(reinterpret_cast<const char *>(&word), sizeof word);
        }
        return results;
    }
};

void PrintText(const char *label, std::string_view text) {
    std::fprintf(stderr, "%s \"", label);
    for (const char ch : text)
        std::fprintf(stderr, (ch >= 32 && ch < 127 && ch != '\\' && ch != '"') ? "%c" : "\\x%02X",
                     static_cast<unsigned char>(ch));
    std::fprintf(stderr, "\"\n");
}

// Names where two results first differ: a byte's style, or a line's state or fold level.
void ReportFirstDifference(std::string_view restyled, std::string_view fresh, std::size_t length) {
    const auto [at, other] = std::mismatch(restyled.begin(), restyled.end(), fresh.begin(), fresh.end());
    const auto index = static_cast<std::size_t>(at - restyled.begin());
    if (index < length) {
        std::fprintf(stderr, "style at byte %zu: %d after the restyle, %d in a fresh pass\n", index,
                     at == restyled.end() ? -1 : static_cast<unsigned char>(*at),
                     other == fresh.end() ? -1 : static_cast<unsigned char>(*other));
    } else {
        const std::size_t word = (index - length) / sizeof(int);
        std::fprintf(stderr, "line %zu: its %s differs\n", word / 2, word % 2 == 0 ? "line state" : "fold level");
    }
}

// Reports the configuration and the texts, then stops the run.
[[noreturn]] void Fail(const Configuration &configuration, int codePage, const char *what, std::string_view before,
                       std::string_view text) {
    std::fprintf(stderr, "lexer %s, scheme %d, code page %d: %s differs from a fresh pass\n",
                 configuration.record->name, configuration.scheme ? configuration.scheme->stringId : 0, codePage, what);
    if (configuration.lang)
        PrintText("lang:  ", *configuration.lang);
    PrintText("before:", before);
    PrintText("after: ", text);
    std::abort();
}

std::string FreshResults(LexerInterface &lexer, std::string_view text, int codePage) {
    StyledDocument fresh(lexer, text, codePage);
    fresh.StyleAll();
    return fresh.Results();
}

// A piece to insert: a snippet, a word of the scheme, a line end or raw bytes.
std::string ConsumePiece(FuzzedDataProvider &input, const Configuration &configuration, std::string_view lineEnd) {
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::vector<Configuration> &configurations = Configurations();
    const Configuration &configuration =
        configurations[input.ConsumeIntegralInRange<std::size_t>(0, configurations.size() - 1)];
    constexpr int CodePages[] = {65001, 65001, 932, 0};
    const int codePage = CodePages[input.ConsumeIntegralInRange<std::size_t>(0, std::size(CodePages) - 1)];
    constexpr std::string_view LineEnds[] = {"\n", "\r\n", "\r"};
    const std::string_view lineEnd = LineEnds[input.ConsumeIntegralInRange<std::size_t>(0, std::size(LineEnds) - 1)];

    std::string text;
    const int pieces = input.ConsumeIntegralInRange(0, 40);
    for (int i = 0; i < pieces && text.size() < MaxText; i++)
        text += ConsumePiece(input, configuration, lineEnd);

    LexerInterface *lexer = MakeLexer(configuration);
    {
        StyledDocument edited(*lexer, text, codePage);
        edited.StyleAll();
        const int edits = input.ConsumeIntegralInRange(0, MaxEdits);
        for (int i = 0; i < edits && input.remaining_bytes() > 0; i++) {
            TextDocument &document = *edited.document;
            const std::string before = text;
            const Position at = ConsumePlace(input, document);
            if (input.ConsumeBool()) {
                const std::string piece = ConsumePiece(input, configuration, lineEnd);
                document.InsertBytes(at, piece.data(), static_cast<Position>(piece.size()));
                text.insert(static_cast<std::size_t>(at), piece);
            } else {
                const Position length =
                    std::min<Position>(input.ConsumeIntegralInRange<Position>(1, 8), document.TextLength() - at);
                if (length <= 0)
                    continue;
                document.RemoveRange(at, length);
                text.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(length));
            }
            edited.StyleAll();
            const std::string restyled = edited.Results();
            const std::string fresh = FreshResults(*lexer, text, codePage);
            if (restyled != fresh) {
                ReportFirstDifference(restyled, fresh, static_cast<std::size_t>(document.TextLength()));
                Fail(configuration, codePage, "the restyle after an edit", before, text);
            }
        }
    }
    {
        StyledDocument pieced(*lexer, text, codePage);
        const Position length = pieced.document->TextLength();
        std::vector<Position> cuts(input.ConsumeIntegralInRange<std::size_t>(0, MaxPieces));
        for (Position &cut : cuts)
            cut = input.ConsumeIntegralInRange<Position>(0, length);
        std::sort(cuts.begin(), cuts.end());
        for (const Position cut : cuts)
            pieced.document->StyleUpTo(cut);
        pieced.StyleAll();
        if (pieced.Results() != FreshResults(*lexer, text, codePage))
            Fail(configuration, codePage, "styling in pieces", text, text);
    }
    lexer->Destroy();
    return 0;
}
