// Search benchmark: counts every match of a pattern from the start of a
// document to its end, literally or with either regular-expression engine,
// the way a "find next" loop walks a file, and times ripgrep counting the
// same matches in the same file in the same run, as the peer each figure is
// judged against (best of three runs each). Without a pattern it runs the
// standard set of searches.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "document/DocumentRegexSearch.h"
#include "document/LiteralTextSearch.h"
#include "document/TextDocument.h"
#include "document/search/RegexError.h"
#include "document/search/SearchFlags.h"
#include "document/text/CaseConverter.h"
#include "document/text/CharacterClasses.h"
#include "document/text/TextEncoding.h"

namespace Korvelin::Bench {
namespace {

using namespace Tessera::Internal;

// One search of the standard set: the pattern as the document search takes
// it, its flags, and the same search in ripgrep's syntax.
struct SearchJob {
    const char *label;
    const char *pattern;
    int flags;
    const char *ripgrepPattern;
};

constexpr int Literal = SEARCH_MATCH_CASE;
constexpr int LiteralFolded = 0;
constexpr int Builtin = SEARCH_MATCH_CASE | SEARCH_REGEX;
constexpr int Boost = SEARCH_MATCH_CASE | SEARCH_REGEX | SEARCH_FULL_REGEX;

constexpr SearchJob StandardJobs[] = {
    {.label = "literal", .pattern = "struct", .flags = Literal, .ripgrepPattern = "struct"},
    {.label = "literal-icase", .pattern = "STRUCT", .flags = LiteralFolded, .ripgrepPattern = "STRUCT"},
    {.label = "builtin", .pattern = "[a-z]+ing", .flags = Builtin, .ripgrepPattern = "[a-z]+ing"},
    {.label = "builtin", .pattern = "\\<struct\\>", .flags = Builtin, .ripgrepPattern = "\\bstruct\\b"},
    {.label = "builtin", .pattern = "u?int[0-9]+_t", .flags = Builtin, .ripgrepPattern = "u?int[0-9]+_t"},
    {.label = "boost", .pattern = "[a-z]+ing", .flags = Boost, .ripgrepPattern = "[a-z]+ing"},
    {.label = "boost", .pattern = "\\bstruct\\b", .flags = Boost, .ripgrepPattern = "\\bstruct\\b"},
    {.label = "boost", .pattern = "u?int[0-9]+_t", .flags = Boost, .ripgrepPattern = "u?int[0-9]+_t"},
};

// Loads the whole file into the document with one append.
void LoadWholeFile(TextDocument &document, const std::string &path) {
    const std::string bytes = ReadWholeFile(path);
    document.SetCollectUndo(false);
    document.AppendLoadedData(bytes.data(), static_cast<Position>(bytes.size()));
}

// Counts the matches from the start to the end; -1 after a regular-expression failure.
long long CountMatches(TextDocument &document, DocumentRegexSearch &regexSearch, const std::string &pattern,
                       int flags) {
    const Position length = document.Length();
    long long matches = 0;
    try {
        Position position = 0;
        while (position <= length) {
            Position matchLength = static_cast<Position>(pattern.size());
            const Position found =
                (flags & SEARCH_REGEX)
                    ? regexSearch.Find(document, position, length, pattern.data(), flags, matchLength)
                    : FindLiteralText(document, position, length, pattern.data(), flags, matchLength);
            if (found < 0)
                break;
            matches++;
            const Position after = found + matchLength;
            position = matchLength > 0 ? after : document.NextCharacterPosition(after, 1);
            if (matchLength == 0 && position == after)
                break;
        }
    } catch (const RegexError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return -1;
    }
    return matches;
}

// Seconds ripgrep takes to count the matches (reading the file included),
// with its count in ripgrepMatches; negative when ripgrep is not there.
double TimeRipgrep(const std::string &path, const std::string &pattern, int flags, long long &ripgrepMatches) {
    std::string command = "rg --no-config --count-matches --no-filename";
    if (!(flags & SEARCH_REGEX))
        command += " --fixed-strings";
    if (!(flags & SEARCH_MATCH_CASE))
        command += " --ignore-case";
    command += " -e " + ShellQuoted(pattern) + " " + ShellQuoted(path) + " 2>/dev/null";
    const double begin = Now();
    FILE *output = popen(command.c_str(), "r");
    if (!output)
        return -1;
    long long count = 0;
    const bool read = std::fscanf(output, "%lld", &count) == 1;
    const int status = pclose(output);
    const double seconds = Now() - begin;
    if (status != 0 && !read)
        return -1;
    ripgrepMatches = count;
    return seconds;
}

// The machine is shared and noisy: each figure is the best of this many
// runs, alternating between the two programs.
constexpr int SearchRuns = 3;

int RunJob(TextDocument &document, const std::string &path, const SearchJob &job) {
    double seconds = 1e30;
    double ripgrepSeconds = 1e30;
    long long matches = 0;
    long long ripgrepMatches = 0;
    for (int run = 0; run < SearchRuns; run++) {
        DocumentRegexSearch regexSearch;
        const double begin = Now();
        matches = CountMatches(document, regexSearch, job.pattern, job.flags);
        seconds = std::min(seconds, Now() - begin);
        if (matches < 0)
            return 1;
        ripgrepSeconds = std::min(ripgrepSeconds, TimeRipgrep(path, job.ripgrepPattern, job.flags, ripgrepMatches));
    }
    std::string extra =
        std::string("kind=") + job.label + " pattern=" + job.pattern + " matches=" + std::to_string(matches);
    if (ripgrepSeconds >= 0) {
        char figures[128];
        std::snprintf(figures, sizeof figures, " rg_seconds=%.4f rg_matches=%lld vs_rg=%.2f", ripgrepSeconds,
                      ripgrepMatches, seconds / ripgrepSeconds);
        extra += figures;
    } else {
        extra += " rg=missing";
    }
    PrintResult("search", static_cast<long long>(document.Length()), seconds, extra);
    return 0;
}

int RunSearch(const std::vector<std::string> &args) {
    std::string path;
    std::string pattern;
    int flags = SEARCH_MATCH_CASE;
    int codePage = Utf8CodePage;
    for (const std::string &arg : args) {
        if (arg.rfind("--codepage=", 0) == 0)
            codePage = std::atoi(arg.c_str() + 11);
        else if (arg == "--regex")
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
    if (path.empty()) {
        std::fprintf(stderr,
                     "usage: korvelin-bench search FILE [PATTERN [--regex] [--boost] [--icase]] [--codepage=N]\n");
        return 2;
    }
    BuildDefaultCharacterClasses();
    auto document = std::make_unique<TextDocument>(TextDocument::optionNoStyles);
    document->SetCodePage(codePage);
    LoadWholeFile(*document, path);
    if (codePage == Utf8CodePage)
        document->InstallCaseConverter(std::make_unique<Utf8CaseConverter>());
    else if (document->DbcsTable())
        document->InstallCaseConverter(std::make_unique<DbcsCaseConverter>(document->DbcsTable()));
    else
        document->InstallCaseConverter(std::make_unique<TableCaseConverter>());
    if (!pattern.empty()) {
        const char *label = (flags & SEARCH_FULL_REGEX)   ? "boost"
                            : (flags & SEARCH_REGEX)      ? "builtin"
                            : (flags & SEARCH_MATCH_CASE) ? "literal"
                                                          : "literal-icase";
        return RunJob(*document, path,
                      {.label = label, .pattern = pattern.c_str(), .flags = flags, .ripgrepPattern = pattern.c_str()});
    }
    int status = 0;
    for (const SearchJob &job : StandardJobs)
        status |= RunJob(*document, path, job);
    return status;
}

const BenchCommand searchCommand("search", "search FILE [PATTERN [--regex] [--boost] [--icase]] [--codepage=N]",
                                 RunSearch);

} // namespace
} // namespace Korvelin::Bench
