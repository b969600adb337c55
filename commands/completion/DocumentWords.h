// Collecting the document's words that start with a completion prefix, within
// a time budget, with member chains ("a.b", "a->b", "a::b"), call suffixes
// and macro calls.
#pragma once

#include "commands/ComponentCaller.h"
#include "commands/completion/CompletionWordSet.h"
#include "commands/marking/MarkState.h"
#include "commands/scheme/SchemeFacts.h"

#include <cstddef>
#include <cstdint>

namespace Korvelin::Commands {

// Below this size the search over the whole text costs less than starting
// the pool threads.
inline constexpr std::intptr_t ParallelScanFromBytes = 1 << 20;

// What a scan did on the window's thread, counted for the tests.
struct DocumentScanWork {
    // Candidate stretches taken from the pool threads' chunks, or found again.
    std::size_t stretches = 0;
    // Matches read (their bytes, styles and what follows them), each after
    // a search or from a stretch the bytes decided.
    std::size_t matches = 0;
    // Rests of chunks found again with every match, after a match that stood
    // for its word's later matches left the word out of the set.
    int chunksFoundAgain = 0;
};

// What a scan reads: the edit view, the current scheme, the budget timer (a
// large text's pool threads poll it too) and the budget
// ("AutoCScanWordsTimeout", at least 50 ms).
struct DocumentWordScan {
    ComponentCaller &view;
    const SchemeFacts &scheme;
    SliceClock &clock;
    int budgetMilliseconds = 500;
    // Documents from this many bytes on are first searched for candidate
    // stretches on pool threads, in chunks of chunkBytes (0: sized from the
    // document and the processors); the search then visits only those.
    std::intptr_t parallelFromBytes = ParallelScanFromBytes;
    std::intptr_t chunkBytes = 0;
    // Whether a match that can add only its own bytes, already in the set,
    // is passed over unread, and the pool threads pass over the later
    // matches of such a word in their chunks (off: every match read in full,
    // the reference).
    bool passOverTakenWords = true;
    // Where the scan counts its work (null: nowhere).
    DocumentScanWork *work = nullptr;
};

inline constexpr int MinimumScanBudget = 50;

// Adds the words that start with the set's prefix, optionally preceded by
// the trigger byte (0: none), skipping matches in the excluded styles.
void CollectDocumentWords(CompletionWordSet &set, const DocumentWordScan &scan, const StyleSet &excludedStyles,
                          char trigger);

} // namespace Korvelin::Commands
