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

Position LongLineCounts::ColumnsAfter(const Piece &piece, Position columns, int tabWidth) noexcept {
    if (!piece.hasTab)
        return columns + piece.characters;
    return ColumnAfterTab(columns + piece.charactersBeforeTab, tabWidth) + piece.columnsAfterTab;
}

void LongLineCounts::CountPiece(TextDocument &document, Position start, Piece &piece) {
    const int tabWidth = document.TabWidth();
    piece.characters = 0;
    piece.hasTab = false;
    piece.charactersBeforeTab = 0;
    piece.columnsAfterTab = 0;
    const Position end = Walk(document, start, start + piece.bytes, [&](bool isTab) {
        piece.characters++;
        if (!piece.hasTab) {
            if (isTab)
                piece.hasTab = true;
            else
                piece.charactersBeforeTab++;
        } else {
            // From a multiple of the tab width on, columns go on alike.
            piece.columnsAfterTab = isTab ? ColumnAfterTab(piece.columnsAfterTab, tabWidth) : piece.columnsAfterTab + 1;
        }
    });
    // A character straddling the end belongs to this piece.
    piece.bytes = end - start;
    piece.counted = true;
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
            entry.pieces.push_back(Piece{.bytes = bytes});
            start += bytes;
        }
        if (lines.size() >= keptLines)
            lines.erase(lines.begin());
    }
    entry.editsSinceUse = 0;
    lines.push_back(std::move(entry));
    return &lines.back();
}

void LongLineCounts::CountAt(TextDocument &document, LineEntry &entry, std::size_t k, Position start) {
    std::vector<Piece> &pieces = entry.pieces;
    // A piece an insertion made large is cut up first.
    if (pieces[k].bytes > 4 * pieceBytes) {
        const Position rest = pieces[k].bytes - pieceBytes;
        pieces[k].bytes = pieceBytes;
        pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(k) + 1, Piece{.bytes = rest});
    }
    const Position nominal = pieces[k].bytes;
    CountPiece(document, entry.lineStart + start, pieces[k]);
    pieces[k].bytes = std::min(pieces[k].bytes, entry.length - start);
    // What a straddling character took of the pieces after it is theirs no more.
    Position overhang = pieces[k].bytes - nominal;
    for (std::size_t j = k + 1; overhang > 0 && j < pieces.size();) {
        const Position cut = std::min(overhang, pieces[j].bytes);
        pieces[j].bytes -= cut;
        pieces[j].counted = false;
        overhang -= cut;
        if (pieces[j].bytes == 0)
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
        else
            j++;
    }
}

LongLineCounts::Place LongLineCounts::PlaceOf(TextDocument &document, LineEntry &entry, Position offset) {
    Place place;
    std::vector<Piece> &pieces = entry.pieces;
    for (std::size_t k = 0; k < pieces.size(); k++) {
        if (!pieces[k].counted)
            CountAt(document, entry, k, place.start);
        const Piece &piece = pieces[k];
        if (offset < place.start + piece.bytes || k + 1 == pieces.size()) {
            place.piece = k;
            return place;
        }
        place.counts.characters += piece.characters;
        place.counts.columns = ColumnsAfter(piece, place.counts.columns, entry.tabWidth);
        place.start += piece.bytes;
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
    Position pieceStart = entry->lineStart + place.start;
    char block[walkBlock];
    for (std::size_t k = place.piece; k < entry->pieces.size() && pieceStart < end; k++) {
        if (!entry->pieces[k].counted)
            CountAt(document, *entry, k, pieceStart - entry->lineStart);
        const Piece &piece = entry->pieces[k];
        const Position pieceEnd = pieceStart + piece.bytes;
        // Pieces without a tab are passed whole.
        if (piece.hasTab || k == place.piece) {
            for (Position p = std::max(position, pieceStart); p < std::min(pieceEnd, end);) {
                const Position count = std::min({walkBlock, pieceEnd - p, end - p});
                document.Storage().CopyText(block, p, count);
                if (const void *tab = std::memchr(block, '\t', static_cast<std::size_t>(count)))
                    return p + (static_cast<const char *>(tab) - block);
                p += count;
            }
        }
        pieceStart = pieceEnd;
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
        std::vector<Piece> &pieces = entry.pieces;
        std::size_t k = 0;
        Position start = 0;
        while (k + 1 < pieces.size() && offset >= start + pieces[k].bytes)
            start += pieces[k++].bytes;
        // An edit at a piece's start may join the character before it.
        if (k > 0 && offset == start)
            pieces[k - 1].counted = false;
        Position take = removed;
        Position inPiece = offset - start;
        for (std::size_t j = k; take > 0 && j < pieces.size();) {
            const Position cut = std::min(take, pieces[j].bytes - inPiece);
            pieces[j].bytes -= cut;
            pieces[j].counted = false;
            take -= cut;
            inPiece = 0;
            if (pieces[j].bytes == 0 && pieces.size() > 1)
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
            else
                j++;
        }
        k = std::min(k, pieces.size() - 1);
        pieces[k].bytes += inserted;
        pieces[k].counted = false;
    }
}

void LongLineCounts::CheckInvariants() const noexcept {
#ifndef NDEBUG
    for (const LineEntry &entry : lines) {
        Position bytes = 0;
        for (const Piece &piece : entry.pieces)
            bytes += piece.bytes;
        assert(entry.editsSinceUse > editsBeforeRecount || bytes == entry.length);
    }
#endif
}

} // namespace Tessera::Internal
