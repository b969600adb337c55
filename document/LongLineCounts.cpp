#include "document/LongLineCounts.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "document/LongLines.h"
#include "document/TextDocument.h"
#include "document/text/TabStops.h"

namespace Tessera::Internal {

namespace {

// A piece holds about longLineCountPieceBytes; one grown past four times
// that by an insertion is cut up when it is counted again.
constexpr Position pieceBytes = longLineCountPieceBytes;
constexpr std::size_t keptLines = 4;
// More edits than this in a line between two counts (a Replace All) and the
// line is counted afresh rather than piece by piece.
constexpr int editsBeforeRecount = 64;
// Bytes are read into a buffer this large for walking.
constexpr Position walkBlock = 0x1000;
// Telling a character's length reads up to this many bytes from its start.
constexpr Position longestCharacterBytes = 4;

// How far counting a piece that ends at end reads: telling its last
// character's length (or, uncounted yet, that of a character it may end
// with) reads past the end.
constexpr Position ReachOfCount(Position end) noexcept {
    return end + longestCharacterBytes - 2;
}

// Text is looked at in chunks this large for a run of plain characters.
constexpr Position plainChunk = 64;

// Whether the bytes are all below 0x80: each a character of its own, in any
// code page, when the first starts one. Read eight at a time.
bool AllSingleBytes(const char *bytes, Position count) noexcept {
    constexpr std::uint64_t highBits = 0x8080808080808080u;
    std::uint64_t high = 0;
    Position i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof(word));
        high |= word;
    }
    for (; i < count; i++)
        high |= static_cast<unsigned char>(bytes[i]);
    return (high & highBits) == 0;
}

// Walks the characters of [from, to) as TextDocument::AdvanceCharacterCounter
// does, calling step(isTab) for each, or plain(n) for n characters in a row
// that are single bytes and no tab; returns where the walk ends (at to, or
// past it when a character straddles to).
template <typename Step, typename Plain>
Position Walk(TextDocument &document, Position from, Position to, Step step, Plain plain) {
    char block[walkBlock];
    Position p = from;
    while (p < to) {
        const Position blockStart = p;
        const Position count = std::min(walkBlock, to - p);
        document.Storage().CopyText(block, blockStart, count);
        const Position blockEnd = blockStart + count;
        while (p < blockEnd) {
            const Position chunk = std::min(plainChunk, blockEnd - p);
            const char *bytes = block + (p - blockStart);
            if (AllSingleBytes(bytes, chunk)) {
                // Tabs apart, the chunk is one run of plain characters.
                for (Position at = 0; at < chunk;) {
                    const void *tab = std::memchr(bytes + at, '\t', static_cast<std::size_t>(chunk - at));
                    const Position run = tab ? static_cast<const char *>(tab) - (bytes + at) : chunk - at;
                    if (run > 0)
                        plain(run);
                    at += run;
                    if (tab) {
                        step(true);
                        at++;
                    }
                }
                p += chunk;
                continue;
            }
            for (const Position chunkEnd = p + chunk; p < chunkEnd && p < blockEnd;) {
                const unsigned char byte = static_cast<unsigned char>(block[p - blockStart]);
                step(byte == '\t');
                if (byte < 0x80) {
                    p++;
                } else {
                    const Position next = document.NextCharacterPosition(p, 1);
                    if (next <= p)
                        return to;
                    p = next;
                }
            }
        }
    }
    return p;
}

} // namespace

Position LongLineCounts::ColumnsAfter(const PieceCounts &piece, Position columns, int tabWidth) noexcept {
    if (!piece.hasTab)
        return columns + piece.characters;
    return ColumnAfterTab(columns + piece.charactersBeforeTab, tabWidth) + piece.columnsAfterTab;
}

Position LongLineCounts::EndOf(const LineEntry &entry, int k) noexcept {
    return k + 1 < entry.pieces.Count() ? entry.pieces.StartOf(k + 1) : entry.length;
}

LongLineCounts::LineEntry *LongLineCounts::EntryFor(TextDocument &document, Position lineStart, Position length) {
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const LineEntry &entry) {
        return entry.lineStart == lineStart && entry.length == length && entry.tabWidth == document.TabWidth() &&
               entry.codePage == document.CodePage() && entry.editsSinceUse <= editsBeforeRecount;
    });
    LineEntry entry;
    if (found != lines.end()) {
        entry = std::move(*found);
        lines.erase(found);
    } else {
        std::erase_if(lines, [&](const LineEntry &old) { return old.lineStart == lineStart; });
        entry.lineStart = lineStart;
        entry.length = length;
        entry.tabWidth = document.TabWidth();
        entry.codePage = document.CodePage();
        // Steps that stop at the line's end: a line near the longest text
        // a document holds leaves no room past it.
        for (Position start = 0; start < length;) {
            const Position bytes = std::min(pieceBytes, length - start);
            entry.pieces.Append(
                Pieces::Piece{.start = start, .reach = ReachOfCount(start + bytes), .stale = true, .contents = {}});
            start += bytes;
        }
        if (lines.size() >= keptLines)
            lines.erase(lines.begin());
    }
    entry.editsSinceUse = 0;
    lines.push_back(std::move(entry));
    return &lines.back();
}

void LongLineCounts::CountAt(TextDocument &document, LineEntry &entry, int k) {
    Pieces &pieces = entry.pieces;
    const Position start = pieces.StartOf(k);
    Position end = EndOf(entry, k);
    // A piece an insertion made large is cut up first.
    if (end - start > 4 * pieceBytes) {
        const Position rest = end;
        end = start + pieceBytes;
        pieces.Insert(k + 1, Pieces::Piece{.start = end, .reach = ReachOfCount(rest), .stale = true, .contents = {}});
    }
    const int tabWidth = document.TabWidth();
    PieceCounts counts;
    const Position walked = Walk(
        document, entry.lineStart + start, entry.lineStart + end,
        [&](bool isTab) {
            counts.characters++;
            if (!counts.hasTab) {
                if (isTab)
                    counts.hasTab = true;
                else
                    counts.charactersBeforeTab++;
            } else {
                // From a multiple of the tab width on, columns go on alike.
                counts.columnsAfterTab =
                    isTab ? ColumnAfterTab(counts.columnsAfterTab, tabWidth) : counts.columnsAfterTab + 1;
            }
        },
        [&](Position plain) {
            counts.characters += plain;
            (counts.hasTab ? counts.columnsAfterTab : counts.charactersBeforeTab) += plain;
        });
    // A character straddling the end belongs to this piece: what it took of
    // the pieces after it is theirs no more.
    const Position reached = std::min(walked - entry.lineStart, entry.length);
    while (k + 1 < pieces.Count() && EndOf(entry, k + 1) <= reached)
        pieces.Erase(k + 1, k + 2);
    if (k + 1 < pieces.Count() && pieces.StartOf(k + 1) < reached) {
        pieces.MoveStart(k + 1, reached);
        pieces.SetStale(k + 1, true);
    }
    Pieces::Piece &piece = pieces.Settled(k);
    piece.contents = counts;
    piece.stale = false;
    piece.reach = ReachOfCount(std::max(reached, start + 1));
}

template <typename Within>
LongLineCounts::Place LongLineCounts::PlaceWhere(TextDocument &document, LineEntry &entry, Within within) {
    Place place;
    Pieces &pieces = entry.pieces;
    for (int k = 0; k < pieces.Count(); k++) {
        if (pieces.IsStale(k))
            CountAt(document, entry, k);
        place.start = pieces.StartOf(k);
        place.piece = k;
        const PieceCounts &counts = pieces.ContentsOf(k);
        Counts after = place.counts;
        after.characters += counts.characters;
        after.columns = ColumnsAfter(counts, after.columns, entry.tabWidth);
        if (k + 1 == pieces.Count() || within(k, place.counts, after))
            return place;
        place.counts = after;
    }
    return place;
}

LongLineCounts::Place LongLineCounts::PlaceOf(TextDocument &document, LineEntry &entry, Position offset) {
    return PlaceWhere(document, entry, [&](int k, const Counts &, const Counts &) { return offset < EndOf(entry, k); });
}

LongLineCounts::LineEntry *LongLineCounts::LongLineOf(TextDocument &document, Position position) {
    const Line line = document.LineOfPosition(position);
    const Position lineStart = document.StartOfLine(line);
    const Position lineEnd = document.EndOfLine(line);
    if (!IsLongLine(document.StartOfLine(line + 1) - lineStart) || position > lineEnd)
        return nullptr;
    return EntryFor(document, lineStart, lineEnd - lineStart);
}

bool LongLineCounts::CountsTo(TextDocument &document, Position position, Counts &counts) {
    LineEntry *entry = LongLineOf(document, position);
    if (!entry)
        return false;
    const Place place = PlaceOf(document, *entry, position - entry->lineStart);
    counts = place.counts;
    const int tabWidth = entry->tabWidth;
    counts.reached = Walk(
        document, entry->lineStart + place.start, position,
        [&](bool isTab) {
            counts.characters++;
            counts.columns = isTab ? ColumnAfterTab(counts.columns, tabWidth) : counts.columns + 1;
        },
        [&](Position plain) {
            counts.characters += plain;
            counts.columns += plain;
        });
    CheckInvariants();
    return true;
}

Position LongLineCounts::NextTab(TextDocument &document, Position position, Position end) {
    LineEntry *entry = LongLineOf(document, position);
    if (!entry)
        return -1;
    const Place place = PlaceOf(document, *entry, position - entry->lineStart);
    Pieces &pieces = entry->pieces;
    char block[walkBlock];
    for (int k = place.piece; k < pieces.Count() && entry->lineStart + pieces.StartOf(k) < end; k++) {
        if (pieces.IsStale(k))
            CountAt(document, *entry, k);
        const Position pieceStart = entry->lineStart + pieces.StartOf(k);
        const Position pieceEnd = entry->lineStart + EndOf(*entry, k);
        // Pieces without a tab are passed whole.
        if (pieces.ContentsOf(k).hasTab || k == place.piece) {
            for (Position p = std::max(position, pieceStart); p < std::min(pieceEnd, end);) {
                const Position count = std::min({walkBlock, pieceEnd - p, end - p});
                document.Storage().CopyText(block, p, count);
                if (const void *tab = std::memchr(block, '\t', static_cast<std::size_t>(count)))
                    return p + (static_cast<const char *>(tab) - block);
                p += count;
            }
        }
    }
    return end;
}

Position LongLineCounts::PositionAtCount(TextDocument &document, Position lineStart, Position count, bool characters) {
    LineEntry *entry = LongLineOf(document, lineStart);
    if (!entry || entry->lineStart != lineStart)
        return -1;
    // The piece in which the count is reached, then a walk within it.
    const Place place = PlaceWhere(document, *entry, [&](int, const Counts &, const Counts &after) {
        return (characters ? after.characters : after.columns) >= count;
    });
    const int tabWidth = entry->tabWidth;
    const Position end = entry->lineStart + entry->length;
    Position p = entry->lineStart + place.start;
    Position reached = characters ? place.counts.characters : place.counts.columns;
    while (reached < count && p < end) {
        if (!characters && document.ByteAt(p) == '\t') {
            const Position next = ColumnAfterTab(reached, tabWidth);
            if (next > count)
                break;
            reached = next;
            p++;
        } else {
            reached++;
            p = document.NextCharacterPosition(p, 1);
        }
    }
    CheckInvariants();
    return p;
}

void LongLineCounts::NoteEdit(Position position, Position inserted, Position removed) noexcept {
    for (LineEntry &entry : lines) {
        const Position lineEnd = entry.lineStart + entry.length;
        if (position + removed < entry.lineStart) {
            entry.lineStart += inserted - removed;
            continue;
        }
        if (position > lineEnd)
            continue;
        const Position offset = position - entry.lineStart;
        // An edit across the line's start or end joins it to another line:
        // it is counted afresh.
        if (offset < 0 || offset + removed > entry.length || ++entry.editsSinceUse > editsBeforeRecount) {
            entry.editsSinceUse = editsBeforeRecount + 1;
            continue;
        }
        entry.length += inserted - removed;
        entry.pieces.NoteEdit(offset, removed, inserted);
    }
}

void LongLineCounts::CheckInvariants() const noexcept {
#ifndef NDEBUG
    for (const LineEntry &entry : lines) {
        if (entry.editsSinceUse > editsBeforeRecount)
            continue;
        entry.pieces.CheckInvariants();
        assert(entry.pieces.Count() == 0 || entry.pieces.StartOf(entry.pieces.Count() - 1) <= entry.length);
    }
#endif
}

} // namespace Tessera::Internal
