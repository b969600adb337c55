// Marking and Replace All benchmarks: the editing commands run against the
// real editor core through its message entry, as the program runs them, each
// beside its floor from the same run: a plain loop of the component's find
// (ECM_FIND_TEXT) counting the same matches over the same text.
//
// - mark: marks every occurrence of a word in the slices the program's main
//   loop runs (the platform's slice clock), until the marking is finished;
//   reports the total, the longest slice and the number of slices.
// - replace-all: Replace All of a word in the whole document with undo on;
//   checks the count against the floor's and that one undo step restores
//   the text.
// - select-all: the Find dialog's Find All and Select All of a word (match
//   case) in an editor opened as the program opens a file and shown in a
//   window, in the main loop's slices, each slice followed by the paint of
//   what it invalidated as the window system asks for it; reports each
//   one's total, its longest slice, its longest paint and the longest slice
//   and paint together (what a key typed meanwhile waits for at most), and
//   checks that every match became a selection, the last one the main one.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchEditor.h"
#include "BenchLexedDocument.h"
#include "BenchRegistry.h"
#include "commands/find/FindReplace.h"
#include "commands/marking/MarkState.h"
#include "editor/messages/EditorMessages.h"
#include "tests/commands/CommandFixture.h"

namespace Korvelin::Bench {
namespace {

using namespace Tessera;
using Commands::ComponentCaller;

// The test editor without its record of notifications: the program's host
// handles them in its main window, which is not measured here.
class QuietEditor final : public Tessera::Internal::Testing::TestEditor {
public:
    void SendNotification(ComponentNotification &) override {}
    void SendChangeCommand(int) override {}
};

// The file's text (UTF-8) in an editor set up as the program sets up its
// edit view for these commands (UTF-8, notices of insertions and deletions
// only), with undo as asked, behind the commands' seam with the stand-ins of
// the shell.
struct CommandBench {
    QuietEditor editor;
    CommandsTest::EditorCaller view{editor};
    CommandsTest::ShellStandIns standIns;
    Commands::CommandShell shell = standIns.ShellFor(view);
    long long bytes = 0;

    CommandBench(const std::string &path, bool undo) {
        editor.Call(ECM_SET_CODE_PAGE, 65001);
        editor.Call(ECM_SET_MOD_EVENT_MASK, 3);
        editor.Call(ECM_SET_UNDO_COLLECTION, 0);
        {
            const std::string text = ReadWholeFile(path);
            bytes = static_cast<long long>(text.size());
            editor.Call(ECM_APPEND_TEXT, text.size(), reinterpret_cast<std::intptr_t>(text.data()));
        }
        editor.Call(ECM_SET_UNDO_COLLECTION, undo ? 1 : 0);
        editor.Call(ECM_EMPTY_UNDO_BUFFER);
        editor.Call(ECM_GOTO_POS, 0);
    }
};

// The floor: the component's find from each match's end to the document's
// end; the starts of the matches go to starts when it is given.
long long CountWithFindLoop(ComponentCaller &view, const std::string &word, std::uint32_t flags,
                            std::vector<std::intptr_t> *starts = nullptr) {
    const std::intptr_t length = view.Call(ECM_GET_LENGTH);
    long long matches = 0;
    std::intptr_t position = 0;
    for (;;) {
        FindTextRecord request{position, length, word.data(), static_cast<std::intptr_t>(word.size()), -1, -1};
        if (view.Call(ECM_FIND_TEXT, static_cast<std::uintptr_t>(flags), reinterpret_cast<std::intptr_t>(&request)) < 0)
            break;
        matches++;
        if (starts)
            starts->push_back(request.foundStart);
        position = request.foundEnd;
    }
    return matches;
}

// The component's share of a replacement: the same target replacements at
// known places in one undo group, without searching.
double TimeEditsAlone(ComponentCaller &view, const std::vector<std::intptr_t> &starts, const std::string &word,
                      const std::string &replacement) {
    const auto shift = static_cast<std::intptr_t>(replacement.size()) - static_cast<std::intptr_t>(word.size());
    const double begin = Now();
    view.Call(ECM_BEGIN_UNDO_GROUP, 0, 1);
    std::intptr_t moved = 0;
    for (const std::intptr_t start : starts) {
        view.Call(ECM_SET_TARGET_RANGE, static_cast<std::uintptr_t>(start + moved),
                  start + moved + static_cast<std::intptr_t>(word.size()));
        view.Call(ECM_REPLACE_TARGET, replacement.size(), reinterpret_cast<std::intptr_t>(replacement.data()));
        moved += shift;
    }
    view.Call(ECM_END_UNDO_GROUP, 0, 1);
    return Now() - begin;
}

class NoStatusBar final : public Commands::MarkingHost {
public:
    void ShowFoundCount(std::intptr_t, bool) override {}
    void RefreshBookmarkMarker() override {}
};

// One marking from start to end with the platform's clock.
struct MarkRun {
    double seconds = 0;
    double longestSliceMs = 0;
    int slices = 0;
    long long count = 0;
};

MarkRun MarkToEnd(CommandBench &bench, const std::string &word) {
    Commands::MarkState state;
    NoStatusBar host;
    const std::unique_ptr<Commands::SliceClock> clock = Commands::MakePlatformSliceClock();
    Commands::MarkingContext context{state, bench.shell, host, *clock};
    MarkRun run;
    const double begin = Now();
    double sliceStart = begin;
    Commands::StartMarkingOccurrences(context, true, Commands::SearchFlag::MatchCase, word);
    for (;;) {
        const double sliceEnd = Now();
        run.longestSliceMs = std::max(run.longestSliceMs, (sliceEnd - sliceStart) * 1000.0);
        run.slices++;
        if (!state.unfinished)
            break;
        sliceStart = sliceEnd;
        Commands::MarkAllSlice(context);
    }
    run.seconds = Now() - begin;
    run.count = state.count;
    // Clearing the marks is not measured.
    Commands::ResetMarkAll(context, 0, {});
    return run;
}

// The machine is shared and noisy: best of this many runs, alternating.
constexpr int Runs = 3;

int RunMark(const std::vector<std::string> &args) {
    if (args.empty() || args.size() > 2) {
        std::fprintf(stderr, "usage: korvelin-bench mark FILE [WORD]\n");
        return 2;
    }
    const std::string word = args.size() > 1 ? args[1] : "define";
    CommandBench bench(args[0], false);
    double floorSeconds = 1e30;
    long long floorMatches = 0;
    MarkRun best;
    best.seconds = 1e30;
    double longestSliceMs = 0;
    for (int run = 0; run < Runs; run++) {
        const double begin = Now();
        floorMatches = CountWithFindLoop(bench.view, word, Commands::SearchFlag::MatchCase);
        floorSeconds = std::min(floorSeconds, Now() - begin);
        const MarkRun marked = MarkToEnd(bench, word);
        longestSliceMs = std::max(longestSliceMs, marked.longestSliceMs);
        if (marked.seconds < best.seconds)
            best = marked;
    }
    char extra[320];
    std::snprintf(extra, sizeof extra,
                  "word=%s matches=%lld floor_matches=%lld floor_seconds=%.4f vs_floor=%.2f slices=%d "
                  "longest_slice_ms=%.1f",
                  word.c_str(), best.count, floorMatches, floorSeconds, best.seconds / floorSeconds, best.slices,
                  longestSliceMs);
    PrintResult("mark", bench.bytes, best.seconds, extra);
    return best.count == floorMatches ? 0 : 1;
}

int RunReplaceAll(const std::vector<std::string> &args) {
    if (args.empty() || args.size() > 3) {
        std::fprintf(stderr, "usage: korvelin-bench replace-all FILE [WORD [REPLACEMENT]]\n");
        return 2;
    }
    const std::string word = args.size() > 1 ? args[1] : "in";
    const std::string replacement = args.size() > 2 ? args[2] : "IN";
    CommandBench bench(args[0], true);
    double floorSeconds = 1e30;
    long long floorMatches = 0;
    std::vector<std::intptr_t> starts;
    for (int run = 0; run < Runs; run++) {
        starts.clear();
        const double begin = Now();
        floorMatches = CountWithFindLoop(bench.view, word, Commands::SearchFlag::MatchCase, &starts);
        floorSeconds = std::min(floorSeconds, Now() - begin);
    }
    Commands::FindState state;
    state.SetFindText(std::u16string(word.begin(), word.end()));
    state.replaceText = std::u16string(replacement.begin(), replacement.end());
    state.searchFlags = Commands::SearchFlag::MatchCase;
    if (!state.Prepare(Commands::FindStatus::ForReplace, bench.shell))
        return 1;
    const std::intptr_t lengthBefore = bench.view.Call(ECM_GET_LENGTH);
    const double begin = Now();
    const int replaced = Commands::ReplaceAllInDocument(state, bench.shell);
    const double seconds = Now() - begin;
    // One undo step takes the whole replacement back.
    const double undoBegin = Now();
    bench.view.Call(ECM_UNDO);
    const double undoSeconds = Now() - undoBegin;
    const bool oneStep = bench.view.Call(ECM_GET_LENGTH) == lengthBefore && !bench.view.Call(ECM_CAN_UNDO);
    const double editsSeconds = TimeEditsAlone(bench.view, starts, word, replacement);
    char extra[400];
    std::snprintf(extra, sizeof extra,
                  "word=%s replaced=%d floor_matches=%lld floor_seconds=%.4f vs_floor=%.2f edits_alone_seconds=%.4f "
                  "vs_edits_alone=%.2f undo_seconds=%.4f one_undo_step=%s",
                  word.c_str(), replaced, floorMatches, floorSeconds, seconds / floorSeconds, editsSeconds,
                  seconds / editsSeconds, undoSeconds, oneStep ? "yes" : "no");
    PrintResult("replace-all", bench.bytes, seconds, extra);
    return replaced == floorMatches && oneStep ? 0 : 1;
}

// Idle work after the open runs until the editor has no more to do, or this long.
constexpr double selectAllIdleSecondsCap = 900;
// A marking that has not ended after this long is stopped, with the count it reached.
constexpr double windowMarkingSecondsCap = 300;

// A marking through the dialog's command, its slices run as the program's
// main loop runs them, each followed by the paint of what it invalidated.
struct WindowMarking {
    double seconds = 0;
    double longestSliceMs = 0;
    double longestPaintMs = 0;
    double longestAnswerMs = 0;
    int slices = 0;
    bool finished = false;
    long long count = 0;
    long long selections = 0;
    std::intptr_t mainCaret = -1;
    long long residentGrowthKb = 0;
    // The window then scrolled to the main selection and painted, and a
    // blink of the carets with its paint.
    double scrolledPaintMs = 0;
    double blinkMs = 0;
};

WindowMarking MarkInTheWindow(ProgramLikeEditor &editor, Commands::CommandShell &shell, const std::string &word,
                              bool select) {
    Commands::MarkState state;
    NoStatusBar host;
    const std::unique_ptr<Commands::SliceClock> clock = Commands::MakePlatformSliceClock();
    Commands::MarkingContext context{state, shell, host, *clock};
    Commands::FindState find;
    find.SetFindText(std::u16string(word.begin(), word.end()));
    find.searchFlags = Commands::SearchFlag::MatchCase;
    WindowMarking run;
    const long long residentBefore = ResidentKilobytes();
    const double begin = Now();
    double sliceStart = begin;
    Commands::MarkAllFromFindState(context, find, select);
    for (;;) {
        const double sliceEnd = Now();
        const Tessera::Internal::RectangleD area = TakeInvalidatedArea(editor);
        if (!area.Empty())
            PaintWindowArea(editor, area);
        const double paintEnd = Now();
        run.longestSliceMs = std::max(run.longestSliceMs, (sliceEnd - sliceStart) * 1000.0);
        run.longestPaintMs = std::max(run.longestPaintMs, (paintEnd - sliceEnd) * 1000.0);
        run.longestAnswerMs = std::max(run.longestAnswerMs, (paintEnd - sliceStart) * 1000.0);
        run.slices++;
        if (!state.unfinished || paintEnd - begin > windowMarkingSecondsCap)
            break;
        sliceStart = Now();
        Commands::MarkAllSlice(context);
    }
    run.seconds = Now() - begin;
    run.residentGrowthKb = ResidentKilobytes() - residentBefore;
    run.finished = !state.unfinished;
    run.count = state.count;
    run.selections = editor.Call(ECM_GET_SELECTIONS);
    const auto main = static_cast<std::uintptr_t>(editor.Call(ECM_GET_MAIN_SELECTION));
    run.mainCaret = editor.Call(ECM_GET_SELECTION_N_CARET, main);
    run.scrolledPaintMs = TimedStep(editor, [&] { editor.Call(ECM_SCROLL_CARET); }) * 1000.0;
    run.blinkMs = TimedStep(editor, [&] { editor.HandleTimerTick(ProgramLikeEditor::timerCaretBlink); }) * 1000.0;
    // Clearing the marks and the selections is not measured.
    Commands::ResetMarkAll(context, 0, {});
    editor.Call(ECM_GOTO_POS, 0);
    PaintWindowOnce(editor);
    return run;
}

std::string WindowMarkingFields(const char *prefix, const WindowMarking &run) {
    char fields[600];
    std::snprintf(fields, sizeof fields,
                  "%s_s=%.4f %s_finished=%s %s_count=%lld %s_slices=%d %s_longest_slice_ms=%.1f "
                  "%s_longest_paint_ms=%.1f %s_longest_answer_ms=%.1f %s_resident_growth_kb=%lld "
                  "%s_scrolled_to_main_ms=%.1f %s_blink_ms=%.1f",
                  prefix, run.seconds, prefix, run.finished ? "yes" : "no", prefix, run.count, prefix, run.slices,
                  prefix, run.longestSliceMs, prefix, run.longestPaintMs, prefix, run.longestAnswerMs, prefix,
                  run.residentGrowthKb, prefix, run.scrolledPaintMs, prefix, run.blinkMs);
    return fields;
}

int RunSelectAll(const std::vector<std::string> &args) {
    bool wrap = true;
    std::string schemeName = "JSON Document";
    std::vector<std::string> given;
    for (std::size_t i = 0; i < args.size(); i++) {
        if (args[i] == "nowrap")
            wrap = false;
        else if (args[i] == "--scheme" && i + 1 < args.size())
            schemeName = args[++i];
        else
            given.push_back(args[i]);
    }
    const Schemes::SchemeRecord *scheme = BuiltinSchemeNamed(schemeName);
    if (given.size() != 2 || scheme == nullptr) {
        std::fprintf(stderr, "usage: korvelin-bench select-all FILE WORD [--scheme NAME] [nowrap]\n");
        return 2;
    }
    const std::string &word = given[1];
    const std::string text = ReadWholeFile(given[0]);
    Tessera::Internal::TextDocument *document = LoadAsAFile(text);
    AttachSchemeLexer(document, scheme);
    ProgramLikeEditor editor;
    OpenAsTheProgramDoes(editor, document, wrap);
    PaintWindowOnce(editor);
    RunIdleToEnd(editor, selectAllIdleSecondsCap);
    CommandsTest::EditorCaller view(editor);
    CommandsTest::ShellStandIns standIns;
    Commands::CommandShell shell = standIns.ShellFor(view);

    std::vector<std::intptr_t> starts;
    const double floorBegin = Now();
    const long long floorMatches = CountWithFindLoop(view, word, Commands::SearchFlag::MatchCase, &starts);
    const double floorSeconds = Now() - floorBegin;
    // Select All first, so that the memory it takes is not what Find All left free.
    const WindowMarking selected = MarkInTheWindow(editor, shell, word, true);
    const WindowMarking found = MarkInTheWindow(editor, shell, word, false);
    // The main selection is the last match: its caret at the match's end.
    const std::intptr_t lastEnd = starts.empty() ? -1 : starts.back() + static_cast<std::intptr_t>(word.size());
    const bool right = found.count == floorMatches && selected.count == floorMatches &&
                       selected.selections == floorMatches && selected.mainCaret == lastEnd;
    char figures[300];
    std::snprintf(figures, sizeof figures,
                  "word=%s wrap=%s selections=%lld floor_matches=%lld find_loop_s=%.4f vs_find_all=%.2f "
                  "all_selected=%s",
                  word.c_str(), wrap ? "on" : "off", selected.selections, floorMatches, floorSeconds,
                  selected.seconds / found.seconds, right ? "yes" : "no");
    const std::string extra = std::string(figures) + " " + WindowMarkingFields("select_all", selected) + " " +
                              WindowMarkingFields("find_all", found);
    PrintResult("select-all", static_cast<long long>(text.size()), selected.seconds, extra);
    return right ? 0 : 1;
}

const BenchCommand markCommand("mark", "mark FILE [WORD]", RunMark);
const BenchCommand replaceAllCommand("replace-all", "replace-all FILE [WORD [REPLACEMENT]]", RunReplaceAll);
const BenchCommand selectAllCommand("select-all", "select-all FILE WORD [--scheme NAME] [nowrap]", RunSelectAll);

} // namespace
} // namespace Korvelin::Bench
