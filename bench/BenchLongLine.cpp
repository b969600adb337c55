// korvelin-bench long-line FILE [nowrap] [KEYS] [--scheme NAME]: a file of one
// very long line, styled by the C++ lexer (or by the built-in scheme's lexer,
// dialect and lists, as the program applies them), shown in a 1280 x 1024
// window with word wrap
// (or without: "nowrap"). It times the first paint, the idle work after it
// (each step apart, since typing waits for the step that runs), then keys at
// the start, Ctrl+End, keys at the end, Ctrl+Home and keys at the start
// again, each with the idle work the editor queues at once and a paint of
// what it invalidated, as a window system asks the program to paint it. The
// floor is the bare document's gap move from one end to the other. Memory is given
// beside the text's size: the resident set with the text loaded, before the
// view saw the line, after the idle work and after the keys (the peak
// includes the floor's own copies of the text).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchEditor.h"
#include "BenchLexedDocument.h"
#include "BenchRegistry.h"

namespace Korvelin::Bench {

namespace {

using namespace Tessera::Internal;
using namespace Tessera;

constexpr int defaultKeys = 10;
// Idle steps are run until the editor has no more to do, or this long.
constexpr double idleSecondsCap = 600;

int RunLongLine(const std::vector<std::string> &args) {
    bool wrap = true;
    int keyCount = defaultKeys;
    const Schemes::SchemeRecord *scheme = nullptr;
    for (std::size_t i = 1; i < args.size(); i++) {
        if (args[i] == "nowrap") {
            wrap = false;
        } else if (args[i] == "--scheme" && i + 1 < args.size()) {
            scheme = BuiltinSchemeArgument(args[++i]);
            if (!scheme)
                return 2;
        } else {
            keyCount = std::max(1, std::atoi(args[i].c_str()));
        }
    }
    if (args.empty()) {
        std::fprintf(stderr, "usage: korvelin-bench long-line FILE [nowrap] [KEYS] [--scheme NAME]\n");
        return 2;
    }
    const double floor = [&] {
        const std::string text = ReadWholeFile(args[0]);
        return GapMoveFloor(text, Now);
    }();
    TextDocument *document = nullptr;
    long long bytes = 0;
    {
        // The file's bytes go once they are in the document.
        const std::string text = ReadWholeFile(args[0]);
        bytes = static_cast<long long>(text.size());
        document = LoadAsAFile(text);
    }
    const LexerRecord &record = AttachSchemeLexer(document, scheme);
    const long long loadedKb = ResidentKilobytes();

    Testing::ViewedEditor editor;
    OpenAsTheProgramDoes(editor, document, wrap);

    const double openSeconds = TimedStep(editor, [] {});
    const StepTimes idleAfterOpen = RunIdleSteps(editor, idleSecondsCap);
    const long long afterIdleKb = ResidentKilobytes();
    const int scrollWidthAfterIdle = editor.scrollWidth;

    const auto key = [&] {
        const char typed = 'x';
        editor.TypeCharacter(&typed, 1, 0);
    };
    StepTimes startKeys;
    StepTimes endKeys;
    for (int i = 0; i < keyCount; i++)
        startKeys.seconds.push_back(TimedStep(editor, key));
    const double toEnd = TimedStep(editor, [&] { editor.Call(ECM_DOCUMENT_END); });
    for (int i = 0; i < keyCount; i++)
        endKeys.seconds.push_back(TimedStep(editor, key));
    const double toStart = TimedStep(editor, [&] { editor.Call(ECM_DOCUMENT_START); });
    for (int i = 0; i < keyCount; i++)
        startKeys.seconds.push_back(TimedStep(editor, key));
    const StepTimes idleAfterKeys = RunIdleSteps(editor, idleSecondsCap);
    const long long afterKeysKb = ResidentKilobytes();

    const double total = openSeconds + idleAfterOpen.Total() + startKeys.Total() + toEnd + endKeys.Total() + toStart +
                         idleAfterKeys.Total();
    char extra[768];
    std::snprintf(extra, sizeof(extra),
                  "lexer=%s wrap=%s open_paint_s=%.4f idle_steps=%zu idle_s=%.3f idle_max_step_s=%.4f scroll_width=%d "
                  "start_key_median_s=%.4f start_key_max_s=%.4f ctrl_end_s=%.4f end_key_median_s=%.4f "
                  "end_key_max_s=%.4f ctrl_home_s=%.4f idle_after_keys_steps=%zu idle_after_keys_s=%.3f "
                  "idle_after_keys_max_step_s=%.4f gap_move_floor_s=%.5f loaded_rss_kb=%lld after_idle_rss_kb=%lld "
                  "after_keys_rss_kb=%lld",
                  record.name, wrap ? "on" : "off", openSeconds, idleAfterOpen.seconds.size(), idleAfterOpen.Total(),
                  idleAfterOpen.Max(), scrollWidthAfterIdle, startKeys.Median(), startKeys.Max(), toEnd,
                  endKeys.Median(), endKeys.Max(), toStart, idleAfterKeys.seconds.size(), idleAfterKeys.Total(),
                  idleAfterKeys.Max(), floor, loadedKb, afterIdleKb, afterKeysKb);
    PrintResult(wrap ? "long-line-wrap" : "long-line-nowrap", bytes, total, extra);
    return 0;
}

const BenchCommand longLineCommand("long-line", "FILE [nowrap] [KEYS] [--scheme NAME]", RunLongLine);

} // namespace

} // namespace Korvelin::Bench
