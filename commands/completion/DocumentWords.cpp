#include "commands/completion/DocumentWords.h"

#include "commands/ViewQueries.h"
#include "commands/completion/CompletionChecks.h"
#include "commands/completion/PlainWords.h"
#include "commands/completion/TextInPlace.h"
#include "commands/completion/WordMatchCandidates.h"
#include "commands/find/FindFlags.h"
#include "commands/scheme/SchemeIds.h"
#include "commands/text/DocumentText.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

// A rust macro name keeps its "!" (the lexer's macro style).
constexpr int RustMacroStyle = 28;
// The C/C++ style in which blanks before a call's "(" are not skipped.
constexpr int CppBlankKeptStyle = 47;
// Matches decided from the bytes taken between two polls of the budget clock.
constexpr unsigned ClockPollMatches = 32;
// Starts of chained members remembered for the member words.
constexpr int MaxMemberStarts = 8;
// Keywords whose blank before "(" is kept in the call suffix.
constexpr std::string_view BlankBeforeCallKeywords = " if for try using while elseif switch foreach synchronized ";

// Reads the text around each match: its bytes and styles through a window
// copied with one message and kept while the checks of a match look at its
// neighbours, instead of a message a byte.
class WordReader {
public:
    WordReader(ComponentCaller &view_, std::intptr_t length_) : view(view_), length(length_) {}

    // The window holds the text from the position on for a word's checks,
    // as far as the text goes.
    void Cover(std::intptr_t position) {
        const std::intptr_t first = std::clamp<std::intptr_t>(position, 0, length);
        if (Holds(first, std::min(first + windowSize / 2, length)))
            return;
        const std::intptr_t end = std::min(first + windowSize, length);
        // The styles come first, then a NUL, then the bytes.
        TextRangeRecord range{first, end, window.data()};
        windowStart = first;
        windowLength = end > first ? std::max<std::intptr_t>(Ecm::GetStyledTextRange(view, &range), 0) : 0;
    }
    // The byte at the position (0 outside the text), as ECM_GET_CHAR_AT gives it.
    int At(std::intptr_t position) {
        if (position < 0 || position >= length)
            return 0;
        if (!Holds(position, position + 1))
            Cover(position);
        if (!Holds(position, position + 1))
            return 0;
        return static_cast<unsigned char>(Bytes()[position - windowStart]);
    }
    // Copies bytes [start, end) of the text, at most room of them, to out;
    // returns how many it copied.
    std::size_t CopyRange(std::intptr_t start, std::intptr_t end, char *out, std::size_t room) {
        if (end <= start)
            return 0;
        if (Holds(start, end)) {
            const auto count = std::min(static_cast<std::size_t>(end - start), room);
            std::copy_n(Bytes() + (start - windowStart), count, out);
            return count;
        }
        const std::string copied = TextRangeBytes(view, start, end);
        const std::size_t count = std::min(copied.size(), room);
        std::copy_n(copied.data(), count, out);
        return count;
    }
    // The style byte at the position, as ECM_GET_STYLE_AT gives it.
    int StyleAt(std::intptr_t position) const {
        if (Holds(position, position + 1))
            return static_cast<unsigned char>(window[static_cast<std::size_t>(position - windowStart)]);
        return Ecm::GetStyleAt(view, position);
    }

private:
    // Half of it holds the longest word with its call suffix, so that the
    // matches close together share one window.
    static constexpr std::intptr_t windowSize = 512;
    ComponentCaller &view;
    std::intptr_t length;
    std::intptr_t windowStart = 0;
    std::intptr_t windowLength = 0;
    // With room for the two NULs the message adds.
    std::array<char, 2 * windowSize + 2> window{};

    // Whether the window holds bytes [start, end).
    bool Holds(std::intptr_t start, std::intptr_t end) const noexcept {
        return start >= windowStart && end <= windowStart + windowLength;
    }
    const char *Bytes() const noexcept { return window.data() + windowLength + 1; }
};

bool KeepsBlankBeforeCall(std::string_view word) {
    if (word.empty() || word.size() > 16)
        return false;
    // The word with a blank on each side, found among the keywords.
    for (std::size_t at = BlankBeforeCallKeywords.find(word); at != std::string_view::npos;
         at = BlankBeforeCallKeywords.find(word, at + 1)) {
        const std::size_t after = at + word.size();
        if (at > 0 && BlankBeforeCallKeywords[at - 1] == ' ' && after < BlankBeforeCallKeywords.size() &&
            BlankBeforeCallKeywords[after] == ' ')
            return true;
    }
    return false;
}

} // namespace

void CollectDocumentWords(CompletionWordSet &set, const DocumentWordScan &scan, const StyleSet &excludedStyles,
                          char trigger) {
    ComponentCaller &view = scan.view;
    const SchemeFacts &scheme = scan.scheme;
    const std::string_view prefix = set.Prefix();
    if (prefix.empty())
        return;
    std::string pattern;
    if (trigger)
        pattern += trigger;
    pattern += prefix;
    int flags = SEARCH_EXTEND_TO_WORD_END;
    if (!set.IgnoresCase())
        flags |= static_cast<int>(SearchFlag::MatchCase);
    if (IsIdentifierByte(static_cast<unsigned char>(prefix[0])))
        flags |= static_cast<int>(SearchFlag::WordStart);

    const std::intptr_t length = Ecm::GetLength(view);
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    WordReader text(view, length);
    const TextInPlace bytes(view);
    const bool rust = scheme.lexerId == LexerId::Rust;
    const bool macroCalls = rust || scheme.lexerId == LexerId::Julia;
    scan.clock.Arm(std::max(scan.budgetMilliseconds, MinimumScanBudget));

    const auto patternLength = static_cast<std::intptr_t>(pattern.size());
    // The word being typed (a word typed in front of or inside another
    // too) is never offered; what takes a match's ends off, and that word,
    // also decide which matches the pool threads may pass over.
    const CopyRule copyRule{
        .escapeChar = scheme.escapeChar, .trigger = trigger, .typedStart = caret - patternLength, .caret = caret};
    // Where the search goes on: after the last word taken.
    std::intptr_t next = 0;
    // The words of the match at matchStart, whose word characters end at foundEnd.
    const auto takeMatch = [&](std::intptr_t matchStart, std::intptr_t foundEnd) {
        if (scan.work)
            scan.work->matches++;
        std::intptr_t end = std::max(foundEnd, matchStart + static_cast<std::intptr_t>(pattern.size()));
        next = std::max(end, matchStart + 1);
        if (copyRule.IsTypedWord(matchStart, end))
            return;
        // A plain word already taken adds nothing: its bytes and styles
        // need no reading.
        if (scan.passOverTakenWords) {
            const auto plain = PlainWordOf(bytes, scheme.escapeChar, trigger, matchStart, end);
            if (plain && HoldsPlainWord(set, *plain))
                return;
        }
        text.Cover(matchStart - 1);
        const int style = text.StyleAt(matchStart + static_cast<std::intptr_t>(pattern.size()) - 1);
        if (excludedStyles[static_cast<std::size_t>(style)])
            return;

        // Member chains: a joiner counts when a word follows it.
        std::intptr_t joiners[MaxCompletionWordLength];
        int joinerCount = 0;
        bool tooLong = false;
        while (end < length) {
            const int c = text.At(end);
            int skip = 0;
            if ((c == '-' && text.At(end + 1) == '>') || (c == ':' && text.At(end + 1) == ':'))
                skip = 2;
            else if (c == '.' || (c == '-' && text.StyleAt(end) == style))
                skip = 1;
            if (skip == 0 || !IsCompletionWordCharacterAt(view, scheme, end + skip))
                break;
            joiners[joinerCount++] = end;
            end += skip;
            while (end < length && text.At(end) < 0x80 &&
                   scheme.wordCharacters[static_cast<std::size_t>(text.At(end))] && !IsIdentifierByte(text.At(end)))
                end++;
            end = Ecm::WordEndPosition(view, end, true);
            if (end - matchStart > static_cast<std::intptr_t>(MaxCompletionWordLength)) {
                tooLong = true;
                break;
            }
        }
        if (rust && style == RustMacroStyle && text.At(end) == '!')
            end++;
        if (tooLong || end - matchStart > static_cast<std::intptr_t>(MaxCompletionWordLength))
            return;
        next = std::max(next, end);

        // The word and its call are built on the stack: most matches add
        // nothing new, and an allocation each would cost more than the rest.
        char wordBytes[MaxCompletionWordLength];
        std::string_view word(wordBytes, text.CopyRange(matchStart, end, wordBytes, sizeof wordBytes));
        std::intptr_t wordStart = matchStart;
        if (matchStart > 0 && !word.empty()) {
            const int before = text.At(matchStart - 1);
            if ((before == '%' || (before != 0 && before == scheme.escapeChar)) &&
                IsEscapeOrFormatStart(view, scheme, matchStart - 1, static_cast<unsigned char>(word[0]), before, style,
                                      false)) {
                word.remove_prefix(1);
                wordStart++;
            }
        }
        if (trigger && !word.empty() && word[0] == trigger) {
            word.remove_prefix(1);
            wordStart++;
        }
        while (!word.empty() && IsJoinerByte(word.back()))
            word.remove_suffix(1);
        if (word.size() < prefix.size() || (word[0] == ':' && (word.size() < 2 || word[1] != ':')) ||
            !set.MatchesPrefix(word))
            return;

        // Call suffix.
        std::intptr_t after = end;
        if (!(scheme.lexerId == LexerId::Cpp && style == CppBlankKeptStyle)) {
            while (text.At(after) == ' ' || text.At(after) == '\t')
                after++;
        }
        std::string_view suffix;
        if (macroCalls && text.At(after) == '!' && text.At(after + 1) == '(')
            suffix = "!()";
        else if (text.At(after) == '(')
            suffix = after > end && KeepsBlankBeforeCall(word) ? " ()" : "()";
        char calledBytes[MaxCompletionWordLength + 3];
        std::copy(word.begin(), word.end(), calledBytes);
        std::copy(suffix.begin(), suffix.end(), calledBytes + word.size());
        set.AddWord(std::string_view(calledBytes, word.size() + suffix.size()));

        if (joinerCount == 0)
            return;
        // Member words: the leading members, and the members after a joiner that
        // match the prefix, to their end and to each later joiner.
        std::size_t memberStarts[MaxMemberStarts];
        int startCount = 0;
        for (int j = 0; j < joinerCount; j++) {
            const std::intptr_t offset = joiners[j] - wordStart;
            if (offset <= 0 || offset > static_cast<std::intptr_t>(word.size()))
                continue;
            const auto joinerAt = static_cast<std::size_t>(offset);
            if (joinerAt >= prefix.size())
                set.AddWord(word.substr(0, joinerAt));
            for (int k = 0; k < startCount; k++) {
                if (joinerAt > memberStarts[k] && joinerAt - memberStarts[k] >= prefix.size())
                    set.AddWord(word.substr(memberStarts[k], joinerAt - memberStarts[k]));
            }
            std::size_t memberStart = joinerAt + 1;
            while (memberStart < word.size() && IsJoinerByte(word[memberStart]))
                memberStart++;
            if (memberStart < word.size() && startCount < MaxMemberStarts &&
                set.MatchesPrefix(word.substr(memberStart))) {
                memberStarts[startCount++] = memberStart;
                set.AddWord(word.substr(memberStart));
            }
        }
    };
    // Takes the matches that start in [from, to) and end within reach of to,
    // one at a time; false once the budget is spent.
    const auto searchStretch = [&](std::intptr_t from, std::intptr_t to, std::intptr_t reach) {
        while (next < to) {
            const std::intptr_t start = std::max(next, from);
            FindTextRecord request{start, std::min(length, to + reach), pattern.c_str(), patternLength, 0, 0};
            if (Ecm::FindTextRequest(view, flags, &request) < 0 || request.foundStart >= to)
                return true;
            if (scan.clock.Expired())
                return false;
            takeMatch(request.foundStart, request.foundEnd);
        }
        return true;
    };

    const bool ignoreCase = set.IgnoresCase();
    // A pattern of one byte ignoring case makes nearly every place of that
    // letter a candidate for the search to confirm: handing them over costs
    // more than the search spares. Where case counts, the bytes confirm
    // them.
    if (length < scan.parallelFromBytes || (pattern.size() < 2 && ignoreCase) || bytes.Length() != length ||
        !WordMatchFilter::Applies(view, pattern, ignoreCase)) {
        searchStretch(0, length, 0);
        return;
    }
    // A large text: its candidate stretches are found on pool threads, a
    // round of chunks at a time, and the search visits them in order, so
    // the matches and what each adds are those of the search over the whole
    // text. A match the bytes decided is taken as the search would have
    // found it, without asking.
    WordMatchFilter filter(view, bytes, pattern, ignoreCase, (flags & static_cast<int>(SearchFlag::WordStart)) != 0);
    if (scan.passOverTakenWords)
        filter.PassOverCopies(copyRule);
    CandidateRounds rounds(filter, length, scan.chunkBytes, scan.clock);
    // Takes a chunk's stretches in order; false once the budget is spent.
    unsigned taken = 0;
    const auto takeChunk = [&](const CandidateRounds::Chunk &chunk) {
        std::span<const CandidateStretch> stretches = chunk.found;
        std::vector<CandidateStretch> foundAgain;
        for (std::size_t i = 0; i < stretches.size();) {
            const CandidateStretch stretch = stretches[i++];
            if (scan.work)
                scan.work->stretches++;
            if (stretch.foundEnd == 0) {
                if (!searchStretch(stretch.start, stretch.end, filter.Reach()))
                    return false;
                continue;
            }
            // The search from the last word's end finds no match before it.
            if (stretch.start >= next) {
                // The clock is polled every few matches: these cost a
                // fraction of a reading of the clock each.
                if (taken++ % ClockPollMatches == 0 && scan.clock.Expired())
                    return false;
                takeMatch(stretch.start, stretch.foundEnd);
            }
            // The copies passed over for this match add nothing only when
            // its word is in the set (its style or a word before it may have
            // kept it out): otherwise the rest of the chunk is found again,
            // every match kept.
            if (!stretch.standsForCopies)
                continue;
            const auto plain = PlainWordOf(bytes, scheme.escapeChar, trigger, stretch.start, stretch.foundEnd);
            assert(plain);
            if (HoldsPlainWord(set, *plain))
                continue;
            if (scan.work)
                scan.work->chunksFoundAgain++;
            std::vector<CandidateStretch> rest;
            if (!filter.FindCandidates(stretch.start + 1, chunk.to, scan.clock, rest, false))
                return false;
            foundAgain = std::move(rest);
            stretches = foundAgain;
            i = 0;
        }
        return true;
    };
    while (rounds.Next()) {
        for (const CandidateRounds::Chunk &chunk : rounds.Chunks()) {
            if (!takeChunk(chunk))
                return;
        }
    }
}

} // namespace Korvelin::Commands
