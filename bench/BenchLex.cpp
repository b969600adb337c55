// korvelin-bench lex NAME FILE [--dialect N] [--scheme SCHEME] [--pieces BYTES]
// [--styles OUT] [--results OUT]: loads a whole file into a document and
// styles it with the named catalogue lexer (the keyword lists of its built-in
// scheme) through the document's styling pass.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchLexedDocument.h"
#include "BenchRegistry.h"
#include "LexStyleDump.h"
#include "document/LexerHostBase.h"
#include "document/TextDocument.h"
#include "document/lexing/LexerInterface.h"
#include "lexers/framework/catalogue/LexerCatalogue.h"
#include "schemes/apply/ApplyScheme.h"
#include "schemes/table/BuiltinSchemes.h"
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Bench {

namespace {

using namespace Tessera::Internal;

// A lexer's lists come from the built-in scheme the program would apply, so
// the benchmark measures the look-ups a real scheme causes. Where several
// schemes select one lexer, the scheme is named here for the lexer and
// dialect (any dialect when dialect is negative).
struct LexerScheme {
    const char *lexer;
    long dialect;
    Schemes::BuiltinScheme scheme;
};

constexpr long AnyDialect = -1;

// The HTML lexer's option words for XML documents (see LexerLangValue).
constexpr long HtmlXmlDocument = 0x1001;
constexpr long HtmlSvgDocument = 0x1005;

// Earlier rows win.
constexpr LexerScheme LexerSchemes[] = {
    {.lexer = "null", .dialect = AnyDialect, .scheme = Schemes::BuiltinTextFile},
    {.lexer = "cpp", .dialect = AnyDialect, .scheme = Schemes::BuiltinCppSource},
    {.lexer = "js", .dialect = 2, .scheme = Schemes::BuiltinTypeScript},
    {.lexer = "js", .dialect = 3, .scheme = Schemes::BuiltinTypeScript},
    {.lexer = "js", .dialect = AnyDialect, .scheme = Schemes::BuiltinJavaScript},
    {.lexer = "groovy", .dialect = AnyDialect, .scheme = Schemes::BuiltinGroovyScript},
    {.lexer = "vb", .dialect = 2, .scheme = Schemes::BuiltinVbScript},
    {.lexer = "vb", .dialect = AnyDialect, .scheme = Schemes::BuiltinVisualBasic},
    {.lexer = "html", .dialect = HtmlXmlDocument, .scheme = Schemes::BuiltinXmlDocument},
    {.lexer = "html", .dialect = HtmlSvgDocument, .scheme = Schemes::BuiltinXmlDocument},
    {.lexer = "html", .dialect = AnyDialect, .scheme = Schemes::BuiltinWebSourceCode},
    {.lexer = "erlang", .dialect = 1, .scheme = Schemes::BuiltinElixirSource},
    {.lexer = "erlang", .dialect = AnyDialect, .scheme = Schemes::BuiltinErlangSource},
    {.lexer = "gv", .dialect = AnyDialect, .scheme = Schemes::BuiltinGraphVizDot},
};

// The scheme named by --scheme (its English name, case ignored), else the
// row above for the lexer and dialect, else the one built-in scheme that
// selects the lexer; null with a message when that leaves none or several.
const Schemes::SchemeRecord *SchemeFor(const LexerRecord &record, const std::string &lexerName, long dialect,
                                       const std::string &schemeName) {
    const auto builtins = Schemes::BuiltinSchemes();
    if (!schemeName.empty()) {
        if (const Schemes::SchemeRecord *scheme = BuiltinSchemeNamed(schemeName))
            return scheme;
        std::fprintf(stderr, "no built-in scheme named %s\n", schemeName.c_str());
        return nullptr;
    }
    for (const LexerScheme &row : LexerSchemes)
        if (lexerName == row.lexer && (row.dialect == AnyDialect || row.dialect == dialect))
            return builtins[static_cast<std::size_t>(row.scheme)];
    const Schemes::SchemeRecord *found = nullptr;
    for (const Schemes::SchemeRecord *scheme : builtins) {
        if (scheme->lexerId != record.languageId)
            continue;
        if (found != nullptr) {
            std::fprintf(stderr, "several schemes select lexer %s: name one with --scheme\n", lexerName.c_str());
            return nullptr;
        }
        found = scheme;
    }
    if (found == nullptr)
        std::fprintf(stderr, "no built-in scheme selects lexer %s: name one with --scheme\n", lexerName.c_str());
    return found;
}

// A whole number in decimal or 0x hexadecimal; false for anything else.
bool ReadNumber(const std::string &text, long &value) {
    if (text.empty())
        return false;
    errno = 0;
    char *end = nullptr;
    value = std::strtol(text.c_str(), &end, 0);
    return errno == 0 && end != nullptr && *end == '\0' && value >= 0;
}

// The style bytes, then each line's state and fold level as little-endian
// 32-bit words: what a lexer leaves in a document, for comparing two builds.
bool WriteResults(TextDocument &document, const std::string &path) {
    std::string bytes;
    const Position length = document.TextLength();
    bytes.reserve(static_cast<std::size_t>(length) * 2);
    for (Position p = 0; p < length; p++)
        bytes += static_cast<char>(document.StyleAtPosition(p));
    const auto word = [&bytes](int value) {
        const auto u = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((u >> shift) & 0xFF);
    };
    const Line lines = document.LineOfPosition(length) + 1;
    for (Line line = 0; line < lines; line++) {
        word(document.LineStateOfLine(line));
        word(document.FoldLevelOfLine(line));
    }
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

int RunLex(const std::vector<std::string> &args) {
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: korvelin-bench lex NAME FILE [--dialect N] [--scheme SCHEME] "
                             "[--pieces BYTES] [--styles OUT] [--results OUT]\n");
        return 2;
    }
    const LexerRecord *record = FindLexerRecordByName(args[0].c_str());
    if (record == nullptr) {
        std::fprintf(stderr, "no lexer named %s\n", args[0].c_str());
        return 2;
    }
    long dialect = AnyDialect;
    long pieces = 0;
    std::string schemeName;
    std::string stylesPath;
    std::string resultsPath;
    for (std::size_t i = 2; i + 1 < args.size(); i += 2) {
        const std::string &option = args[i];
        const std::string &value = args[i + 1];
        if (option == "--dialect") {
            if (!ReadNumber(value, dialect) || dialect > 0xFFFFFFFFL) {
                std::fprintf(stderr, "--dialect takes a number (decimal or 0x...), not %s\n", value.c_str());
                return 2;
            }
        } else if (option == "--pieces") {
            if (!ReadNumber(value, pieces) || pieces == 0) {
                std::fprintf(stderr, "--pieces takes a positive number of bytes, not %s\n", value.c_str());
                return 2;
            }
        } else if (option == "--scheme") {
            schemeName = value;
        } else if (option == "--styles") {
            stylesPath = value;
        } else if (option == "--results") {
            resultsPath = value;
        } else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    const Schemes::SchemeRecord *scheme = SchemeFor(*record, args[0], dialect, schemeName);
    if (scheme == nullptr)
        return 2;
    const std::string text = ReadWholeFile(args[1]);
    const LexedDocument loaded = LoadWithLexer(text, *record);
    TextDocument *document = loaded.document;
    LexerInterface *lexer = loaded.lexer;
    if (dialect != AnyDialect)
        lexer->StoreProperty("lexer.lang", Schemes::LexerLangText(static_cast<std::uint32_t>(dialect)).c_str());
    scheme->ForEachLexerKeywordList(
        [&](int list, int flags, const char *words) { lexer->StoreKeywords(list, flags, words); });
    AttachLexer(loaded);

    const Position length = document->TextLength();
    const double start = Now();
    if (pieces > 0) {
        // In pieces as a view asks for them while it scrolls.
        for (Position end = pieces; end < length; end += pieces)
            document->StyleUpTo(end);
    }
    document->StyleUpTo(length);
    const double seconds = Now() - start;
    const Line lines = document->LineCount();
    if (!stylesPath.empty() && !WriteStyleBytes(*document, stylesPath))
        std::fprintf(stderr, "cannot write %s\n", stylesPath.c_str());
    if (!resultsPath.empty() && !WriteResults(*document, resultsPath))
        std::fprintf(stderr, "cannot write %s\n", resultsPath.c_str());
    document->DropReference();
    std::string schemeField;
    for (const char16_t ch : scheme->name)
        schemeField += ch == u' ' ? '_' : static_cast<char>(ch);
    PrintResult("lex-" + args[0], static_cast<long long>(length), seconds,
                "lines=" + std::to_string(lines) + " scheme=" + schemeField);
    return 0;
}

const BenchCommand lexCommand("lex", "NAME FILE [--dialect N] [--scheme SCHEME] [--pieces BYTES] [--results OUT]",
                              RunLex);

} // namespace

} // namespace Korvelin::Bench
