#include "commands/completion/WordMatchCandidates.h"

#include "commands/completion/PlainWords.h"
#include "document/search/LiteralSequence.h"
#include "document/text/CharacterClasses.h"
#include "document/text/EitherByteScan.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"
#include "platform/OsServices.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

constexpr int Utf8CodePage = 65001;
// Bytes searched between two polls of the clock.
constexpr std::intptr_t PollBytes = 256 * 1024;
// A range with more candidates than one in this many bytes is handed to the
// search whole: the search walks it faster than it answers that many asks.
constexpr std::intptr_t DenseSpacing = 16;
// A UTF-8 character has at most this many bytes, and folds to at least one.
constexpr std::intptr_t MaxUtf8Width = 4;
// Chunks per round beyond the processors, so that uneven chunks share out.
constexpr int ChunksPerProcessor = 2;
// The text is searched in about this many rounds, so that a budget spent
// early still takes the words of the first ones.
constexpr std::intptr_t Rounds = 4;
// Smaller chunks cost more in hand-overs than they share out.
constexpr std::intptr_t MinimumChunkBytes = 1 << 20;

bool IsAsciiLetter(unsigned char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Appends [start, end) to the ordered stretches, joining it to the last one
// when they touch; a joined stretch is left to the search.
void AddStretch(std::vector<CandidateStretch> &out, std::intptr_t start, std::intptr_t end,
                std::intptr_t foundEnd = 0) {
    if (!out.empty() && start <= out.back().end) {
        // Copies are passed over only after a candidate that ends before
        // the next one starts.
        assert(!out.back().standsForCopies);
        out.back().end = std::max(out.back().end, end);
        out.back().foundEnd = 0;
        return;
    }
    out.push_back({start, end, foundEnd});
}

void AddStretch(std::vector<CandidateStretch> &out, const CandidateStretch &stretch) {
    AddStretch(out, stretch.start, stretch.end, stretch.foundEnd);
    if (stretch.standsForCopies) {
        // A stand-in's copies were passed over only when it stayed apart.
        assert(out.back().start == stretch.start && out.back().foundEnd != 0);
        out.back().standsForCopies = true;
    }
}

struct PlainWordHash {
    std::size_t operator()(const PlainWord &plain) const noexcept {
        return std::hash<std::string_view>()(plain.word) ^ static_cast<std::size_t>(plain.called);
    }
};

// The copies of plain words passed over among one chunk's decided matches,
// taken in order: the match that stands for each plain word met so far (its
// index in the chunk's stretches), and a copy that waits for where the next
// candidate starts, passed over unless that candidate, or the next chunk,
// starts inside it.
class ChunkCopies {
public:
    ChunkCopies(std::vector<CandidateStretch> &found_, const TextInPlace &text_, const CopyRule &rule_)
        : found(found_), text(text_), rule(rule_) {}

    // Takes the decided match [start, foundEnd) (foundEnd 0: left to the
    // search).
    void Take(std::intptr_t start, std::intptr_t foundEnd) {
        Settle(start);
        std::optional<PlainWord> plain;
        if (foundEnd != 0 && !rule.IsTypedWord(start, foundEnd))
            plain = PlainWordOf(text, rule.escapeChar, rule.trigger, start, foundEnd);
        if (!plain) {
            AddStretch(found, start, start + 1, foundEnd);
            return;
        }
        // Most copies repeat the word met last: its stand-in is at hand.
        if (!(last && *plain == *last)) {
            const auto standIn = standIns.find(*plain);
            lastStandIn = standIn != standIns.end() ? standIn->second : NoStandIn;
            last = plain;
        }
        // The bytes that decided the match: the one before it (the start of
        // a word), its word, what ends it and the blanks after it, and what
        // follows them (a call).
        std::intptr_t after = foundEnd;
        while (text.At(after) == ' ' || text.At(after) == '\t')
            after++;
        decidingBytes = text.Range(start - 1, after + 1);
        wordLength = foundEnd - start;
        TakePlain(start, foundEnd);
    }

    // Whether the match at start repeats the bytes that decided the last
    // plain match, and is taken as its copy.
    bool TakeRepeat(std::intptr_t start) {
        if (decidingBytes.empty() ||
            text.Range(start - 1, start - 1 + static_cast<std::intptr_t>(decidingBytes.size())) != decidingBytes ||
            rule.IsTypedWord(start, start + wordLength))
            return false;
        Settle(start);
        TakePlain(start, start + wordLength);
        return true;
    }

    // Passes over the waiting copy, or adds it when a candidate starts
    // inside it.
    void Settle(std::intptr_t nextStart) {
        if (!copy)
            return;
        if (nextStart < copy->foundEnd)
            AddStretch(found, *copy);
        else
            found[copyStandIn].standsForCopies = true;
        copy.reset();
    }

private:
    static constexpr std::size_t NoStandIn = SIZE_MAX;
    std::vector<CandidateStretch> &found;
    const TextInPlace &text;
    const CopyRule &rule;
    std::unordered_map<PlainWord, std::size_t, PlainWordHash> standIns;
    // The plain word met last and its stand-in (NoStandIn: none).
    std::optional<PlainWord> last;
    std::size_t lastStandIn = NoStandIn;
    // The bytes that decided the last plain match, and its length.
    std::string_view decidingBytes;
    std::intptr_t wordLength = 0;
    std::optional<CandidateStretch> copy;
    std::size_t copyStandIn = 0;

    // A match of the last plain word waits as its copy, or becomes its
    // stand-in.
    void TakePlain(std::intptr_t start, std::intptr_t foundEnd) {
        // A stand-in joined to a candidate after it is left to the search.
        if (lastStandIn != NoStandIn && found[lastStandIn].foundEnd != 0) {
            copy = CandidateStretch{start, start + 1, foundEnd};
            copyStandIn = lastStandIn;
            return;
        }
        AddStretch(found, start, start + 1, foundEnd);
        if (found.back().start == start && found.back().foundEnd != 0) {
            lastStandIn = found.size() - 1;
            standIns[*last] = lastStandIn;
        }
    }
};

} // namespace

bool WordMatchFilter::Applies(ComponentCaller &view, std::string_view pattern, bool ignoreCase) {
    if (pattern.empty() || Ecm::GetCodePage(view) != Utf8CodePage)
        return false;
    if (ignoreCase)
        return std::all_of(pattern.begin(), pattern.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return true;
}

WordMatchFilter::WordMatchFilter(ComponentCaller &view, const TextInPlace &text_, std::string_view pattern_,
                                 bool ignoreCase_, bool wordStart_)
    : pattern(pattern_), ignoreCase(ignoreCase_), wordStart(wordStart_),
      reach(static_cast<std::intptr_t>(pattern_.size()) * (ignoreCase_ ? MaxUtf8Width : 1)), text(text_),
      length(text_.Length()) {
    for (int c = 0; c < 0x80; c++)
        classes[static_cast<std::size_t>(c)] = static_cast<unsigned char>(Ecm::GetCharacterClass(view, c));
    decides = !ignoreCase &&
              std::all_of(pattern.begin(), pattern.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::intptr_t WordMatchFilter::DecidedEnd(std::intptr_t start) const noexcept {
    if (!decides || (start > 0 && text.At(start - 1) >= 0x80) || text.At(start) >= 0x80)
        return 0;
    std::intptr_t end = start + static_cast<std::intptr_t>(pattern.size());
    if (end >= length)
        return end;
    // The search goes on over the characters of the class after the
    // pattern when that is a word class.
    const unsigned char first = text.At(end);
    if (first >= 0x80)
        return 0;
    const int wordClass = classes[first];
    if (wordClass <= Tessera::Internal::CharacterClassPunctuation)
        return end;
    for (; end < length; end++) {
        const unsigned char c = text.At(end);
        if (c >= 0x80)
            return 0;
        if (classes[c] != wordClass)
            break;
    }
    return end;
}

bool WordMatchFilter::MayMatchAt(std::intptr_t position) const noexcept {
    if (!wordStart)
        return true;
    // Two ASCII bytes are two characters whose classes the table gives;
    // anything else is left to the search.
    const unsigned char at = text.At(position);
    const unsigned char before = position > 0 ? text.At(position - 1) : 0;
    if (at >= 0x80 || before >= 0x80)
        return true;
    const int atClass = classes[at];
    const int beforeClass = position > 0 ? classes[before] : 0;
    return atClass > 1 && atClass != beforeClass;
}

bool WordMatchFilter::PatternAt(std::intptr_t position) const noexcept {
    const auto size = static_cast<std::intptr_t>(pattern.size());
    if (position < 0 || position + size > length)
        return false;
    for (std::intptr_t i = 0; i < size; i++) {
        const unsigned char wanted = static_cast<unsigned char>(pattern[static_cast<std::size_t>(i)]);
        const unsigned char c = text.At(position + i);
        if (c != wanted && !(ignoreCase && IsAsciiLetter(c) && (c ^ 0x20) == wanted))
            return false;
    }
    return true;
}

bool WordMatchFilter::FindCandidates(std::intptr_t from, std::intptr_t to, SliceClock &clock,
                                     std::vector<CandidateStretch> &out, bool passOverCopies) const {
    to = std::min(to, length);
    if (from >= to)
        return true;
    // The pattern's two rarest bytes are scanned for a block at a time, and
    // the whole pattern compared where both are in place.
    const auto commonness = [&](std::size_t i) {
        return Internal::ByteCommonness(static_cast<unsigned char>(pattern[i]));
    };
    std::size_t rarest = 0;
    for (std::size_t i = 1; i < pattern.size(); i++) {
        if (commonness(i) < commonness(rarest))
            rarest = i;
    }
    std::size_t other = rarest;
    for (std::size_t i = 0; i < pattern.size(); i++) {
        if (i != rarest && (other == rarest || commonness(i) < commonness(other)))
            other = i;
    }
    const std::size_t firstIndex = std::min(rarest, other);
    const auto offset = static_cast<std::intptr_t>(firstIndex);
    const auto delta = static_cast<std::intptr_t>(std::max(rarest, other) - firstIndex);
    const auto alternatives = [&](std::size_t i) {
        const auto c = static_cast<unsigned char>(pattern[i]);
        return std::pair<char, char>(static_cast<char>(c),
                                     static_cast<char>(ignoreCase && IsAsciiLetter(c) ? c ^ 0x20 : c));
    };
    const auto [a, b] = alternatives(firstIndex);
    const auto [secondA, secondB] = alternatives(firstIndex + static_cast<std::size_t>(delta));
    const std::string_view front = text.Front();
    const std::string_view back = text.Back();
    const auto frontLength = static_cast<std::intptr_t>(front.size());

    std::vector<CandidateStretch> found;
    const std::size_t denseCount = static_cast<std::size_t>((to - from) / DenseSpacing) + 1;
    // With copies passed over, the bytes decide every candidate, in order.
    std::optional<ChunkCopies> chunkCopies;
    if (passOverCopies && copies && decides)
        chunkCopies.emplace(found, text, *copies);
    const auto consider = [&](std::intptr_t anchorAt) {
        const std::intptr_t start = anchorAt - offset;
        if (chunkCopies && chunkCopies->TakeRepeat(start))
            return;
        if (!PatternAt(start) || !MayMatchAt(start))
            return;
        const std::intptr_t foundEnd = DecidedEnd(start);
        if (chunkCopies)
            chunkCopies->Take(start, foundEnd);
        else
            AddStretch(found, start, start + 1, foundEnd);
    };
    for (std::intptr_t part = from; part < to; part += PollBytes) {
        if (clock.Expired())
            return false;
        const std::intptr_t partEnd = std::min(to, part + PollBytes);
        // The first scanned byte's places for the starts in [part, partEnd).
        std::intptr_t p = part + offset;
        const std::intptr_t anchorEnd = std::min(length, partEnd + offset);
        while (p < anchorEnd) {
            const bool inFront = p < frontLength;
            // Each side indexed by the position itself.
            const char *base = inFront ? front.data() : back.data() - frontLength;
            const std::intptr_t sideEnd = inFront ? std::min(anchorEnd, frontLength) : anchorEnd;
            const std::intptr_t sideLimit = (inFront ? frontLength : length) - delta;
            for (; std::min(sideEnd, sideLimit) - p >= Internal::EitherByteBlockSize;
                 p += Internal::EitherByteBlockSize) {
                std::uint32_t mask = Internal::EitherByteMask(base + p, a, b);
                if (delta > 0 && mask != 0)
                    mask &= Internal::EitherByteMask(base + p + delta, secondA, secondB);
                for (; mask != 0; mask &= mask - 1)
                    consider(p + std::countr_zero(mask));
            }
            for (; p < sideEnd; p++) {
                if (base[p] == a || base[p] == b)
                    consider(p);
            }
        }
        // A character from 0x80 up may fold to the pattern's letters: every
        // start from which a match would reach it.
        if (ignoreCase) {
            Internal::SplitTextView view;
            view.front = front.data();
            view.frontLength = frontLength;
            view.back = back.empty() ? nullptr : back.data() - frontLength;
            view.length = length;
            const std::intptr_t highEnd = std::min(length, partEnd + reach - 1);
            for (std::intptr_t h = part; h < highEnd && found.size() <= denseCount; h++) {
                h = Internal::FindHighByteForward(view, h, highEnd);
                if (h >= highEnd)
                    break;
                const std::intptr_t start = std::max(part, h - reach + 1);
                const std::intptr_t end = std::min(partEnd, h + 1);
                if (start < end)
                    found.push_back({start, end});
            }
        }
        if (found.size() > denseCount) {
            out.push_back({from, to});
            return true;
        }
    }
    if (chunkCopies)
        chunkCopies->Settle(to);
    if (ignoreCase) {
        std::sort(found.begin(), found.end(),
                  [](const CandidateStretch &x, const CandidateStretch &y) { return x.start < y.start; });
    }
    for (const CandidateStretch &stretch : found)
        AddStretch(out, stretch);
    return true;
}

CandidateRounds::CandidateRounds(const WordMatchFilter &filter_, std::intptr_t length_, std::intptr_t chunkBytes_,
                                 SliceClock &clock_)
    : filter(filter_), length(length_), chunkBytes(chunkBytes_), clock(clock_),
      chunksPerRound(std::max(1, Platform::ProcessorCount() * ChunksPerProcessor)) {
    if (chunkBytes <= 0)
        chunkBytes = std::max(MinimumChunkBytes, length / (static_cast<std::intptr_t>(chunksPerRound) * Rounds));
}

bool CandidateRounds::Next() {
    if (cut || done >= length)
        return false;
    chunks.clear();
    for (int i = 0; i < chunksPerRound && done < length; i++) {
        const std::intptr_t to = std::min(length, done + chunkBytes);
        chunks.push_back({done, to, {}, false});
        done = to;
    }
    Platform::RunOnThreadPool(static_cast<int>(chunks.size()), &CandidateRounds::SearchChunk, this);
    const auto firstCut =
        std::find_if(chunks.begin(), chunks.end(), [](const Chunk &chunk) { return !chunk.complete; });
    if (firstCut != chunks.end()) {
        cut = true;
        chunks.erase(firstCut, chunks.end());
    }
    return true;
}

void CandidateRounds::SearchChunk(void *context, int index) {
    auto &rounds = *static_cast<CandidateRounds *>(context);
    Chunk &chunk = rounds.chunks[static_cast<std::size_t>(index)];
    chunk.complete = rounds.filter.FindCandidates(chunk.from, chunk.to, rounds.clock, chunk.found, true);
}

} // namespace Korvelin::Commands
