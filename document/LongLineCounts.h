// Characters and columns counted in long lines, kept in pieces so that a
// count from a line's start to a place deep in it (a caret's column, the
// status bar's figures after each key) does not walk the whole line again.
// A piece keeps what it adds to the counts in a form that does not hang on
// where it starts, so an edit makes only the pieces that read the edited
// place counted again; the pieces follow the line's edits as the view's
// index of a long line does (LongLineStretches).
#pragma once

#include <cstddef>
#include <vector>

#include "document/LongLineStretches.h"
#include "document/basics/Positions.h"

namespace Tessera::Internal {

class TextDocument;

class LongLineCounts {
public:
    // Characters and columns from the start of position's line up to
    // position, as TextDocument::AdvanceCharacterCounter counts them from a
    // line's start (characters starting before position); nothing when the
    // line is not long (IsLongLine). reached: where that walk ends, position
    // itself unless a character straddles it.
    struct Counts {
        Position characters = 0;
        Position columns = 0;
        Position reached = 0;
    };
    bool CountsTo(TextDocument &document, Position position, Counts &counts);
    // The first tab at or after position and before end in position's long
    // line, or end; -1 when the line is not long.
    Position NextTab(TextDocument &document, Position position, Position end);
    // Where the long line starting at lineStart reaches count columns (with
    // characters, count characters) from its start, as
    // TextDocument::PositionAtColumn walks there: a tab that would pass count
    // is not crossed, and a line with fewer ends at its end; -1 when the line
    // is not long.
    Position PositionAtCount(TextDocument &document, Position lineStart, Position count, bool characters);

    // The document's text changed: removed bytes at position made way for inserted ones.
    void NoteEdit(Position position, Position inserted, Position removed) noexcept;
    void Clear() noexcept { lines.clear(); }

    void CheckInvariants() const noexcept;

private:
    // What a piece adds to the counts, whatever comes before it: its
    // characters, and for its columns, those before its first tab and those
    // after it (a tab ends on a multiple of the tab width, from where columns
    // go on alike whatever came before).
    struct PieceCounts {
        Position characters = 0;
        bool hasTab = false;
        Position charactersBeforeTab = 0;
        Position columnsAfterTab = 0;
    };
    using Pieces = LongLineStretches<PieceCounts>;
    struct LineEntry {
        Position lineStart = 0;
        Position length = 0;
        int tabWidth = 0;
        int codePage = 0;
        int editsSinceUse = 0;
        Pieces pieces;
    };
    LineEntry *EntryFor(TextDocument &document, Position lineStart, Position length);
    // The entry of position's line when it is long (and position in it), else null.
    LineEntry *LongLineOf(TextDocument &document, Position position);
    static Position EndOf(const LineEntry &entry, int k) noexcept;
    // Counts piece k of the entry anew.
    static void CountAt(TextDocument &document, LineEntry &entry, int k);
    static Position ColumnsAfter(const PieceCounts &piece, Position columns, int tabWidth) noexcept;
    // A piece of the line and the counts at its start.
    struct Place {
        int piece = 0;
        Position start = 0;
        Counts counts;
    };
    // The first piece for which within(k, counts at its start, counts at its
    // end) holds, or the last one; each counted on the way when stale.
    template <typename Within>
    Place PlaceWhere(TextDocument &document, LineEntry &entry, Within within);
    // The piece holding offset of the line.
    Place PlaceOf(TextDocument &document, LineEntry &entry, Position offset);

    std::vector<LineEntry> lines; // the most recently used last
};

} // namespace Tessera::Internal
