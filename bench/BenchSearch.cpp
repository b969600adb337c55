// Search benchmark: counts every match of a pattern from the start of a
// document to its end, literally or with either regular-expression engine,
// the way a "find next" loop walks a file.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "document/TextDocument.h"
#include "document/search/DocumentRegexSearch.h"
#include "document/search/LiteralTextSearch.h"
#include "document/search/RegexError.h"
#include "document/search/SearchFlags.h"
#include "document/text/CaseConverter.h"
#include "document/text/CharacterClasses.h"

namespace Korvelin::Bench {
namespace {

using namespace Tessera::Internal;

// Loads the whole file into the document with one append.
void LoadFile(TextDocument &document, const std::string &path) {
    const std::string bytes = ReadWholeFile(path);
    document.SetCollectUndo(false);
    document.AppendLoadedData(bytes.data(), static_cast<Position>(bytes.size()));
}

int RunSearch(const std::vector<std::string> &args) {
    std::string path;
    std::string pattern;
    int flags = SEARCH_MATCH_CASE;
    for (const std::string &arg : args) {
        if (arg == "--regex")
            flags |= SEARCH_REGEX;
        else if (arg == "--boost")
            flags |= SEARCH_REGEX | SEARCH_FULL_REGEX;
        else if (arg == "--icase")
            flags &= ~SEARCH_MATCH_CASE;
        else if (path.empty())
            path = arg;
        else if (pattern.empty())
            pattern = arg;
        else
            path.clear(), pattern.clear();
    }
    if (path.empty() || pattern.empty()) {
        std::fprintf(stderr, "usage: korvelin-bench search FILE PATTERN [--regex] [--boost] [--icase]\n");
        return 2;
    }
    BuildDefaultCharacterClasses();
    auto document = std::make_unique<TextDocument>(TextDocument::optionNoStyles);
    LoadFile(*document, path);
    document->InstallCaseConverter(std::make_unique<Utf8CaseConverter>());
    DocumentRegexSearch regexSearch;
    const Position length = document->Length();

    long long matches = 0;
    const double begin = Now();
    try {
        Position position = 0;
        while (position <= length) {
            Position matchLength = static_cast<Position>(pattern.size());
            const Position found =
                (flags & SEARCH_REGEX)
                    ? regexSearch.Find(*document, position, length, pattern.data(), flags, matchLength)
                    : FindLiteralText(*document, position, length, pattern.data(), flags, matchLength);
            if (found < 0)
                break;
            matches++;
            const Position after = found + matchLength;
            position = matchLength > 0 ? after : document->NextCharacterPosition(after, 1);
            if (matchLength == 0 && position == after)
                break;
        }
    } catch (const RegexError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    const double seconds = Now() - begin;
    PrintResult("search", static_cast<long long>(length), seconds, "matches=" + std::to_string(matches));
    return 0;
}

const BenchCommand searchCommand("search", "search FILE PATTERN [--regex] [--boost] [--icase]", RunSearch);

} // namespace
} // namespace Korvelin::Bench
