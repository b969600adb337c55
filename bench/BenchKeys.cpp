// korvelin-bench keys FILE: types 100,000 keys (characters, Enters and
// Backspaces) into the file styled by the C++ lexer, wrapped in a 1280 x 1024
// window, the caret jumping to a new place every 64 keys. Each key goes the
// whole way: editor, document, restyle, rewrap and a paint on the measuring
// surface of what the key invalidated, as a window system asks the program
// to paint it. The floor types the same keys into a bare document.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "BenchEditor.h"
#include "BenchLexedDocument.h"
#include "BenchRegistry.h"

namespace Korvelin::Bench {

namespace {

using namespace Tessera::Internal;
using namespace Tessera;

constexpr int defaultKeyCount = 100000;
constexpr int keysPerJump = 64;

enum class KeyKind {
    character,
    enter,
    backspace,
    jump
};

struct Key {
    KeyKind kind;
    char character;
    double where; // fraction of the document for jumps
};

std::vector<Key> MakeKeys(int keyCount) {
    std::mt19937 random(64);
    const std::string typed = "abcdefghijklmnopqrstuvwxyz      ();{}=+-*/,.<>\"'#_0123456789";
    std::vector<Key> keys;
    for (int i = 0; i < keyCount; i++) {
        if (i % keysPerJump == 0)
            keys.push_back({KeyKind::jump, 0, std::uniform_real_distribution<double>(0, 1)(random)});
        const int roll = std::uniform_int_distribution<int>(0, 99)(random);
        if (roll < 8)
            keys.push_back({KeyKind::enter, '\n', 0});
        else if (roll < 18)
            keys.push_back({KeyKind::backspace, 0, 0});
        else
            keys.push_back({KeyKind::character,
                            typed[std::uniform_int_distribution<std::size_t>(0, typed.size() - 1)(random)], 0});
    }
    return keys;
}

struct Percentiles {
    double median = 0;
    double p99 = 0;
    double total = 0;
    int keys = 0;
};

Percentiles Summarise(std::vector<double> times) {
    Percentiles result;
    result.keys = static_cast<int>(times.size());
    for (double t : times)
        result.total += t;
    std::sort(times.begin(), times.end());
    result.median = times[times.size() / 2];
    result.p99 = times[times.size() * 99 / 100];
    return result;
}

Position JumpTarget(TextDocument &document, double where) {
    const Position length = document.Length();
    return document.SnapOutsideCharacter(static_cast<Position>(where * static_cast<double>(length)), -1, true);
}

// The document alone: inserting and removing the same bytes.
std::vector<double> TypeIntoDocument(const std::string &text, const std::vector<Key> &keys) {
    auto *document = new TextDocument();
    document->AddReference();
    document->AsLoader()->AppendLoadedData(text.data(), static_cast<Position>(text.size()));
    std::vector<double> times;
    Position caret = 0;
    for (const Key &key : keys) {
        if (key.kind == KeyKind::jump) {
            caret = JumpTarget(*document, key.where);
            continue;
        }
        const double start = Now();
        if (key.kind == KeyKind::backspace) {
            if (caret > 0) {
                const Position previous = document->SnapOutsideCharacter(caret - 1, -1, true);
                document->RemoveRange(previous, caret - previous);
                caret = previous;
            }
        } else {
            caret += document->InsertBytes(caret, &key.character, 1);
        }
        times.push_back(Now() - start);
    }
    document->DropReference();
    return times;
}

// One timed key, kept out of line so that a profiler can count it alone
// (callgrind --toggle-collect='*PressKey*'). Returns the height painted.
[[gnu::noinline]] double PressKey(Testing::ViewedEditor &editor, const Key &key) {
    if (key.kind == KeyKind::enter)
        editor.Call(ECM_NEW_LINE);
    else if (key.kind == KeyKind::backspace)
        editor.Call(ECM_DELETE_BACK);
    else
        editor.TypeCharacter(&key.character, 1, 0);
    editor.RunIdleWork();
    const RectangleD area = TakeInvalidatedArea(editor);
    if (!area.Empty())
        PaintWindowArea(editor, area);
    return area.Empty() ? 0.0 : area.Height();
}

// Per timed key: the wall time, and the processor time, which leaves out
// the waits for a processor on a shared machine.
struct KeyTimes {
    std::vector<double> wall;
    std::vector<double> cpu;
    double paintedHeight = 0; // summed over the keys
    double lineHeight = 1;
};

KeyTimes TypeIntoEditor(const std::string &text, const std::vector<Key> &keys, int cachingLevel) {
    const LexerRecord *record = FindLexerRecordByName("cpp");
    const LexedDocument loaded = LoadWithLexer(text, *record);
    loaded.lexer->StoreKeywords(0, 0, cppKeywords);
    AttachLexer(loaded);
    Testing::ViewedEditor editor;
    editor.Services().Text().layoutCache.SetCachingLevel(cachingLevel);
    ShowInWrappingWindow(editor, loaded.document);
    loaded.document->DropReference();
    loaded.document->SetCollectUndo(true);
    PaintWindowOnce(editor);
    // The program wraps the rest of the document in idle time after opening:
    // the keys come after that, as a typist's would.
    while (editor.RunIdleStep()) {
    }
    TakeInvalidatedArea(editor);
    KeyTimes times;
    for (const Key &key : keys) {
        if (key.kind == KeyKind::jump) {
            editor.Call(ECM_GOTO_POS, static_cast<std::uintptr_t>(JumpTarget(*editor.document, key.where)));
            PaintWindowOnce(editor);
            TakeInvalidatedArea(editor);
            continue;
        }
        const double start = Now();
        const double cpuStart = ProcessCpuSeconds();
        times.paintedHeight += PressKey(editor, key);
        times.wall.push_back(Now() - start);
        times.cpu.push_back(ProcessCpuSeconds() - cpuStart);
        editor.notifications.clear();
        editor.changeCommands.clear();
    }
    times.lineHeight = std::max(1, editor.Services().Settings().lineHeight);
    return times;
}

void Report(const char *name, const Percentiles &figures, long long bytes, const std::string &more) {
    char extra[320];
    std::snprintf(extra, sizeof(extra), "keys=%d median_us=%.1f p99_us=%.1f%s%s", figures.keys, figures.median * 1e6,
                  figures.p99 * 1e6, more.empty() ? "" : " ", more.c_str());
    PrintResult(name, bytes, figures.total, extra);
}

int RunKeys(const std::vector<std::string> &args) {
    if (args.empty() || args.size() > 3) {
        std::fprintf(stderr, "usage: korvelin-bench keys FILE [page] [COUNT]\n");
        return 2;
    }
    // The layout cache keeps the caret line alone unless told to keep the
    // lines of the page ("page"); COUNT keys instead of 100,000 (a profiler's
    // shorter run).
    bool page = false;
    int keyCount = defaultKeyCount;
    for (std::size_t i = 1; i < args.size(); i++) {
        if (args[i] == "page")
            page = true;
        else
            keyCount = std::max(1, std::atoi(args[i].c_str()));
    }
    const std::string text = ReadWholeFile(args[0]);
    const std::vector<Key> keys = MakeKeys(keyCount);
    const long long bytes = static_cast<long long>(text.size());
    const Percentiles floor = Summarise(TypeIntoDocument(text, keys));
    Report("keys-floor-document", floor, bytes, "");
    const KeyTimes times = TypeIntoEditor(text, keys, page ? cachePage : cacheCaret);
    const Percentiles typed = Summarise(times.wall);
    const Percentiles cpu = Summarise(times.cpu);
    // The rows a key repainted on average, of the window's rows.
    const double lineHeight = times.lineHeight;
    char ratio[200];
    std::snprintf(ratio, sizeof(ratio),
                  "median_vs_floor=%.1f p99_vs_floor=%.1f cpu_median_us=%.1f cpu_p99_us=%.1f rows_painted=%.1f/%.0f",
                  floor.median > 0 ? typed.median / floor.median : 0.0, floor.p99 > 0 ? typed.p99 / floor.p99 : 0.0,
                  cpu.median * 1e6, cpu.p99 * 1e6, times.paintedHeight / std::max(typed.keys, 1) / lineHeight,
                  benchWindowHeight / lineHeight);
    Report(page ? "keys-page-cache" : "keys", typed, bytes, ratio);
    return 0;
}

const BenchCommand keysCommand("keys", "FILE [page] [COUNT]", RunKeys);

} // namespace

} // namespace Korvelin::Bench
