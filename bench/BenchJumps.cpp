// korvelin-bench jumps FILE [nowrap] [program] [--scheme NAME]: the far moves a
// user makes right after opening a file, before idle time has styled and
// wrapped it: the file, styled by the C++ lexer (or by a built-in scheme's
// lexer, as the program applies it) with idle styling of everything (with
// "program", the view set up as the program sets it up: margins, caret line,
// edge, indentation guides), is shown in a 1280 x 1024 window with word wrap
// (or without: "nowrap"); after the first paint come Ctrl+End, Ctrl+Home, Go
// To Line in the middle, Ctrl+End again and a key there (then undone), the
// scroll box dragged to the end, and Go To a column of the first line (the Go
// To dialog's command, at a half, three quarters and a quarter of the line),
// each with what the editor does at once and the paint of what it
// invalidated, as a window system asks the program to paint it. Beside each:
// the bytes the step styled for good and the bytes it measured. Then the idle
// work to the end, each step apart (a key waits for the step that runs), and
// with styling done Go To a column, Ctrl+End and a key there again. Floors:
// the bare document's gap move over the whole text (of a key at the end), and
// the line's bytes read up to the column (of a Go To column).
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchEditor.h"
#include "BenchLexedDocument.h"
#include "BenchProgramView.h"
#include "BenchRegistry.h"
#include "commands/navigation/GotoRequest.h"
#include "tests/commands/CommandFixture.h"

namespace Korvelin::Bench {

namespace {

using namespace Tessera::Internal;
using namespace Tessera;

// Idle steps are run until the editor has no more to do, or this long.
constexpr double jumpsIdleSecondsCap = 900;
// Go To asks for columns of the first line at these fractions of its length,
// the middle first.
constexpr std::array<std::array<Position, 2>, 3> gotoColumnFractions{{{1, 2}, {3, 4}, {1, 4}}};

struct StepFigures {
    double seconds = 0;
    long long styled = 0;
    long long measured = 0;
};

// The floor of a Go To column: the line's bytes up to the column read once
// (its tabs counted), the least a count of its columns reads.
double ColumnScanFloor(const std::string &text, Position column) {
    const double start = Now();
    // Kept, so that the scan is not left out.
    volatile std::ptrdiff_t tabs =
        std::count(text.begin(), text.begin() + std::min<Position>(column, std::ssize(text)), '\t');
    (void)tabs;
    return Now() - start;
}

int RunJumps(const std::vector<std::string> &args) {
    bool wrap = true;
    bool program = false;
    const Schemes::SchemeRecord *scheme = nullptr;
    for (std::size_t i = 1; i < args.size(); i++) {
        if (args[i] == "--scheme" && i + 1 < args.size()) {
            scheme = BuiltinSchemeArgument(args[++i]);
            if (!scheme)
                return 2;
        } else {
            wrap = wrap && args[i] != "nowrap";
            program = program || args[i] == "program";
        }
    }
    if (args.empty()) {
        std::fprintf(stderr, "usage: korvelin-bench jumps FILE [nowrap] [program] [--scheme NAME]\n");
        return 2;
    }
    TextDocument *document = nullptr;
    long long bytes = 0;
    double gapMoveFloor = 0;
    std::array<double, gotoColumnFractions.size()> columnFloors{};
    {
        const std::string text = ReadWholeFile(args[0]);
        bytes = static_cast<long long>(text.size());
        gapMoveFloor = GapMoveFloor(text, Now);
        const auto firstLine = static_cast<Position>(std::min(text.find_first_of("\r\n"), text.size()));
        for (std::size_t k = 0; k < gotoColumnFractions.size(); k++)
            columnFloors[k] = ColumnScanFloor(text, firstLine * gotoColumnFractions[k][0] / gotoColumnFractions[k][1]);
        document = LoadAsAFile(text);
    }
    const LexerRecord &record = AttachSchemeLexer(document, scheme);

    Testing::ViewedEditor editor;
    CommandsTest::EditorCaller caller(editor);
    if (program)
        SetUpAsTheProgram(editor);
    OpenAsTheProgramDoes(editor, document, wrap);

    const auto timed = [&](auto step) {
        const Position styledBefore = document->StyledTo();
        const std::size_t measuredBefore = Testing::RecordingSurface::bytesMeasured;
        StepFigures figures;
        figures.seconds = TimedStep(editor, step);
        figures.styled = document->StyledTo() - styledBefore;
        figures.measured = static_cast<long long>(Testing::RecordingSurface::bytesMeasured - measuredBefore);
        return figures;
    };
    const auto key = [&] {
        const char typed = 'x';
        editor.TypeCharacter(&typed, 1, 0);
    };
    const Position lineLength = editor.Call(ECM_GET_LINE_END_POSITION, 0);
    const auto gotoColumn = [&](std::size_t k) {
        const std::string digits =
            std::to_string(lineLength * gotoColumnFractions[k][0] / gotoColumnFractions[k][1] + 1);
        const std::u16string column(digits.begin(), digits.end());
        return timed([&] { Korvelin::Commands::GotoFromTexts(caller, u"1", column); });
    };
    const StepFigures open = timed([] {});
    const StepFigures toEnd = timed([&] { editor.Call(ECM_DOCUMENT_END); });
    const StepFigures toStart = timed([&] { editor.Call(ECM_DOCUMENT_START); });
    const Position lines = editor.Call(ECM_GET_LINE_COUNT);
    const StepFigures toMiddle = timed([&] { editor.Call(ECM_GOTO_LINE, static_cast<std::uintptr_t>(lines / 2)); });
    const StepFigures toEndAgain = timed([&] { editor.Call(ECM_DOCUMENT_END); });
    const StepFigures endKey = timed(key);
    timed([&] { editor.Call(ECM_UNDO); });
    timed([&] { editor.Call(ECM_DOCUMENT_START); });
    const StepFigures thumbToEnd = timed([&] { editor.ScrollToTopLine(editor.MaxTopLine(), true); });
    std::array<StepFigures, gotoColumnFractions.size()> columns;
    for (std::size_t k = 0; k < columns.size(); k++)
        columns[k] = gotoColumn(k);

    const StepTimes idle = RunIdleSteps(editor, jumpsIdleSecondsCap);
    const StepFigures styledColumn = gotoColumn(columns.size() - 1);
    const StepFigures styledEnd = timed([&] { editor.Call(ECM_DOCUMENT_END); });
    const StepFigures styledKey = timed(key);

    const auto figure = [](const char *name, const StepFigures &f) {
        char text[200];
        std::snprintf(text, sizeof(text), "%s_s=%.4f %s_styled=%lld %s_measured=%lld ", name, f.seconds, name, f.styled,
                      name, f.measured);
        return std::string(text);
    };
    std::string steps = figure("open", open) + figure("ctrl_end", toEnd) + figure("ctrl_home", toStart) +
                        figure("goto_middle", toMiddle) + figure("ctrl_end_again", toEndAgain) +
                        figure("end_key", endKey) + figure("thumb_to_end", thumbToEnd);
    static const char *const columnNames[] = {"goto_column_half", "goto_column_three_quarters", "goto_column_quarter"};
    for (std::size_t k = 0; k < columns.size(); k++)
        steps += figure(columnNames[k], columns[k]);
    char extra[2048];
    std::snprintf(extra, sizeof(extra),
                  "lexer=%s wrap=%s %sidle_steps=%zu idle_s=%.3f idle_max_step_s=%.4f styled_goto_column_s=%.4f "
                  "styled_ctrl_end_s=%.4f styled_end_key_s=%.4f gap_move_floor_s=%.5f column_floors_s=%.5f/%.5f/%.5f",
                  record.name, wrap ? "on" : "off", steps.c_str(), idle.seconds.size(), idle.Total(), idle.Max(),
                  styledColumn.seconds, styledEnd.seconds, styledKey.seconds, gapMoveFloor, columnFloors[0],
                  columnFloors[1], columnFloors[2]);
    PrintResult(wrap ? "jumps-wrap" : "jumps-nowrap", bytes,
                open.seconds + toEnd.seconds + toStart.seconds + toMiddle.seconds, extra);
    return 0;
}

const BenchCommand jumpsCommand("jumps", "FILE [nowrap] [program] [--scheme NAME]", RunJumps);

} // namespace

} // namespace Korvelin::Bench
