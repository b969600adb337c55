// korvelin-bench end-edits FILE [WORD REPLACEMENT]: a few edits at the end of
// a file styled and wrapped to its end, as a user makes them. The file, styled
// by the C++ lexer, is shown as the program shows it (word wrap, wrapping on
// the thread pool) and its idle work runs to its end; then at the end 12
// Backspaces, Replace All of WORD (default "bufferSize", by
// "bufferSizeBytes": in c-once.txt matches at lines 25,951, 69,741 and
// 2,516,073; at the size limit of 2,147,483,643 bytes the 12 bytes freed take
// the first two), two undos in a row, a Backspace and a typed "p". Each edit
// is timed with what the editor does at once and its paint; then the idle
// work it set off runs to its end, step by step, with the processor time of
// the process, the lines it wrapped, how far it took the styled text on
// (styles kept past an edit count when taken again without a pass) and the
// bytes its lexer styled on the way. Floors
// from the same run: a Backspace and a key typed at the end before the
// edits, each with its idle work.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchEditor.h"
#include "BenchProgramView.h"
#include "BenchRegistry.h"
#include "commands/find/FindReplace.h"
#include "tests/commands/CommandFixture.h"

namespace Korvelin::Bench {

namespace {

using namespace Tessera::Internal;
using namespace Tessera;

// Idle work after one edit is run until the editor has no more, or this long.
constexpr double endEditsIdleSecondsCap = 600;

int RunEndEdits(const std::vector<std::string> &args) {
    if (args.size() != 1 && args.size() != 3) {
        std::fprintf(stderr, "usage: korvelin-bench end-edits FILE [WORD REPLACEMENT]\n");
        return 2;
    }
    const std::string word = args.size() == 3 ? args[1] : "bufferSize";
    const std::string replacement = args.size() == 3 ? args[2] : "bufferSizeBytes";
    Testing::ViewedEditor editor;
    long long bytes = 0;
    TextDocument *document = OpenStyledFile(editor, args[0], true, true, bytes);
    CommandsTest::EditorCaller caller(editor);
    PaintWindowOnce(editor);
    const IdleFigures opening = RunIdleToEnd(editor, endEditsIdleSecondsCap);

    const auto timed = [&](auto step) { return TimedStep(editor, step); };
    const auto type = [&](char c) { return timed([&] { editor.TypeCharacter(&c, 1, 0); }); };
    std::string figures;
    // The idle work after the edits, all of them.
    IdleFigures afterEdits;
    Line linesWrappedAfterEdits = 0;
    Position bytesStyledAfterEdits = 0;
    const auto note = [&](const char *name, double seconds, bool edit) {
        const Position styledBefore = document->StyledTo();
        const Line wrappedBefore = editor.linesWrapped;
        const Position bytesStyledBefore = document->BytesStyled();
        const IdleFigures idle = RunIdleToEnd(editor, endEditsIdleSecondsCap);
        const Position bytesStyled = document->BytesStyled() - bytesStyledBefore;
        char text[480];
        std::snprintf(text, sizeof(text),
                      "%s_s=%.4f %s_idle_s=%.3f %s_idle_cpu_s=%.3f %s_idle_steps=%zu %s_idle_longest_s=%.4f "
                      "%s_lines_wrapped=%lld %s_styled_reach=%lld %s_bytes_styled=%lld ",
                      name, seconds, name, idle.seconds, name, idle.cpuSeconds, name, idle.steps, name,
                      idle.longestStep, name, static_cast<long long>(editor.linesWrapped - wrappedBefore), name,
                      static_cast<long long>(std::max<Position>(document->StyledTo() - styledBefore, 0)), name,
                      static_cast<long long>(bytesStyled));
        figures += text;
        if (edit) {
            afterEdits.seconds += idle.seconds;
            afterEdits.cpuSeconds += idle.cpuSeconds;
            afterEdits.longestStep = std::max(afterEdits.longestStep, idle.longestStep);
            linesWrappedAfterEdits += editor.linesWrapped - wrappedBefore;
            bytesStyledAfterEdits += bytesStyled;
        }
    };

    note("ctrl_end", timed([&] { editor.Call(ECM_DOCUMENT_END); }), false);
    note("floor_backspace", timed([&] { editor.Call(ECM_DELETE_BACK); }), false);
    note("floor_key", type('x'), false);
    double backspaces = 0;
    for (int i = 0; i < 12; i++)
        backspaces += timed([&] { editor.Call(ECM_DELETE_BACK); });
    note("backspaces", backspaces, true);

    CommandsTest::ShellStandIns standIns;
    Commands::CommandShell shell = standIns.ShellFor(caller);
    Commands::FindState state;
    state.SetFindText(std::u16string(word.begin(), word.end()));
    state.replaceText = std::u16string(replacement.begin(), replacement.end());
    state.searchFlags = Commands::SearchFlag::MatchCase;
    int replaced = 0;
    const double replaceAll = timed([&] {
        if (state.Prepare(Commands::FindStatus::ForReplace, shell))
            replaced = Commands::ReplaceAllInDocument(state, shell);
    });
    note("replace_all", replaceAll, true);
    // Ctrl+Z twice in a row: the second comes before idle work has run.
    note("two_undos", timed([&] { editor.Call(ECM_UNDO); }) + timed([&] { editor.Call(ECM_UNDO); }), true);
    editor.Call(ECM_DOCUMENT_END);
    note("backspace", timed([&] { editor.Call(ECM_DELETE_BACK); }), true);
    note("key_p", type('p'), true);
    note("backspace_after", timed([&] { editor.Call(ECM_DELETE_BACK); }), true);

    char extra[512];
    std::snprintf(extra, sizeof(extra),
                  "replaced=%d open_idle_s=%.3f open_idle_cpu_s=%.3f edits_idle_cpu_s=%.3f edits_idle_longest_s=%.4f "
                  "edits_lines_wrapped=%lld edits_bytes_styled=%lld ",
                  replaced, opening.seconds, opening.cpuSeconds, afterEdits.cpuSeconds, afterEdits.longestStep,
                  static_cast<long long>(linesWrappedAfterEdits), static_cast<long long>(bytesStyledAfterEdits));
    // The figure: the idle work the edits set off, in all.
    PrintResult("end-edits", bytes, afterEdits.seconds, extra + figures);
    return 0;
}

const BenchCommand endEditsCommand("end-edits", "FILE [WORD REPLACEMENT]", RunEndEdits);

} // namespace

} // namespace Korvelin::Bench
