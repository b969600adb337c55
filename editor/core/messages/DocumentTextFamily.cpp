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
    std::int32_t reserved1;
    std::int32_t reserved2;
    std::int32_t characters;
    std::int32_t columns;
};

// Bytes of the packed class table of the 128 high bytes: four 2-bit classes a byte.
constexpr std::size_t packedHighClassBytes = 32;
// A packed byte giving four word characters, for bytes the caller did not supply.
constexpr unsigned char packedFourWordClasses = 0xFF;

// Whether a position or length from the caller fits the undo history's 32 bits.
bool FitsHistory(Position value) {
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
    if (!text.text || text.length == 0)
        return 0;
    if (!text.multipleStyles || !text.styles) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, text.styles, static_cast<std::size_t>(text.length));
    return text.length;
}

} // namespace

Position EditorCore::CopyDocumentBytes(char *buffer, Position start, Position end) const {
    // Both sides of the gap in two block copies: autosave reads a whole document through here.
    document->Storage().CopyText(buffer, start, end - start);
    buffer[end - start] = '\0';
    return end - start;
}

void EditorCore::ReplaceSelection(const char *text, Position length) {
    const UndoGroupScope group(*document, true);
    // The ordinary deletion keeps protected text, honours the additional
    // selection typing option and takes the line end of a lines selection.
    DeleteSelectedText(false);
    const Position caret = selection.MainCaretPosition();
    const Position inserted = InsertTextAt(caret, text, length);
    const VirtualPosition after(caret + inserted);
    selection.SetSingleRange(CaretRange(after, after));
    SetLastXChosen();
    ScrollCaretIntoView(true, true, true);
}

Position EditorCore::InsertTextAt(Position position, const char *text, Position length) {
    return document->InsertBytes(position, text, length);
}

void EditorCore::SetWordCharacterClasses(const char *bytes, int characterClass) {
    if (bytes)
        document->AssignCharacterClass(bytes, characterClass);
}

void EditorCore::SplitTargetLines(int width) {
    const Position start = targetStart.position;
    if (start < 0 || targetEnd.position < start || RangeIsProtected(start, targetEnd.position))
        return;
    if (width == 0)
        width = static_cast<int>(ClientArea().right - ClientArea().left) - view->TextStart();
    const std::shared_ptr<DrawSurface> surface = CreateWindowSurface();
    if (!surface)
        return;
    EnsureStylesRefreshed();
    const TextView lineEnd = document->LineEndText();
    const UndoGroupScope group(*document, true);
    for (Line line = document->LineOfPosition(start); line <= document->LineOfPosition(targetEnd.position);) {
        const Position lineStart = document->StartOfLine(line);
        Position inserted = 0;
        const std::vector<Position> subLineStarts = view->SubLineStartsAtWidth(*surface, line, width);
        for (const Position subLineStart : subLineStarts) {
            const Position added =
                document->InsertBytes(lineStart + subLineStart + inserted, lineEnd.text, lineEnd.length);
            inserted += added;
            targetEnd.position += added;
        }
        // The pieces of a split line already fit the width.
        line += 1 + static_cast<Line>(subLineStarts.size());
    }
}

Line EditorCore::WrappedLineCount(Line line) {
    if (line < 0 || line >= document->LineCount())
        return 1;
    const std::shared_ptr<DrawSurface> surface = CreateWindowSurface();
    if (!surface)
        return 1;
    EnsureStylesRefreshed();
    return view->WrapLineOnDemand(*surface, line, wrapWidth, 0);
}

// Text in and out: insertion, replacement, reading, characters, lines and columns.
MessageAnswer EditorCore::ServeTextInAndOut(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    switch (message) {
    case ECM_INSERT_TEXT_AT_CARET: {
        const char *text = AddressOf<const char>(lParam);
        if (!text || argument < 0)
            return 0;
        // An empty insertion changes no text but still collapses the selection.
        const Position caret = selection.MainCaretPosition();
        const Position inserted = argument > 0 ? InsertTextAt(caret, text, argument) : 0;
        const VirtualPosition after(caret + inserted);
        selection.SetSingleRange(CaretRange(after, after));
        return 0;
    }
    case ECM_INSERT_TEXT: {
        const char *text = AddressOf<const char>(lParam);
        if (!text)
            return 0;
        const Position caret = selection.MainCaretPosition();
        const Position position = argument < 0 ? caret : argument;
        document->CheckPositionInText(position);
        const Position inserted = InsertTextAt(position, text, static_cast<Position>(std::strlen(text)));
        const VirtualPosition after(position < caret ? caret + inserted : caret);
        selection.SetSingleRange(CaretRange(after, after));
        return 0;
    }
    case ECM_REPLACE_SEL: {
        const char *text = AddressOf<const char>(lParam);
        if (!text)
            return 0;
        ReplaceSelection(text, static_cast<Position>(std::strlen(text)));
        return AfterStep();
    }
    case ECM_APPEND_TEXT: {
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
    case ECM_DELETE_RANGE:
        document->RemoveRange(argument, lParam);
        return 0;
    case ECM_GET_LENGTH:
    case ECM_GET_TEXT_LENGTH:
        return document->Length();
    case ECM_GET_TEXT: {
        char *buffer = AddressOf<char>(lParam);
        if (!buffer)
            return document->Length();
        if (argument <= 0)
            return 0;
        return CopyDocumentBytes(buffer, 0, std::min(argument, document->Length()));
    }
    case ECM_GET_LINE: {
        const Line line = argument;
        const Position start = document->StartOfLine(line);
        const Position end = document->StartOfLine(line + 1);
        char *buffer = AddressOf<char>(lParam);
        if (!buffer)
            return end - start;
        return CopyDocumentBytes(buffer, start, end);
    }
    case ECM_GET_LINE_COUNT:
        return std::max<Line>(document->LineCount(), 1);
    case ECM_LINE_FROM_POSITION:
        return document->LineAtPosition(argument);
    case ECM_POSITION_FROM_LINE:
        return document->StartOfLine(argument);
    case ECM_GET_LINE_END_POSITION:
        return document->EndOfLine(argument);
    case ECM_LINE_LENGTH:
        return document->StartOfLine(argument + 1) - document->StartOfLine(argument);
    case ECM_GET_CHARACTER_AT: {
        int width = 0;
        const int character = document->DecodeCharacterAt(argument, &width);
        if (int *widthOut = AddressOf<int>(lParam))
            *widthOut = width;
        return character;
    }
    case ECM_MOVE_BY_CHARACTERS:
        return document->MoveByCharacters(argument, lParam);
    case ECM_REPLACE_ALL_TEXT: {
        const char *text = AddressOf<const char>(lParam);
        if (!text)
            return 0;
        const UndoGroupScope group(*document, true);
        document->RemoveRange(0, document->Length());
        PlaceCaretVirtual(0, 0);
        InsertTextAt(0, text, static_cast<Position>(std::strlen(text)));
        return 1;
    }
    case ECM_LINES_SPLIT:
        SplitTargetLines(static_cast<int>(wParam));
        return AfterStep();
    case ECM_REPLACE_PENDING_INSERTION:
        if (const char *text = AddressOf<const char>(lParam))
            document->ReplaceInsertion(text, std::max<Position>(argument, 0));
        return 0;
    case ECM_GET_CARET_LINE_TEXT: {
        const Position caret = selection.MainCaretPosition();
        const Line caretLine = document->LineOfPosition(caret);
        const Position start = document->StartOfLine(caretLine);
        const Position lineLength = document->StartOfLine(caretLine + 1) - start;
        char *buffer = AddressOf<char>(lParam);
        if (!buffer)
            return lineLength;
        if (argument <= 0)
            return 0;
        CopyDocumentBytes(buffer, start, start + std::min(argument, lineLength));
        return caret - start;
    }
    case ECM_GET_CONTIGUOUS_TEXT:
        return reinterpret_cast<MessageResult>(document->ContiguousText());
    case ECM_GET_RANGE_POINTER: {
        // A range reaching outside the text is cut to the text.
        const Position start = ClampToText(argument);
        const Position count = std::clamp<Position>(lParam, 0, document->Length() - start);
        return reinterpret_cast<MessageResult>(document->Storage().ContiguousRange(start, count));
    }
    case ECM_GET_GAP_POSITION:
        return document->Storage().GapOffset();
    case ECM_GET_CHAR_AT:
        if (argument < 0 || argument >= document->Length())
            return 0;
        return static_cast<unsigned char>(document->ByteAt(argument));
    case ECM_GET_CHARACTER_CLASS:
        return document->CharacterClassOf(static_cast<int>(argument));
    case ECM_POSITION_BEFORE:
        return document->SnapOutsideCharacter(argument - 1, -1, true);
    case ECM_POSITION_AFTER:
        return document->SnapOutsideCharacter(argument + 1, 1, true);
    case ECM_COUNT_CHARACTERS:
        return document->CharactersBetween(argument, lParam);
    case ECM_WORD_START_POSITION:
        return document->ExtendOverWordClass(argument, -1, lParam != 0);
    case ECM_WORD_END_POSITION:
        return document->ExtendOverWordClass(argument, 1, lParam != 0);
    case ECM_IS_RANGE_WORD:
        return document->IsWholeWordAt(argument, lParam) ? 1 : 0;
    case ECM_BRACE_MATCH:
        return document->FindMatchingBrace(argument, lParam);
    case ECM_GET_COLUMN:
        // The message takes the position alone: the line is always looked up,
        // whatever lParam holds.
        return document->ColumnOfPosition(argument, -1);
    case ECM_FIND_COLUMN:
        return document->PositionAtColumn(line, lParam, -1, 0);
    case ECM_FIND_COLUMN_EX: {
        const auto *query = AddressOf<const ColumnQueryRecord>(lParam);
        if (!query)
            return 0;
        return document->PositionAtColumn(query->line, query->column, -1, static_cast<int>(argument));
    }
    case ECM_COUNT_CHARACTERS_AND_COLUMNS: {
        auto *counter = AddressOf<CharacterColumnCounter>(lParam);
        if (!counter)
            return AfterStep();
        CharacterCountRecord record{.start = counter->start,
                                    .end = counter->end,
                                    .characters = counter->characters,
                                    .columns = counter->columns};
        document->AdvanceCharacterCounter(&record);
        counter->characters = static_cast<std::int32_t>(record.characters);
        counter->columns = static_cast<std::int32_t>(record.columns);
        return AfterStep();
    }
    case ECM_COPY:
        CopySelectionToClipboard(wParam != 0);
        return AfterStep();
    case ECM_REPLACE_WITH_RECTANGLE: {
        const char *text = AddressOf<const char>(lParam);
        if (!text)
            return AfterStep();
        const UndoGroupScope group(*document, true);
        if (!selection.AllRangesEmpty())
            DeleteSelectedText(false);
        InsertPastedText(static_cast<Position>(wParam), text, pasteRectangular);
        return AfterStep();
    }
    default:
        return std::nullopt;
    }
}

// Styles, line states, markers, fold levels and line visibility.
MessageAnswer EditorCore::ServeStylesAndMarkers(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    switch (message) {
    case ECM_SET_LINE_STATE:
        return document->SetLineStateOfLine(argument, static_cast<int>(lParam));
    case ECM_GET_LINE_STATE:
        return document->LineStateOfLine(argument);
    case ECM_GET_STYLED_TO:
        return document->StyledTo();
    case ECM_START_STYLING:
        // Styling starts inside the text, whatever the caller asks.
        document->BeginStylingAt(ClampToText(argument));
        return AfterStep();
    case ECM_FILL_STYLES:
        if (argument < 0)
            errorStatus = STATUS_FAILURE;
        else
            document->FillStyle(argument, static_cast<int>(lParam));
        return AfterStep();
    case ECM_WRITE_STYLES: {
        const auto *styles = AddressOf<const unsigned char>(lParam);
        if (!styles)
            return 0;
        if (argument > 0)
            document->WriteStyles(argument, styles);
        return AfterStep();
    }
    case ECM_GET_STYLE_AT:
        return document->StyleAtPosition(argument) & 0xFF;
    case ECM_LEXER_STATE_CHANGED:
        document->NotifyLexerStateChanged(argument, lParam);
        return AfterStep();
    case ECM_MARKER_ADD:
        return document->AddMarker(line, static_cast<int>(lParam));
    case ECM_MARKER_ADD_MASK:
        if (lParam != 0)
            document->AddMarkersOfMask(line, static_cast<unsigned int>(lParam));
        return AfterStep();
    case ECM_MARKER_DELETE:
        document->DeleteMarker(line, static_cast<int>(lParam));
        return AfterStep();
    case ECM_MARKER_DELETE_ALL:
        document->DeleteMarkerEverywhere(static_cast<int>(argument));
        return AfterStep();
    case ECM_DELETE_MARKER_BY_HANDLE:
        document->DeleteMarkerByHandle(static_cast<int>(argument));
        return AfterStep();
    case ECM_LINE_OF_MARKER_HANDLE:
        return document->LineOfMarkerHandle(static_cast<int>(argument));
    case ECM_MARKER_GET:
        return static_cast<MessageResult>(LineMarkerMask(line));
    case ECM_MARKER_NEXT:
        return document->NextMarkedLine(line, static_cast<unsigned int>(lParam));
    case ECM_MARKER_PREVIOUS: {
        const auto mask = static_cast<unsigned int>(lParam);
        for (Line at = std::min<Line>(line, document->LineCount() - 1); at >= 0; at--) {
            if (LineMarkerMask(at) & mask)
                return at;
        }
        return -1;
    }
    case ECM_MARKER_HANDLE_ON_LINE:
        return document->MarkerHandleOnLine(line, static_cast<int>(lParam));
    case ECM_MARKER_NUMBER_ON_LINE:
        return document->MarkerNumberOnLine(line, static_cast<int>(lParam));
    case ECM_SET_FOLD_LEVEL: {
        const int previous = document->SetFoldLevelOfLine(line, static_cast<int>(lParam));
        if (previous != static_cast<int>(lParam))
            RedrawMargin(-1, false);
        return previous;
    }
    case ECM_GET_FOLD_LEVEL:
        return document->FoldLevelOfLine(line);
    case ECM_GET_LAST_CHILD:
        return document->LastChildLine(line, static_cast<int>(std::max<std::intptr_t>(lParam, 0)), -1);
    case ECM_GET_FOLD_PARENT:
        return document->FoldParentLine(line);
    case ECM_DISPLAY_LINE_FROM_DOC_LINE:
        return displayLines->FirstDisplayLineOf(line).Value();
    case ECM_DOC_LINE_FROM_DISPLAY_LINE:
        return displayLines->DocumentLineAt(DisplayLine(argument));
    case ECM_GET_LINE_VISIBLE:
        return displayLines->IsVisible(line) ? 1 : 0;
    case ECM_ARE_ALL_LINES_VISIBLE:
        return displayLines->HasHiddenLines() ? 0 : 1;
    case ECM_SET_FOLD_EXPANDED:
        if (displayLines->MarkExpanded(line, lParam != 0))
            RedrawMargin(-1, false);
        return AfterStep();
    case ECM_GET_FOLD_EXPANDED:
        return displayLines->IsExpanded(line) ? 1 : 0;
    case ECM_DISPLAY_LINES_OF_LINE:
        return WrappedLineCount(line);
    case ECM_FOLD_LINE_ACTION:
        FoldChildren(line, static_cast<int>(lParam), document->FoldLevelAt(line));
        return AfterStep();
    default:
        return std::nullopt;
    }
}

// Per-line texts (margin texts, annotations, line-end notes) and indicator values.
MessageAnswer EditorCore::ServeLineTexts(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    const auto lineTextStyle = [](const LineTextWithStyles &text) -> MessageResult { return SingleStyleOf(text); };
    switch (message) {
    case ECM_SET_LINE_MARGIN_TEXT:
        document->AssignMarginText(line, AddressOf<const char>(lParam));
        return AfterStep();
    case ECM_GET_LINE_MARGIN_TEXT: {
        const LineTextWithStyles text = document->MarginTextOf(line);
        return CopyCountedResult(AddressOf<char>(lParam), text.text, text.length);
    }
    case ECM_SET_LINE_MARGIN_STYLE:
        document->AssignMarginStyle(line, static_cast<int>(lParam));
        return AfterStep();
    case ECM_GET_LINE_MARGIN_STYLE:
        return lineTextStyle(document->MarginTextOf(line));
    case ECM_SET_LINE_MARGIN_STYLES:
        if (const auto *styles = AddressOf<const unsigned char>(lParam))
            document->AssignMarginStyleBytes(line, styles);
        return AfterStep();
    case ECM_GET_LINE_MARGIN_STYLES:
        return CopyLineStyles(document->MarginTextOf(line), AddressOf<char>(lParam));
    case ECM_CLEAR_ALL_MARGIN_TEXT:
        document->EraseAllMarginText();
        return AfterStep();
    case ECM_SET_ANNOTATION_TEXT:
        document->SetAnnotationForLine(line, AddressOf<const char>(lParam));
        return AfterStep();
    case ECM_GET_ANNOTATION_TEXT: {
        const LineTextWithStyles text = document->AnnotationOf(line);
        return CopyCountedResult(AddressOf<char>(lParam), text.text, text.length);
    }
    case ECM_SET_ANNOTATION_STYLE:
        document->AssignAnnotationStyle(line, static_cast<int>(lParam));
        return AfterStep();
    case ECM_GET_ANNOTATION_STYLE:
        return lineTextStyle(document->AnnotationOf(line));
    case ECM_SET_ANNOTATION_STYLES:
        if (const auto *styles = AddressOf<const unsigned char>(lParam))
            document->AssignAnnotationStyleBytes(line, styles);
        return AfterStep();
    case ECM_GET_ANNOTATION_STYLES:
        return CopyLineStyles(document->AnnotationOf(line), AddressOf<char>(lParam));
    case ECM_GET_ANNOTATION_LINE_COUNT:
        return document->AnnotationHeight(line);
    case ECM_CLEAR_ALL_ANNOTATIONS:
        document->EraseAllAnnotations();
        return AfterStep();
    case ECM_SET_LINE_END_NOTE:
        document->AssignLineEndNote(line, AddressOf<const char>(lParam));
        return AfterStep();
    case ECM_GET_LINE_END_NOTE: {
        const LineTextWithStyles text = document->LineEndNoteOf(line);
        return CopyCountedResult(AddressOf<char>(lParam), text.text, text.length);
    }
    case ECM_SET_LINE_END_NOTE_STYLE:
        document->AssignLineEndNoteStyle(line, static_cast<int>(lParam));
        return AfterStep();
    case ECM_GET_LINE_END_NOTE_STYLE:
        return lineTextStyle(document->LineEndNoteOf(line));
    case ECM_CLEAR_ALL_LINE_END_NOTES:
        document->EraseAllLineEndNotes();
        return AfterStep();
    case ECM_SET_INDICATOR_CURRENT:
        document->SelectIndicator(static_cast<int>(argument));
        return AfterStep();
    case ECM_GET_INDICATOR_CURRENT:
        return document->Decorations().SelectedIndicator();
    case ECM_SET_INDICATOR_FILL_VALUE:
        document->Decorations().SetFillValue(static_cast<int>(argument));
        return AfterStep();
    case ECM_GET_INDICATOR_FILL_VALUE:
        return document->Decorations().FillValue();
    case ECM_INDICATOR_FILL_RANGE:
        document->FillIndicatorRange(argument, document->Decorations().FillValue(), lParam);
        return AfterStep();
    case ECM_INDICATOR_CLEAR_RANGE:
        document->FillIndicatorRange(argument, 0, lParam);
        return AfterStep();
    case ECM_INDICATORS_AT:
        return static_cast<MessageResult>(document->Decorations().IndicatorsSetAt(argument));
    case ECM_INDICATOR_VALUE_AT:
        return document->Decorations().ValueOfIndicatorAt(static_cast<int>(argument), lParam);
    case ECM_INDICATOR_START:
        return document->Decorations().IndicatorRunStart(static_cast<int>(argument), lParam);
    case ECM_INDICATOR_END:
        return document->Decorations().IndicatorRunEnd(static_cast<int>(argument), lParam);
    default:
        return std::nullopt;
    }
}

// The undo history, the save point and the read-only state.
MessageAnswer EditorCore::ServeUndoHistory(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    switch (message) {
    case ECM_UNDO:
        UndoStep();
        return AfterStep();
    case ECM_REDO:
        RedoStep();
        return AfterStep();
    case ECM_CAN_UNDO:
        return document->CanUndo() && !document->IsReadOnly() ? 1 : 0;
    case ECM_CAN_REDO:
        return document->CanRedo() && !document->IsReadOnly() ? 1 : 0;
    case ECM_SET_UNDO_COLLECTION:
        document->SetCollectUndo(Flag(wParam));
        return 0;
    case ECM_IS_COLLECTING_UNDO:
        return document->IsCollectingUndo() ? 1 : 0;
    case ECM_EMPTY_UNDO_BUFFER:
        document->ClearUndoHistory();
        return 0;
    case ECM_BEGIN_UNDO_GROUP:
        if (wParam == 0)
            document->BeginUndoGroup(false);
        if (lParam != 0)
            SuspendRedraw();
        return 0;
    case ECM_END_UNDO_GROUP:
        if (wParam == 0)
            document->EndUndoGroup();
        if (lParam != 0)
            ResumeRedraw();
        return 0;
    case ECM_GET_UNDO_ACTION_COUNT:
        return document->ActionCount();
    case ECM_GET_CURRENT_ACTION:
        return document->CurrentAction();
    case ECM_GET_UNDO_GROUP_DEPTH:
        return document->UndoGroupDepth();
    case ECM_SET_SAVE_POINT:
        document->MarkSavePoint();
        return AfterStep();
    case ECM_IS_MODIFIED:
        return document->IsAtSavePoint() ? 0 : 1;
    case ECM_GET_READ_ONLY:
        return document->IsReadOnly() ? 1 : 0;
    case ECM_ADD_CONTAINER_UNDO_ACTION:
        // The history keeps tokens, like positions, in 32 bits.
        document->AddContainerUndoAction(static_cast<std::int32_t>(wParam), (lParam & 1) != 0);
        return AfterStep();
    case ECM_SET_READ_ONLY:
        document->SetReadOnly(Flag(wParam));
        return 1;
    case ECM_SET_SAVE_POINT_ACTION:
        document->SetSavePointAction(static_cast<int>(argument));
        return AfterStep();
    case ECM_GET_SAVE_POINT_ACTION:
        return document->SavePointAction();
    case ECM_SET_DETACH_ACTION:
        document->SetDetachAction(static_cast<int>(argument));
        return AfterStep();
    case ECM_GET_DETACH_ACTION:
        return document->DetachAction();
    case ECM_SET_TENTATIVE_ACTION:
        document->SetTentativeAction(static_cast<int>(argument));
        return AfterStep();
    case ECM_GET_TENTATIVE_ACTION:
        return document->TentativeAction();
    case ECM_SET_CURRENT_ACTION:
        document->SetCurrentAction(static_cast<int>(argument));
        return AfterStep();
    case ECM_APPEND_UNDO_ACTION:
        // The history holds positions in 32 bits; a larger one is no position of any text.
        if (!FitsHistory(lParam)) {
            errorStatus = STATUS_FAILURE;
            return AfterStep();
        }
        document->AppendActionOfType(static_cast<int>(argument), lParam);
        return AfterStep();
    case ECM_REPLACE_LAST_ACTION_TEXT:
        if (!FitsHistory(argument)) {
            errorStatus = STATUS_FAILURE;
            return AfterStep();
        }
        if (const char *text = AddressOf<const char>(lParam))
            document->ReplaceLastActionText(std::max<Position>(argument, 0), text);
        return AfterStep();
    case ECM_GET_ACTION_TYPE:
        return document->ActionTypeAt(static_cast<int>(argument));
    case ECM_GET_ACTION_POSITION:
        return document->ActionPositionAt(static_cast<int>(argument));
    case ECM_GET_ACTION_TEXT: {
        const TextView text = document->ActionTextAt(static_cast<int>(argument));
        return CopyCountedResult(AddressOf<char>(lParam), text.text, text.length);
    }
    default:
        return std::nullopt;
    }
}

// Tabs and indentation, line ends, the code page, character classes and count indexes, and document objects.
MessageAnswer EditorCore::ServeDocumentSettings(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const Line line = argument;
    switch (message) {
    case ECM_SET_TAB_WIDTH:
        if (wParam != 0)
            document->SetTabWidth(static_cast<int>(wParam));
        RestyleAndRedraw();
        return AfterStep();
    case ECM_GET_TAB_WIDTH:
        return document->TabWidth();
    case ECM_GET_DOC_POINTER:
        return reinterpret_cast<MessageResult>(static_cast<DocumentHandle *>(document));
    case ECM_CREATE_DOCUMENT: {
        auto *created = new TextDocument(static_cast<int>(lParam));
        created->AddReference();
        if (argument > 0)
            created->Storage().ReserveLength(argument);
        return reinterpret_cast<MessageResult>(static_cast<DocumentHandle *>(created));
    }
    case ECM_ADD_REF_DOCUMENT:
        if (auto *handle = AddressOf<DocumentHandle>(lParam))
            handle->AddReference();
        return AfterStep();
    case ECM_RELEASE_DOCUMENT:
        if (auto *handle = AddressOf<DocumentHandle>(lParam))
            handle->DropReference();
        return AfterStep();
    case ECM_CONVERT_EOLS:
        // Drawn once at the end; a failed conversion still ends the batch.
        SuspendRedraw();
        try {
            document->NormaliseLineEnds(static_cast<int>(argument));
            SelectRangeVirtual(VirtualPosition(selection.MainCaretPosition()),
                               VirtualPosition(selection.MainAnchorPosition()));
        } catch (...) {
            ResumeRedraw();
            throw;
        }
        ResumeRedraw();
        return 0;
    case ECM_GET_EOL_MODE:
        return document->EndOfLineMode();
    case ECM_SET_EOL_MODE:
        document->SetEndOfLineMode(static_cast<int>(argument));
        return AfterStep();
    case ECM_SET_ALLOWED_LINE_END_TYPES:
        if (document->AllowLineEndTypes(static_cast<int>(argument))) {
            RebuildDisplayLines();
            RestyleAndRedraw();
        }
        return AfterStep();
    case ECM_GET_ALLOWED_LINE_END_TYPES:
        // What the container allowed, not what is in force.
        return document->AllowedLineEndTypes();
    case ECM_GET_ACTIVE_LINE_END_TYPES:
        return document->Storage().LineEndTypes();
    case ECM_GET_CODE_PAGE:
        if (auto *table = AddressOf<const void *>(static_cast<std::intptr_t>(wParam)))
            *table = document->DbcsTable();
        return document->CodePage();
    case ECM_SET_WORD_CHARACTERS:
        document->ResetCharacterClasses(false);
        if (!lParam)
            return 0;
        SetWordCharacterClasses(AddressOf<const char>(lParam), 3);
        return AfterStep();
    case ECM_SET_WHITESPACE_CHARACTERS:
        if (!lParam)
            return 0;
        SetWordCharacterClasses(AddressOf<const char>(lParam), 0);
        return AfterStep();
    case ECM_SET_PUNCTUATION_CHARACTERS:
        if (!lParam)
            return 0;
        SetWordCharacterClasses(AddressOf<const char>(lParam), 2);
        return AfterStep();
    case ECM_RESET_CHARACTER_CLASSES:
        document->ResetCharacterClasses(true);
        return AfterStep();
    case ECM_SET_CHAR_CLASSES_PACKED: {
        const auto *packed = AddressOf<const unsigned char>(lParam);
        if (!packed) {
            document->AssignHighByteClasses(nullptr);
            return AfterStep();
        }
        // The table is read in full: a shorter array from the caller is
        // completed with word characters instead of being read past its end.
        std::array<unsigned char, packedHighClassBytes> table;
        table.fill(packedFourWordClasses);
        // A negative count gives nothing to read, not the whole table.
        const Position given = std::clamp<Position>(argument, 0, packedHighClassBytes);
        std::memcpy(table.data(), packed, static_cast<std::size_t>(given));
        document->AssignHighByteClasses(table.data());
        return AfterStep();
    }
    case ECM_GET_WORD_CHARACTERS:
        return document->ListCharactersOfClass(3, AddressOf<unsigned char>(lParam));
    case ECM_GET_WHITESPACE_CHARACTERS:
        return document->ListCharactersOfClass(0, AddressOf<unsigned char>(lParam));
    case ECM_GET_PUNCTUATION_CHARACTERS:
        return document->ListCharactersOfClass(2, AddressOf<unsigned char>(lParam));
    case ECM_SET_INDENT:
        // Negative widths would make every column computation wrong.
        if (argument >= 0)
            document->SetIndent(static_cast<int>(argument));
        RestyleAndRedraw();
        return AfterStep();
    case ECM_GET_INDENT:
        return document->IndentSetting();
    case ECM_SET_USE_TABS:
        document->SetUseTabs(Flag(wParam));
        return AfterStep();
    case ECM_GET_USE_TABS:
        return document->UseTabs() ? 1 : 0;
    case ECM_SET_TAB_INDENTS:
        document->SetTabIndents(Flag(wParam));
        return AfterStep();
    case ECM_GET_TAB_INDENTS:
        return document->TabIndents() ? 1 : 0;
    case ECM_SET_BACKSPACE_UNINDENTS:
        document->SetBackspaceOptions(static_cast<int>(wParam & 0xFF));
        return AfterStep();
    case ECM_GET_BACKSPACE_UNINDENTS:
        return document->BackspaceOptions();
    case ECM_SET_LINE_INDENTATION:
        if (line >= 0 && line < document->LineCount())
            document->ReplaceLineIndentation(line, std::max<Column>(lParam, 0));
        return AfterStep();
    case ECM_GET_LINE_INDENTATION:
        return document->LineIndentationColumns(line);
    case ECM_GET_LINE_INDENT_POSITION:
        return document->LineIndentEnd(line);
    case ECM_GET_CHARACTER_INDEXES:
        return document->ActiveCharacterCountIndexes();
    case ECM_RETAIN_CHARACTER_INDEXES:
        document->RetainCharacterCountIndexes(static_cast<int>(argument));
        return AfterStep();
    case ECM_DROP_CHARACTER_INDEXES:
        document->DropCharacterCountIndexes(static_cast<int>(argument));
        return AfterStep();
    case ECM_LINE_OF_INDEX_POSITION:
        return document->LineOfIndexPosition(argument, static_cast<int>(lParam));
    case ECM_LINE_START_IN_INDEX:
        return document->LineStartInIndex(line, static_cast<int>(lParam));
    case ECM_COUNT_UTF16_UNITS:
        return document->Utf16UnitsBetween(argument, lParam);
    case ECM_MOVE_BY_UTF16_UNITS:
        return document->MoveByUtf16Units(argument, lParam);
    case ECM_CREATE_DOCUMENT_LOADER: {
        auto *created = new TextDocument(static_cast<int>(lParam));
        created->AddReference();
        created->SetCollectUndo(false);
        if (argument > 0)
            created->Storage().ReserveLength(argument);
        return reinterpret_cast<MessageResult>(created->AsLoader());
    }
    case ECM_GET_DOCUMENT_OPTIONS:
        return document->CreationOptions();
    case ECM_RESERVE_TEXT:
        if (argument > 0)
            document->Storage().ReserveLength(argument);
        return AfterStep();
    case ECM_ALLOCATE_LINES:
        if (argument > 0)
            document->ReserveLineRoom(argument);
        return AfterStep();
    default:
        return std::nullopt;
    }
}

MessageAnswer EditorCore::ServeDocumentText(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    return ServeByTopic({&EditorCore::ServeTextInAndOut, &EditorCore::ServeStylesAndMarkers,
                         &EditorCore::ServeLineTexts, &EditorCore::ServeUndoHistory,
                         &EditorCore::ServeDocumentSettings},
                        message, wParam, lParam);
}

} // namespace Tessera::Internal
