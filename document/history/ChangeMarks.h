// The change history of a document's text, shown as change bars: which text
// was inserted and where text was deleted since loading, saved or not, and
// where undo took the text back over the save point.
#pragma once

#include <cstdint>
#include <memory>

#include "document/basics/Positions.h"
#include "document/history/MarkLayer.h"

namespace Tessera::Internal {

// Editions as the queries report them.
enum ChangeEdition : std::int32_t {
    editionUnchanged = 0,
    editionReverted = 1,       // undo took it back over the save point
    editionSaved = 2,          // changed and saved
    editionModified = 3,       // changed since the last save
    editionRevertedChange = 4, // reverted while the current text still shows a change
};

// The current layer holds the marks of the present text. While undo walks
// back over the save point, a second layer records what was reverted; it
// stores only edition 1 and lives until the next save or until redo reaches
// the save point again. The text storage decides every flag passed in.
class ChangeMarks {
public:
    explicit ChangeMarks(Position length);

    // The recording operations ignore a range that does not lie inside the
    // text (after the insertion, for insertions).
    void RecordInsertion(Position position, Position length, bool collectingUndo, bool asSaved);
    void RecordDeletion(Position position, Position length, bool asSaved, bool saveReversions);
    void UndoInsertion(Position position, Position length, bool markReverted);
    void UndoDeletion(Position position, Position length, bool suppressRevertMark);

    void StartReversionHistory();
    void DropReversionHistory() noexcept {
        reversions.reset();
        version++;
    }
    bool HasReversionHistory() const noexcept { return reversions != nullptr; }
    void MarkSavePoint();

    Position Length() const noexcept { return current.Length(); }

    std::int32_t ChangeEditionAt(Position position) const noexcept;
    // End of the run of equal edition containing the position.
    Position EditionRunEnd(Position position) const noexcept;
    // Bit (e - 1) for every edition e of a deletion recorded at the position.
    std::int32_t DeletionMarksAt(Position position) const noexcept;
    // The next position after this one that may hold deletions.
    Position NextDeletionMark(Position position) const noexcept;

    // Changes with every change of the marks, and differs between the marks
    // of one document and those made again after they were dropped: what a
    // summary of them read at one version stays true for.
    std::uint64_t Version() const noexcept { return version; }

    const MarkLayer &CurrentLayer() const noexcept { return current; }
    const MarkLayer *ReversionLayer() const noexcept { return reversions.get(); }

private:
    bool FitsInsertion(Position position, Position length) const noexcept;
    bool FitsRange(Position position, Position length) const noexcept;

    MarkLayer current;
    std::unique_ptr<MarkLayer> reversions;
    std::uint64_t version;
};

// Destroys the change marks with their reversion layer.
void DeleteChangeMarks(ChangeMarks *marks) noexcept;

} // namespace Tessera::Internal
