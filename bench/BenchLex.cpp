// korvelin-bench lex NAME FILE [--dialect N]: loads a whole file into a
// document and styles it with the named catalogue lexer (the keyword lists of
// its built-in scheme) through the document's styling pass.
#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BenchLexedDocument.h"
#include "BenchRegistry.h"
#include "LexStyleDump.h"
#include "document/TextDocument.h"
#include "document/lexing/LexerHostBase.h"
#include "document/lexing/LexerInterface.h"
#include "lexers/framework/LexerCatalogue.h"
#include "schemes/table/BuiltinSchemes.h"
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Bench {

namespace {

using namespace Tessera::Internal;

// A lexer's lists come from the built-in scheme the program would apply, so
// the benchmark measures the lookups a real scheme causes. A dialect may name
// another scheme of the same lexer.
struct DialectScheme {
    const char *lexer;
    const char *dialect;
    Schemes::BuiltinScheme scheme;
};

constexpr DialectScheme DialectSchemes[] = {
    {.lexer = "vb", .dialect = "2", .scheme = Schemes::BuiltinVbScript},
    {.lexer = "js", .dialect = "2", .scheme = Schemes::BuiltinTypeScript},
    {.lexer = "js", .dialect = "3", .scheme = Schemes::BuiltinTypeScript},
};

// The scheme for the lexer in the dialect: the dialect's own, else the first
// built-in scheme that selects the lexer; null when none does.
const Schemes::SchemeRecord *SchemeFor(const LexerRecord &record, const std::string &name, const std::string &dialect) {
    const auto builtins = Schemes::BuiltinSchemes();
    for (const DialectScheme &entry : DialectSchemes)
        if (name == entry.lexer && dialect == entry.dialect)
            return builtins[static_cast<std::size_t>(entry.scheme)];
    for (const Schemes::SchemeRecord *scheme : builtins)
        if (scheme->lexerId == record.languageId)
            return scheme;
    return nullptr;
}

int RunLex(const std::vector<std::string> &args) {
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: korvelin-bench lex NAME FILE [--dialect N] [--styles OUT]\n");
        return 2;
    }
    const LexerRecord *record = FindLexerRecordByName(args[0].c_str());
    if (record == nullptr) {
        std::fprintf(stderr, "no lexer named %s\n", args[0].c_str());
        return 2;
    }
    std::string dialect;
    std::string stylesPath;
    for (std::size_t i = 2; i + 1 < args.size(); i++) {
        if (args[i] == "--dialect")
            dialect = args[i + 1];
        if (args[i] == "--styles")
            stylesPath = args[i + 1];
    }
    const std::string text = ReadWholeFile(args[1]);
    const LexedDocument loaded = LoadWithLexer(text, *record);
    TextDocument *document = loaded.document;
    LexerInterface *lexer = loaded.lexer;
    if (!dialect.empty())
        lexer->StoreProperty("lexer.lang", dialect.c_str());
    if (const Schemes::SchemeRecord *scheme = SchemeFor(*record, args[0], dialect))
        scheme->ForEachLexerKeywordList(
            [&](int list, int flags, const char *words) { lexer->StoreKeywords(list, flags, words); });
    AttachLexer(loaded);

    const Position length = document->TextLength();
    const double start = Now();
    document->StyleUpTo(length);
    const double seconds = Now() - start;
    const Line lines = document->LineCount();
    if (!stylesPath.empty() && !WriteStyleBytes(*document, stylesPath))
        std::fprintf(stderr, "cannot write %s\n", stylesPath.c_str());
    document->DropReference();
    PrintResult("lex-" + args[0], static_cast<long long>(length), seconds, "lines=" + std::to_string(lines));
    return 0;
}

const BenchCommand lexCommand("lex", "NAME FILE [--dialect N]", RunLex);

} // namespace

} // namespace Korvelin::Bench
