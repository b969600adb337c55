// Text storage benchmarks: loading a file into a CellBuffer, typing with undo,
// and line look-ups.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "BenchWorkloads.h"
#include "document/buffer/CellBuffer.h"

namespace Korvelin::Bench {
namespace {

using Tessera::Internal::CellBuffer;
using Tessera::Internal::Line;
using Tessera::Internal::Position;

// Reads the file in blocks straight into a new storage, as the file reader
// does: the storage reserved for the file and a gap for editing after it,
// each block read into the room behind the text; undo off, no style bytes,
// the line index built as the text arrives.
std::unique_ptr<CellBuffer> LoadFile(const std::string &path, long long &bytes) {
    std::FILE *file = OpenInputOrExit(path);
    const long long size = RemainingFileSize(file);
    auto cb = std::make_unique<CellBuffer>(false, false);
    cb->SetCollectUndo(false);
    cb->ReserveForLoading(static_cast<Position>(size));
    bool startsStep = false;
    ReadStraightIn(
        file, [&](Position n) { return cb->AppendRoom(n); },
        [&](Position got) { cb->CommitAppended(got, startsStep); });
    bytes = cb->Length();
    return cb;
}

int RunLoad(const std::vector<std::string> &args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: korvelin-bench load FILE\n");
        return 2;
    }
    // The floor first, so that the peak memory is the load's.
    const double floorSeconds = ReadFloorSeconds(args[0], Now);
    long long bytes = 0;
    const double start = Now();
    const std::unique_ptr<CellBuffer> cb = LoadFile(args[0], bytes);
    const double seconds = Now() - start;
    // The line index rebuilt over text already in memory: the scan and the
    // index without the cost of reading and of fresh memory pages.
    const double recountStart = Now();
    cb->RecountLines();
    const double recountSeconds = Now() - recountStart;
    char extra[256];
    std::snprintf(extra, sizeof(extra),
                  "lines=%lld read_floor_s=%.4f vs_floor=%.2f recount_s=%.4f recount_mb_per_s=%.1f",
                  static_cast<long long>(cb->LineCount()), floorSeconds, seconds / floorSeconds, recountSeconds,
                  recountSeconds > 0 ? static_cast<double>(bytes) / 1e6 / recountSeconds : 0.0);
    PrintResult("load", bytes, seconds, extra);
    return 0;
}

int RunType(const std::vector<std::string> &args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: korvelin-bench type FILE\n");
        return 2;
    }
    long long bytes = 0;
    const std::unique_ptr<CellBuffer> cb = LoadFile(args[0], bytes);
    cb->SetCollectUndo(true);
    bool startsStep = false;
    const double start = Now();
    double firstEditSeconds = -1;
    double slowestEdit = 0;
    // Each edit timed on its own: none may pause the typist.
    auto timed = [&](auto edit) {
        const double editStart = Now();
        edit();
        const double took = Now() - editStart;
        if (firstEditSeconds < 0)
            firstEditSeconds = took;
        slowestEdit = std::max(slowestEdit, took);
    };
    TypingWorkload::Run(
        [&](Position caret, const char *byte) {
            timed([&] { cb->InsertText(caret, byte, 1, startsStep); });
            return Position{1};
        },
        [&](Position caret) {
            timed([&] { cb->DeleteText(caret - 1, 1, startsStep); });
            return true;
        },
        [&] { return cb->Length(); });
    const double typedAt = Now();
    const Position typedLength = cb->Length();
    const int actions = cb->ActionCount();
    int undoSteps = 0;
    while (cb->HasUndoStep()) {
        for (int steps = cb->StartUndoSteps(); steps > 0; steps--)
            cb->UndoStep();
        undoSteps++;
    }
    const double undoneAt = Now();
    const bool backToStart = cb->Length() == bytes;
    while (cb->HasRedoStep()) {
        for (int steps = cb->StartRedoSteps(); steps > 0; steps--)
            cb->RedoStep();
    }
    const double seconds = Now() - start;
    const bool backToTyped = cb->Length() == typedLength;
    char extra[256];
    std::snprintf(extra, sizeof(extra),
                  "first_edit_s=%.4f slowest_edit_s=%.4f type_s=%.4f undo_s=%.4f redo_s=%.4f actions=%d "
                  "undo_steps=%d consistent=%s",
                  firstEditSeconds, slowestEdit, typedAt - start, undoneAt - typedAt, seconds - (undoneAt - start),
                  actions, undoSteps, (backToStart && backToTyped) ? "yes" : "no");
    PrintResult("type", bytes, seconds, extra);
    return (backToStart && backToTyped) ? 0 : 1;
}

int RunLines(const std::vector<std::string> &args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: korvelin-bench lines FILE\n");
        return 2;
    }
    long long bytes = 0;
    const std::unique_ptr<CellBuffer> cb = LoadFile(args[0], bytes);
    const Position length = cb->Length() + 1;
    const Line lineCount = cb->LineCount() + 1;
    XorShift rng{0x2545F4914F6CDD1Dull};
    constexpr int lookups = 10000000;
    std::uint64_t checksum = 0;
    const double start = Now();
    for (int i = 0; i < lookups; i += 2) {
        checksum += static_cast<std::uint64_t>(cb->LineOfPosition(rng.Below(length)));
        checksum += static_cast<std::uint64_t>(cb->StartOfLine(rng.Below(lineCount)));
    }
    const double seconds = Now() - start;
    // The same look-ups near a slowly moving place, as a view asks them.
    Position place = length / 2;
    const Position window = 1 << 16;
    const double localStart = Now();
    for (int i = 0; i < lookups; i += 2) {
        if ((i & 1023) == 0)
            place = rng.Below(length);
        const Position position = std::min(length - 1, place + rng.Below(window));
        const Line line = cb->LineOfPosition(position);
        checksum += static_cast<std::uint64_t>(line);
        checksum += static_cast<std::uint64_t>(cb->StartOfLine(line + rng.Below(64)));
    }
    const double localSeconds = Now() - localStart;
    char extra[200];
    std::snprintf(extra, sizeof(extra), "lookups=%d lookups_per_s=%.0f local_lookups_per_s=%.0f checksum=%llu", lookups,
                  lookups / seconds, lookups / localSeconds, static_cast<unsigned long long>(checksum));
    PrintResult("lines", bytes, seconds, extra);
    return 0;
}

const BenchCommand load("load", "FILE  (load a file into a text storage, undo off)", RunLoad);
const BenchCommand type("type", "FILE  (1,000,000 typed bytes and 200,000 backspaces, then undo and redo all)",
                        RunType);
const BenchCommand lines("lines", "FILE  (10,000,000 line-from-position and position-from-line look-ups)", RunLines);

} // namespace
} // namespace Korvelin::Bench
