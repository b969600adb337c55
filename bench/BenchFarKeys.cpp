// korvelin-bench far-keys FILE [wrap]: the C++-styled file in a 1280 x 1024
// window without wrapping (with "wrap", wrapped as the program's default is,
// after the idle styling and wrapping of the whole file); a key typed at the
// start, then the caret taken to the end and a key typed there, its undo and
// redo, and back, five times, each step with its paint. The
// floor is the bare document's gap move over the same distance; the first
// key's floors are the text moved by the loading gap's width over memory
// never touched (each page faults in as it is written) and over memory in use.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchEditor.h"
#include "BenchLexedDocument.h"
#include "BenchRegistry.h"

namespace Korvelin::Bench {

namespace {

using namespace Tessera::Internal;
using namespace Tessera;

constexpr int farKeyPairs = 5;

double MoveFloor(std::size_t size, bool touched) {
    const std::size_t gap = std::min<std::size_t>(size / 8, std::size_t{8} << 20) + 1;
    const std::unique_ptr<char[]> memory(new char[size + gap]);
    if (touched)
        std::memset(memory.get(), 'x', size + gap);
    const double start = Now();
    std::memmove(memory.get() + gap, memory.get(), size);
    const double seconds = Now() - start;
    volatile char last = memory[size + gap - 1];
    (void)last;
    return seconds;
}

int RunFarKeys(const std::vector<std::string> &args) {
    const bool wrap = args.size() == 2 && args[1] == "wrap";
    if (args.size() != 1 && !wrap) {
        std::fprintf(stderr, "usage: korvelin-bench far-keys FILE [wrap]\n");
        return 2;
    }
    const std::string text = ReadWholeFile(args[0]);
    const double floor = GapMoveFloor(text, Now);
    const double moveUntouched = MoveFloor(text.size(), false);
    const double moveInUse = MoveFloor(text.size(), true);
    const LexedDocument loaded = AttachCppLexer(LoadAsAFile(text));
    Testing::ViewedEditor editor;
    editor.AttachDocument(loaded.document);
    editor.Resize(benchWindowWidth, benchWindowHeight);
    if (wrap)
        editor.SetWrap(1);
    loaded.document->DropReference();
    loaded.document->SetCollectUndo(true);
    // As the program asks: change notices for insertions and deletions only.
    editor.Call(ECM_SET_MOD_EVENT_MASK, 3);
    editor.Call(ECM_SET_CHANGE_HISTORY, 3);
    PaintWindowOnce(editor);
    double idleSeconds = 0;
    if (wrap) {
        // The program styles and wraps the rest in idle time after opening.
        const double start = Now();
        while (editor.RunIdleStep()) {
        }
        idleSeconds = Now() - start;
    }
    const auto timed = [&](auto step) {
        const double start = Now();
        step();
        editor.RunIdleWork();
        PaintWindowOnce(editor);
        return Now() - start;
    };
    const auto key = [&] {
        const char typed = 'x';
        editor.TypeCharacter(&typed, 1, 0);
    };
    const double firstKey = timed(key);
    std::vector<double> moves;
    std::vector<double> keys;
    std::vector<double> undos;
    for (int pair = 0; pair < 2 * farKeyPairs; pair++) {
        moves.push_back(timed([&] { editor.Call(pair % 2 == 0 ? ECM_DOCUMENT_END : ECM_DOCUMENT_START); }));
        keys.push_back(timed(key));
        undos.push_back(timed([&] { editor.Call(ECM_UNDO); }));
        undos.push_back(timed([&] { editor.Call(ECM_REDO); }));
    }
    const double slowestMove = *std::max_element(moves.begin(), moves.end());
    const double slowestKey = *std::max_element(keys.begin(), keys.end());
    const double slowestUndo = *std::max_element(undos.begin(), undos.end());
    double total = firstKey;
    for (std::size_t i = 0; i < moves.size(); i++)
        total += moves[i] + keys[i] + undos[2 * i] + undos[2 * i + 1];
    char extra[384];
    std::snprintf(extra, sizeof(extra),
                  "first_key_s=%.4f first_move_s=%.4f first_far_key_s=%.4f slowest_move_s=%.4f slowest_key_s=%.4f "
                  "slowest_undo_redo_s=%.4f idle_s=%.3f gap_move_floor_s=%.5f first_key_floor_untouched_s=%.5f "
                  "first_key_floor_in_use_s=%.5f",
                  firstKey, moves.front(), keys.front(), slowestMove, slowestKey, slowestUndo, idleSeconds, floor,
                  moveUntouched, moveInUse);
    PrintResult("far-keys", static_cast<long long>(text.size()), total, extra);
    return 0;
}

const BenchCommand farKeysCommand("far-keys", "FILE", RunFarKeys);

} // namespace

} // namespace Korvelin::Bench
