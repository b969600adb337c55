// The document and text messages: thin translations to the document's
// operations on text, characters, lines, styles, markers, fold levels,
// per-line texts, indicators, undo history, line ends, character classes,
// indentation, character-count indexes and document objects.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "document/TextDocument.h"
#include "document/storage/DecorationSet.h"
#include "editor/core/EditorCore.h"
#include "editor/core/MessageArguments.h"
#include "editor/core/UndoGroupScope.h"
#include "editor/display/DisplayLines.h"
#include "editor/messages/CopyResults.h"

namespace Tessera::Internal {

namespace {

// The counter of ECM_COUNT_CHARACTERS_AND_COLUMNS as the caller lays it out.
struct CharacterColumnCounter {
    std::int32_t start;
    std::int32_t end;
    // Neither read nor written by the handler. The two reserved fields keep the counts at the
    // offsets the caller uses: with four bytes a field, characters lies at byte 16 and columns at
    // byte 20.
    std::int32_t reserved1;
    std::int32_t reserved2;
    // Both counts go in as well as out: the handler hands them to the document as starting values
    // and writes the advanced values back. A caller starting a new count has to set them to its
    // starting values first.
    std::int32_t characters;
    std::int32_t columns;
};

// Bytes of the packed class table of the 128 high bytes: four 2-bit classes a byte.
constexpr std::size_t packedHighClassBytes = 32;
// A packed byte giving four word characters, for bytes the caller did not supply.
constexpr unsigned char packedFourWordClasses = 0xFF;

// Whether a position or length from the caller fits the undo history's 32 bits.
bool FitsHistory(Position value) {
    // Both limits still fit: 2147483647 passes and 2147483648 does not. Negative numbers pass as
    // well, so a caller that takes a length tests the sign itself, as AnswerReplaceLastActionText
    // does.
    return value >= INT32_MIN && value <= INT32_MAX;
}

// The single style of a per-line text, or 256 when it has per-character styles.
int SingleStyleOf(const LineTextWithStyles &text) {
    return text.multipleStyles ? LineTextWithStyles::perByteStyles : text.style;
}

// The per-character styles of a per-line text: with a buffer and a text, the
// styles (or one 0 byte and 0 when the text has a single style); without a
// buffer, the length when per-character styles exist.
Position CopyLineStyles(const LineTextWithStyles &text, char *buffer) {
    if (!buffer)
        return text.multipleStyles && text.styles ? text.length : 0;
    // With no text the buffer stays as it was, not even a 0 byte is written. A result of 0
    // therefore does not promise that the buffer holds anything.
    if (!text.text || text.length == 0)
        return 0;
    if (!text.multipleStyles || !text.styles) {
        buffer[0] = '\0';
        return 0;
    }
    // One style byte for each text byte and no terminator after them, since 0 is itself a style.
    // The buffer needs room for as many bytes as the call without a buffer returned.
    std::memcpy(buffer, text.styles, static_cast<std::size_t>(text.length));
    return text.length;
}

} // namespace

// Copies the bytes from start up to but not including end, then a NUL, and returns the count
// without the NUL. From 10 to 14 it writes five bytes and returns 4, so the buffer needs one byte
// more than the range. With start equal to end only the NUL is written. The bounds are not checked
// here: callers pass a range of the text in ascending order.
Position EditorCore::CopyDocumentBytes(char *buffer, Position start, Position end) const {
    // Both sides of the gap in two block copies: autosave reads a whole document through here.
    document->Storage().CopyText(buffer, start, end - start);
    buffer[end - start] = '\0';
    return end - start;
}

// Replaces the selection as one step of the undo history and leaves an empty selection after the
// new text. The deletion and the insertion share one group, so a single undo brings the old text
// back.
void EditorCore::ReplaceSelection(const char *text, Position length) {
    // Room is asked for before the group opens and before anything is deleted. A request that
    // fails by throwing therefore leaves the selected text in place. The flag is the same false
    // that the deletion below gets, so the bytes counted are the ones it is about to remove.
    document->CheckRoomForReplacing(SelectedBytesToDelete(false), length);
    const UndoGroupScope group(*document, true);
    // The ordinary deletion keeps protected text, honours the additional
    // selection typing option and takes the line end of a lines selection.
    DeleteSelectedText(false);
    // Read only after the deletion, which can move the caret. A position taken earlier could lie
    // behind the removed text or past its end.
    const Position caret = selection.MainCaretPosition();
    // The count that comes back, not the length asked for, decides where the caret goes, so the
    // caret stays right when the document takes in a different number of bytes.
    const Position inserted = InsertTextAt(caret, text, length);
    const VirtualPosition after(caret + inserted);
    selection.SetSingleRange(CaretRange(after, after));
    SetLastXChosen();
    ScrollCaretIntoView(true, true, true);
}

// Passes back what the document reports as inserted. Callers that place the caret or shift a
// position build on this number and not on the length they asked for.
Position EditorCore::InsertTextAt(Position position, const char *text, Position length) {
    return document->InsertBytes(position, text, length);
}

// Shared by the word, whitespace and punctuation messages, which pass class 3, 0 and 2. The bytes
// come without a length, so the string ends at its NUL and the NUL itself cannot be given a class
// this way. A null address changes nothing.
void EditorCore::SetWordCharacterClasses(const char *bytes, int characterClass) {
    if (bytes)
        document->AssignCharacterClass(bytes, characterClass);
}

// Breaks the lines of the target where they would wrap at the given width, by putting real line
// ends into the text. Each line is measured once, gets its line ends from front to back, and its
// new pieces are then skipped. The whole split is one undo group, and targetEnd grows with the
// text, so the target still covers the same content afterwards.
void EditorCore::SplitTargetLines(int width) {
    const Position start = targetStart.position;
    // An unset or reversed target, or one with protected text in it, leaves the document
    // unchanged. The test covers the whole range before the first insertion, so no split stops
    // halfway at protected text.
    if (start < 0 || targetEnd.position < start || RangeIsProtected(start, targetEnd.position))
        return;
    // Width 0 asks for the width of the text area: the client width less what lies left of the
    // text. A client area 800 wide with text starting at 40 gives 760.
    if (width == 0)
        width = static_cast<int>(ClientArea().right - ClientArea().left) - view->TextStart();
    // Measuring needs a surface of the window. Without one the function leaves before the undo
    // group opens, so no empty group is made.
    const std::shared_ptr<DrawSurface> surface = CreateWindowSurface();
    if (!surface)
        return;
    // Fonts, and with them the wrap points, depend on the styles, so these are brought up to date
    // before the first line is measured.
    EnsureStylesRefreshed();
    const TextView lineEnd = document->LineEndText();
    const UndoGroupScope group(*document, true);
    // The last line is worked out again on each pass, because every line end put in moves
    // targetEnd and raises the line number it falls on. A limit taken once before the loop would
    // leave the last lines of the target unsplit.
    for (Line line = document->LineOfPosition(start); line <= document->LineOfPosition(targetEnd.position);) {
        const Position lineStart = document->StartOfLine(line);
        // The wrap points are offsets in the line as it was before any insertion, so each one has
        // to be moved by the bytes already added. For a line at 100 with points 40 and 80 and a
        // two-byte line end, the insertions go to 140 and then to 100 + 80 + 2 = 182.
        Position inserted = 0;
        // Holds only the starts after the first piece, so two entries mean three pieces and an
        // empty result means that the line already fits.
        const std::vector<Position> subLineStarts = view->SubLineStartsAtWidth(*surface, line, width);
        for (const Position subLineStart : subLineStarts) {
            const Position added =
                document->InsertBytes(lineStart + subLineStart + inserted, lineEnd.text, lineEnd.length);
            inserted += added;
            // Without this the loop's end test would use the old end and stop too early, and the
            // target would lose as many bytes at its end as were inserted.
            targetEnd.position += added;
        }
        // The pieces of a split line already fit the width.
        line += 1 + static_cast<Line>(subLineStarts.size());
    }
}

// Counts the display lines one line of the text takes at the current wrap width. A line outside
// the text, or a window that yields no surface to measure on, answers 1, so a caller adding up
// heights does not meet a 0 from these cases.
Line EditorCore::WrappedLineCount(Line line) {
    if (line < 0 || line >= document->LineCount())
        return 1;
    const std::shared_ptr<DrawSurface> surface = CreateWindowSurface();
    if (!surface)
        return 1;
    // The wrapping below measures with the styles in force, so a pending style change has to be
    // applied first.
    EnsureStylesRefreshed();
    return view->WrapLineOnDemand(*surface, line, wrapWidth, 0);
}

// Text in and out: insertion, replacement, reading, characters, lines and columns.
MessageResult EditorCore::AnswerInsertTextAtCaret(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const char *text = AddressOf<const char>(lParam);
    // A null text or a negative length ends here with the selection untouched. A length of 0 goes
    // on, because it still has to collapse the selection to the caret.
    if (!text || argument < 0)
        return 0;
    // An empty insertion changes no text but still collapses the selection.
    const Position caret = selection.MainCaretPosition();
    // wParam gives the number of bytes, so the text may hold NULs and needs no terminator.
    // Selected text is not deleted: the bytes go in at the caret, and only the selection around it
    // is given up.
    const Position inserted = argument > 0 ? InsertTextAt(caret, text, argument) : 0;
    const VirtualPosition after(caret + inserted);
    selection.SetSingleRange(CaretRange(after, after));
    return 0;
}

// Inserts a NUL-terminated text at a position, where a negative position means the caret. In
// contrast to AnswerReplaceSel no selected text is removed, but the selection collapses to the
// caret in either case.
MessageResult EditorCore::AnswerInsertText(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const char *text = AddressOf<const char>(lParam);
    if (!text)
        return 0;
    const Position caret = selection.MainCaretPosition();
    const Position position = argument < 0 ? caret : argument;
    // Checked before the insertion, so that a position the document turns down changes neither
    // text nor selection.
    document->CheckPositionInText(position);
    const Position inserted = InsertTextAt(position, text, static_cast<Position>(std::strlen(text)));
    // The caret stays with the text it stood in. With the caret at 10, three bytes put in at 4
    // move it to 13. Put in at 10 or later they leave it at 10, so text inserted at the caret
    // itself ends up after it.
    const VirtualPosition after(position < caret ? caret + inserted : caret);
    selection.SetSingleRange(CaretRange(after, after));
    return 0;
}

MessageResult EditorCore::AnswerReplaceSel(std::uintptr_t, std::intptr_t lParam) {
    const char *text = AddressOf<const char>(lParam);
    if (!text)
        return 0;
    // The message brings no length, so the text ends at its first NUL.
    ReplaceSelection(text, static_cast<Position>(std::strlen(text)));
    return AfterStep();
}

// Adds wParam bytes at the end of the text, NULs included. It sets neither caret nor selection,
// and it answers 0 whether or not something was appended, so a null text or a length of 0 or less
// goes unnoticed by the caller.
MessageResult EditorCore::AnswerAppendText(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const char *text = AddressOf<const char>(lParam);
    // A text appended to an empty document is a file being loaded: the
    // storage takes it with room for editing, so that the first keys
    // neither grow nor copy it.
    if (text && argument > 0 && document->Length() == 0)
        document->ReserveForLoading(argument);
    if (text && argument > 0)
        InsertTextAt(document->Length(), text, argument);
    return 0;
}

MessageResult EditorCore::AnswerDeleteRange(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    document->RemoveRange(argument, lParam);
    return 0;
}

MessageResult EditorCore::AnswerGetLength(std::uintptr_t, std::intptr_t) {
    return document->Length();
}

MessageResult EditorCore::AnswerGetTextLength(std::uintptr_t wParam, std::intptr_t lParam) {
    return AnswerGetLength(wParam, lParam);
}

// wParam is the number of bytes to copy and does not include the NUL. On a text of 12 bytes,
// wParam 5 copies 5, writes a NUL at index 5 and returns 5, so the buffer needs one byte more than
// wParam. Without a buffer the whole length is returned, whatever wParam says.
MessageResult EditorCore::AnswerGetText(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    char *buffer = AddressOf<char>(lParam);
    if (!buffer)
        return document->Length();
    // The buffer is left untouched here, without even a NUL, so a caller that asks for 0 bytes
    // must not read it as a string.
    if (argument <= 0)
        return 0;
    return CopyDocumentBytes(buffer, 0, std::min(argument, document->Length()));
}

// The range runs to the start of the next line, so the line end is part of the copy. The message
// has no field for the buffer's size: the caller first asks with a null buffer and then provides
// one byte more than the answer, for the NUL.
MessageResult EditorCore::AnswerGetLine(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    const Position start = document->StartOfLine(line);
    const Position end = document->StartOfLine(line + 1);
    char *buffer = AddressOf<char>(lParam);
    if (!buffer)
        return end - start;
    return CopyDocumentBytes(buffer, start, end);
}

// Callers can count on at least one line, since even an empty text has a line for the caret to
// stand on.
MessageResult EditorCore::AnswerGetLineCount(std::uintptr_t, std::intptr_t) {
    return std::max<Line>(document->LineCount(), 1);
}

MessageResult EditorCore::AnswerLineFromPosition(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    return document->LineAtPosition(argument);
}

MessageResult EditorCore::AnswerPositionFromLine(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    return document->StartOfLine(argument);
}

MessageResult EditorCore::AnswerGetLineEndPosition(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    return document->EndOfLine(argument);
}

// The distance between two line starts, so the bytes of the line end count too: a line holding
// "ab" and a CR LF pair has length 4. AnswerGetLineEndPosition is the message to use for where the
// line's end lies.
MessageResult EditorCore::AnswerLineLength(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    return document->StartOfLine(argument + 1) - document->StartOfLine(argument);
}

MessageResult EditorCore::AnswerGetCharacterAt(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    // Starts at 0 so that the caller's width is defined even if the decoding sets none. The width
    // is an optional second result: a null lParam asks for the character alone.
    int width = 0;
    const int character = document->DecodeCharacterAt(argument, &width);
    if (int *widthOut = AddressOf<int>(lParam))
        *widthOut = width;
    return character;
}

MessageResult EditorCore::AnswerMoveByCharacters(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    return document->MoveByCharacters(argument, lParam);
}

// Puts a NUL-terminated text in place of the whole document as a single undo step. The answer is 1
// once this has been carried out and 0 for a null text, which leaves the document as it is.
MessageResult EditorCore::AnswerReplaceAllText(std::uintptr_t, std::intptr_t lParam) {
    const char *text = AddressOf<const char>(lParam);
    if (!text)
        return 0;
    const auto length = static_cast<Position>(std::strlen(text));
    // Asked before the old text goes. If the room is refused by an exception, the document still
    // holds what it held, with no undo group left open.
    document->CheckRoomForReplacing(document->Length(), length);
    const UndoGroupScope group(*document, true);
    document->RemoveRange(0, document->Length());
    // The caret goes to the start before the new text comes in, so no selection keeps pointing at
    // positions of the text just removed.
    PlaceCaretVirtual(0, 0);
    InsertTextAt(0, text, length);
    return 1;
}

MessageResult EditorCore::AnswerLinesSplit(std::uintptr_t wParam, std::intptr_t) {
    SplitTargetLines(static_cast<int>(wParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerReplacePendingInsertion(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const char *text = AddressOf<const char>(lParam);
    if (!text)
        return 0;
    // A negative length is no replacement: the text about to go in stays
    // rather than being replaced by nothing.
    if (argument < 0) {
        errorStatus = STATUS_FAILURE;
        return 0;
    }
    document->ReplaceInsertion(text, argument);
    return 0;
}

// The answer means two different things. Without a buffer it is the length of the caret's line,
// and with one it is the caret's offset in that line. For a line of 20 bytes starting at 100 with
// the caret at 107, a null buffer gives 20, while a call with wParam 50 copies all 20 bytes and
// gives 7.
MessageResult EditorCore::AnswerGetCaretLineText(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Position caret = selection.MainCaretPosition();
    const Line caretLine = document->LineOfPosition(caret);
    const Position start = document->StartOfLine(caretLine);
    // Measured to the next line's start, so the line end is counted and copied with the line.
    const Position lineLength = document->StartOfLine(caretLine + 1) - start;
    char *buffer = AddressOf<char>(lParam);
    if (!buffer)
        return lineLength;
    if (argument <= 0)
        return 0;
    // wParam limits the bytes copied, and the NUL comes on top: the buffer needs one byte more
    // than wParam. A limit shorter than the line cuts the copy but does not change the offset
    // returned, which may then lie past the copied part.
    CopyDocumentBytes(buffer, start, start + std::min(argument, lineLength));
    return caret - start;
}

MessageResult EditorCore::AnswerGetContiguousText(std::uintptr_t, std::intptr_t) {
    return reinterpret_cast<MessageResult>(document->ContiguousText());
}

MessageResult EditorCore::AnswerGetRangePointer(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    // A range reaching outside the text is cut to the text.
    const Position start = ClampToText(argument);
    // The room left is counted from the clamped start. In a text of 100 bytes, start 90 and length
    // 50 give 10 bytes, and a negative length gives 0. The caller is not told of the cut, so it
    // must not read on for the length it asked for without knowing the text's end.
    const Position count = std::clamp<Position>(lParam, 0, document->Length() - start);
    return reinterpret_cast<MessageResult>(document->Storage().ContiguousRange(start, count));
}

MessageResult EditorCore::AnswerGetGapPosition(std::uintptr_t, std::intptr_t) {
    return document->Storage().GapOffset();
}

// Answers one byte, not a character: in a UTF-8 text this can be a part of one. The cast keeps
// bytes above 127 positive, so 0xE9 is 233. Positions outside the text give 0, which looks the
// same as a NUL stored in the text.
MessageResult EditorCore::AnswerGetCharAt(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    if (argument < 0 || argument >= document->Length())
        return 0;
    return static_cast<unsigned char>(document->ByteAt(argument));
}

MessageResult EditorCore::AnswerGetCharacterClass(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    return document->CharacterClassOf(static_cast<int>(argument));
}

// Steps back one byte and, if that lands inside a character, goes on in the same direction to the
// character's start. With a two-byte UTF-8 character at 5, the position before 7 is first 6 and
// then 5.
MessageResult EditorCore::AnswerPositionBefore(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    return document->SnapOutsideCharacter(argument - 1, -1, true);
}

// The mirror of AnswerPositionBefore: one byte forward, then onward out of a character. With a
// two-byte UTF-8 character at 5, the position after 5 is first 6 and then 7. The direction has to
// match the step, or the result would fall back to where it started.
MessageResult EditorCore::AnswerPositionAfter(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    return document->SnapOutsideCharacter(argument + 1, 1, true);
}

MessageResult EditorCore::AnswerCountCharacters(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    return document->CharactersBetween(argument, lParam);
}

// The start and the end of a word come from the same search, with -1 to go toward the start of the
// text and 1 toward its end. lParam is a switch, and any nonzero value sets it.
MessageResult EditorCore::AnswerWordStartPosition(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    return document->ExtendOverWordClass(argument, -1, lParam != 0);
}

MessageResult EditorCore::AnswerWordEndPosition(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    return document->ExtendOverWordClass(argument, 1, lParam != 0);
}

MessageResult EditorCore::AnswerIsRangeWord(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    return document->IsWholeWordAt(argument, lParam) ? 1 : 0;
}

MessageResult EditorCore::AnswerBraceMatch(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    return document->FindMatchingBrace(argument, lParam);
}

MessageResult EditorCore::AnswerGetColumn(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    // The message takes the position alone: the line is always looked up,
    // whatever lParam holds.
    return document->ColumnOfPosition(argument, -1);
}

MessageResult EditorCore::AnswerFindColumn(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    return document->PositionAtColumn(line, lParam, -1, 0);
}

// Line and column come in a record because wParam is taken by an extra argument that
// AnswerFindColumn fixes at 0. A null record answers 0, the same number as the start of the text.
MessageResult EditorCore::AnswerFindColumnEx(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const auto *query = AddressOf<const ColumnQueryRecord>(lParam);
    if (!query)
        return 0;
    return document->PositionAtColumn(query->line, query->column, -1, static_cast<int>(argument));
}

// Carries a running count of characters and columns forward over a range. The caller's 32-bit
// fields are copied into the document's own record, advanced there and copied back, so a long text
// can be counted in portions with each call starting from the counts of the last.
MessageResult EditorCore::AnswerCountCharactersAndColumns(std::uintptr_t, std::intptr_t lParam) {
    auto *counter = AddressOf<CharacterColumnCounter>(lParam);
    if (!counter)
        return AfterStep();
    CharacterCountRecord record{
        .start = counter->start, .end = counter->end, .characters = counter->characters, .columns = counter->columns};
    document->AdvanceCharacterCounter(&record);
    // Only the two counts are written back. The caller's start and end stay as they were, so for
    // the next portion it has to move them itself.
    counter->characters = static_cast<std::int32_t>(record.characters);
    counter->columns = static_cast<std::int32_t>(record.columns);
    return AfterStep();
}

MessageResult EditorCore::AnswerCopy(std::uintptr_t wParam, std::intptr_t) {
    CopySelectionToClipboard(wParam != 0);
    return AfterStep();
}

MessageResult EditorCore::AnswerReplaceWithRectangle(std::uintptr_t wParam, std::intptr_t lParam) {
    // The length is a byte count, so the text may contain NULs. A null text is passed over without
    // an error status, whereas a negative length sets one. Both leave the selection unchanged.
    const Position argument = SignedArgument(wParam);
    const char *text = AddressOf<const char>(lParam);
    if (!text)
        return AfterStep();
    // A negative length is no text: the selection stays.
    if (argument < 0) {
        errorStatus = STATUS_FAILURE;
        return AfterStep();
    }
    PasteOverSelection(argument, text, pasteRectangular, false);
    return AfterStep();
}

// Styles, line states, markers, fold levels and line visibility.
MessageResult EditorCore::AnswerSetLineState(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    return document->SetLineStateOfLine(argument, static_cast<int>(lParam));
}

MessageResult EditorCore::AnswerGetLineState(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    return document->LineStateOfLine(argument);
}

MessageResult EditorCore::AnswerGetStyledTo(std::uintptr_t, std::intptr_t) {
    return document->StyledTo();
}

MessageResult EditorCore::AnswerStartStyling(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    // Styling starts inside the text, whatever the caller asks.
    document->BeginStylingAt(ClampToText(argument));
    return AfterStep();
}

// A negative length styles nothing and is reported through errorStatus, since the return value is
// that of the after-message step in both cases. Where the filling begins is not part of this
// message: it continues from the place that AnswerStartStyling set.
MessageResult EditorCore::AnswerFillStyles(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    if (argument < 0)
        errorStatus = STATUS_FAILURE;
    else
        document->FillStyle(argument, static_cast<int>(lParam));
    return AfterStep();
}

// lParam points to one style byte for each of the wParam bytes to be styled. There is no
// terminator, because 0 is a style like others, so the caller's array must really be that long. A
// null array returns at once without the after-message step, but a length of 0 or less still takes
// it.
MessageResult EditorCore::AnswerWriteStyles(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const auto *styles = AddressOf<const unsigned char>(lParam);
    if (!styles)
        return 0;
    if (argument > 0)
        document->WriteStyles(argument, styles);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetStyleAt(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    // The mask keeps the style in 0 to 255. A style of 200 held in a signed byte would otherwise
    // come back as -56.
    return document->StyleAtPosition(argument) & 0xFF;
}

MessageResult EditorCore::AnswerLexerStateChanged(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    document->NotifyLexerStateChanged(argument, lParam);
    return AfterStep();
}

MessageResult EditorCore::AnswerMarkerAdd(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    return document->AddMarker(line, static_cast<int>(lParam));
}

// lParam holds one bit for each marker, so 5 adds markers 0 and 2 in one message. An empty mask
// does not reach the document.
MessageResult EditorCore::AnswerMarkerAddMask(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    if (lParam != 0)
        document->AddMarkersOfMask(line, static_cast<unsigned int>(lParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerMarkerDelete(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    document->DeleteMarker(line, static_cast<int>(lParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerMarkerDeleteAll(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    document->DeleteMarkerEverywhere(static_cast<int>(argument));
    return AfterStep();
}

MessageResult EditorCore::AnswerDeleteMarkerByHandle(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    document->DeleteMarkerByHandle(static_cast<int>(argument));
    return AfterStep();
}

MessageResult EditorCore::AnswerLineOfMarkerHandle(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    return document->LineOfMarkerHandle(static_cast<int>(argument));
}

MessageResult EditorCore::AnswerMarkerGet(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    return static_cast<MessageResult>(LineMarkerMask(line));
}

MessageResult EditorCore::AnswerMarkerNext(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    return document->NextMarkedLine(line, static_cast<unsigned int>(lParam));
}

// Searches from the given line toward the start of the text and counts the given line itself. A
// line matches when it has at least one marker of the mask. The answer is -1 when none matches,
// which is also what a negative line or an empty mask gives.
MessageResult EditorCore::AnswerMarkerPrevious(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    const auto mask = static_cast<unsigned int>(lParam);
    for (Line at = std::min<Line>(line, document->LineCount() - 1); at >= 0; at--) {
        if (LineMarkerMask(at) & mask)
            return at;
    }
    return -1;
}

MessageResult EditorCore::AnswerMarkerHandleOnLine(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    return document->MarkerHandleOnLine(line, static_cast<int>(lParam));
}

MessageResult EditorCore::AnswerMarkerNumberOnLine(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    return document->MarkerNumberOnLine(line, static_cast<int>(lParam));
}

// Answers the level the line had before. The comparison with it keeps the margin from being
// redrawn when a lexer sets the same levels again, which would otherwise cost a redraw for each
// line.
MessageResult EditorCore::AnswerSetFoldLevel(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    const int previous = document->SetFoldLevelOfLine(line, static_cast<int>(lParam));
    if (previous != static_cast<int>(lParam))
        RedrawMargin(-1, false);
    return previous;
}

MessageResult EditorCore::AnswerGetFoldLevel(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    return document->FoldLevelOfLine(line);
}

MessageResult EditorCore::AnswerGetLastChild(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    // A negative level is passed on as 0, so it does not reach the document's search.
    return document->LastChildLine(line, static_cast<int>(std::max<std::intptr_t>(lParam, 0)), -1);
}

MessageResult EditorCore::AnswerGetFoldParent(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    return document->FoldParentLine(line);
}

// Document lines and display lines are numbered separately, because wrapping gives a line several
// display lines and folding can hide it. The DisplayLine type keeps the two from being mixed up,
// and only the plain number inside it goes back to the caller.
MessageResult EditorCore::AnswerDisplayLineFromDocLine(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    return displayLines->FirstDisplayLineOf(line).Value();
}

MessageResult EditorCore::AnswerDocLineFromDisplayLine(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    return displayLines->DocumentLineAt(DisplayLine(argument));
}

MessageResult EditorCore::AnswerGetLineVisible(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    return displayLines->IsVisible(line) ? 1 : 0;
}

MessageResult EditorCore::AnswerAreAllLinesVisible(std::uintptr_t, std::intptr_t) {
    return displayLines->HasHiddenLines() ? 0 : 1;
}

MessageResult EditorCore::AnswerSetFoldExpanded(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    // MarkExpanded reports whether the state changed, so a repeated message causes no redraw. The
    // fold marks are in the margin, which is why the margin is what gets redrawn.
    if (displayLines->MarkExpanded(line, lParam != 0))
        RedrawMargin(-1, false);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetFoldExpanded(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    return displayLines->IsExpanded(line) ? 1 : 0;
}

MessageResult EditorCore::AnswerDisplayLinesOfLine(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    return WrappedLineCount(line);
}

MessageResult EditorCore::AnswerFoldLineAction(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    // The line's own fold level goes along with the action, so the folding starts from the level
    // the line has at this moment.
    FoldChildren(line, static_cast<int>(lParam), document->FoldLevelAt(line));
    return AfterStep();
}

// Per-line texts (margin texts, annotations, line-end notes) and indicator values.
MessageResult EditorCore::AnswerSetLineMarginText(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    document->AssignMarginText(line, AddressOf<const char>(lParam));
    return AfterStep();
}

// The text is handed over together with its length and not as a NUL-terminated string. Annotations
// and line-end notes are read back in the same way.
MessageResult EditorCore::AnswerGetLineMarginText(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    const LineTextWithStyles text = document->MarginTextOf(line);
    return CopyCountedResult(AddressOf<char>(lParam), text.text, text.length);
}

MessageResult EditorCore::AnswerSetLineMarginStyle(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    document->AssignMarginStyle(line, static_cast<int>(lParam));
    return AfterStep();
}

// Gives the one style of the text, or 256 when its bytes are styled one by one; the styles
// themselves then have to be read with AnswerGetLineMarginStyles. The getters for annotations and
// line-end notes follow the same rule through SingleStyleOf.
MessageResult EditorCore::AnswerGetLineMarginStyle(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    const auto lineTextStyle = [](const LineTextWithStyles &text) -> MessageResult { return SingleStyleOf(text); };
    return lineTextStyle(document->MarginTextOf(line));
}

// No length comes with the styles. There is one style byte for each byte of the line's margin
// text, so the text should be set first and the array must be as long as that text. A null array
// leaves the styles unchanged.
MessageResult EditorCore::AnswerSetLineMarginStyles(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    if (const auto *styles = AddressOf<const unsigned char>(lParam))
        document->AssignMarginStyleBytes(line, styles);
    return AfterStep();
}

// A null lParam asks for the size of the buffer. An answer of 0 then means that there are no
// per-byte styles, and AnswerGetLineMarginStyle gives the style to use.
MessageResult EditorCore::AnswerGetLineMarginStyles(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    return CopyLineStyles(document->MarginTextOf(line), AddressOf<char>(lParam));
}

MessageResult EditorCore::AnswerClearAllMarginText(std::uintptr_t, std::intptr_t) {
    document->EraseAllMarginText();
    return AfterStep();
}

MessageResult EditorCore::AnswerSetAnnotationText(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    document->SetAnnotationForLine(line, AddressOf<const char>(lParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerGetAnnotationText(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    const LineTextWithStyles text = document->AnnotationOf(line);
    return CopyCountedResult(AddressOf<char>(lParam), text.text, text.length);
}

MessageResult EditorCore::AnswerSetAnnotationStyle(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    document->AssignAnnotationStyle(line, static_cast<int>(lParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerGetAnnotationStyle(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    const auto lineTextStyle = [](const LineTextWithStyles &text) -> MessageResult { return SingleStyleOf(text); };
    return lineTextStyle(document->AnnotationOf(line));
}

// Follows the margin styles: one byte for each byte of the annotation, which has to be set before
// them, and nothing happens for a null array.
MessageResult EditorCore::AnswerSetAnnotationStyles(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    if (const auto *styles = AddressOf<const unsigned char>(lParam))
        document->AssignAnnotationStyleBytes(line, styles);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetAnnotationStyles(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    return CopyLineStyles(document->AnnotationOf(line), AddressOf<char>(lParam));
}

MessageResult EditorCore::AnswerGetAnnotationLineCount(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    return document->AnnotationHeight(line);
}

MessageResult EditorCore::AnswerClearAllAnnotations(std::uintptr_t, std::intptr_t) {
    document->EraseAllAnnotations();
    return AfterStep();
}

MessageResult EditorCore::AnswerSetLineEndNote(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    document->AssignLineEndNote(line, AddressOf<const char>(lParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerGetLineEndNote(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    const LineTextWithStyles text = document->LineEndNoteOf(line);
    return CopyCountedResult(AddressOf<char>(lParam), text.text, text.length);
}

MessageResult EditorCore::AnswerSetLineEndNoteStyle(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    document->AssignLineEndNoteStyle(line, static_cast<int>(lParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerGetLineEndNoteStyle(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    const auto lineTextStyle = [](const LineTextWithStyles &text) -> MessageResult { return SingleStyleOf(text); };
    return lineTextStyle(document->LineEndNoteOf(line));
}

MessageResult EditorCore::AnswerClearAllLineEndNotes(std::uintptr_t, std::intptr_t) {
    document->EraseAllLineEndNotes();
    return AfterStep();
}

// The indicator chosen here stays in force for later messages: AnswerIndicatorFillRange and
// AnswerIndicatorClearRange name no indicator of their own. A caller therefore selects the
// indicator first, sets the value if needed and then fills.
MessageResult EditorCore::AnswerSetIndicatorCurrent(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    document->SelectIndicator(static_cast<int>(argument));
    return AfterStep();
}

MessageResult EditorCore::AnswerGetIndicatorCurrent(std::uintptr_t, std::intptr_t) {
    return document->Decorations().SelectedIndicator();
}

// The value is kept with the decorations and is used by later fills. Ranges filled before keep the
// value they were given.
MessageResult EditorCore::AnswerSetIndicatorFillValue(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    document->Decorations().SetFillValue(static_cast<int>(argument));
    return AfterStep();
}

MessageResult EditorCore::AnswerGetIndicatorFillValue(std::uintptr_t, std::intptr_t) {
    return document->Decorations().FillValue();
}

MessageResult EditorCore::AnswerIndicatorFillRange(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    document->FillIndicatorRange(argument, document->Decorations().FillValue(), lParam);
    return AfterStep();
}

// Clearing is a fill with 0, and 0 is what marks a place without the indicator. The stored fill
// value is not touched, so the next AnswerIndicatorFillRange works as before. As in filling,
// wParam is where the range starts and lParam how long it is.
MessageResult EditorCore::AnswerIndicatorClearRange(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    document->FillIndicatorRange(argument, 0, lParam);
    return AfterStep();
}

MessageResult EditorCore::AnswerIndicatorsAt(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    return static_cast<MessageResult>(document->Decorations().IndicatorsSetAt(argument));
}

// wParam names the indicator and lParam the position, while AnswerIndicatorsAt takes the position
// in wParam. The two messages for the start and the end of a run use the order found here. The
// indicator selected for filling plays no part.
MessageResult EditorCore::AnswerIndicatorValueAt(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    return document->Decorations().ValueOfIndicatorAt(static_cast<int>(argument), lParam);
}

MessageResult EditorCore::AnswerIndicatorStart(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    return document->Decorations().IndicatorRunStart(static_cast<int>(argument), lParam);
}

MessageResult EditorCore::AnswerIndicatorEnd(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    return document->Decorations().IndicatorRunEnd(static_cast<int>(argument), lParam);
}

// The undo history, the save point and the read-only state.
MessageResult EditorCore::AnswerUndo(std::uintptr_t, std::intptr_t) {
    UndoStep();
    return AfterStep();
}

MessageResult EditorCore::AnswerRedo(std::uintptr_t, std::intptr_t) {
    RedoStep();
    return AfterStep();
}

// A read-only document answers 0 even when its history has steps to undo, so a menu that follows
// this answer does not offer what cannot be done. Once the document is writable again the same
// history counts again. Redo is treated alike.
MessageResult EditorCore::AnswerCanUndo(std::uintptr_t, std::intptr_t) {
    return document->CanUndo() && !document->IsReadOnly() ? 1 : 0;
}

MessageResult EditorCore::AnswerCanRedo(std::uintptr_t, std::intptr_t) {
    return document->CanRedo() && !document->IsReadOnly() ? 1 : 0;
}

MessageResult EditorCore::AnswerSetUndoCollection(std::uintptr_t wParam, std::intptr_t) {
    document->SetCollectUndo(Flag(wParam));
    return 0;
}

MessageResult EditorCore::AnswerIsCollectingUndo(std::uintptr_t, std::intptr_t) {
    return document->IsCollectingUndo() ? 1 : 0;
}

MessageResult EditorCore::AnswerEmptyUndoBuffer(std::uintptr_t, std::intptr_t) {
    document->ClearUndoHistory();
    return 0;
}

// The two arguments are independent: wParam 0 opens an undo group, and a nonzero lParam holds
// drawing back. So wParam 1 with lParam 1 only batches the drawing. AnswerEndUndoGroup reads its
// arguments the same way, and the caller must send it the same pair. Otherwise a group stays open
// or the drawing stays suspended.
MessageResult EditorCore::AnswerBeginUndoGroup(std::uintptr_t wParam, std::intptr_t lParam) {
    if (wParam == 0)
        document->BeginUndoGroup(false);
    if (lParam != 0)
        SuspendRedraw();
    return 0;
}

MessageResult EditorCore::AnswerEndUndoGroup(std::uintptr_t wParam, std::intptr_t lParam) {
    // The group is closed before drawing resumes, so whatever closing it changes on the screen is
    // still part of the one redraw at the end.
    if (wParam == 0)
        document->EndUndoGroup();
    if (lParam != 0)
        ResumeRedraw();
    return 0;
}

MessageResult EditorCore::AnswerGetUndoActionCount(std::uintptr_t, std::intptr_t) {
    return document->ActionCount();
}

MessageResult EditorCore::AnswerGetCurrentAction(std::uintptr_t, std::intptr_t) {
    return document->CurrentAction();
}

MessageResult EditorCore::AnswerGetUndoGroupDepth(std::uintptr_t, std::intptr_t) {
    return document->UndoGroupDepth();
}

MessageResult EditorCore::AnswerSetSavePoint(std::uintptr_t, std::intptr_t) {
    document->MarkSavePoint();
    return AfterStep();
}

// Being modified means standing away from the save point and is no flag set by edits. Undoing back
// to the save point therefore makes the document count as unmodified again.
MessageResult EditorCore::AnswerIsModified(std::uintptr_t, std::intptr_t) {
    return document->IsAtSavePoint() ? 0 : 1;
}

MessageResult EditorCore::AnswerGetReadOnly(std::uintptr_t, std::intptr_t) {
    return document->IsReadOnly() ? 1 : 0;
}

MessageResult EditorCore::AnswerAddContainerUndoAction(std::uintptr_t wParam, std::intptr_t lParam) {
    // The history keeps tokens, like positions, in 32 bits.
    document->AddContainerUndoAction(static_cast<std::int32_t>(wParam), (lParam & 1) != 0);
    return AfterStep();
}

MessageResult EditorCore::AnswerSetReadOnly(std::uintptr_t wParam, std::intptr_t) {
    document->SetReadOnly(Flag(wParam));
    return 1;
}

// Takes an index into the history and hands it on, narrowed to int, with no range check at this
// place. The same goes for the detach, tentative and current actions. Together with
// AnswerAppendUndoAction these messages let a container put back a history it has read out
// earlier.
MessageResult EditorCore::AnswerSetSavePointAction(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    document->SetSavePointAction(static_cast<int>(argument));
    return AfterStep();
}

MessageResult EditorCore::AnswerGetSavePointAction(std::uintptr_t, std::intptr_t) {
    return document->SavePointAction();
}

MessageResult EditorCore::AnswerSetDetachAction(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    document->SetDetachAction(static_cast<int>(argument));
    return AfterStep();
}

MessageResult EditorCore::AnswerGetDetachAction(std::uintptr_t, std::intptr_t) {
    return document->DetachAction();
}

MessageResult EditorCore::AnswerSetTentativeAction(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    document->SetTentativeAction(static_cast<int>(argument));
    return AfterStep();
}

MessageResult EditorCore::AnswerGetTentativeAction(std::uintptr_t, std::intptr_t) {
    return document->TentativeAction();
}

MessageResult EditorCore::AnswerSetCurrentAction(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    document->SetCurrentAction(static_cast<int>(argument));
    return AfterStep();
}

// Adds one action to the history from its type in wParam and its position in lParam. The text
// belonging to it is not part of this message and follows with AnswerReplaceLastActionText.
MessageResult EditorCore::AnswerAppendUndoAction(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    // The history holds positions in 32 bits; a larger one is no position of any text.
    if (!FitsHistory(lParam)) {
        errorStatus = STATUS_FAILURE;
        return AfterStep();
    }
    document->AppendActionOfType(static_cast<int>(argument), lParam);
    return AfterStep();
}

// Gives the newest action its text. The message has no action index, so it must come after the
// append it belongs to and before the next one. A null text changes nothing and sets no error.
MessageResult EditorCore::AnswerReplaceLastActionText(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    // A negative length is no text either: the action keeps its own.
    if (argument < 0 || !FitsHistory(argument)) {
        errorStatus = STATUS_FAILURE;
        return AfterStep();
    }
    if (const char *text = AddressOf<const char>(lParam))
        document->ReplaceLastActionText(argument, text);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetActionType(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    return document->ActionTypeAt(static_cast<int>(argument));
}

MessageResult EditorCore::AnswerGetActionPosition(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    return document->ActionPositionAt(static_cast<int>(argument));
}

// The text comes as a pointer and a length, so NULs that were typed or deleted are kept when it is
// copied out.
MessageResult EditorCore::AnswerGetActionText(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const TextView text = document->ActionTextAt(static_cast<int>(argument));
    return CopyCountedResult(AddressOf<char>(lParam), text.text, text.length);
}

// Tabs and indentation, line ends, the code page, character classes and count indexes, and document objects.
MessageResult EditorCore::AnswerSetTabWidth(std::uintptr_t wParam, std::intptr_t) {
    // A tab width of 0 gives no columns to advance to, so it is ignored and the old width stays.
    // The redraw below takes place in both cases.
    if (wParam != 0)
        document->SetTabWidth(static_cast<int>(wParam));
    RestyleAndRedraw();
    return AfterStep();
}

MessageResult EditorCore::AnswerGetTabWidth(std::uintptr_t, std::intptr_t) {
    return document->TabWidth();
}

// The document is first converted to its DocumentHandle base and only then to a number, because
// the messages that take a handle convert the number back to exactly that type. A base can lie at
// another address than the whole object, so leaving out the inner cast could give a wrong pointer.
// No reference is added for the caller.
MessageResult EditorCore::AnswerGetDocPointer(std::uintptr_t, std::intptr_t) {
    return reinterpret_cast<MessageResult>(static_cast<DocumentHandle *>(document));
}

MessageResult EditorCore::AnswerCreateDocument(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    auto *created = new TextDocument(static_cast<int>(lParam));
    // This reference belongs to the caller, who gives it back with AnswerReleaseDocument. The new
    // document is not attached to the editor by this message.
    created->AddReference();
    // wParam is only a hint for how much text is coming. A value of 0 or less reserves nothing,
    // and the document can be used all the same.
    if (argument > 0)
        created->Storage().ReserveLength(argument);
    return reinterpret_cast<MessageResult>(static_cast<DocumentHandle *>(created));
}

// lParam must be a number from AnswerGetDocPointer or AnswerCreateDocument, as it is turned back
// into a DocumentHandle without a check. Only null is recognised, and ignored. A caller that keeps
// a handle from AnswerGetDocPointer needs a reference of its own.
MessageResult EditorCore::AnswerAddRefDocument(std::uintptr_t, std::intptr_t lParam) {
    if (auto *handle = AddressOf<DocumentHandle>(lParam))
        handle->AddReference();
    return AfterStep();
}

// Gives back one reference, from AnswerCreateDocument or AnswerAddRefDocument. After its last one
// the caller must not use the handle any more, since the document may be gone.
MessageResult EditorCore::AnswerReleaseDocument(std::uintptr_t, std::intptr_t lParam) {
    if (auto *handle = AddressOf<DocumentHandle>(lParam))
        handle->DropReference();
    return AfterStep();
}

MessageResult EditorCore::AnswerConvertEols(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    // Drawn once at the end; a failed conversion still ends the batch.
    SuspendRedraw();
    try {
        document->NormaliseLineEnds(static_cast<int>(argument));
        // Line ends of another length shift the text behind them: each CR LF turned into LF takes
        // one byte out. The main range is therefore set anew from where caret and anchor now
        // stand, as plain positions without virtual space.
        SelectRangeVirtual(VirtualPosition(selection.MainCaretPosition()),
                           VirtualPosition(selection.MainAnchorPosition()));
    } catch (...) {
        // SuspendRedraw has to be paired with a ResumeRedraw on this path too, or the editor would
        // stay undrawn after an error. The exception then goes on to the caller.
        ResumeRedraw();
        throw;
    }
    ResumeRedraw();
    return 0;
}

MessageResult EditorCore::AnswerGetEolMode(std::uintptr_t, std::intptr_t) {
    return document->EndOfLineMode();
}

MessageResult EditorCore::AnswerSetEolMode(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    document->SetEndOfLineMode(static_cast<int>(argument));
    return AfterStep();
}

MessageResult EditorCore::AnswerSetAllowedLineEndTypes(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    // The answer of the document says whether something changed. If so, the text may divide into
    // other lines than before, so the display lines are rebuilt first and the redraw then works
    // with the new division. Without a change both costly steps are left out.
    if (document->AllowLineEndTypes(static_cast<int>(argument))) {
        RebuildDisplayLines();
        RestyleAndRedraw();
    }
    return AfterStep();
}

MessageResult EditorCore::AnswerGetAllowedLineEndTypes(std::uintptr_t, std::intptr_t) {
    // What the container allowed, not what is in force.
    return document->AllowedLineEndTypes();
}

// These are the types the storage splits lines at now. They can differ from what
// AnswerGetAllowedLineEndTypes returns, which is only what the container permits.
MessageResult EditorCore::AnswerGetActiveLineEndTypes(std::uintptr_t, std::intptr_t) {
    return document->Storage().LineEndTypes();
}

// wParam may hold the address of a pointer, which then receives the document's DBCS table as a
// second result. With wParam 0 only the code page is returned.
MessageResult EditorCore::AnswerGetCodePage(std::uintptr_t wParam, std::intptr_t) {
    if (auto *table = AddressOf<const void *>(static_cast<std::intptr_t>(wParam)))
        *table = document->DbcsTable();
    return document->CodePage();
}

MessageResult EditorCore::AnswerSetWordCharacters(std::uintptr_t, std::intptr_t lParam) {
    // The reset comes before the null test, so a null text still clears the classes and then
    // returns. The whitespace and punctuation messages do not reset anything, so a container that
    // sets all three sends the word characters first.
    document->ResetCharacterClasses(false);
    if (!lParam)
        return 0;
    SetWordCharacterClasses(AddressOf<const char>(lParam), 3);
    return AfterStep();
}

// Only adds to the class and resets nothing: characters that were whitespace before stay so. A
// null text changes nothing at all, unlike in AnswerSetWordCharacters.
MessageResult EditorCore::AnswerSetWhitespaceCharacters(std::uintptr_t, std::intptr_t lParam) {
    if (!lParam)
        return 0;
    SetWordCharacterClasses(AddressOf<const char>(lParam), 0);
    return AfterStep();
}

MessageResult EditorCore::AnswerSetPunctuationCharacters(std::uintptr_t, std::intptr_t lParam) {
    if (!lParam)
        return 0;
    SetWordCharacterClasses(AddressOf<const char>(lParam), 2);
    return AfterStep();
}

MessageResult EditorCore::AnswerResetCharacterClasses(std::uintptr_t, std::intptr_t) {
    document->ResetCharacterClasses(true);
    return AfterStep();
}

MessageResult EditorCore::AnswerSetCharClassesPacked(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const auto *packed = AddressOf<const unsigned char>(lParam);
    // Null is a request of its own and not an error: it is passed on as null, so no table is built
    // and wParam is ignored.
    if (!packed) {
        document->AssignHighByteClasses(nullptr);
        return AfterStep();
    }
    // The table is read in full: a shorter array from the caller is
    // completed with word characters instead of being read past its end.
    std::array<unsigned char, packedHighClassBytes> table;
    // 0xFF is the class 3 four times over, two bits each, and class 3 is the one for word
    // characters.
    table.fill(packedFourWordClasses);
    // A negative count gives nothing to read, not the whole table.
    const Position given = std::clamp<Position>(argument, 0, packedHighClassBytes);
    // Overwrites only the front of the prepared table. With wParam 8 the caller sets the classes
    // of the first 32 high bytes, and the 24 bytes after them keep the value filled in above. A
    // count above 32 is cut to 32, the size of the table.
    std::memcpy(table.data(), packed, static_cast<std::size_t>(given));
    document->AssignHighByteClasses(table.data());
    return AfterStep();
}

// Uses the class numbers of the setters, so 3 lists what AnswerSetWordCharacters assigned. The
// whitespace and punctuation getters do the same with 0 and 2.
MessageResult EditorCore::AnswerGetWordCharacters(std::uintptr_t, std::intptr_t lParam) {
    return document->ListCharactersOfClass(3, AddressOf<unsigned char>(lParam));
}

MessageResult EditorCore::AnswerGetWhitespaceCharacters(std::uintptr_t, std::intptr_t lParam) {
    return document->ListCharactersOfClass(0, AddressOf<unsigned char>(lParam));
}

MessageResult EditorCore::AnswerGetPunctuationCharacters(std::uintptr_t, std::intptr_t lParam) {
    return document->ListCharactersOfClass(2, AddressOf<unsigned char>(lParam));
}

MessageResult EditorCore::AnswerSetIndent(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    // Negative widths would make every column computation wrong.
    if (argument >= 0)
        document->SetIndent(static_cast<int>(argument));
    RestyleAndRedraw();
    return AfterStep();
}

MessageResult EditorCore::AnswerGetIndent(std::uintptr_t, std::intptr_t) {
    return document->IndentSetting();
}

MessageResult EditorCore::AnswerSetUseTabs(std::uintptr_t wParam, std::intptr_t) {
    document->SetUseTabs(Flag(wParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerGetUseTabs(std::uintptr_t, std::intptr_t) {
    return document->UseTabs() ? 1 : 0;
}

MessageResult EditorCore::AnswerSetTabIndents(std::uintptr_t wParam, std::intptr_t) {
    document->SetTabIndents(Flag(wParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerGetTabIndents(std::uintptr_t, std::intptr_t) {
    return document->TabIndents() ? 1 : 0;
}

// This is a set of options and not a switch: the low byte is stored as it is and higher bits are
// dropped, so the getter can return numbers other than 0 and 1.
MessageResult EditorCore::AnswerSetBackspaceUnindents(std::uintptr_t wParam, std::intptr_t) {
    document->SetBackspaceOptions(static_cast<int>(wParam & 0xFF));
    return AfterStep();
}

MessageResult EditorCore::AnswerGetBackspaceUnindents(std::uintptr_t, std::intptr_t) {
    return document->BackspaceOptions();
}

MessageResult EditorCore::AnswerSetLineIndentation(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    // A line outside the text is ignored without an error status. For a valid line a negative
    // column is taken as 0, which removes the indentation.
    if (line >= 0 && line < document->LineCount())
        document->ReplaceLineIndentation(line, std::max<Column>(lParam, 0));
    return AfterStep();
}

MessageResult EditorCore::AnswerGetLineIndentation(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    return document->LineIndentationColumns(line);
}

MessageResult EditorCore::AnswerGetLineIndentPosition(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    return document->LineIndentEnd(line);
}

MessageResult EditorCore::AnswerGetCharacterIndexes(std::uintptr_t, std::intptr_t) {
    return document->ActiveCharacterCountIndexes();
}

MessageResult EditorCore::AnswerRetainCharacterIndexes(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    document->RetainCharacterCountIndexes(static_cast<int>(argument));
    return AfterStep();
}

MessageResult EditorCore::AnswerDropCharacterIndexes(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    document->DropCharacterCountIndexes(static_cast<int>(argument));
    return AfterStep();
}

MessageResult EditorCore::AnswerLineOfIndexPosition(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    return document->LineOfIndexPosition(argument, static_cast<int>(lParam));
}

MessageResult EditorCore::AnswerLineStartInIndex(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    return document->LineStartInIndex(line, static_cast<int>(lParam));
}

// Differs from AnswerCountCharacters for characters beyond U+FFFF: each is one character but takes
// two UTF-16 units. Containers that keep their own offsets in UTF-16 strings need this count and
// its counterpart AnswerMoveByUtf16Units.
MessageResult EditorCore::AnswerCountUtf16Units(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    return document->Utf16UnitsBetween(argument, lParam);
}

MessageResult EditorCore::AnswerMoveByUtf16Units(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    return document->MoveByUtf16Units(argument, lParam);
}

// Creates a document that a container fills through the loader interface instead of through an
// editor. As with AnswerCreateDocument, the reference taken here is the caller's. The number
// returned is the address of the loader and not that of a DocumentHandle, so it must not be sent
// to the messages that take document handles.
MessageResult EditorCore::AnswerCreateDocumentLoader(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    auto *created = new TextDocument(static_cast<int>(lParam));
    created->AddReference();
    // Switched off before the caller can add text, so the loaded content is not recorded as a step
    // that undo could take out again.
    created->SetCollectUndo(false);
    if (argument > 0)
        created->Storage().ReserveLength(argument);
    return reinterpret_cast<MessageResult>(created->AsLoader());
}

MessageResult EditorCore::AnswerGetDocumentOptions(std::uintptr_t, std::intptr_t) {
    return document->CreationOptions();
}

// Asks the storage for room ahead of a large insertion and changes no text. A size of 0 or less is
// ignored.
MessageResult EditorCore::AnswerReserveText(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    if (argument > 0)
        document->Storage().ReserveLength(argument);
    return AfterStep();
}

MessageResult EditorCore::AnswerAllocateLines(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    // The counterpart of AnswerReserveText for the data kept per line: it is given a number of
    // lines, not bytes, and again ignores 0 and negative numbers.
    if (argument > 0)
        document->ReserveLineRoom(argument);
    return AfterStep();
}

} // namespace Tessera::Internal
