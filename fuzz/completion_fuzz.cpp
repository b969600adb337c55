// The completion and comment commands on arbitrary input, on the real editor
// core with the C/C++ scheme. Keyword lists: every word the set holds matches
// the prefix, the set stays a valid tree in order and its list text agrees
// with its counts. Document words: over random text with random style bytes
// every collected word matches the prefix, and the scan through candidate
// stretches in small chunks, passing over words already taken, gives the list
// of the search over the whole text reading every match; the caret follows
// one of the text's copies of the pattern, as if it were being typed there
// in front of whatever follows, and both scans pass over it alike. Line
// comments: toggling the selected lines twice gives back their text.
//
// Input: one byte of mode and parameters (for document words its top three
// bits pick the copy the caret follows), one byte of prefix length n, the
// prefix (n bytes), then the list or text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/ui/CommandSchemeFacts.h"
#include "commands/comments/CommentCommands.h"
#include "commands/completion/CompletionWordSet.h"
#include "commands/completion/DocumentWords.h"
#include "schemes/table/BuiltinSchemes.h"
#include "tests/commands/CommandFixture.h"
#include "tests/support/FuzzCheck.h"

using namespace Korvelin;
using namespace Korvelin::Commands;

extern "C" const char *__ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

namespace {

class EndlessClock : public SliceClock {
public:
    void Arm(int) override {}
    bool Expired() override { return false; }
    double NowMilliseconds() override { return 0; }
};

void CheckSet(const CompletionWordSet &set) {
    set.CheckInvariants();
    const std::string text = set.ListText();
    FUZZ_CHECK(set.Count() == 0 || text.size() + 1 == set.TotalLength());
    std::size_t start = 0;
    std::string previous;
    for (int i = 0; i < set.Count(); i++) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string word = text.substr(start, end - start);
        FUZZ_CHECK(set.MatchesPrefix(word));
        FUZZ_CHECK(i == 0 || set.IgnoresCase() || previous < word);
        previous = word;
        start = end + 1;
    }
}

const SchemeFacts &CppFacts() {
    static const SchemeFacts facts = App::BuiltinCommandSchemeFacts(Schemes::BuiltinCppSource);
    return facts;
}

void KeywordList(std::string_view prefix, std::string_view list, bool ignoreCase) {
    CompletionWordSet set(prefix, ignoreCase);
    set.AddKeywordList(list);
    CheckSet(set);
}

// typedCopy picks which of the text's copies of the pattern the caret follows
// (counted round when there are fewer); without a copy the caret starts the text.
void DocumentWords(std::string_view prefix, std::string_view text, bool ignoreCase, char trigger, unsigned typedCopy) {
    CommandsTest::CommandFixture fixture;
    fixture.editor.UseDocumentWithStyles();
    fixture.editor.Call(Tessera::ECM_SET_CODE_PAGE, 65001);
    fixture.SetText(std::string(text));
    std::string pattern;
    if (trigger)
        pattern += trigger;
    pattern += prefix;
    std::vector<std::size_t> copyEnds;
    for (std::size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, at + 1))
        copyEnds.push_back(at + pattern.size());
    const auto caret = copyEnds.empty() ? 0 : static_cast<std::intptr_t>(copyEnds[typedCopy % copyEnds.size()]);
    fixture.Select(caret, caret);
    // Style bytes from the text itself: random but repeatable.
    fixture.editor.Call(Tessera::ECM_START_STYLING, 0);
    for (std::size_t i = 0; i < text.size(); i++)
        fixture.editor.Call(Tessera::ECM_FILL_STYLES, 1, static_cast<unsigned char>(text[i]) % 20);
    EndlessClock clock;
    CompletionWordSet set(prefix, ignoreCase);
    StyleSet excluded;
    excluded.set(3);
    DocumentWordScan scan{fixture.view, CppFacts(), clock, 500};
    scan.parallelFromBytes = std::numeric_limits<std::intptr_t>::max();
    scan.passOverTakenWords = false;
    CollectDocumentWords(set, scan, excluded, trigger);
    CheckSet(set);
    CompletionWordSet chunked(prefix, ignoreCase);
    scan.parallelFromBytes = 0;
    scan.passOverTakenWords = true;
    scan.chunkBytes = 1 + static_cast<std::intptr_t>(text.size() % 61);
    CollectDocumentWords(chunked, scan, excluded, trigger);
    FUZZ_CHECK(chunked.ListText() == set.ListText());
}

// Lines that hold only blanks lose them, and no line starts with the
// marker's character, so the first toggle always comments.
void ToggleTwice(std::string_view input, std::uint8_t parameters) {
    std::string text;
    std::string line;
    for (const char c : input) {
        const char kept = c == '/' ? 'x' : (c == '\r' ? '\n' : c);
        if (kept == '\n') {
            if (line.find_first_not_of(" \t") == std::string::npos)
                line.clear();
            text += line + '\n';
            line.clear();
        } else {
            line += kept;
        }
    }
    if (line.find_first_not_of(" \t") == std::string::npos)
        line.clear();
    text += line;
    CommandsTest::CommandFixture fixture(text);
    fixture.editor.Call(Tessera::ECM_SET_EOL_MODE, 2);
    const auto length = static_cast<std::intptr_t>(text.size());
    const std::intptr_t anchor = length == 0 ? 0 : (parameters * 7) % (length + 1);
    const std::intptr_t caret = length == 0 ? 0 : (parameters * 13) % (length + 1);
    fixture.Select(anchor, caret);
    fixture.standIns.settings.numbers[u"AutoInsertMask"] = (parameters & 0x10) ? 0x100 : 0;
    ToggleLineComment(fixture.shell, CppFacts());
    ToggleLineComment(fixture.shell, CppFacts());
    FUZZ_CHECK(fixture.Text() == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2 || size > 8192)
        return 0;
    const std::uint8_t mode = data[0];
    const std::size_t prefixLength = std::min<std::size_t>(data[1] % 8, size - 2);
    const std::string_view prefix(reinterpret_cast<const char *>(data + 2), prefixLength);
    const std::string_view rest(reinterpret_cast<const char *>(data + 2 + prefixLength), size - 2 - prefixLength);
    // A prefix is the text of a word: no blanks or line ends.
    for (const char c : prefix) {
        if (static_cast<unsigned char>(c) < 0x21)
            return 0;
    }
    switch (mode % 3) {
    case 0:
        KeywordList(prefix, rest, (mode & 0x8) != 0);
        break;
    case 1:
        if (!prefix.empty() && rest.size() <= 4096)
            DocumentWords(prefix, rest, (mode & 0x8) != 0, (mode & 0x10) ? '$' : 0, mode >> 5);
        break;
    default:
        if (rest.size() <= 2048)
            ToggleTwice(rest, mode);
        break;
    }
    return 0;
}
