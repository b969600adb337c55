// The stretches (pieces) a long line is kept in, following its edits: where each piece
// starts, how far what it holds was read from (an edit up to there can change
// it), and whether an edit or a restyle reached it since it was last filled.
// What a piece holds is its owner's: the document's counts of characters and
// columns, the view's x and sub-lines; both follow a line's edits through
// this one record. Starts move with the text lazily, so that a run of edits
// (a Replace All, or its undo) costs no pass over every piece.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

#include "document/basics/LookupHint.h"
#include "document/basics/PendingShift.h"
#include "document/basics/Positions.h"

namespace Tessera::Internal {

// The last index below count whose key is at or before value (0 when none):
// keys rise with the index.
template <typename Value, typename Key>
int LastIndexAtOrBefore(int count, Value value, Key key) noexcept {
    int low = 0;
    int high = count - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (value < key(middle))
            high = middle - 1;
        else
            low = middle;
    }
    return std::max(low, 0);
}

template <typename Contents>
class LongLineStretches {
public:
    struct Piece {
        Position start = 0;
        // The furthest offset what the piece holds was read from.
        Position reach = 0;
        bool stale = true;
        Contents contents{};
    };

    int Count() const noexcept { return static_cast<int>(pieces.size()); }
    Position StartOf(int k) const noexcept { return pieces[Index(k)].start + Pending(k); }
    Position ReachOf(int k) const noexcept { return pieces[Index(k)].reach + Pending(k); }
    bool IsStale(int k) const noexcept { return pieces[Index(k)].stale; }
    void SetStale(int k, bool stale) noexcept { pieces[Index(k)].stale = stale; }
    Contents &ContentsOf(int k) noexcept { return pieces[Index(k)].contents; }
    const Contents &ContentsOf(int k) const noexcept { return pieces[Index(k)].contents; }
    // The first piece from k on that an edit or a restyle reached (Count() when none).
    int FirstStaleFrom(int k) const noexcept {
        while (k < Count() && !IsStale(k))
            k++;
        return k;
    }
    // The last piece starting at or before offset (0 before the first).
    // Edits one after another land in the piece the last look-up found or
    // the next: those are tried first.
    int PieceOfOffset(Position offset) const noexcept {
        const int count = Count();
        const int hint = static_cast<int>(lastFound.Get());
        for (int k = hint; k < count && k <= hint + 1 && StartOf(k) <= offset; k++) {
            if (k + 1 == count || offset < StartOf(k + 1)) {
                lastFound.Set(k);
                return k;
            }
        }
        const int found = LastIndexAtOrBefore(count, offset, [this](int k) { return StartOf(k); });
        lastFound.Set(found);
        return found;
    }

    void Clear() noexcept {
        pieces.clear();
        pending.Reset();
    }
    // Piece k with its start and reach where they are now.
    Piece &Settled(int k) noexcept {
        Settle();
        return pieces[Index(k)];
    }
    void Append(Piece piece) {
        Settle();
        pieces.push_back(std::move(piece));
    }
    void Insert(int k, Piece piece) {
        Settle();
        pieces.insert(pieces.begin() + k, std::move(piece));
    }
    // Pieces first .. last - 1 go.
    void Erase(int first, int last) {
        pieces.erase(pieces.begin() + first, pieces.begin() + last);
        pending.Erased(Index(first), Index(last));
    }
    // Piece k starts further on (the piece before it took what lay between),
    // where it was read from moving on with it.
    void MoveStart(int k, Position start) noexcept {
        Piece &piece = Settled(k);
        piece.reach = std::max(piece.reach, start);
        piece.start = start;
    }

    // Whatever reads [offset, end] changed: every piece whose reading
    // reaches offset, up to the one holding end, turns stale. The first of
    // them.
    int MarkStale(Position offset, Position end) noexcept {
        return MarkStaleUpTo(PieceOfOffset(offset), offset, PieceOfOffset(std::max(end, offset)));
    }

    // The text changed: removed bytes at offset made way for inserted ones.
    // The pieces that read the place turn stale, up to the one it lies in;
    // later pieces starting in the removed bytes (or where the edited piece
    // then starts) go, its own taking what they held; the rest move with the
    // text. Returns the first piece turned stale. There is at least one piece.
    int NoteEdit(Position offset, Position removed, Position inserted) {
        assert(Count() > 0);
        const int edited = PieceOfOffset(offset);
        const int first = MarkStaleUpTo(edited, offset, edited);
        const Position delta = inserted - removed;
        const int after = edited + 1;
        int last = after;
        while (last < Count() && (StartOf(last) - offset < removed || StartOf(last) + delta <= StartOf(edited)))
            last++;
        if (last > after)
            Erase(after, last);
        ShiftFrom(after, delta);
        return first;
    }

    void CheckInvariants() const noexcept {
#ifndef NDEBUG
        for (int k = 0; k < Count(); k++)
            assert(k == 0 ? StartOf(k) == 0 : StartOf(k) > StartOf(k - 1));
#endif
    }

private:
    // MarkStale with the pieces holding offset and end known.
    int MarkStaleUpTo(int holding, Position offset, int last) noexcept {
        int first = holding;
        while (first > 0 && ReachOf(first - 1) >= offset)
            first--;
        for (int k = first; k <= last; k++)
            SetStale(k, true);
        return first;
    }
    static std::size_t Index(int k) noexcept {
        return static_cast<std::size_t>(k);
    }
    Position Pending(int k) const noexcept {
        return pending.Of(Index(k));
    }
    // Starts and reaches of the pieces from k on move by delta, settled lazily.
    void ShiftFrom(int k, Position delta) noexcept {
        pending.ShiftFrom(Index(k), pieces.size(), delta, [this](std::size_t j, Position d) { Move(j, d); });
    }
    void Settle() noexcept {
        pending.Settle(pieces.size(), [this](std::size_t j, Position d) { Move(j, d); });
    }
    void Move(std::size_t j, Position delta) noexcept {
        pieces[j].start += delta;
        pieces[j].reach += delta;
    }

    std::vector<Piece> pieces;
    // What the pieces' starts and reaches still lack.
    PendingShift pending;
    LookupHint lastFound;
};

} // namespace Tessera::Internal
