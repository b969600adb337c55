// Runs every catalogue lexer over arbitrary bytes loaded into a UTF-8, a
// double-byte (code page 932) and an 8-bit document, through a lexer host as
// the document's styling pass does: a whole colourise and fold, then a restyle
// from a line in the middle, as after an edit. The first input byte picks the
// folding and dialect settings; inputs are capped in size so that every run
// stays quick.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "document/TextDocument.h"
#include "document/lexing/LexerInterface.h"
#include "lexers/framework/LexerCatalogue.h"
#include "tests/support/BorrowingLexerHost.h"

using namespace Tessera::Internal;

namespace {

constexpr std::size_t MaxInput = 4096;

const char *const FuzzKeywords[] = {
    "if else for while do return switch case break continue class struct import package func def end",
    "int char bool void string var let const auto",
    "^__ ^@ printf( true false null nil self this",
};

void StyleWith(LexerInterface &lexer, std::string_view text, int codePage) {
    TextDocument *document = new TextDocument();
    document->AddReference();
    document->SetCodePage(codePage);
    document->SetCollectUndo(false);
    document->AsLoader()->AppendLoadedData(text.data(), static_cast<Position>(text.size()));
    // The storage's gap away from the end, so readers meet two segments.
    const auto gap = static_cast<Position>(text.size() / 3);
    document->InsertBytes(gap, "#", 1);
    document->RemoveRange(gap, 1);
    document->AdoptLexerHost(std::make_unique<BorrowingLexerHost>(document, &lexer));
    const Position length = document->TextLength();
    if (length > 0) {
        document->StyleUpTo(length);
        // Restyle from a middle line with the stored style before it.
        const Position start = document->StartOfLine(document->LineOfPosition(length / 2));
        document->CurrentLexerHost()->StyleRange(start, length);
    }
    document->DropReference();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t settings = data[0];
    const std::string_view text(reinterpret_cast<const char *>(data + 1), std::min(size - 1, MaxInput));
    const std::string dialect = std::to_string(settings >> 4);
    for (const LexerRecord *record : LexerCatalogue()) {
        LexerInterface *lexer = CreateLexerInstance(*record);
        if (settings & 1)
            lexer->StoreProperty("fold", "1");
        lexer->StoreProperty("lexer.lang", dialect.c_str());
        for (int i = 0; i < 3; i++)
            lexer->StoreKeywords(i, (settings >> 1) & 1, FuzzKeywords[i]);
        for (int codePage : {65001, 932, 0})
            StyleWith(*lexer, text, codePage);
        lexer->Destroy();
    }
    return 0;
}
