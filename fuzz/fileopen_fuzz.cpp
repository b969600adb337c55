// What opening a file reads of its text, on arbitrary bytes, each against a
// plain model written from its rules: the line-end counts (CR+LF pairs, lone
// CRs, lone LFs) and the mode they choose; the indentation vote over the
// line starts; the CSV delimiter of the first two lines; the C/C++ keyword
// test of the scheme sniffing. The scheme chosen for a file depends only on
// the first bytes the rules read (the same choice for the text cut there),
// and names a scheme of the table.
//
// Input: one byte choosing the file's name, then the file's text.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/files/IndentationDetection.h"
#include "app/core/files/LineEndings.h"
#include "schemes/choose/ChooseScheme.h"
#include "schemes/csv/CsvOptions.h"
#include "tests/schemes/SchemeTestSupport.h"
#include "tests/support/FuzzCheck.h"

using namespace Korvelin;
using namespace Korvelin::App;

extern "C" const char *__ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

namespace {

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

void CheckLineEndings(std::string_view text) {
    LineEndingCounts model;
    for (std::size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            model.crLf++;
        else if (text[i] == '\r')
            model.cr++;
        else if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            model.lf++;
    }
    const LineEndingCounts counts = CountLineEndings(text);
    FUZZ_CHECK(counts.crLf == model.crLf && counts.cr == model.cr && counts.lf == model.lf);
    FUZZ_CHECK(counts.Inconsistent() == ((model.crLf != 0) + (model.cr != 0) + (model.lf != 0) > 1));
    const auto countOf = [&](EolMode mode) {
        return mode == EolMode::CrLf ? model.crLf : mode == EolMode::Cr ? model.cr : model.lf;
    };
    const std::int64_t largest = std::max({model.crLf, model.cr, model.lf});
    for (const EolMode given : {EolMode::CrLf, EolMode::Cr, EolMode::Lf}) {
        const EolMode chosen = ChooseEolMode(counts, given);
        // The default stays while it ties the largest count; otherwise the
        // most frequent, CR+LF before LF before CR among equals.
        EolMode expected = given;
        if (countOf(given) != largest)
            expected = model.crLf == largest ? EolMode::CrLf : model.lf == largest ? EolMode::Lf : EolMode::Cr;
        FUZZ_CHECK(chosen == expected);
        FileIOStatus status;
        status.eolMode = given;
        RecordLineEndings(status, counts);
        FUZZ_CHECK(status.eolMode == chosen);
        FUZZ_CHECK(status.lineCount == model.crLf + model.cr + model.lf + 1);
    }
}

// The vote read line start by line start: the text start and every byte
// after a CR or an LF.
int IndentationModel(std::string_view text) {
    text = text.substr(0, std::min(text.size(), IndentationScanLimit));
    std::array<int, 10> counters{};
    std::size_t previous = 0;
    std::size_t vote = 0;
    for (std::size_t start = 0; start < text.size(); start++) {
        if (start > 0 && !IsLineEnd(text[start - 1]))
            continue;
        const char c = text[start];
        if (IsLineEnd(c))
            continue;
        if (c == '\t') {
            counters[9]++;
            continue;
        }
        if (c != ' ') {
            previous = 0;
            continue;
        }
        std::size_t end = start;
        while (end < text.size() && text[end] == ' ')
            end++;
        std::size_t spaces = end - start;
        if (spaces % 2 == 1 && end < text.size() && text[end] == '*')
            spaces--;
        if (spaces == 0)
            continue;
        if (spaces != previous) {
            const std::size_t step = spaces > previous ? spaces - previous : previous - spaces;
            vote = step >= 9 ? 0 : std::min(step, spaces);
        }
        counters[vote]++;
        previous = spaces;
    }
    int best = 0;
    for (int index = 1; index <= 9; index++) {
        if (counters[static_cast<std::size_t>(index)] > counters[static_cast<std::size_t>(best)])
            best = index;
    }
    return best;
}

// Line 1 ends at its first CR+LF, CR or LF; line 2 likewise; the counts of
// each candidate in both decide.
std::optional<char> CsvModel(std::string_view text) {
    const auto lineEnd = [&](std::size_t from) {
        std::size_t at = from;
        while (at < text.size() && !IsLineEnd(text[at]))
            at++;
        return at;
    };
    const auto afterEnd = [&](std::size_t at) {
        if (at < text.size() && text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            return at + 2;
        return std::min(at + 1, text.size());
    };
    const std::size_t end1 = lineEnd(0);
    const std::size_t start2 = afterEnd(end1);
    const std::size_t end2 = lineEnd(start2);
    const std::string_view line1 = text.substr(0, end1);
    const std::string_view line2 = start2 < text.size() ? text.substr(start2, end2 - start2) : std::string_view();
    constexpr char order[] = {';', '|', '\t', ','};
    std::optional<char> chosen;
    long long best = 0;
    for (const char c : order) {
        const long long a = std::count(line1.begin(), line1.end(), c);
        const long long b = std::count(line2.begin(), line2.end(), c);
        const long long m = std::min(a, b);
        if (a > 0 && b > 0 && 4 * (a > b ? a - b : b - a) <= m && m > best) {
            chosen = c;
            best = m;
        }
    }
    if (chosen)
        return chosen;
    for (const char c : order) {
        const long long total = std::count(line1.begin(), line1.end(), c) + std::count(line2.begin(), line2.end(), c);
        if (total > best) {
            chosen = c;
            best = total;
        }
    }
    return chosen;
}

// A lower-case word (letters, then letters or "_", at most 28) that ends
// before a byte other than a digit or letter, framed by blanks in the list.
bool CppKeywordModel(std::string_view text, std::size_t position, int list) {
    const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto alnum = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    if (position >= text.size() || !lower(text[position]))
        return false;
    std::size_t end = position;
    while (end < text.size() && (lower(text[end]) || text[end] == '_'))
        end++;
    if (end - position > 28 || (end < text.size() && alnum(text[end])))
        return false;
    const char *words =
        Schemes::BuiltinSchemes()[Schemes::BuiltinCppSource]->keywordLists[static_cast<std::size_t>(list)];
    const std::string framed = " " + std::string(text.substr(position, end - position)) + " ";
    return words != nullptr && std::string_view(words).find(framed) != std::string_view::npos;
}

constexpr std::u16string_view Paths[] = {
    u"C:\\f\\file",  u"C:\\f\\a.m",  u"C:\\f\\a.r",       u"C:\\f\\a.csv",
    u"C:\\f\\a.cgi", u"C:\\f\\.cfg", u"C:\\f\\page.aspx", u"C:\\f\\x.xml",
};

struct Choice {
    const Schemes::SchemeRecord *scheme;
    int subScheme;
    bool chosen;
};

Choice ChooseFor(KorvelinTests::EngineFixture &f, std::u16string_view path, std::string_view head) {
    f.engine.subSchemeCommand = 0;
    f.engine.current = nullptr;
    const bool chosen = Schemes::ChooseSchemeForFile(f.engine, path, head);
    return Choice{f.engine.current, f.engine.subSchemeCommand, chosen};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1 || size > 16384)
        return 0;
    const std::uint8_t choice = data[0];
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);

    CheckLineEndings(text);
    FUZZ_CHECK(VoteIndentation(text) == IndentationModel(text));
    FUZZ_CHECK(Schemes::DetectCsvDelimiter(text) == CsvModel(text));

    const std::size_t position = text.empty() ? 0 : (choice * 131u) % text.size();
    for (const int list : {2, 3})
        FUZZ_CHECK(Schemes::IsWordInCppKeywordList(text, position, list) == CppKeywordModel(text, position, list));

    const int web = Schemes::SniffWebPageScheme(text);
    FUZZ_CHECK(web == 0 || web == 40730 || (web >= 40711 && web <= 40716));

    static KorvelinTests::EngineFixture fixture;
    const std::u16string_view path = Paths[choice % std::size(Paths)];
    fixture.engine.autoSelect = (choice & 0x80) == 0;
    const Choice whole = ChooseFor(fixture, path, text);
    FUZZ_CHECK(whole.scheme != nullptr);
    bool inTable = false;
    for (int i = 0; i < fixture.engine.table.Count(); i++)
        inTable = inTable || &fixture.engine.table.At(i) == whole.scheme;
    FUZZ_CHECK(inTable);
    // The rules read no further than their first bytes.
    const Choice cut = ChooseFor(fixture, path, text.substr(0, Schemes::SniffLength));
    FUZZ_CHECK(cut.scheme == whole.scheme && cut.subScheme == whole.subScheme && cut.chosen == whole.chosen);
    return 0;
}
