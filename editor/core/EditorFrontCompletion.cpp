// Auto-completion and user lists of the front layer: showing the list,
// following what is typed and completing.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "document/TextDocument.h"
#include "editor/core/EditorFront.h"
#include "editor/core/MessageArguments.h"
#include "editor/core/ReplacementGrowth.h"
#include "editor/core/UndoGroupScope.h"
#include "editor/messages/CopyResults.h"

namespace Tessera::Internal {

namespace {

// Control identifier of the popup list window.
constexpr int listControlId = 2;
// Style numbers below this exist in every style table.
constexpr int styleTableSize = 256;

} // namespace

int EditorFront::ListStyleForDrawing() const noexcept {
    return listStyle >= 0 && listStyle < styleTableSize ? listStyle : 0;
}

int EditorFront::ListItemHeight() const {
    // Style 0 sets the line height, so its rows are as high as a line; a view
    // without realised fonts has no other measure.
    const int style = ListStyleForDrawing();
    const StyleFontFacts facts = view->StyleFont(style);
    if (style == 0 || !facts.font)
        return view->LineHeight();
    // Rounded to the nearest pixel: an ascent of 11.4 and a descent of 3.2 give rows of 15.
    return static_cast<int>(std::lround(facts.ascent + facts.descent));
}

int EditorFront::ListCharacterWidth() const {
    const StyleFontFacts facts = view->StyleFont(ListStyleForDrawing());
    // Without a realised font the width of a space stands in for the average.
    return static_cast<int>(facts.font ? facts.averageCharWidth : view->SpaceWidth());
}

void EditorFront::SendCompletionNotification(unsigned int code, int character, const std::string &text, int method) {
    ComponentNotification notification{};
    notification.code = code;
    notification.position = completionList.WordStart();
    notification.lParam = notification.position;
    notification.character = character;
    // The pointer borrows from the caller's string, which therefore has to outlive the
    // SendNotification call.
    notification.text = text.c_str();
    notification.wParam = static_cast<std::uintptr_t>(listType);
    notification.listType = listType;
    notification.completionMethod = method;
    SendNotification(notification);
}

void EditorFront::ShowList(int entered, const char *list) {
    callTip->Close();
    const Position caret = MainCaretPosition();
    // The typed part of the word lies in the text before the caret.
    const int typed = static_cast<int>(std::clamp<Position>(entered, 0, caret));
    // A lone word is completed at once without a popup, but only for ordinary lists: a user list
    // (listType above 0) is shown even with one entry.
    const bool singleWord =
        completionList.chooseSingle && listType == 0 && list && std::strchr(list, completionList.separator) == nullptr;
    if (singleWord) {
        // The type suffix is not part of the word: with '?' as the type separator, "open?3"
        // inserts "open".
        const char *typeMark = std::strchr(list, completionList.typeSeparator);
        const std::string word = typeMark ? std::string(list, typeMark) : std::string(list);
        const auto wordLength = static_cast<Position>(word.size());
        // When case is ignored the typed letters may differ from the word's, so they are replaced:
        // "PRI" becomes "print". Otherwise they stay and only the rest is added, "nt" after "pri".
        if (completionList.ignoreCase) {
            InsertCompletion(caret - typed, typed, wordLength, word.c_str());
        } else {
            // More typed than the word holds would give a negative length and a pointer past the
            // word's end, so nothing is inserted and the error status is set.
            if (typed > wordLength) {
                errorStatus = STATUS_FAILURE;
                return;
            }
            InsertCompletion(caret, 0, wordLength - typed, word.c_str() + typed);
        }
        // Built by hand because the list was not opened for this word, so its WordStart does not
        // apply. The caret read before the insertion still gives the start: caret 10 with 3 typed
        // reports 7.
        ComponentNotification notification{};
        notification.code = ECN_AUTOC_COMPLETED;
        notification.position = caret - typed;
        notification.lParam = notification.position;
        notification.text = word.c_str();
        notification.listType = listType;
        notification.completionMethod = completedSingleWord;
        SendNotification(notification);
        completionList.Close();
        return;
    }
    // Rows are sized with the list style's font, which may not be realised yet.
    EnsureStylesRefreshed();
    ListAppearance appearance;
    // The order must match the view's element numbers 0 to 3; elements without a colour stay
    // unset.
    OptionalColour *const colours[] = {&appearance.text, &appearance.background, &appearance.selectedText,
                                       &appearance.selectedBackground};
    for (int element = 0; element < 4; element++) {
        if (const std::optional<std::uint32_t> colour = view->ElementColour(element))
            *colours[element] = OptionalColour{.colour = *colour, .set = true};
    }
    appearance.options = completionList.listOptions;
    appearance.imageScale = completionList.imageScale;
    const PointD caretPoint = PointFromPosition(ClampToText(caret), 0);
    completionList.Open(mainWindow, listControlId, caret, caretPoint, typed, ListItemHeight(), document->CodePage(),
                        technology, appearance);
    PlaceList(list, typed);
    // Runs after PlaceList, which loads the words that the prefix is matched against. With nothing
    // typed there is no prefix to select by.
    if (typed != 0 && completionList.Active())
        UpdateList();
}

// Works in two passes: a provisional place of default size, then font and words, then the final
// place from the measured frame.
void EditorFront::PlaceList(const char *list, int entered) {
    PopupListWindow &popup = completionList.Popup();
    const double lineHeight = view->LineHeight();
    const RectangleD client = ClientArea();
    PointD p = PointFromPosition(ClampToText(MainCaretPosition() - entered), 0);
    RectangleD bounds = mainWindow ? mainWindow->MonitorWorkArea(p) : RectangleD{};
    // Without a window, or with an empty work area, the client area bounds the list.
    if (bounds.Height() <= 0)
        bounds = client;
    // Scrolls the text left when a list of default width would not fit beside the word. If that
    // width were 100, a word at x 450 in a client area ending at 500 would raise an offset of 0 to
    // 50.
    if (p.x >= client.right - CompletionList::defaultWidth) {
        // A caret past any offset (after a tab of the widest width) scrolls as far as the offset goes.
        const double wanted = xOffset + CompletionList::defaultWidth + p.x - client.right;
        SetHorizontalOffset(static_cast<int>(std::clamp<double>(wanted, 0, largestHorizontalOffset)));
        RepaintAll();
        p = PointFromPosition(ClampToText(MainCaretPosition()), 0);
    }
    const PointD origin = VisibleOriginOffset();
    p.x += origin.x;
    p.y += origin.y;
    // Provisional place, so that the popup measures itself on the right
    // monitor.
    double inset = popup.TextInsetFromEdge();
    double height = CompletionList::defaultHeight;
    RectangleD place{p.x - inset, 0, p.x - inset + CompletionList::defaultWidth, 0};
    if (p.y < bounds.bottom - height || p.y < (bounds.top + bounds.bottom) / 2) {
        place.top = p.y + lineHeight;
    } else {
        place.top = p.y - height;
        if (place.top < bounds.top) {
            // Cuts off what would rise above the bounds: height 100 at y 60 with bounds from 0
            // loses 40, so the list still ends at the line's top.
            height -= std::trunc(height + bounds.top - p.y);
            place.top = bounds.top;
        }
    }
    place.bottom = std::min(std::trunc(place.top) + height, std::trunc(bounds.bottom));
    popup.SetPositionRelative(place, mainWindow);
    const StyleFontFacts listFont = view->StyleFont(ListStyleForDrawing());
    if (listFont.font)
        popup.UseFont(listFont.font);
    popup.SetMeanCharWidth(ListCharacterWidth(), listFont.font ? listFont.ascent : lineHeight);
    // Connects the popup to HandleListEvent before the words are loaded.
    popup.SetEventSink(&listEventSink);
    completionList.LoadWords(list ? list : "");
    // Final place for the loaded items.
    const RectangleD frame = popup.ComputeFrameRect();
    // More rows than the screen shows beside the line (a large row limit) are
    // cut to the larger room, below or above it, and scroll there.
    const double room = std::max(std::trunc(bounds.bottom - (p.y + lineHeight)), std::trunc(p.y - bounds.top));
    // With bounds 0 to 1000, the line at 700 and lines of 20, there is room for 280 below and 700
    // above, so rows of 900 are cut to 700. At least one line's height is left even where there is
    // no room.
    const double rowsHeight = std::min(std::trunc(frame.bottom - frame.top), std::max(room, lineHeight));
    double width = std::max(std::trunc(frame.right - frame.left), static_cast<double>(CompletionList::defaultWidth));
    // Applied after the minimum, so a small limit can make the list narrower than the default
    // width; 0 means no limit.
    if (maxListWidth != 0)
        width = std::min(width, static_cast<double>(ListCharacterWidth()) * maxListWidth);
    // Read again, now that the popup has its font and words.
    inset = popup.TextInsetFromEdge();
    place.left = p.x - inset;
    place.right = place.left + width;
    const double halfLine = static_cast<double>(static_cast<int>(lineHeight) / 2);
    // Below is chosen if the rows fit there or the line's middle lies in the upper half of the
    // bounds. The rows of 700 from the example fail both tests (720 against 300, 710 against 500)
    // and go above, from 0 to 700.
    if (p.y + lineHeight < bounds.bottom - rowsHeight || p.y + halfLine < (bounds.top + bounds.bottom) / 2) {
        place.top = p.y + lineHeight;
        place.bottom = place.top + rowsHeight;
    } else {
        place.top = p.y - rowsHeight;
        place.bottom = p.y;
    }
    popup.SetPositionRelative(place, mainWindow);
    completionList.SetShown(true);
}

} // namespace Tessera::Internal

namespace Tessera::Internal {

void EditorFront::UpdateList() {
    if (completionList.listOptions & CompletionList::optionNoPrefixReselect)
        return;
    // The prefix is read from the document, so typed or deleted characters must already have taken
    // effect there.
    const std::string typed = CopyRangeToString(completionList.WordStart(), MainCaretPosition());
    completionList.SelectByPrefix(typed.c_str());
}

// Hides the list, reports the selection, and only then closes the list and changes the text, which
// lets the container step in by cancelling. For a user list the report is the whole result:
// nothing is inserted.
void EditorFront::Complete(int character, int method) {
    const int item = completionList.SelectedIndex();
    if (item < 0) {
        CancelList();
        return;
    }
    // Copied before the notification, because the container may change or close the list while
    // handling it.
    const std::string chosen = completionList.ItemText(item);
    completionList.SetShown(false);
    SendCompletionNotification(listType <= 0 ? ECN_AUTOC_SELECTION : ECN_USER_LIST_SELECTION, character, chosen,
                               method);
    // The container may have cancelled the list while it was told.
    if (!completionList.Active())
        return;
    completionList.Close();
    if (listType > 0)
        return;
    // WordStart is read after Close, here and in the last notification, so Close has to leave it
    // intact. The caret is read only now because the container may have moved it.
    const Position start = completionList.WordStart();
    Position end = MainCaretPosition();
    // Takes the word's remainder after the caret into the removal: completing at "pri|vate"
    // replaces "vate" too.
    if (completionList.dropRestOfWord)
        end = document->ExtendOverWordClass(end, 1, true);
    // A caret before the word's start would make the removal negative.
    if (start > end)
        return;
    InsertCompletion(start, end - start, static_cast<Position>(chosen.size()), chosen.c_str());
    SetLastXChosen();
    SendCompletionNotification(ECN_AUTOC_COMPLETED, character, chosen, method);
}

// With multiCompletion 0 the word goes in once, at start. Otherwise start is not used: each
// selection range gets the word, with removal counted back from the range's own start.
void EditorFront::InsertCompletion(Position start, Position removal, Position length, const char *text) {
    // Measured whole before any word goes: a completion the document cannot
    // take leaves the text as it was.
    ReplacementGrowth growth;
    if (multiCompletion == 0) {
        growth.Add(removal, length);
    } else {
        for (std::size_t r = 0; r < selection.RangeCount(); r++) {
            const VirtualPosition rangeStart = selection.RangeByIndexConst(r).Start();
            // A range in virtual space is counted as removing nothing, although the loop below may
            // remove bytes there; the estimate then errs on the high side.
            const bool removes = rangeStart.virtualSpace == 0 && rangeStart.position >= removal;
            growth.Add(removes ? removal : 0, length + RoomToRealise(rangeStart, rangeStart.position));
        }
    }
    document->CheckRoomForReplacing(0, growth.Most());
    const UndoGroupScope group(*document, true);
    if (multiCompletion == 0) {
        document->RemoveRange(start, removal);
        const Position inserted = document->InsertBytes(start, text, length);
        // Placed by the number of bytes actually inserted, not by the length asked for.
        PlaceCaretVirtual(start + inserted, 0);
        return;
    }
    for (std::size_t r = 0; r < selection.RangeCount(); r++) {
        CaretRange &range = selection.RangeByIndex(r);
        const VirtualPosition rangeStart = range.Start();
        if (RangeIsProtected(rangeStart.position, range.End().position))
            continue;
        // Virtual space becomes real text first, so that the removal counts back from an actual
        // document position.
        const Position p = RealiseVirtualSpace(rangeStart.position, rangeStart.virtualSpace);
        Position q = p - removal;
        // A range nearer to the document's start than the removal keeps its text: p 2 with removal
        // 3 inserts at 2. With p 12 the bytes from 9 go, and "print" leaves the caret at 14.
        if (q < 0)
            q = p;
        else
            document->RemoveRange(q, removal);
        const Position inserted = document->InsertBytes(q, text, length);
        if (inserted > 0)
            range = CaretRange(VirtualPosition(q + inserted));
        range.ClearVirtualSpace();
    }
}

// A character in both sets accepts, because that test comes first. TypeCharacter calls this before
// inserting an accept character but after inserting any other.
void EditorFront::CharAddedWhileActive(unsigned char character) {
    if (completionList.IsAcceptCharacter(character))
        Complete(character, completedByFillUp);
    else if (completionList.IsCancelCharacter(character))
        CancelList();
    else
        UpdateList();
}

// With the word starting at 7 and the list opened at 10, deleting back to 10 cancels when
// cancelAtStart is set. Without it the list follows the caret down to 7 and is cancelled at 6.
void EditorFront::CharDeleted() {
    const Position caret = MainCaretPosition();
    if (caret < completionList.WordStart())
        CancelList();
    else if (!completionList.cancelAtStart || caret > completionList.StartPosition())
        UpdateList();
    else
        CancelList();
    // Sent whatever was decided above, so it can follow a cancellation notice.
    ComponentNotification notification{};
    notification.code = ECN_AUTOC_CHAR_DELETED;
    SendNotification(notification);
}

void EditorFront::CancelList() {
    // Only an active list is reported, so callers may cancel without checking first.
    if (completionList.Active()) {
        ComponentNotification notification{};
        notification.code = ECN_AUTOC_CANCELLED;
        SendNotification(notification);
    }
    completionList.Close();
}

void EditorFront::NotifySelectionChanged() {
    SendCompletionNotification(ECN_AUTOC_SELECTION_CHANGED, 0, completionList.ItemText(completionList.SelectedIndex()),
                               0);
}

void EditorFront::HandleListEvent(const ListEvent &event) {
    // Other kinds of event are ignored.
    if (event.kind == ListEvent::selectionChanged)
        NotifySelectionChanged();
    else if (event.kind == ListEvent::doubleClicked)
        Complete(0, completedByDoubleClick);
}

Position EditorFront::CopySelectedItemText(char *buffer) {
    // An inactive list is treated like one without a selection.
    const int item = completionList.Active() ? completionList.SelectedIndex() : -1;
    if (item < 0)
        return CopyTextResult(buffer, nullptr);
    const std::string text = completionList.ItemText(item);
    return CopyTextResult(buffer, text.c_str());
}

} // namespace Tessera::Internal
