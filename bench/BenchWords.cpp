// Word movement benchmark: the file is loaded into a UTF-8 document and the
// caret walks from the start to the end one word end at a time, as repeated
// word-right commands do.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "document/TextDocument.h"

namespace Korvelin::Bench {
namespace {

using Tessera::Internal::Position;
using Tessera::Internal::TextDocument;

// Appends the file in blocks with undo off, as the file reader does.
void LoadIntoDocument(TextDocument &document, const std::string &path) {
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(2);
    }
    document.SetCollectUndo(false);
    std::vector<char> block(std::size_t{1} << 20);
    for (;;) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), file);
        if (got == 0)
            break;
        if (document.AppendLoadedData(block.data(), static_cast<Position>(got)) != 0) {
            std::fprintf(stderr, "cannot load %s\n", path.c_str());
            std::exit(2);
        }
    }
    std::fclose(file);
    document.SetCollectUndo(true);
}

int RunWords(const std::vector<std::string> &args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: korvelin-bench words FILE\n");
        return 2;
    }
    auto document = std::make_unique<TextDocument>(TextDocument::optionNoStyles);
    LoadIntoDocument(*document, args[0]);
    const Position length = document->Length();
    const double start = Now();
    long long words = 0;
    Position position = 0;
    while (position < length) {
        const Position next = document->WordEndFrom(position, 1);
        if (next <= position)
            break;
        position = next;
        words++;
    }
    const double seconds = Now() - start;
    PrintResult("words", length, seconds, "words=" + std::to_string(words));
    return position == length ? 0 : 1;
}

const BenchCommand words("words", "FILE  (moves from the start to the end of the file one word end at a time)",
                         RunWords);

} // namespace
} // namespace Korvelin::Bench
