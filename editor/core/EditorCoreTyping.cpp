// Typing and text insertion: a typed character into every selection range
// (overtype, virtual space, enclosing a selection), stream text at the
// carets, styled text at the caret, the new-line command, and deleting the
// selected text.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "document/TextDocument.h"
#include "document/text/TextEncoding.h"
#include "editor/core/EditorCore.h"
#include "editor/core/ReplacementGrowth.h"
#include "editor/core/UndoGroupScope.h"

namespace Tessera::Internal {

namespace {

using namespace Tessera;

// An opening character that may enclose a selection, its closing twin and
// the bit of the enclose mask that allows it.
struct EnclosePair {
    char opening;
    char closing;
    // Tested against selectionEncloseMask, so each pair can be turned on or off by itself.
    int maskBit;
};

constexpr EnclosePair enclosePairs[] = {
    {.opening = '(', .closing = ')', .maskBit = 0x01},   {.opening = '{', .closing = '}', .maskBit = 0x02},
    {.opening = '[', .closing = ']', .maskBit = 0x04},   {.opening = '"', .closing = '"', .maskBit = 0x10},
    {.opening = '\'', .closing = '\'', .maskBit = 0x20}, {.opening = '`', .closing = '`', .maskBit = 0x40},
};

// Only the opening character is compared: typing a closing bracket does not enclose anything. Null
// means no pair, or one whose bit is off.
const EnclosePair *EnclosePairOf(char opening, int mask) noexcept {
    for (const EnclosePair &pair : enclosePairs) {
        if (pair.opening == opening && (mask & pair.maskBit))
            return &pair;
    }
    return nullptr;
}

// Also true for an empty text.
bool AllSpaceOrTab(const char *text, Position length) noexcept {
    return std::all_of(text, text + length, [](char c) { return c == ' ' || c == '\t'; });
}

constexpr int sourceDirect = 0;
// Tentative text encloses no selection and is not recorded in macros, but it is still reported as
// a character added.
constexpr int sourceTentative = 1;

// The character field of the char-added notification for a multi-byte text.
int MultiByteCharacter(const char *text, Position length, int codePage) noexcept {
    const auto byte = [text](Position i) { return static_cast<unsigned char>(text[i]); };
    // Outside UTF-8 the first two bytes are joined: 0x82 0xA0 gives 33440. The text must have at
    // least two bytes, which TypeCharacter checks before calling.
    if (codePage != Utf8CodePage)
        return byte(0) * 256 + byte(1);
    // Bytes up to 0xC1 cannot start a multi-byte sequence in UTF-8, so they are reported as they
    // stand.
    if (byte(0) <= 0xC1)
        return byte(0);
    const int trailing = byte(0) >= 0xF0 ? 3 : byte(0) >= 0xE0 ? 2 : 1;
    // Keeps the payload bits of the lead byte. For E2 82 AC there are 2 trailing bytes, the mask
    // is 0x0F, and the value runs 2, 130, 8364, the euro sign.
    int value = byte(0) & (0x3F >> trailing);
    // The second test stops at the end of a text shorter than its lead byte promises.
    for (Position i = 1; i <= trailing && i < length; i++)
        value = (value << 6) | (byte(i) & 0x3F);
    return value;
}

} // namespace

// Turns virtual space into real columns and returns the position where the text should then go.
// RoomToRealise gives the most bytes this may take, for checks made beforehand.
Position EditorCore::RealiseVirtualSpace(Position position, Position virtualSpace) {
    if (virtualSpace <= 0)
        return position;
    const Line line = document->LineOfPosition(position);
    // At the end of the indentation the whole indentation is written again for its new width. Its
    // byte length may change in either direction, so the position is looked up afresh instead of
    // being added up.
    if (position == document->LineIndentEnd(line)) {
        const Column indentation = document->LineIndentationColumns(line);
        document->ReplaceLineIndentation(line, indentation + virtualSpace);
        return document->LineIndentEnd(line);
    }
    const std::string spaces(static_cast<std::size_t>(virtualSpace), ' ');
    // Counts the spaces really inserted, so a refused insertion gives back the original position.
    return position + document->InsertBytes(position, spaces.data(), virtualSpace);
}

// Puts the text into each range that is not protected. The room for all ranges is checked first,
// the edits follow from the last range to the first, and scrolling, the notification and macro
// recording come after the text has settled.
void EditorCore::TypeCharacter(const char *text, Position length, int source) {
    if (length <= 0)
        return;
    if (!additionalSelectionTyping && selection.RangeCount() > 1) {
        InvalidateSelectionChange();
        selection.KeepMainOnly();
    }
    // Taken before the loop below, which empties the ranges as it goes.
    const bool allEmpty = selection.AllRangesEmpty();
    const bool severalRanges = selection.RangeCount() > 1;
    // Enclosing needs one directly typed byte, some selected text and no rectangle.
    const EnclosePair *enclose = source == sourceDirect && length == 1 && !allEmpty && !selection.InRectangleMode()
                                     ? EnclosePairOf(text[0], selectionEncloseMask)
                                     : nullptr;
    // Holds pointers into the selection so that the ranges can be sorted without reordering the
    // selection itself. They stay valid only while no range is added or dropped, so the loops
    // below change ranges in place.
    std::vector<CaretRange *> ordered;
    for (std::size_t i = 0; i < selection.RangeCount(); i++)
        ordered.push_back(&selection.RangeByIndex(i));
    std::sort(ordered.begin(), ordered.end(), [](const CaretRange *a, const CaretRange *b) {
        return std::tie(a->caret, a->anchor) < std::tie(b->caret, b->anchor);
    });
    {
        // Every range's text goes for the typed text (or comes back between
        // the pair enclosing it): measured whole before any goes.
        ReplacementGrowth growth;
        // Uses the same tests as the editing loop, so that the measure fits the edit. Enclosing a
        // range of 3 bytes counts 5 coming back; otherwise it is the typed length plus room for
        // virtual space.
        for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
            const Position start = (*it)->Start().position;
            const Position end = (*it)->End().position;
            if (!RangeIsProtected(start, end))
                growth.Add(end - start,
                           enclose && end > start ? end - start + 2 : length + RoomToRealise((*it)->Start(), start));
        }
        document->CheckRoomForReplacing(0, growth.Most());
    }
    // A plain insertion at one caret opens no group of its own; selected text, several ranges or
    // overtype take more than one change and have to be undone together.
    const UndoGroupScope group(*document, severalRanges || !allEmpty || overtype);
    bool enclosed = false;
    // From last to first, an insertion does not shift the ranges still waiting, because they lie
    // before it.
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        CaretRange &range = **it;
        if (RangeIsProtected(range.Start().position, range.End().position))
            continue;
        VirtualPosition start = range.Start();
        std::string replacement;
        bool caretAfterAnchor = false;
        if (enclose && range.caret.position != range.anchor.position) {
            replacement.push_back(enclose->opening);
            const Position from = range.Start().position;
            const Position to = range.End().position;
            // The selected bytes and the direction of the selection have to be taken now, as
            // clearing the range below loses both.
            for (Position p = from; p < to; p++)
                replacement.push_back(document->ByteAt(p));
            replacement.push_back(enclose->closing);
            caretAfterAnchor = range.anchor < range.caret;
        }
        if (!range.Empty()) {
            ClearRangeText(range);
            // Overtype replaces a character only inside a line. At a line's end, at the end of the
            // document or in virtual space the text is simply inserted, so lines are not joined by
            // typing.
            start = range.Start();
        } else if (overtype && start.virtualSpace == 0 && start.position < document->Length() &&
                   !document->IsAtOrAfterLineEnd(start.position)) {
            document->RemoveCharacterAt(start.position);
            range.ClearVirtualSpace();
        }
        const Position at = RealiseVirtualSpace(start.position, start.virtualSpace);
        if (!replacement.empty()) {
            const Position inserted =
                document->InsertBytes(at, replacement.data(), static_cast<Position>(replacement.size()));
            if (inserted > 0) {
                enclosed = true;
                // The selection comes back around the old text, without the pair: (abc) inserted
                // at 10 takes 5 bytes, so it runs from 11 to 14. The caret keeps the side it had
                // before.
                const VirtualPosition inner(at + 1);
                const VirtualPosition innerEnd(at + inserted - 1);
                range = caretAfterAnchor ? CaretRange(innerEnd, inner) : CaretRange(inner, innerEnd);
            }
        } else {
            const Position inserted = document->InsertBytes(at, text, length);
            if (inserted > 0)
                range = CaretRange(VirtualPosition(at + inserted));
        }
        range.ClearVirtualSpace();
    }
    ThinRectangularRange();
    ScrollCaretIntoView(true, true, true);
    RestartCaretBlink();
    // With caretSticky 0 the remembered x follows the caret after typing. With 2 it follows unless
    // only spaces or tabs were typed, and with other values it stays.
    if (caretSticky == 0 || (caretSticky == 2 && !AllSpaceOrTab(text, length)))
        SetLastXChosen();
    const bool flag = enclosed || source == sourceTentative || selection.RangeCount() > 1;
    // With the flag set, the notification carries just the first byte, even for a longer text;
    // otherwise a multi-byte text is decoded into one number.
    const int character = !flag && length > 1 ? MultiByteCharacter(text, length, document->CodePage())
                                              : static_cast<unsigned char>(text[0]);
    NotifyCharAdded(character, source, flag);
    if (macroRecording && source != sourceTentative) {
        // The copy supplies the closing nul that the recorded string needs, and it lives until the
        // call returns.
        const std::string copy(text, static_cast<std::size_t>(length));
        NotifyMacroRecord(ECM_REPLACE_SEL, 0, reinterpret_cast<std::intptr_t>(copy.c_str()));
    }
}

// With multiPaste 0 the text goes in once, at the start of the rectangle or of the main range, and
// that branch removes nothing. Otherwise each unprotected range is cleared and receives the whole
// text.
void EditorCore::InsertTextAtCarets(const char *text, Position length) {
    if (multiPaste == 0) {
        const VirtualPosition start =
            selection.InRectangleMode() ? selection.RectangularRangeConst().Start() : MainRangeStart();
        const Position at = RealiseVirtualSpace(start.position, start.virtualSpace);
        const Position inserted = document->InsertBytes(at, text, length);
        if (inserted > 0)
            SetSelectionRange(VirtualPosition(at + inserted), VirtualPosition(at + inserted));
        return;
    }
    for (std::size_t i = 0; i < selection.RangeCount(); i++) {
        CaretRange &range = selection.RangeByIndex(i);
        if (RangeIsProtected(range.Start().position, range.End().position))
            continue;
        ClearRangeText(range);
        const VirtualPosition start = range.Start();
        const Position at = RealiseVirtualSpace(start.position, start.virtualSpace);
        const Position inserted = document->InsertBytes(at, text, length);
        if (inserted > 0)
            range = CaretRange(VirtualPosition(at + inserted));
        range.ClearVirtualSpace();
    }
}

void EditorCore::InsertStyledTextAtCaret(const char *buffer, Position byteLength) {
    // The buffer holds n style bytes, a separator and n text bytes: 2n + 1
    // bytes. Any other length does not describe such a buffer; taking its
    // half as n would read past the end of an even-length buffer.
    const Position count = byteLength / 2;
    // A length of 7 gives 3 and passes, while 6 also gives 3 but fails. A length of 1 passes with
    // nothing to insert and only collapses the selection to the caret.
    if (byteLength < 1 || byteLength != 2 * count + 1)
        return;
    const Position caret = selection.MainCaretPosition();
    const Position inserted = count > 0 ? document->InsertBytes(caret, buffer + count + 1, count) : 0;
    // Only the text inserted takes the styles: a refused insertion leaves
    // the styles of the text already there alone.
    if (inserted > 0) {
        // The styles are written from the caret onwards, over the bytes just inserted.
        document->BeginStylingAt(caret);
        document->WriteStyles(inserted, reinterpret_cast<const unsigned char *>(buffer));
    }
    const VirtualPosition after(caret + inserted);
    selection.SetSingleRange(CaretRange(after, after));
}

void EditorCore::NewLine() {
    InvalidateSelectionChange();
    if (selection.InRectangleMode() || !additionalSelectionTyping)
        selection.KeepMainOnly();
    // Set before the deletion: in lines mode DeletionExtent would widen a single range to its
    // whole lines, and a new line would then remove more than was selected.
    selection.SetMode(SelectionMode::stream);
    const UndoGroupScope group(*document, !selection.AllRangesEmpty() || selection.RangeCount() > 1);
    DeleteSelectedText(false);
    const TextView lineEnd = document->LineEndText();
    // Sized only after the deletion, which may have dropped ranges that fell together.
    std::vector<bool> took(selection.RangeCount(), false);
    for (std::size_t i = 0; i < selection.RangeCount(); i++) {
        CaretRange &range = selection.RangeByIndex(i);
        range.ClearVirtualSpace();
        const Position at = range.caret.position;
        const Line line = document->LineOfPosition(at);
        const bool expanded = displayLines->IsExpanded(line);
        const Position inserted = document->InsertBytes(at, lineEnd.text, lineEnd.length);
        if (inserted > 0) {
            took[i] = true;
            selection.RangeByIndex(i) = CaretRange(VirtualPosition(at + inserted));
            if (!expanded) {
                displayLines->MarkExpanded(line, true);
                displayLines->MarkExpanded(line + 1, false);
            }
        }
    }
    // Reported once all line ends are in place, and only for ranges that took one. Each byte has
    // its own notification, so a two-byte line end gives two per range.
    for (std::size_t i = 0; i < took.size(); i++) {
        if (!took[i])
            continue;
        for (Position b = 0; b < lineEnd.length; b++) {
            const char byte[2] = {lineEnd.text[b], '\0'};
            NotifyCharAdded(static_cast<unsigned char>(byte[0]), sourceDirect, false);
            if (macroRecording)
                NotifyMacroRecord(ECM_REPLACE_SEL, 0, reinterpret_cast<std::intptr_t>(byte));
        }
    }
    SetLastXChosen();
    UpdateScrollBars();
    ScrollCaretIntoView(true, true, true);
    RestartCaretBlink();
}

namespace {

// Whether deleting the selected text first reduces the selection to its main range.
bool DeletionKeepsMainOnly(const SelectionSet &selection, bool keepAllRanges, bool additionalSelectionTyping) {
    // Shared by DeleteSelectedText and SelectedBytesToDelete, so that the count agrees with what
    // is deleted.
    return !selection.InRectangleMode() && !keepAllRanges && !additionalSelectionTyping && selection.RangeCount() > 1;
}

} // namespace

// Also used by both the deletion and its count. Empty ranges, other modes and several ranges come
// back unchanged.
CaretRange EditorCore::DeletionExtent(const CaretRange &range, bool onlyRange) const {
    // A lines selection of one range takes its whole lines with it.
    if (!range.Empty() && selection.Mode() == SelectionMode::lines && onlyRange)
        return SelectionLineExtent(range, true);
    return range;
}

// Clears each unprotected range and leaves an empty one at its start. Protection is tested on the
// widened extent, so a protected part anywhere in the whole lines keeps them all.
void EditorCore::DeleteSelectedText(bool keepAllRanges) {
    if (DeletionKeepsMainOnly(selection, keepAllRanges, additionalSelectionTyping)) {
        InvalidateSelectionChange();
        selection.KeepMainOnly();
    }
    {
        const UndoGroupScope group(*document, true);
        for (CaretRange *range : selection.RangesFromLast()) {
            if (range->Empty())
                continue;
            *range = DeletionExtent(*range, selection.RangeCount() == 1);
            if (RangeIsProtected(range->Start().position, range->End().position))
                continue;
            ClearRangeText(*range);
            *range = CaretRange(range->Start());
        }
        ThinRectangularRange();
        // Ranges that touched end at one position: 2 to 5 and 5 to 8 both shrink to 2. Left as
        // duplicates, they would take the next typed text twice.
        selection.DropDuplicateRanges();
    }
}

// Predicts what DeleteSelectedText would remove without changing anything. Where the deletion
// would first reduce the selection, only the main range is counted, and as a single range;
// protected ranges add nothing.
std::int64_t EditorCore::SelectedBytesToDelete(bool keepAllRanges) const {
    std::int64_t bytes = 0;
    const bool mainOnly = DeletionKeepsMainOnly(selection, keepAllRanges, additionalSelectionTyping);
    for (std::size_t i = 0; i < selection.RangeCount(); i++) {
        if (mainOnly && i != selection.MainIndex())
            continue;
        const CaretRange extent =
            DeletionExtent(selection.RangeByIndexConst(i), mainOnly || selection.RangeCount() == 1);
        const Position start = extent.Start().position;
        const Position end = extent.End().position;
        if (!RangeIsProtected(start, end))
            bytes += end - start;
    }
    return bytes;
}

Position EditorCore::GrowthOfTabsRewritten(Position from, Position to) const {
    // Indentation written again takes no more bytes than columns: only its
    // tabs may take more than they did, a tab width less one each.
    Position tabs = 0;
    for (Position p = from; p < to; p++)
        tabs += document->ByteAt(p) == '\t' ? 1 : 0;
    // Two tabs with a tab width of 4 may grow by 6 bytes, from 2 tabs to 8 spaces. A tab width of
    // 0 adds nothing.
    return tabs * std::max(document->TabWidth() - 1, 0);
}

// An upper bound, not an exact count: 3 virtual columns after one tab of width 4 give 3 + 3 = 6
// bytes. The scan starts at the line of whichever position is earlier, so text joined to that line
// by a removal is covered.
Position EditorCore::RoomToRealise(VirtualPosition at, Position removedFrom) const {
    if (at.virtualSpace <= 0)
        return 0;
    // Spaces, or the indentation before `at` written again for its columns
    // and the virtual ones.
    return at.virtualSpace +
           GrowthOfTabsRewritten(document->StartOfLineAt(std::min(at.position, removedFrom)), at.position);
}

// Called after typing and deleting, which change the ranges but not the rectangle they came from.
// The rectangle is rebuilt from the first and last range; other modes are left alone.
void EditorCore::ThinRectangularRange() {
    if (!selection.InRectangleMode())
        return;
    selection.SetMode(SelectionMode::thin);
    const CaretRange &first = selection.RangeByIndexConst(0);
    const CaretRange &last = selection.RangeByIndexConst(selection.RangeCount() - 1);
    CaretRange &rectangle = selection.RectangularRange();
    if (rectangle.caret < rectangle.anchor)
        rectangle = CaretRange(last.caret, first.anchor);
    else
        rectangle = CaretRange(last.anchor, first.caret);
    // Has to follow the new rectangle, not precede it, or it would work from the old corners.
    SetRectangularRange();
}

} // namespace Tessera::Internal
