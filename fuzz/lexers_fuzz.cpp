// Runs every catalogue lexer over arbitrary bytes loaded into a UTF-8, a
// double-byte (code page 932) and an 8-bit document, through a lexer host as
// the document's styling pass does: a whole colourise and fold, then a restyle
// from a line in the middle; for the lexers that promise it, an edit and the
// document's restyle must give what a fresh pass gives. The first input byte
// picks the folding and dialect settings; inputs are capped in size so that
// every run stays quick.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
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

// The html lexer reads "lexer.lang" as a raw option word; the settings byte
// picks one of the words the schemes send.
constexpr const char *HtmlOptionWords[] = {"\x0E\x10", "\x0E\x20", "\x1E\x10", "\x37\x10", "\x01\x10", "\x05\x10"};
// So does the csv lexer: delimiter, quote and flags as the CSV options build them.
constexpr const char *CsvOptionWords[] = {"\x2C\x22", "\x2C\xA2", "\x2C\x22\x01", "\x09\x80", ";'\x01", " \x80\x01"};

// Lexers whose restyle after an edit must equal a fresh pass over the edited
// text (styles, line states and fold levels); others join once they hold it.
constexpr std::string_view EditCheckedLexers[] = {"null", "cpp", "html"};

TextDocument *LoadedDocument(std::string_view text, int codePage) {
    TextDocument *document = new TextDocument();
    document->AddReference();
    document->SetCodePage(codePage);
    document->SetCollectUndo(false);
    document->AsLoader()->AppendLoadedData(text.data(), static_cast<Position>(text.size()));
    return document;
}

// Styles, line states and fold levels of the whole document, in one string.
std::string Results(TextDocument &document) {
    std::string results;
    for (Position position = 0; position < document.TextLength(); position++)
        results += static_cast<char>(document.StyleAtPosition(position));
    for (Line line = 0; line <= document.LineOfPosition(document.TextLength()); line++) {
        for (const int word : {document.LineStateOfLine(line), document.FoldLevelOfLine(line)})
            results.append(reinterpret_cast<const char *>(&word), sizeof word);
    }
    return results;
}

// Styles the text, removes the byte at the chosen position and restyles as
// the document does after an edit; the results must be those of a fresh pass.
void CheckRestyleAfterEdit(LexerInterface &lexer, std::string_view text, int codePage, std::size_t editAt) {
    if (text.empty())
        return;
    editAt %= text.size();
    TextDocument *edited = LoadedDocument(text, codePage);
    edited->AdoptLexerHost(std::make_unique<BorrowingLexerHost>(edited, &lexer));
    edited->StyleUpTo(edited->TextLength());
    edited->RemoveRange(static_cast<Position>(editAt), 1);
    edited->StyleUpTo(edited->TextLength());

    std::string editedText(text);
    editedText.erase(editAt, 1);
    TextDocument *fresh = LoadedDocument(editedText, codePage);
    fresh->AdoptLexerHost(std::make_unique<BorrowingLexerHost>(fresh, &lexer));
    fresh->StyleUpTo(fresh->TextLength());
    if (Results(*edited) != Results(*fresh))
        __builtin_trap();
    edited->DropReference();
    fresh->DropReference();
}

void StyleWith(LexerInterface &lexer, std::string_view text, int codePage) {
    TextDocument *document = LoadedDocument(text, codePage);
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
    static const char *only = std::getenv("KORVELIN_FUZZ_ONLY");
    for (const LexerRecord *record : LexerCatalogue()) {
        if (only != nullptr && std::string(" ") .append(only).append(" ").find(std::string(" ") + record->name + " ") == std::string::npos)
            continue;
        LexerInterface *lexer = CreateLexerInstance(*record);
        if (settings & 1)
            lexer->StoreProperty("fold", "1");
        const std::string_view name(record->name);
        lexer->StoreProperty("lexer.lang", name == "html"  ? HtmlOptionWords[(settings >> 4) % std::size(HtmlOptionWords)]
                                           : name == "csv" ? CsvOptionWords[(settings >> 4) % std::size(CsvOptionWords)]
                                                           : dialect.c_str());
        for (int i = 0; i < 3; i++)
            lexer->StoreKeywords(i, (settings >> 1) & 1, FuzzKeywords[i]);
        const bool editChecked = std::find(std::begin(EditCheckedLexers), std::end(EditCheckedLexers), record->name) !=
                                 std::end(EditCheckedLexers);
        for (int codePage : {65001, 932, 0}) {
            StyleWith(*lexer, text, codePage);
            if (editChecked)
                CheckRestyleAfterEdit(*lexer, text, codePage, size * 7919);
        }
        lexer->Destroy();
    }
    return 0;
}
