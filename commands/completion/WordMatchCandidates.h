// The stretches of a document where a completion scan's search can find its
// pattern, found from the text's bytes on pool threads so that the search
// itself only visits them.
#pragma once

#include "commands/ComponentCaller.h"
#include "commands/completion/TextInPlace.h"
#include "commands/marking/MarkState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Korvelin::Commands {

// Positions [start, end) where a match may start. A stretch of one start
// that the bytes show to be a match carries where the match's word
// characters end (what the search would give); 0 leaves it to the search.
struct CandidateStretch {
    std::intptr_t start;
    std::intptr_t end;
    std::intptr_t foundEnd = 0;
    // A decided match whose plain word's later matches in its chunk were
    // passed over on its behalf: once it is taken the set must hold that
    // word, or the rest of the chunk is found again with every match.
    bool standsForCopies = false;
};

// What lets a chunk's search pass over a decided match whose plain word
// (PlainWords.h) an earlier match of the chunk stands for: what takes a
// match's ends off, and the word being typed, which never stands for others.
// A copy is passed over only when no candidate starts inside it and it ends
// within its chunk, so that where the scan goes on is the same without it.
struct CopyRule {
    unsigned char escapeChar = 0;
    char trigger = 0;
    // Where the pattern's bytes before the caret start.
    std::intptr_t typedStart = 0;
    std::intptr_t caret = 0;

    // Whether the match [start, end) is the word being typed: it holds the
    // typed bytes, from their start or before it to the caret or past it,
    // however far the search extended it over what follows the caret.
    bool IsTypedWord(std::intptr_t start, std::intptr_t end) const noexcept {
        return start <= typedStart && end >= caret;
    }
};

// What makes a position a candidate: the pattern's bytes there (ASCII letters
// in either case when the search ignores case), and for a word-start search
// a word start wherever the byte before and the byte at the position are both
// ASCII (decided from the document's character classes, as the search does).
// With ignored case a document character outside ASCII may fold to the
// pattern's letters, so every position within reach of a byte from 0x80 up
// is a candidate too. Only a superset of the matches is ever asked for.
// When case counts and the pattern and the bytes around a candidate are
// ASCII, the bytes decide it: the candidate is a match, and the end of its
// word characters is read from the bytes too.
class WordMatchFilter {
public:
    // Whether the filter can stand for the search in this document: UTF-8
    // text, and an ASCII pattern when case is ignored. Otherwise the search
    // visits the whole document.
    static bool Applies(ComponentCaller &view, std::string_view pattern, bool ignoreCase);

    WordMatchFilter(ComponentCaller &view, const TextInPlace &text, std::string_view pattern, bool ignoreCase,
                    bool wordStart);

    // The most document bytes one match spans.
    std::intptr_t Reach() const noexcept { return reach; }

    // Lets FindCandidates pass over the copies of plain words.
    void PassOverCopies(const CopyRule &rule) { copies = rule; }

    // Adds the candidate stretches of starts in [from, to) to out, in order;
    // a stretch this dense becomes the whole range. With passOverCopies and
    // a copy rule, a decided match of a plain word that an earlier one
    // stands for is left out. Polls the clock every few hundred kilobytes;
    // returns false when it ran out first.
    bool FindCandidates(std::intptr_t from, std::intptr_t to, SliceClock &clock, std::vector<CandidateStretch> &out,
                        bool passOverCopies) const;

private:
    std::string_view pattern;
    bool ignoreCase;
    bool wordStart;
    std::intptr_t reach;
    const TextInPlace &text;
    std::intptr_t length;
    // Character classes of the ASCII bytes.
    std::array<unsigned char, 128> classes{};

    // Whether the pattern's bytes are at the position.
    bool PatternAt(std::intptr_t position) const noexcept;
    bool MayMatchAt(std::intptr_t position) const noexcept;
    // Where the word characters that follow the pattern at a match end, as
    // the search extends it; 0 when a byte from 0x80 up leaves it undecided.
    std::intptr_t DecidedEnd(std::intptr_t start) const noexcept;
    // Whether the bytes decide every candidate (case counts, ASCII pattern).
    bool decides = false;
    std::optional<CopyRule> copies;
};

// Splits [0, length) into chunks and finds their candidates on pool threads,
// a round of chunks at a time so that the caller's matches in the first
// rounds are taken before the later rounds are searched. The copies of plain
// words are passed over in each chunk, so that a word met everywhere hands
// the caller one match a chunk.
class CandidateRounds {
public:
    struct Chunk {
        std::intptr_t from;
        std::intptr_t to;
        std::vector<CandidateStretch> found;
        bool complete;
    };

    CandidateRounds(const WordMatchFilter &filter, std::intptr_t length, std::intptr_t chunkBytes, SliceClock &clock);

    // Finds the next round's candidates; false when the text is done or the
    // clock ran out during the previous round.
    bool Next();
    // The round's chunks in order, up to the first one the clock cut: the
    // candidates after it are unknown, and the scan stops there as the
    // search would have.
    const std::vector<Chunk> &Chunks() const noexcept { return chunks; }

private:
    const WordMatchFilter &filter;
    std::intptr_t length;
    std::intptr_t chunkBytes;
    SliceClock &clock;
    int chunksPerRound;
    std::intptr_t done = 0;
    bool cut = false;
    std::vector<Chunk> chunks;

    static void SearchChunk(void *context, int index);
};

} // namespace Korvelin::Commands
