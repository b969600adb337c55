// korvelin-bench jumps FILE [nowrap] [program]: the far moves a user makes
// right after opening a file, before idle time has styled and wrapped it: the
// file, styled by the C++ lexer with idle styling of everything (with
// "program", the view set up as the program sets it up: margins, caret line,
// edge, indentation guides), is shown in a 1280 x 1024 window with word wrap
// (or without: "nowrap"); after the first paint come Ctrl+End, Ctrl+Home, Go To Line in
// the middle, Ctrl+End again and the scroll box dragged to the end, each with
// what the editor does at once and the paint of what it invalidated, as a
// window system asks the program to paint it. Beside each: the bytes the
// step styled for good and the bytes it measured. Then the idle work to the
// end, each step apart (a key waits for the step that runs).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchEditor.h"
#include "BenchProgramView.h"
#include "BenchRegistry.h"

namespace Korvelin::Bench {

namespace {

using namespace Tessera::Internal;
using namespace Tessera;

// Idle steps are run until the editor has no more to do, or this long.
constexpr double jumpsIdleSecondsCap = 900;

struct StepFigures {
    double seconds = 0;
    long long styled = 0;
    long long measured = 0;
};

int RunJumps(const std::vector<std::string> &args) {
    bool wrap = true;
    bool program = false;
    for (std::size_t i = 1; i < args.size(); i++) {
        wrap = wrap && args[i] != "nowrap";
        program = program || args[i] == "program";
    }
    if (args.empty() || args.size() > 3) {
        std::fprintf(stderr, "usage: korvelin-bench jumps FILE [nowrap] [program]\n");
        return 2;
    }
    Testing::ViewedEditor editor;
    long long bytes = 0;
    TextDocument *document = OpenStyledFile(editor, args[0], wrap, program, bytes);

    const auto timed = [&](auto step) {
        StepFigures figures;
        const Position styledBefore = document->StyledTo();
        const std::size_t measuredBefore = Testing::RecordingSurface::bytesMeasured;
        const double start = Now();
        step();
        editor.RunIdleWork();
        const RectangleD area = TakeInvalidatedArea(editor);
        if (!area.Empty())
            PaintWindowArea(editor, area);
        figures.seconds = Now() - start;
        figures.styled = document->StyledTo() - styledBefore;
        figures.measured = static_cast<long long>(Testing::RecordingSurface::bytesMeasured - measuredBefore);
        return figures;
    };
    const StepFigures open = timed([] {});
    const StepFigures toEnd = timed([&] { editor.Call(ECM_DOCUMENT_END); });
    const StepFigures toStart = timed([&] { editor.Call(ECM_DOCUMENT_START); });
    const Position lines = editor.Call(ECM_GET_LINE_COUNT);
    const StepFigures toMiddle = timed([&] { editor.Call(ECM_GOTO_LINE, static_cast<std::uintptr_t>(lines / 2)); });
    const StepFigures toEndAgain = timed([&] { editor.Call(ECM_DOCUMENT_END); });
    timed([&] { editor.Call(ECM_DOCUMENT_START); });
    const StepFigures thumbToEnd = timed([&] { editor.ScrollToTopLine(editor.MaxTopLine(), true); });

    std::vector<double> idle;
    const double begin = Now();
    for (;;) {
        const double start = Now();
        const bool more = editor.RunIdleStep();
        idle.push_back(Now() - start);
        if (!more || Now() - begin > jumpsIdleSecondsCap)
            break;
    }
    double idleTotal = 0;
    for (const double s : idle)
        idleTotal += s;
    const double idleMax = *std::max_element(idle.begin(), idle.end());

    char extra[1024];
    const auto figure = [](const char *name, const StepFigures &f) {
        char text[160];
        std::snprintf(text, sizeof(text), "%s_s=%.4f %s_styled=%lld %s_measured=%lld ", name, f.seconds, name, f.styled,
                      name, f.measured);
        return std::string(text);
    };
    const std::string steps = figure("open", open) + figure("ctrl_end", toEnd) + figure("ctrl_home", toStart) +
                              figure("goto_middle", toMiddle) + figure("ctrl_end_again", toEndAgain) +
                              figure("thumb_to_end", thumbToEnd);
    std::snprintf(extra, sizeof(extra), "wrap=%s %sidle_steps=%zu idle_s=%.3f idle_max_step_s=%.4f",
                  wrap ? "on" : "off", steps.c_str(), idle.size(), idleTotal, idleMax);
    PrintResult(wrap ? "jumps-wrap" : "jumps-nowrap", bytes,
                open.seconds + toEnd.seconds + toStart.seconds + toMiddle.seconds, extra);
    return 0;
}

const BenchCommand jumpsCommand("jumps", "FILE [nowrap]", RunJumps);

} // namespace

} // namespace Korvelin::Bench
