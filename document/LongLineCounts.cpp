#include "document/LongLineCounts.h"

#include <algorithm>
#include <cassert>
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

// Walks the characters of [from, to) as TextDocument::AdvanceCharacterCounter
// does, calling step(isTab) for each; returns where the walk ends (at to, or
// past it when a character straddles to).
template <typename Step>
Position Walk(TextDocument &document, Position from, Position to, Step step) {
    char block[walkBlock];
    Position p = from;
    while (p < to) {
        const Position blockStart = p;
        const Position count = std::min(walkBlock, to - p);
        document.Storage().CopyText(block, blockStart, count);
        while (p < blockStart + count) {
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
    const Position walked = Walk(document, entry.lineStart + start, entry.lineStart + end, [&](bool isTab) {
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

LongLineCounts::Place LongLineCounts::PlaceOf(TextDocument &document, LineEntry &entry, Position offset) {
    Place place;
    Pieces &pieces = entry.pieces;
    for (int k = 0; k < pieces.Count(); k++) {
        if (pieces.IsStale(k))
            CountAt(document, entry, k);
        place.start = pieces.StartOf(k);
        if (offset < EndOf(entry, k) || k + 1 == pieces.Count()) {
            place.piece = k;
            return place;
        }
        const PieceCounts &counts = pieces.ContentsOf(k);
        place.counts.characters += counts.characters;
        place.counts.columns = ColumnsAfter(counts, place.counts.columns, entry.tabWidth);
    }
    return place;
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
    counts.reached = Walk(document, entry->lineStart + place.start, position, [&](bool isTab) {
        counts.characters++;
        counts.columns = isTab ? ColumnAfterTab(counts.columns, tabWidth) : counts.columns + 1;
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
