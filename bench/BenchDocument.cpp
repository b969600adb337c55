// Document benchmarks: the typing workload of the storage benchmark run
// through the document object with one observer attached, so that the cost
// of notices, guards and decorations shows next to the storage's own.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "BenchWorkloads.h"
#include "document/DocumentObserver.h"
#include "document/TextDocument.h"

namespace Korvelin::Bench {
namespace {

using Tessera::Internal::ChangeNotice;
using Tessera::Internal::DocumentObserver;
using Tessera::Internal::Position;
using Tessera::Internal::TextDocument;

// Counts notices and sums their positions so that the calls are not elided.
class CountingObserver : public DocumentObserver {
public:
    // Goes up for save point changes as well as for text changes, so the printed figure is the sum
    // of both kinds.
    std::uint64_t notices = 0;
    std::uint64_t checksum = 0;
    void NotifyReadOnlyAttempt(TextDocument *, void *) override {}
    void NotifySavePointChanged(TextDocument *, void *, bool) override { notices++; }
    void NotifyChanged(TextDocument *, ChangeNotice notice, void *) override {
        notices++;
        // Both values are cast to unsigned before they are added, so a long run wraps the sum
        // around instead of overflowing a signed type.
        checksum += static_cast<std::uint64_t>(notice.position) + static_cast<std::uint64_t>(notice.flags);
    }
    void NotifyDocumentDeleted(TextDocument *, void *) override {}
    void NotifyStylingNeeded(TextDocument *, void *, Position) override {}
    void NotifyErrorStatus(TextDocument *, void *, int) override {}
    void NotifyUndoGroupClosed(TextDocument *, void *) override {}
};

// Loads the file as the file reader does: undo off, read in blocks straight
// into the document's storage.
void LoadFile(TextDocument &document, const std::string &path) {
    std::FILE *file = OpenInputOrExit(path);
    // Undo must be off before the first block goes in: RunDocType later undoes until nothing is
    // left and expects to land on the loaded text, not on an empty document.
    document.SetCollectUndo(false);
    document.ReserveForLoading(static_cast<Position>(RemainingFileSize(file)));
    // For each block the first callback hands out room in the document and the second reports how
    // many bytes arrived there.
    ReadStraightIn(
        file, [&](Position n) { return document.LoadingRoom(n); },
        [&](Position got) { document.CommitLoadedData(got); });
    document.SetCollectUndo(true);
    // Marked last, so that the loaded text is the state IsAtSavePoint recognises after everything
    // typed has been undone.
    document.MarkSavePoint();
}

// Times typing, undo of everything and redo of everything in turn, and checks the document after
// the last two. Returns 2 for wrong arguments, 1 when a check fails, 0 otherwise.
int RunDocType(const std::vector<std::string> &args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: korvelin-bench doc-type FILE\n");
        return 2;
    }
    auto document = std::make_unique<TextDocument>(TextDocument::optionNoStyles);
    LoadFile(*document, args[0]);
    const long long bytes = document->Length();
    CountingObserver observer;
    // Attached only after loading, so the notice count covers the edits, undo and redo but not the
    // load.
    document->AttachObserver(&observer, nullptr);
    const double start = Now();
    TypingWorkload::Run([&](Position caret, const char *byte) { return document->InsertBytes(caret, byte, 1); },
                        [&](Position caret) { return document->RemoveRange(caret - 1, 1); },
                        [&] { return document->Length(); });
    const double typedAt = Now();
    const Position typedLength = document->Length();
    const int actions = document->ActionCount();
    int undoSteps = 0;
    while (document->CanUndo()) {
        document->UndoOneStep();
        undoSteps++;
    }
    const double undoneAt = Now();
    // Length alone could match by chance, so the save point must be reached as well.
    const bool backToStart = document->Length() == bytes && document->IsAtSavePoint();
    while (document->CanRedo())
        document->RedoOneStep();
    // Covers all three phases; the redo time is what remains after the first two. With start 10,
    // typedAt 12, undoneAt 15 and an end at 16, typing took 2, undo 3, and redo 6 - 5 = 1.
    const double seconds = Now() - start;
    const bool backToTyped = document->Length() == typedLength;
    // The observer is declared after the document and so is destroyed first; the document must not
    // keep a pointer to it.
    document->DetachObserver(&observer, nullptr);
    char extra[320];
    std::snprintf(extra, sizeof(extra),
                  "type_s=%.4f undo_s=%.4f redo_s=%.4f actions=%d undo_steps=%d notices=%llu consistent=%s",
                  typedAt - start, undoneAt - typedAt, seconds - (undoneAt - start), actions, undoSteps,
                  static_cast<unsigned long long>(observer.notices), (backToStart && backToTyped) ? "yes" : "no");
    PrintResult("doc-type", bytes, seconds, extra);
    return (backToStart && backToTyped) ? 0 : 1;
}

int RunWords(const std::vector<std::string> &args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: korvelin-bench words FILE\n");
        return 2;
    }
    TextDocument document(TextDocument::optionNoStyles);
    LoadFile(document, args[0]);
    const long long bytes = document.Length();
    const Position length = document.Length();
    long long words = 0;
    Position position = 0;
    const double start = Now();
    // An empty file skips the loop with position and length both 0, which counts as having reached
    // the end.
    while (position < length) {
        const Position next = document.WordStartFrom(position, 1);
        // Without this check a move that makes no progress would loop forever. Breaking out leaves
        // position short of length, so the run prints reached_end=no and returns 1.
        if (next <= position)
            break;
        position = next;
        words++;
    }
    const double seconds = Now() - start;
    char extra[160];
    std::snprintf(extra, sizeof(extra), "words=%lld words_per_s=%.0f reached_end=%s", words, words / seconds,
                  position == length ? "yes" : "no");
    PrintResult("words", bytes, seconds, extra);
    return position == length ? 0 : 1;
}

const BenchCommand words("words", "FILE  (move word by word from the start of the text to its end)", RunWords);

const BenchCommand docType("doc-type",
                           "FILE  (the type workload through a document with one observer: 1,000,000 typed bytes and "
                           "200,000 backspaces, then undo and redo all)",
                           RunDocType);

} // namespace
} // namespace Korvelin::Bench
