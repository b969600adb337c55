// Completion benchmark: a completion request with a one-letter prefix on a
// large C++ document (generated, 100 MB, or a file) shows its list within the
// scan budget plus 50 ms; and filling the completion word set with a million
// distinct words, beside inserting the same words into a std::set in the
// same run (the floor the set is judged against: at most 1.5 times its time);
// and the document scan of a far key, the whole search beside the candidates.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "app/core/ui/CommandSchemeFacts.h"
#include "commands/completion/AutoCompletion.h"
#include "commands/completion/CompletionWordSet.h"
#include "commands/completion/DocumentWords.h"
#include "schemes/table/BuiltinSchemes.h"
#include "tests/editor/TestHost.h"
#include "tests/support/CommandShellStandIns.h"

namespace Korvelin::Bench {
namespace {

using namespace Korvelin::Commands;

// 104857600 bytes, the least length of the generated text; its last line may run past it.
constexpr std::size_t GeneratedBytes = 100u << 20;
constexpr int ScanBudgetMilliseconds = 500;
// In seconds, while the budget above is in milliseconds: together they allow 0.550 s.
constexpr double AllowedOverBudget = 0.050;
constexpr int DistinctWords = 1000000;

// Builds the text line by line until it reaches the wanted size. The number after scale_ is new on
// each line, while the others repeat after 5000, 977, 131 and 20011 lines, so a scan meets both
// new words and words it has seen.
std::string GeneratedCpp(std::size_t bytes) {
    std::string text;
    // The spare 256 bytes hold the line that crosses the limit, so the text is not moved to a
    // larger block at the end.
    text.reserve(bytes + 256);
    char line[256];
    for (unsigned i = 0; text.size() < bytes; i++) {
        std::snprintf(line, sizeof line,
                      "static int scale_%u(struct sample_%u *s) { return s->size_%u + std::swap_%u(state.step_%u); }\n",
                      i, i % 5000, i % 977, i % 131, i % 20011);
        text += line;
    }
    return text;
}

// Lets the completion code talk to the test editor through the caller interface. It keeps a
// reference, so the editor must outlive it.
class ForwardingCaller : public ComponentCaller {
public:
    explicit ForwardingCaller(Tessera::Internal::Testing::TestEditor &editor) : editor(editor) {}
    std::intptr_t Call(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        return editor.Call(message, wParam, lParam);
    }

private:
    Tessera::Internal::Testing::TestEditor &editor;
};

// Sits between the completion code and another caller, passes each message on and notes how long
// the last list shown was. The inner caller is held by reference and must outlive it.
class CountingCaller : public ComponentCaller {
public:
    explicit CountingCaller(ComponentCaller &inner) : inner(inner) {}
    std::intptr_t Call(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        // For this message lParam points to a zero-terminated list. Its length is taken before the
        // call is passed on, and a later list replaces the number rather than adding to it.
        if (message == Tessera::ECM_AUTOC_SHOW)
            shownBytes = std::string(reinterpret_cast<const char *>(lParam)).size();
        return inner.Call(message, wParam, lParam);
    }
    ComponentCaller &inner;
    std::size_t shownBytes = 0;
};

// Where the scan benchmarks type their key: a word of one byte at the start
// of the text, of two at its end.
struct KeyEnd {
    const char *name;
    unsigned move;
    const char *typed;
};
// The two ends run in this order on one document, so the "x" typed at the start is still there
// when the end is measured. The different lengths give each end its own prefix.
constexpr KeyEnd KeyEnds[] = {{.name = "start", .move = Tessera::ECM_DOCUMENT_START, .typed = "x"},
                              {.name = "end", .move = Tessera::ECM_DOCUMENT_END, .typed = "xx"}};

// The completion settings of a fresh ini file, with the document scan's
// budget of these benchmarks.
void SetCompletionDefaults(CommandsTest::ShellStandIns &standIns) {
    auto &numbers = standIns.settings.numbers;
    numbers[u"AutoCompleteOption"] =
        CompleteOption::CloseTags | CompleteOption::WhileTyping | CompleteOption::ScanDocument;
    numbers[u"AutoCompleteScope"] = 0xFF;
    // The same budget enters the time limit of the request benchmark, so both change together.
    numbers[u"AutoCScanWordsTimeout"] = ScanBudgetMilliseconds;
    numbers[u"AutoCVisibleItemCount"] = 16;
    numbers[u"AutoCMinWordLength"] = 1;
    numbers[u"AutoCMinNumberLength"] = 3;
}

// Measures a single request, not the best of several: the document is filled, a prefix typed at
// its end, and the clock runs around the one call that scans and shows the list.
int CompletionRequest(const std::vector<std::string> &args) {
    const std::string text = args.empty() ? GeneratedCpp(GeneratedBytes) : ReadWholeFile(args[0]);
    Tessera::Internal::Testing::TestEditor editor;
    editor.Call(Tessera::ECM_SET_UNDO_COLLECTION, 0);
    editor.Call(Tessera::ECM_SET_CODE_PAGE, 65001);
    editor.Call(Tessera::ECM_APPEND_TEXT, text.size(), reinterpret_cast<std::intptr_t>(text.data()));
    editor.Call(Tessera::ECM_DOCUMENT_END);
    // The line feed keeps the typed letter from joining the text's last word, so the prefix is "s"
    // alone. In the generated text nearly every word starts with it, only "int" and "return" do
    // not, which makes the list a heavy one.
    editor.Call(Tessera::ECM_REPLACE_SEL, 0, reinterpret_cast<std::intptr_t>("\ns"));
    ForwardingCaller view(editor);
    // The shell gets the counting caller, so that the size of the list can be reported beside the
    // time.
    CountingCaller counting(view);
    CommandsTest::ShellStandIns standIns;
    CommandShell shell = standIns.ShellFor(counting);
    SetCompletionDefaults(standIns);
    const SchemeFacts scheme = App::BuiltinCommandSchemeFacts(Schemes::BuiltinCppSource);
    const std::unique_ptr<SliceClock> clock = MakePlatformSliceClock();
    CompletionState state;
    CompletionContext context{shell, scheme, *clock, state, {}};
    const double start = Now();
    const bool shown = ShowAutoCompletion(context, CompletionMode::Fresh, false);
    const double seconds = Now() - start;
    // 500 / 1000.0 + 0.050 gives 0.550 s; the division must be in floating point to keep the half
    // second.
    const double limit = ScanBudgetMilliseconds / 1000.0 + AllowedOverBudget;
    char extra[160];
    std::snprintf(extra, sizeof extra, " shown=%d words=%d list_bytes=%zu limit_s=%.3f within=%s", shown ? 1 : 0,
                  state.lastListCount, counting.shownBytes, limit, seconds <= limit ? "yes" : "no");
    PrintResult("complete-request", static_cast<long long>(text.size()), seconds, extra);
    // A request that shows no list fails however quick it was.
    return shown && seconds <= limit ? 0 : 1;
}

// Makes the words first, outside the clock, then times filling both sets with the same words in
// the same order and compares the best round of each.
int FillWordSet() {
    // The fixed seed gives the same words in each run, so results can be compared between runs.
    std::mt19937_64 random(5);
    std::vector<std::string> words;
    words.reserve(DistinctWords);
    std::set<std::string> seen;
    while (words.size() < DistinctWords) {
        // Each word starts with the prefix the completion set is given below. With 4 to 13
        // characters drawn from 37 after it, a word is 5 to 14 bytes long.
        std::string word = "w";
        const int length = 4 + static_cast<int>(random() % 10);
        for (int i = 0; i < length; i++)
            word += "abcdefghijklmnopqrstuvwxyz_0123456789"[random() % 37];
        // The set takes a copy and tells whether the word is new; only then is the word moved into
        // the list, so duplicates do not count towards the million.
        if (seen.insert(word).second)
            words.push_back(std::move(word));
    }
    // Frees the helper set's nodes before the timing starts.
    seen.clear();
    std::size_t bytes = 0;
    for (const std::string &word : words)
        bytes += word.size();

    // Larger than any real round, so the first measurement replaces it.
    double setSeconds = 1e9;
    double wordSetSeconds = 1e9;
    for (int round = 0; round < 3; round++) {
        double start = Now();
        {
            std::set<std::string> reference;
            for (const std::string &word : words)
                reference.insert(word);
            // The time is read inside the block, before the set is destroyed, so freeing its nodes
            // is not counted; the completion set below is treated alike.
            setSeconds = std::min(setSeconds, Now() - start);
        }
        start = Now();
        {
            CompletionWordSet set("w", false);
            for (const std::string &word : words)
                set.AddWord(word);
            wordSetSeconds = std::min(wordSetSeconds, Now() - start);
        }
    }
    // Below 1 the completion set is the faster one. With 0.40 s for std::set and 0.50 s for the
    // completion set the ratio is 1.25, which passes.
    const double ratio = wordSetSeconds / setSeconds;
    char extra[160];
    std::snprintf(extra, sizeof extra, " words=%d std_set_s=%.4f ratio=%.2f limit_ratio=1.50 within=%s", DistinctWords,
                  setSeconds, ratio, ratio <= 1.5 ? "yes" : "no");
    PrintResult("complete-fill", static_cast<long long>(bytes), wordSetSeconds, extra);
    return ratio <= 1.5 ? 0 : 1;
}

// Both parts run even when the first fails. Each returns 0 or 1, so the bitwise or is 0 only when
// both passed; the arguments concern the request alone.
int RunComplete(const std::vector<std::string> &args) {
    const int request = CompletionRequest(args);
    const int fill = FillWordSet();
    return request | fill;
}

// The document scan of a key typed at each end of a file, the word before the
// caret being the typed letters: the search over the whole text reading each
// match beside the scan as it is (candidate stretches found on the pool
// threads, words already taken passed over; best of three each; the lists
// must agree).
int FarKeyScans(const std::vector<std::string> &args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: korvelin-bench complete-scan FILE\n");
        // A wrong call returns 2, apart from the 1 of a failed comparison.
        return 2;
    }
    const std::string text = ReadWholeFile(args[0]);
    Tessera::Internal::Testing::TestEditor editor;
    editor.Call(Tessera::ECM_SET_UNDO_COLLECTION, 0);
    editor.Call(Tessera::ECM_SET_CODE_PAGE, 65001);
    editor.Call(Tessera::ECM_APPEND_TEXT, text.size(), reinterpret_cast<std::intptr_t>(text.data()));
    ForwardingCaller view(editor);
    const SchemeFacts scheme = App::BuiltinCommandSchemeFacts(Schemes::BuiltinCppSource);
    const std::unique_ptr<SliceClock> clock = MakePlatformSliceClock();
    int failures = 0;
    for (const KeyEnd &end : KeyEnds) {
        // The caret must be moved before the key is typed, as the replacement goes in where the
        // selection is.
        editor.Call(end.move);
        editor.Call(Tessera::ECM_REPLACE_SEL, 0, reinterpret_cast<std::intptr_t>(end.typed));
        // Returns the best time of three scans and leaves the last round's list in the argument.
        // The threshold picks the kind of scan.
        const auto timed = [&](std::intptr_t parallelFromBytes, std::string &list) {
            double best = 1e9;
            for (int round = 0; round < 3; round++) {
                // A new set for each round, or the words of the round before would already be in
                // it and change the work measured.
                CompletionWordSet set(end.typed, false);
                DocumentWordScan scan{view, scheme, *clock, ScanBudgetMilliseconds};
                scan.parallelFromBytes = parallelFromBytes;
                // Passing over taken words is tied to the exact default threshold. Any other value
                // turns it off as well, so trying a different threshold here changes two things at
                // once.
                scan.passOverTakenWords = parallelFromBytes == ParallelScanFromBytes;
                const double start = Now();
                // No styles are excluded, since this document was given no lexer. The list text is
                // made after the clock is read and is not part of the time.
                CollectDocumentWords(set, scan, {}, 0);
                best = std::min(best, Now() - start);
                list = set.ListText();
            }
            return best;
        };
        std::string wholeList;
        std::string candidateList;
        // No text is long enough to reach this threshold, so the scan stays on the plain search.
        const double whole = timed(std::numeric_limits<std::intptr_t>::max(), wholeList);
        const double candidates = timed(ParallelScanFromBytes, candidateList);
        // Line feeds stand between words, not after the last: "xa\nxb" has one and counts as two
        // words. An empty list needs its own case, or it would count as one.
        const auto words = std::count(wholeList.begin(), wholeList.end(), '\n') + (wholeList.empty() ? 0 : 1);
        char extra[200];
        std::snprintf(extra, sizeof extra, " prefix=%s words=%lld whole_search_s=%.4f ratio=%.2f same_list=%s",
                      end.typed, static_cast<long long>(words), whole, candidates / whole,
                      wholeList == candidateList ? "yes" : "no");
        PrintResult(std::string("complete-scan-") + end.name, static_cast<long long>(text.size()), candidates, extra);
        // Only differing lists make the run fail; the ratio is printed but not judged.
        failures += wholeList == candidateList ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}

// The whole completion request of a key typed at each end of a lexed file
// (the word "x" at the start, "xx" at the end), as the program makes it: the
// scan, the set's list text and the component showing it (sorting, loading
// and choosing the item); beside it the scan alone, the plain scan that
// searches the whole text reading every match (best of three each; the
// lists must agree), and the floor: the text's bytes read once on one
// thread, counting the key's first letter.
int FarKeyRequests(const std::vector<std::string> &args) {
    // Exactly one file is needed, as there is no generated text to fall back on here.
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: korvelin-bench complete-key FILE\n");
        return 2;
    }
    const std::string text = ReadWholeFile(args[0]);
    Tessera::Internal::Testing::TestEditor editor;
    editor.UseDocumentWithStyles();
    editor.Call(Tessera::ECM_SET_UNDO_COLLECTION, 0);
    editor.Call(Tessera::ECM_SET_CODE_PAGE, 65001);
    editor.Call(Tessera::ECM_APPEND_TEXT, text.size(), reinterpret_cast<std::intptr_t>(text.data()));
    const Schemes::SchemeRecord &cpp = *Schemes::BuiltinSchemes()[Schemes::BuiltinCppSource];
    // The lexer is set first, then its keywords, and the text is coloured last, so the styles are
    // in place before a scan leaves out words by style.
    editor.Call(Tessera::ECM_SET_LEXER, static_cast<std::uintptr_t>(cpp.lexerId));
    cpp.ForEachLexerKeywordList([&](int list, int flags, const char *words) {
        // The list number and its flags share one argument, with the flags above the low byte:
        // list 2 with flags 1 is sent as 258.
        editor.Call(Tessera::ECM_SET_KEYWORDS, static_cast<std::uintptr_t>(list + flags * 256),
                    reinterpret_cast<std::intptr_t>(words));
    });
    // Colouring the whole text now keeps that work out of the first timed round.
    editor.Call(Tessera::ECM_COLOURISE, 0, -1);
    ForwardingCaller view(editor);
    CountingCaller counting(view);
    CommandsTest::ShellStandIns standIns;
    CommandShell shell = standIns.ShellFor(counting);
    SetCompletionDefaults(standIns);
    standIns.settings.numbers[u"AutoCFillUpMask"] = 15;
    const SchemeFacts scheme = App::BuiltinCommandSchemeFacts(Schemes::BuiltinCppSource);
    const std::unique_ptr<SliceClock> clock = MakePlatformSliceClock();
    int failures = 0;
    for (const KeyEnd &end : KeyEnds) {
        editor.Call(end.move);
        editor.Call(Tessera::ECM_REPLACE_SEL, 0, reinterpret_cast<std::intptr_t>(end.typed));
        // The plain form sets both fields to switch off the parallel search and the passing over;
        // the other form leaves the scan's own defaults, so it follows them when they change.
        const auto scanned = [&](bool plain, std::string &list) {
            double best = 1e9;
            for (int round = 0; round < 3; round++) {
                CompletionWordSet set(end.typed, false);
                DocumentWordScan scan{view, scheme, *clock, ScanBudgetMilliseconds};
                if (plain) {
                    scan.parallelFromBytes = std::numeric_limits<std::intptr_t>::max();
                    scan.passOverTakenWords = false;
                }
                const double start = Now();
                // Unlike the scan benchmark above, this one hands over the scheme's excluded
                // styles, so that the scan alone can be set beside the full request.
                CollectDocumentWords(set, scan, scheme.notCollectedStyles, 0);
                best = std::min(best, Now() - start);
                list = set.ListText();
            }
            return best;
        };
        std::string plainList;
        std::string scanList;
        const double plain = scanned(true, plainList);
        const double scanOnly = scanned(false, scanList);
        double request = 1e9;
        std::string chosen;
        for (int round = 0; round < 3; round++) {
            // Closes the list the previous round left open, before the clock starts, so that each
            // round opens its own.
            editor.Call(Tessera::ECM_AUTOC_CANCEL);
            // A new state each time, so a round cannot build on what the one before it remembered.
            CompletionState state;
            CompletionContext context{shell, scheme, *clock, state, {}};
            const double start = Now();
            ShowAutoCompletion(context, CompletionMode::Fresh, false);
            request = std::min(request, Now() - start);
            // One more than the longest word for the closing zero. The buffer starts zeroed, so it
            // reads as empty text if nothing is written to it.
            char selected[MaxCompletionWordLength + 1] = {};
            editor.Call(Tessera::ECM_AUTOC_GET_SELECTED_TEXT, 0, reinterpret_cast<std::intptr_t>(selected));
            chosen = selected;
        }
        // The last round's list must be closed as well, before the caret moves to the other end
        // and the next key is typed.
        editor.Call(Tessera::ECM_AUTOC_CANCEL);
        double read = 1e9;
        std::ptrdiff_t letters = 0;
        for (int round = 0; round < 3; round++) {
            const double start = Now();
            // One pass over the bytes on this thread, the floor for a search that reads the whole
            // text. The count is printed below, so the compiler cannot drop the loop as unused.
            letters = std::count(text.begin(), text.end(), end.typed[0]);
            read = std::min(read, Now() - start);
        }
        const auto words = std::count(plainList.begin(), plainList.end(), '\n') + (plainList.empty() ? 0 : 1);
        char extra[360];
        std::snprintf(extra, sizeof extra,
                      " prefix=%s words=%lld list_bytes=%zu chosen=%s scan_s=%.4f plain_scan_s=%.4f same_list=%s"
                      " read_s=%.4f letters=%lld",
                      end.typed, static_cast<long long>(words), counting.shownBytes, chosen.c_str(), scanOnly, plain,
                      plainList == scanList ? "yes" : "no", read, static_cast<long long>(letters));
        PrintResult(std::string("complete-key-") + end.name, static_cast<long long>(text.size()), request, extra);
        // As in the scan benchmark, times are only reported; the exit code depends on whether both
        // scans found the same words.
        failures += plainList == scanList ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}

const BenchCommand completeKeyCommand("complete-key",
                                      "FILE  the whole completion request of a key at each end of a lexed file",
                                      FarKeyRequests);

const BenchCommand completeScanCommand("complete-scan",
                                       "FILE  the document scan of a far key: whole search vs candidate stretches",
                                       FarKeyScans);

// The file is optional for this command alone; without it the request runs on the generated text.
const BenchCommand completeCommand("complete",
                                   "[file]  completion request on a large C++ document; word-set fill vs std::set",
                                   RunComplete);

} // namespace
} // namespace Korvelin::Bench
