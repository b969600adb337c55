// What the layout of a long line keeps of the whole line while it holds the
// characters of only a window of it: the pieces the line is measured in, each
// starting where a measurement can begin (its x from the line's start is
// known), and, when the line wraps, where its sub-lines start. A piece
// measured again from the same start and x gives the same results, so after
// an edit the pieces before it stand, and those after it are carried over,
// shifted with the text, until measuring resumes and reaches one of them at
// its start and x: from there on everything holds again. The pieces follow
// the line's edits as the document's counts of a long line do
// (LongLineStretches); a stale piece is one whose text or styles changed since
// it was measured.
#pragma once

#include <cstddef>
#include <vector>

#include "document/LongLineStretches.h"

namespace Tessera::Internal {

class LongLineIndex {
public:
    // What one measured piece holds. Its start and x hold whenever the piece
    // before it is confirmed; what it holds itself only once it is confirmed.
    struct Measures {
        double x = 0.0;
        // A tab lies in it: its widths hang on its x.
        bool hasTab = true;
        // Sub-lines starting inside it after its start, as offsets from its start.
        std::vector<int> subLineOffsets;
        // Its text was jumped over, not measured: it stands for the sub-lines
        // taken for it, spread evenly over the piece after those listed.
        bool jumpedOver = false;
        int estimatedSubLines = 0;
    };

    // What measuring one piece from its start gave.
    struct Measured {
        std::vector<int> subLineOffsets;
        int reach = 0;
        bool hasTab = false;
        int next = 0; // where the next piece starts (the line's length after the last)
        double nextX = 0.0;
    };

    // Nothing measured: no pieces, the measured part ends at 0; wraps tells
    // whether pieces hold sub-lines.
    void Reset(bool wraps_) noexcept;
    bool Wraps() const noexcept { return wraps; }

    int PieceCount() const noexcept { return pieces.Count(); }
    int StartOf(int k) const noexcept { return static_cast<int>(pieces.StartOf(k)); }
    double XOf(int k) const noexcept { return pieces.ContentsOf(k).x; }
    int ReachOf(int k) const noexcept { return static_cast<int>(pieces.ReachOf(k)); }
    const std::vector<int> &SubLineOffsetsOf(int k) const noexcept { return pieces.ContentsOf(k).subLineOffsets; }
    // Pieces 0 .. Confirmed() - 1 hold, and so do the start and x after them.
    int Confirmed() const noexcept { return confirmed; }
    // The measured part of the line ends here (its x from the line's start).
    int End() const noexcept { return end; }
    double EndX() const noexcept { return endX; }
    bool Complete(int length) const noexcept { return end >= length && confirmed == PieceCount(); }
    // Where measuring goes on: the next piece to confirm, or the end.
    int ResumeStart() const noexcept { return confirmed < PieceCount() ? StartOf(confirmed) : end; }
    // Where the carried piece after the one measuring resumes at starts (-1
    // when there is none): a piece measured again that ends there, at its x,
    // confirms the pieces after it without measuring them.
    int CarriedNextStart() const noexcept { return confirmed + 1 < PieceCount() ? StartOf(confirmed + 1) : -1; }
    double ResumeX() const noexcept { return confirmed < PieceCount() ? XOf(confirmed) : endX; }

    // The last piece starting at or before offset (0 before the first).
    int PieceOfOffset(int offset) const noexcept;
    // The last piece starting at or left of x.
    int PieceOfX(double x) const noexcept;

    // Sub-lines, counting one for an unmeasured rest of the line.
    int SubLineCount(int length) const noexcept;
    int SubLineStart(int s, int length) const noexcept;
    int SubLineOfOffset(int offset, int length) const noexcept;

    // The results of measuring the piece at ResumeStart(), ResumeX(): it
    // becomes confirmed when measuring resumed at a confirmed place, and the
    // pieces after it are confirmed, shifted or replaced as they compare.
    void Record(const Measured &measured);
    // The results of measuring the piece at End(), EndX(): a piece after the
    // ones measured, confirmed only when they all are.
    void Extend(const Measured &measured);
    // Measuring jumps ahead from End() to start, at an x estimated, the text
    // between taken as subLines sub-lines until it is measured: it is held by
    // one stale piece, which measuring resumes at, while what is measured from
    // start on is shown (a jump to the end of a line measured in part).
    void SkipTo(int start, double x, int subLines);
    // The piece holding text jumped over (-1: none).
    int SkippedPiece() const noexcept;
    bool JumpedOver(int k) const noexcept { return pieces.ContentsOf(k).jumpedOver; }
    // Measuring resumes in text jumped over, which idle time measures.
    bool ResumesInJumpedOverText() const noexcept { return confirmed < PieceCount() && JumpedOver(confirmed); }
    // Pieces from k on go: the line is measured up to the start of piece k.
    void DropFrom(int k);
    // Text changed: removed bytes at offset made way for inserted ones.
    void NoteEdit(int offset, int removed, int inserted);
    // Styles of length bytes from offset changed (the text stayed): what read
    // them is measured again.
    void NoteRestyle(int offset, int length);

    void CheckInvariants() const noexcept;

private:
    using Pieces = LongLineStretches<Measures>;
    static std::size_t Index(int k) noexcept { return static_cast<std::size_t>(k); }
    // The first sub-line of piece k (sums of sub-line counts, kept lazily).
    int FirstSubLineOf(int k) const noexcept;
    // Where piece k ends: the next one's start, or the end of what is measured.
    int PieceEnd(int k) const noexcept;
    // Sizes the sums for the pieces there are; those up to piece k still hold.
    void SubLineCountsChangedFrom(int k);

    Pieces pieces;
    bool wraps = false;
    int confirmed = 0;
    int end = 0;
    double endX = 0.0;
    mutable std::vector<int> firstSubLines{0};
    mutable int firstSubLinesValid = 0;
};

} // namespace Tessera::Internal
