// korvelin-bench lex NAME FILE [--dialect N]: loads a whole file into a
// document and styles it with the named catalogue lexer (keyword lists like a
// scheme's) through the document's styling pass.
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "LexKeywordsShell.h"
#include "LexStyleDump.h"
#include "document/TextDocument.h"
#include "document/lexing/LexerHostBase.h"
#include "document/lexing/LexerInterface.h"
#include "lexers/framework/LexerCatalogue.h"

namespace Korvelin::Bench {

namespace {

using namespace Tessera::Internal;

// Keyword lists of the C-family schemes, shared by the other lexers as a
// reasonable load for their lookups.
const char *const KeywordLists[] = {
    "alignas alignof and asm auto bool break case catch char char8_t char16_t char32_t class co_await co_return "
    "co_yield concept const consteval constexpr constinit const_cast continue decltype default delete do double "
    "dynamic_cast else enum explicit export extern false final float for friend goto if import inline int long "
    "module mutable namespace new noexcept not nullptr operator or override private protected public register "
    "reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch "
    "template this thread_local throw true try typedef typeid typename union unsigned using virtual void "
    "volatile wchar_t while xor",
    "int8_t int16_t int32_t int64_t uint8_t uint16_t uint32_t uint64_t size_t ptrdiff_t intptr_t uintptr_t "
    "string vector map set unique_ptr shared_ptr",
    "a addindex addtogroup anchor arg attention author b brief bug c code date def defgroup deprecated "
    "dontinclude e em endcode endhtmlonly endif endlatexonly endlink endverbatim enum example exception f$ f[ "
    "f] file fn hideinitializer htmlinclude htmlonly if image include ingroup internal invariant interface "
    "latexonly li line link mainpage name namespace nosubgrouping note overload p page par param post pre ref "
    "relates remarks return retval sa section see showinitializer since skip skipline struct subsection test "
    "throw todo typedef union until var verbatim verbinclude version warning weakgroup",
    "",
    "",
    "",
    "assert printf( fprintf( sprintf( snprintf( memcpy( memset( strlen( malloc( free(",
};

// The lexer host of the benchmark's document; it owns the lexer.
class BenchLexerHost final : public LexerHostBase {
public:
    BenchLexerHost(TextDocument *document_, LexerInterface *lexer) noexcept : LexerHostBase(document_) {
        instance = lexer;
    }
};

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
    // Loaded as a file load fills a document: undo collection off.
    TextDocument *document = new TextDocument();
    document->AddReference();
    document->SetCollectUndo(false);
    document->AsLoader()->AppendLoadedData(text.data(), static_cast<Position>(text.size()));
    LexerInterface *lexer = CreateLexerInstance(*record);
    lexer->StoreProperty("fold", "1");
    if (!dialect.empty())
        lexer->StoreProperty("lexer.lang", dialect.c_str());
    for (int i = 0; i < static_cast<int>(std::size(KeywordLists)); i++)
        lexer->StoreKeywords(i, 0, KeywordLists[i]);
    if (const ShellKeywordLists *shell = FindShellKeywordLists(args[0], dialect))
        for (int i = 0; i < static_cast<int>(std::size(shell->lists)); i++)
            lexer->StoreKeywords(i, 0, shell->lists[i] ? shell->lists[i] : "");
    document->AdoptLexerHost(std::make_unique<BenchLexerHost>(document, lexer));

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
