// Runs every catalogue lexer over arbitrary bytes as a UTF-8, a double-byte
// (code page 932) and an 8-bit document: a whole colourise and fold, then a
// restyle from a line in the middle, as after an edit. The first input byte
// picks the folding and dialect settings; inputs are capped in size so that
// every run stays quick.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lexers/framework/LexerCatalogue.h"
#include "tests/lexers/MemoryLexerDocument.h"

using namespace Tessera::Internal;

namespace {

constexpr std::size_t MaxInput = 4096;

const char *const FuzzKeywords[] = {
    "if else for while do return switch case break continue class struct import package func def end",
    "int char bool void string var let const auto",
    "^__ ^@ printf( true false null nil self this",
};

void StyleWith(LexerInterface &lexer, MemoryLexerDocument &document) {
    const Position length = document.TextLength();
    if (length <= 0)
        return;
    lexer.ColouriseRange(0, length, 0, &document);
    lexer.FoldRange(0, length, 0, &document);
    // Restyle from a middle line with the stored style before it.
    const Line middle = document.LineOfPosition(length / 2);
    const Position start = document.StartOfLine(middle);
    if (start < length) {
        const int initialStyle = start > 0 ? static_cast<unsigned char>(document.StyleAtPosition(start - 1)) : 0;
        lexer.ColouriseRange(start, length - start, initialStyle, &document);
        lexer.FoldRange(start, length - start, initialStyle, &document);
    }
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
        for (int codePage : {65001, 932, 0}) {
            MemoryLexerDocument document(text, codePage);
            document.MoveGap(static_cast<Position>(text.size() / 3));
            StyleWith(*lexer, document);
        }
        lexer->Destroy();
    }
    return 0;
}
