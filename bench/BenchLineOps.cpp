// Line operations benchmark: Sort Lines (ordinal) of a million lines beside
// `LC_ALL=C sort` of the same lines (at most 2 times its time), and Compress
// Whitespace and Strip Trailing Blanks over 100 MB each beside a plain copy of
// the text into fresh memory (at most 3 times its time); the floors are
// measured in the same run. Each command must leave one undo step.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "commands/lines/LineRewrites.h"
#include "commands/lines/SortLines.h"
#include "commands/lines/StripLines.h"
#include "tests/commands/CommandFixture.h"

namespace Korvelin::Bench {
namespace {

using namespace Korvelin::Commands;

constexpr int SortedLines = 1000000;
constexpr std::size_t RewrittenBytes = 100u << 20;
constexpr double SortLimitRatio = 2.0;
constexpr double RewriteLimitRatio = 3.0;

// Random words of 3 to 60 bytes a line, LF line ends, seeded.
std::string SortInput() {
    std::mt19937_64 random(11);
    std::string text;
    text.reserve(SortedLines * 34u);
    for (int line = 0; line < SortedLines; line++) {
        const int length = 3 + static_cast<int>(random() % 58);
        for (int i = 0; i < length; i++)
            text += "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJ0123456789"[random() % 47];
        text += '\n';
    }
    return text;
}

// Lines of words with runs of blanks inside and after them.
std::string BlankyText(std::size_t bytes) {
    std::mt19937_64 random(13);
    std::string text;
    text.reserve(bytes + 128);
    while (text.size() < bytes) {
        const int words = 1 + static_cast<int>(random() % 9);
        for (int word = 0; word < words; word++) {
            text.append(1 + random() % 3, random() % 4 ? ' ' : '\t');
            text.append(2 + random() % 9, static_cast<char>('a' + random() % 26));
        }
        text.append(random() % 4, ' ');
        text += '\n';
    }
    return text;
}

struct Loaded {
    Tessera::Internal::Testing::TestEditor editor;
    CommandsTest::EditorCaller view{editor};
    explicit Loaded(const std::string &text) {
        // The test host copies the text of every change notice it records,
        // 200 MB a rewrite here, which the program's own host does not do.
        editor.Call(Tessera::ECM_SET_MOD_EVENT_MASK, 0);
        editor.Call(Tessera::ECM_SET_CODE_PAGE, 65001);
        editor.Call(Tessera::ECM_SET_EOL_MODE, 2);
        editor.Call(Tessera::ECM_SET_UNDO_COLLECTION, 0);
        editor.Call(Tessera::ECM_APPEND_TEXT, text.size(), reinterpret_cast<std::intptr_t>(text.data()));
        editor.Call(Tessera::ECM_SET_UNDO_COLLECTION, 1);
        editor.Call(Tessera::ECM_EMPTY_UNDO_BUFFER);
    }
    // True when one undo leads back to the text and no further step is left;
    // undoSeconds is the time of that undo.
    bool OneUndoStep(std::size_t originalLength, double &undoSeconds) {
        if (!editor.Call(Tessera::ECM_CAN_UNDO))
            return false;
        const double start = Now();
        editor.Call(Tessera::ECM_UNDO);
        undoSeconds = Now() - start;
        return !editor.Call(Tessera::ECM_CAN_UNDO) &&
               static_cast<std::size_t>(editor.Call(Tessera::ECM_GET_TEXT_LENGTH)) == originalLength;
    }
};

// The time of `LC_ALL=C sort` over the same lines, written to a temporary file first.
double SystemSortSeconds(const std::string &text) {
    char path[] = "/tmp/korvelin-bench-sortXXXXXX";
    const int descriptor = mkstemp(path);
    if (descriptor < 0)
        return -1;
    FILE *file = fdopen(descriptor, "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    const std::string command = "LC_ALL=C sort " + ShellQuoted(path) + " > /dev/null";
    const double start = Now();
    const int status = std::system(command.c_str());
    const double seconds = Now() - start;
    std::remove(path);
    return status == 0 ? seconds : -1;
}

// A copy of the text into fresh memory, every page written.
double CopySeconds(const std::string &text) {
    const double start = Now();
    const std::unique_ptr<char[]> copy(new char[text.size()]);
    std::memcpy(copy.get(), text.data(), text.size());
    const double seconds = Now() - start;
    volatile char last = copy[text.size() - 1];
    (void)last;
    return seconds;
}

// The undo's time is shown beside the command's, without a target.
int Report(const char *name, std::size_t bytes, double seconds, double floor, double limitRatio, bool oneStep,
           double undoSeconds, const char *floorName) {
    const double ratio = seconds / floor;
    const bool within = floor > 0 && ratio <= limitRatio;
    char extra[240];
    std::snprintf(extra, sizeof extra, " %s_s=%.3f ratio=%.2f limit_ratio=%.1f within=%s one_undo_step=%s undo_s=%.3f",
                  floorName, floor, ratio, limitRatio, within ? "yes" : "no", oneStep ? "yes" : "no", undoSeconds);
    PrintResult(name, static_cast<long long>(bytes), seconds, extra);
    return within && oneStep ? 0 : 1;
}

int SortBench() {
    const std::string text = SortInput();
    const double floor = SystemSortSeconds(text);
    Loaded loaded(text);
    loaded.editor.Call(Tessera::ECM_SET_SEL, 0, -1);
    OrdinalLineComparisons comparisons;
    const double start = Now();
    SortLines(loaded.view, 0, {.comparisons = comparisons});
    const double seconds = Now() - start;
    double undoSeconds = 0;
    const bool oneStep = loaded.OneUndoStep(text.size(), undoSeconds);
    return Report("line-ops-sort", text.size(), seconds, floor, SortLimitRatio, oneStep, undoSeconds, "c_sort");
}

template <typename Command>
int RewriteBench(const char *name, const std::string &text, Command command) {
    const double floor = CopySeconds(text);
    Loaded loaded(text);
    CommandsTest::ShellStandIns standIns;
    CommandShell shell = standIns.ShellFor(loaded.view);
    const double start = Now();
    command(shell);
    const double seconds = Now() - start;
    double undoSeconds = 0;
    const bool oneStep = loaded.OneUndoStep(text.size(), undoSeconds);
    return Report(name, text.size(), seconds, floor, RewriteLimitRatio, oneStep, undoSeconds, "copy");
}

int RunLineOps(const std::vector<std::string> &) {
    int failed = SortBench();
    const std::string text = BlankyText(RewrittenBytes);
    failed |= RewriteBench("line-ops-compress", text, [](CommandShell &shell) { CompressWhitespace(shell.view); });
    failed |=
        RewriteBench("line-ops-strip-trailing", text, [](CommandShell &shell) { StripTrailingBlanks(shell, true); });
    return failed;
}

const BenchCommand lineOpsCommand("line-ops",
                                  "sort of 1 M lines vs LC_ALL=C sort; compress whitespace and strip trailing "
                                  "blanks over 100 MB vs a plain copy",
                                  RunLineOps);

} // namespace
} // namespace Korvelin::Bench
