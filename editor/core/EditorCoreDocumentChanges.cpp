// How the editor follows a change of its document: selection, brace
// highlights, display lines, wrapping, margins and the view are brought in
// step with the text, remembered selections are restored after undo and
// redo, and the change is reported to the container last of all.
#include <algorithm>

#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"
#include "editor/model/UndoSelectionHistory.h"

namespace Tessera::Internal {

namespace {
constexpr int rememberSelections = 0x1;
constexpr int restoreTopLine = 0x2;
constexpr int changeHistoryMarginBit = 0x2;
constexpr int automaticFoldOnChange = 0x4;
constexpr int beforeFlags = CHG_BEFORE_INSERT | CHG_BEFORE_DELETE;
constexpr int textFlags = CHG_TEXT_INSERTED | CHG_TEXT_DELETED;
} // namespace

void EditorCore::RepaintAllUnlessPending() {
    if (!wholeWindowInvalidated)
        RepaintAll();
}

bool EditorCore::IsMultiStepUndoRedo(int flags) const noexcept {
    return (flags & (CHG_BY_UNDO | CHG_BY_REDO)) != 0 && (flags & CHG_MULTI_STEP) != 0;
}

void EditorCore::ReactBeforeChange(const ChangeNotice &notice) {
    // Hidden text about to change must be made visible first. Until the
    // folding commands take this over, the container is asked to do it.
    const int flags = notice.flags;
    if (!(flags & beforeFlags) || !displayLines->HasHiddenLines())
        return;
    const Line first = document->LineOfPosition(notice.position);
    const Line last = (flags & CHG_BEFORE_DELETE) ? document->LineOfPosition(notice.position + notice.length) : first;
    for (Line line = first; line <= last; line++) {
        if (!displayLines->IsVisible(line)) {
            NotifyNeedShown(notice.position, notice.length);
            return;
        }
    }
}

void EditorCore::ReactToLineCountChange(const ChangeNotice &notice) {
    if (notice.linesAdded == 0)
        return;
    Line line = document->LineOfPosition(notice.position);
    if (notice.position > document->StartOfLine(line))
        line++;
    if (notice.linesAdded > 0) {
        displayLines->AddLines(line, notice.linesAdded);
        wrapPendingApart.LinesInserted(line, notice.linesAdded);
    } else {
        displayLines->RemoveLines(line, -notice.linesAdded);
        wrapPendingApart.LinesRemoved(line, -notice.linesAdded);
    }
    view->LinesInsertedOrRemoved(line, notice.linesAdded);
}

void EditorCore::ReactWithScrolling(const ChangeNotice &notice) {
    const int flags = notice.flags;
    const bool before = (flags & beforeFlags) != 0;
    const bool multiStep = IsMultiStepUndoRedo(flags);
    const Position position = notice.position;
    const Line lines = notice.linesAdded;
    const auto queueRestyle = [this](Position end) {
        if (idleStylingMode == 0 || idleStylingMode == 2)
            ScheduleIdleWork(idleStyling, end);
    };
    if (lines != 0 && position < topLinePosition) {
        if (before || multiStep)
            return;
        const DisplayLine moved(std::clamp<Line>(topLine.Value() + lines, 0, std::max<Line>(MaxTopLine().Value(), 0)));
        if (moved != topLine) {
            SetTopLine(moved);
            UpdateVerticalScrollPosition();
        }
        if (paintState == 1) {
            UpdateScrollBars();
            return;
        }
        queueRestyle(document->Length());
        RepaintAllUnlessPending();
        UpdateScrollBars();
        return;
    }
    if (lines != 0) {
        if (before)
            return;
        if (paintState == 1) {
            if (!multiStep)
                UpdateScrollBars();
            return;
        }
        if (multiStep)
            return;
        queueRestyle(document->Length());
        RepaintAllUnlessPending();
        UpdateScrollBars();
        return;
    }
    if (!before && paintState != 1 && notice.length != 0) {
        queueRestyle(position + notice.length);
        InvalidateRangeUnlessRedrawingAll(position, position + notice.length);
        if (changeHistoryOption & changeHistoryMarginBit)
            RedrawMargin(document->LineOfPosition(position), false);
    }
}

void EditorCore::OnDocumentModified(TextDocument *, ChangeNotice notice, void *) {
    const int flags = notice.flags;
    const Position position = notice.position;
    const Position length = notice.length;
    const Line lines = notice.linesAdded;
    const bool painting = paintState == 1;

    // 1. What the next update-UI notification reports.
    if (flags & textFlags) {
        pendingUpdatePosition = pendingUpdatePosition < 0 ? position : std::min(pendingUpdatePosition, position);
        pendingUpdateFlags |= static_cast<int>(lines != 0 ? UPDATE_CONTENT | UPDATE_LINE_COUNT : UPDATE_CONTENT);
    }
    // 2-4. Changes while painting abandon the paint when they lie outside it.
    if (painting) {
        // A line state's notice names its line; the check covers the line
        // and the next. A fold level's names its line alone.
        if (flags & CHG_LINE_STATE)
            CheckForLinesChangedOutsidePaint(notice.line, notice.line + 1);
        else if (flags & CHG_FOLD_LEVEL)
            CheckForLinesChangedOutsidePaint(notice.line, notice.line);
        else
            CheckForChangeOutsidePaint(position, position + length);
    } else if (flags & CHG_LINE_STATE) {
        RepaintAllUnlessPending();
    }
    if (flags & CHG_TAB_STOPS)
        RepaintAllUnlessPending();
    if (flags & CHG_LEXER_STATE) {
        if (painting)
            CheckForChangeOutsidePaint(position, position + length);
        else
            RepaintAllUnlessPending();
    }

    if (flags & (CHG_STYLE | CHG_INDICATOR)) {
        // 5. Style and indicator changes.
        if (flags & CHG_STYLE)
            document->AdvanceStyleClock();
        if (!painting) {
            if (topLinePosition > position)
                RepaintAllUnlessPending();
            else
                InvalidateRangeUnlessRedrawingAll(position, position + length);
        }
        if (flags & CHG_STYLE) {
            view->InvalidateLayouts(1);
            // What a long line's layout knew past new styles is measured again.
            if (view->NoteRestyle(position, length)) {
                if (IsWrapping())
                    AddWrapPending(document->LineOfPosition(position), document->LineOfPosition(position + length) + 1,
                                   false);
                else
                    longLinesPending = true;
            }
        }
        if (lines != 0 && !(flags & beforeFlags) && !IsMultiStepUndoRedo(flags))
            UpdateScrollBars();
    } else {
        // 6. Remembering the selection for undo.
        if ((undoSelectionOption & rememberSelections) && (flags & CHG_BY_USER)) {
            if (flags & beforeFlags) {
                EnsureUndoSelectionHistory();
                if (undoSelectionHistory) {
                    undoSelectionHistory->SetPending(document->CurrentAction(), selection);
                    selectionChangePending = true;
                }
            } else if (flags & textFlags) {
                CommitSelectionBeforeStep(document->CurrentAction());
            }
        }
        // 7. Positions move with the text.
        if (flags & CHG_TEXT_INSERTED) {
            selection.MovePositions(true, position, length);
            for (Position &brace : bracePositions) {
                if (brace > position)
                    brace += length;
            }
        } else if (flags & CHG_TEXT_DELETED) {
            selection.MovePositions(false, position, length);
            for (Position &brace : bracePositions) {
                if (brace > position)
                    brace = brace <= position + length ? position : brace - length;
            }
        }
        // A thin rectangle's corners stay where they were until the edit
        // that made them is finished; they must still name places in the
        // text meanwhile.
        if (selection.Mode() == SelectionMode::thin && (flags & (CHG_TEXT_INSERTED | CHG_TEXT_DELETED))) {
            CaretRange &corners = selection.RectangularRange();
            for (VirtualPosition *corner : {&corners.caret, &corners.anchor}) {
                const Position kept = document->SnapOutsideCharacter(ClampToText(corner->position), -1, true);
                if (kept != corner->position)
                    *corner = VirtualPosition(kept);
            }
        }
        // 8. Hidden text about to change is shown.
        ReactBeforeChange(notice);
        // 9. Display lines follow the line count.
        ReactToLineCountChange(notice);
        // 10. Annotations.
        if ((flags & CHG_ANNOTATION) && view->AnnotationsVisible()) {
            const Line line = document->LineOfPosition(position);
            if (displayLines->ChangeLineHeight(line, displayLines->LineHeight(line) + notice.annotationLinesAdded))
                UpdateScrollBars();
            RepaintAllUnlessPending();
        }
        if ((flags & CHG_EOL_ANNOTATION) && view->LineEndNotesVisible())
            RepaintAllUnlessPending();
        // 11. Wrapping of the changed lines.
        if (flags & textFlags) {
            view->NoteTextChange(position, (flags & CHG_TEXT_DELETED) ? length : 0,
                                 (flags & CHG_TEXT_INSERTED) ? length : 0, lines);
            WrapAfterTextChange(position, lines);
        }
        // 12. Scrolling and restyling.
        ReactWithScrolling(notice);
    }

    // 13. Margins.
    if ((flags & (CHG_MARKER | CHG_MARGIN_TEXT)) && !scrollingByLines && (!painting || !MarginInPaintArea())) {
        if (flags & CHG_FOLD_LEVEL) {
            if (view->FoldBlockHighlight())
                RedrawMargin(-1, true);
            else
                RedrawMargin(notice.line - 1, true);
        } else {
            RedrawMargin(notice.line, false);
        }
    }
    // 14. Automatic folding is served by the folding commands.
    if ((flags & CHG_FOLD_LEVEL) && (automaticFold & automaticFoldOnChange)) {
        // Nothing yet: the fold-change handling comes with the folding commands.
    }
    // 15. The end of an undo or redo step.
    if (flags & (CHG_BY_UNDO | CHG_BY_REDO)) {
        const bool wholeBatchEnds = (flags & CHG_MULTI_STEP) && (flags & CHG_LAST_STEP) && (flags & CHG_MULTI_LINE);
        if (wholeBatchEnds) {
            UpdateScrollBars();
            RepaintAllUnlessPending();
        }
        if (((flags & CHG_LAST_STEP) || wholeBatchEnds) && !document->HasTentative())
            RestoreSelectionForStep(notice.caretPosition, (flags & CHG_BY_UNDO) == 0);
    }
    // 16. Tell the container, last, since it may send messages back.
    if ((static_cast<unsigned int>(flags) & modificationEventMask) == 0)
        return;
    if (commandEvents && !(flags & (CHG_STYLE | CHG_INDICATOR)))
        SendChangeCommand(0x300);
    ComponentNotification notification{};
    notification.code = ECN_MODIFIED;
    notification.position = position;
    notification.modificationType = flags;
    notification.text = notice.text;
    notification.length = length;
    notification.linesAdded = lines;
    notification.line = notice.line;
    notification.foldLevelNow = notice.foldLevelNow;
    notification.foldLevelBefore = notice.foldLevelBefore;
    notification.token = static_cast<int>(notice.token);
    notification.annotationLinesAdded = notice.annotationLinesAdded;
    SendNotification(notification);
}

void EditorCore::RestoreSelectionForStep(Position caretPosition, bool isRedo) {
    EnsureUndoSelectionHistory();
    RememberedSelection remembered;
    if ((undoSelectionOption & rememberSelections) && undoSelectionHistory) {
        const int step = isRedo ? document->CurrentAction() : document->CurrentAction() + 1;
        remembered = undoSelectionHistory->Find(step, isRedo);
    }
    if (!remembered.text.empty()) {
        if (undoSelectionOption & restoreTopLine)
            ScrollToTopLine(DisplayLine(remembered.topLine), true);
        const std::size_t mainIndex = selection.MainIndex();
        selection.FromText(remembered.text.size(), remembered.text.data());
        if (selection.InRectangleMode()) {
            selection.SetSingleRange(selection.RectangularRangeConst());
            if (mainIndex < selection.RangeCount())
                selection.SetMainIndex(mainIndex);
        }
        // Entries of discarded steps can outlive their text (a later change
        // truncates only from an exactly matching step), so a remembered
        // selection is brought inside the text and onto characters.
        const auto valid = [this](Position position) {
            return document->SnapOutsideCharacter(ClampToText(position), -1, true);
        };
        for (std::size_t i = 0; i < selection.RangeCount(); i++) {
            CaretRange &range = selection.RangeByIndex(i);
            range.caret.position = valid(range.caret.position);
            range.anchor.position = valid(range.anchor.position);
        }
        RepaintAllUnlessPending();
    } else if (caretPosition >= 0) {
        PlaceCaretVirtual(caretPosition, 0);
    }
    ScrollCaretIntoView(true, true, true);
}

} // namespace Tessera::Internal
