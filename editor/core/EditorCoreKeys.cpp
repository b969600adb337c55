// Keys: a pressed key chord looked up in the bindings, and the key-command
// slot with the table of the commands it runs.
#include <algorithm>

#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"
#include "editor/messages/MessageCatalogue.h"

namespace Tessera::Internal {

namespace {

using namespace Tessera;

// Case mappings of the map-case slot.
constexpr int caseUpper = 1;
// These values reach ChangeCase from the two case rows of the table, so they must agree with the
// mappings it expects.
constexpr int caseLower = 2;

} // namespace

// A bound chord runs through HandleMessage like a message sent with the same number, with 0 as its
// second parameter. A binding whose message is 0 counts as no binding.
MessageResult EditorCore::HandleKeyDown(int key, int modifiers, bool *consumed) {
    const KeyAction action = keyBindings.Lookup(key, modifiers);
    if (action.message != 0) {
        // The caller may pass null when it does not care. The flag is set before the command runs,
        // so it says that the chord was bound, not that the command changed something.
        if (consumed)
            *consumed = true;
        return HandleMessage(action.message, action.wParam, 0);
    }
    // An unbound key is reported as not consumed whatever HandleUnboundKey returns, because that
    // call is not given the flag.
    if (consumed)
        *consumed = false;
    return HandleUnboundKey(key, modifiers);
}

// Finds the row for the message and calls its function with this editor. The handlers are local
// lambdas of a member function, which lets them reach the editor's private members without a named
// method for each command.
MessageResult EditorCore::ExecuteKeyCommand(unsigned int message) {
    // A command of the slot: the message number alone says what it does.
    struct KeyCommand {
        unsigned int message;
        // A plain function pointer, so a handler cannot capture anything: the editor comes in as
        // an argument. The message is passed too, which lets one handler serve several rows and
        // tell them apart.
        void (*run)(EditorCore &editor, unsigned int message);
    };
    // Whole lines are selected in lines mode: sideways moves mean nothing.
    static constexpr auto horizontalMove = [](EditorCore &e, unsigned int m) {
        // In lines mode the command still counts as found and simply changes nothing. The message
        // goes on unchanged, since HorizontalMove has to tell direction, unit and extension from
        // it alone.
        if (e.selection.Mode() != SelectionMode::lines)
            e.HorizontalMove(m);
    };
    // Two independent tests on the number cover four commands: which end to go to, and whether the
    // selection extends or collapses. ECM_DOCUMENT_START_EXTEND, for example, gives position 0
    // with moveExtendStream. The second 0 asks for no virtual space.
    static constexpr auto documentEnd = [](EditorCore &e, unsigned int m) {
        const bool toEnd = m == ECM_DOCUMENT_END || m == ECM_DOCUMENT_END_EXTEND;
        const bool extend = m == ECM_DOCUMENT_START_EXTEND || m == ECM_DOCUMENT_END_EXTEND;
        e.MovePositionTo(VirtualPosition(toEnd ? e.document->Length() : 0, 0), extend ? moveExtendStream : moveCollapse,
                         true);
        // Follows the move, because it takes no argument and has to work from the caret's new
        // place. Unlike the deleting and indenting handlers, this one does not consult
        // caretSticky.
        e.SetLastXChosen();
    };
    static constexpr auto lineScroll = [](EditorCore &e, unsigned int m) {
        e.ScrollToTopLine(e.topLine + (m == ECM_LINE_SCROLL_DOWN ? 1 : -1), true);
        // The caret is dealt with only once the view has its new top line, and the selection is
        // remembered last so that it includes any move of the caret.
        e.MoveCaretInsideView(false);
        e.RememberSelectionAfterStep();
    };
    // The view steps its zoom; the editor restyles and notifies as for a
    // zoom set by message.
    static constexpr auto zoomStep = [](EditorCore &e, unsigned int m) { e.ViewMessage(m, 0, 0); };
    static constexpr auto deleteBack = [](EditorCore &e, unsigned int m) {
        // One handler serves both messages; the flag is true for ECM_DELETE_BACK and false for the
        // variant that stays off line ends.
        e.DeleteBack(m == ECM_DELETE_BACK);
        // With caretSticky at 0 or 2 a deletion sets the chosen x afresh; with 1 the earlier one
        // is kept.
        if (e.caretSticky == 0 || e.caretSticky == 2)
            e.SetLastXChosen();
        e.ScrollCaretIntoView(true, true, true);
    };
    // The four messages are the combinations of two flags: ECM_TAB is forward only,
    // ECM_INDENT_LINES forward with whole lines, ECM_BACK_TAB neither, and ECM_DEDENT_LINES whole
    // lines only.
    static constexpr auto indent = [](EditorCore &e, unsigned int m) {
        const bool forward = m == ECM_TAB || m == ECM_INDENT_LINES;
        e.TabOrIndent(forward, m == ECM_INDENT_LINES || m == ECM_DEDENT_LINES);
        // Here caretSticky 2 depends on direction: a forward indent keeps the chosen x while a
        // backward one sets it afresh. With 0 both set it, with 1 neither does.
        if (e.caretSticky == 0 || (!forward && e.caretSticky == 2))
            e.SetLastXChosen();
        e.ScrollCaretIntoView(true, true, true);
        e.RestartCaretBlink();
    };
    // The message is handed on whole, since five commands share this handler and DeleteToBoundary
    // picks the boundary from it. Unlike deleteBack, it does no scrolling of its own.
    static constexpr auto deleteToBoundary = [](EditorCore &e, unsigned int m) { e.DeleteToBoundary(m); };
    static constexpr auto duplicate = [](EditorCore &e, unsigned int m) {
        // True duplicates the line, false the selection.
        e.DuplicateLinesOrSelection(m == ECM_LINE_DUPLICATE);
    };
    // Built at compile time, which the static_assert below depends on, so each handler named here
    // must be a constexpr lambda without captures. A row is found by its message and not by its
    // place, so the grouping is only for readers.
    static constexpr KeyCommand commands[] = {
        // ---- Scrolling and zoom. ----
        {.message = ECM_LINE_SCROLL_DOWN, .run = lineScroll},
        {.message = ECM_LINE_SCROLL_UP, .run = lineScroll},
        {.message = ECM_SCROLL_TO_START,
         .run = [](EditorCore &e, unsigned int) { e.ScrollToTopLine(DisplayLine(0), true); }},
        {.message = ECM_SCROLL_TO_END,
         .run = [](EditorCore &e, unsigned int) { e.ScrollToTopLine(e.MaxTopLine(), true); }},
        {.message = ECM_ZOOM_IN, .run = zoomStep},
        {.message = ECM_ZOOM_OUT, .run = zoomStep},
        // ---- Up and down by lines, pages and paragraphs. ----
        {.message = ECM_LINE_DOWN, .run = [](EditorCore &e, unsigned int) { e.LineUpDown(1, moveCollapse); }},
        {.message = ECM_LINE_DOWN_EXTEND,
         .run = [](EditorCore &e, unsigned int) { e.LineUpDown(1, moveExtendStream); }},
        {.message = ECM_LINE_DOWN_RECT_EXTEND,
         .run = [](EditorCore &e, unsigned int) { e.LineUpDown(1, moveExtendRectangle); }},
        {.message = ECM_LINE_UP, .run = [](EditorCore &e, unsigned int) { e.LineUpDown(-1, moveCollapse); }},
        {.message = ECM_LINE_UP_EXTEND, .run = [](EditorCore &e, unsigned int) { e.LineUpDown(-1, moveExtendStream); }},
        {.message = ECM_LINE_UP_RECT_EXTEND,
         .run = [](EditorCore &e, unsigned int) { e.LineUpDown(-1, moveExtendRectangle); }},
        {.message = ECM_PAGE_UP, .run = [](EditorCore &e, unsigned int) { e.PageMove(-1, moveCollapse, false); }},
        {.message = ECM_PAGE_UP_EXTEND,
         .run = [](EditorCore &e, unsigned int) { e.PageMove(-1, moveExtendStream, false); }},
        {.message = ECM_PAGE_UP_RECT_EXTEND,
         .run = [](EditorCore &e, unsigned int) { e.PageMove(-1, moveExtendRectangle, false); }},
        {.message = ECM_PAGE_DOWN, .run = [](EditorCore &e, unsigned int) { e.PageMove(1, moveCollapse, false); }},
        {.message = ECM_PAGE_DOWN_EXTEND,
         .run = [](EditorCore &e, unsigned int) { e.PageMove(1, moveExtendStream, false); }},
        {.message = ECM_PAGE_DOWN_RECT_EXTEND,
         .run = [](EditorCore &e, unsigned int) { e.PageMove(1, moveExtendRectangle, false); }},
        {.message = ECM_STUTTERED_PAGE_UP,
         .run = [](EditorCore &e, unsigned int) { e.PageMove(-1, moveCollapse, true); }},
        {.message = ECM_STUTTERED_PAGE_UP_EXTEND,
         .run = [](EditorCore &e, unsigned int) { e.PageMove(-1, moveExtendStream, true); }},
        {.message = ECM_STUTTERED_PAGE_DOWN,
         .run = [](EditorCore &e, unsigned int) { e.PageMove(1, moveCollapse, true); }},
        {.message = ECM_STUTTERED_PAGE_DOWN_EXTEND,
         .run = [](EditorCore &e, unsigned int) { e.PageMove(1, moveExtendStream, true); }},
        {.message = ECM_PARAGRAPH_DOWN, .run = [](EditorCore &e, unsigned int) { e.ParagraphUpDown(1, moveCollapse); }},
        {.message = ECM_PARAGRAPH_DOWN_EXTEND,
         .run = [](EditorCore &e, unsigned int) { e.ParagraphUpDown(1, moveExtendStream); }},
        {.message = ECM_PARAGRAPH_UP, .run = [](EditorCore &e, unsigned int) { e.ParagraphUpDown(-1, moveCollapse); }},
        {.message = ECM_PARAGRAPH_UP_EXTEND,
         .run = [](EditorCore &e, unsigned int) { e.ParagraphUpDown(-1, moveExtendStream); }},
        // ---- Sideways and to the document's ends. ----
        {.message = ECM_CHAR_LEFT, .run = horizontalMove},
        {.message = ECM_CHAR_LEFT_EXTEND, .run = horizontalMove},
        {.message = ECM_CHAR_RIGHT, .run = horizontalMove},
        {.message = ECM_CHAR_RIGHT_EXTEND, .run = horizontalMove},
        {.message = ECM_WORD_LEFT, .run = horizontalMove},
        {.message = ECM_WORD_LEFT_EXTEND, .run = horizontalMove},
        {.message = ECM_WORD_RIGHT, .run = horizontalMove},
        {.message = ECM_WORD_RIGHT_EXTEND, .run = horizontalMove},
        {.message = ECM_LINE_START, .run = horizontalMove},
        {.message = ECM_LINE_START_EXTEND, .run = horizontalMove},
        {.message = ECM_LINE_END, .run = horizontalMove},
        {.message = ECM_LINE_END_EXTEND, .run = horizontalMove},
        {.message = ECM_HOME_SMART, .run = horizontalMove},
        {.message = ECM_HOME_SMART_EXTEND, .run = horizontalMove},
        {.message = ECM_DISPLAY_LINE_START, .run = horizontalMove},
        {.message = ECM_DISPLAY_LINE_START_EXTEND, .run = horizontalMove},
        {.message = ECM_DISPLAY_LINE_END, .run = horizontalMove},
        {.message = ECM_DISPLAY_LINE_END_EXTEND, .run = horizontalMove},
        {.message = ECM_LINE_START_WRAP, .run = horizontalMove},
        {.message = ECM_LINE_START_WRAP_EXTEND, .run = horizontalMove},
        {.message = ECM_LINE_END_WRAP, .run = horizontalMove},
        {.message = ECM_LINE_END_WRAP_EXTEND, .run = horizontalMove},
        {.message = ECM_HOME_SMART_WRAP, .run = horizontalMove},
        {.message = ECM_HOME_SMART_WRAP_EXTEND, .run = horizontalMove},
        {.message = ECM_HOME_SMART_DISPLAY, .run = horizontalMove},
        {.message = ECM_HOME_SMART_DISPLAY_EXTEND, .run = horizontalMove},
        {.message = ECM_WORD_PART_LEFT, .run = horizontalMove},
        {.message = ECM_WORD_PART_LEFT_EXTEND, .run = horizontalMove},
        {.message = ECM_WORD_PART_RIGHT, .run = horizontalMove},
        {.message = ECM_WORD_PART_RIGHT_EXTEND, .run = horizontalMove},
        {.message = ECM_WORD_END_LEFT, .run = horizontalMove},
        {.message = ECM_WORD_END_LEFT_EXTEND, .run = horizontalMove},
        {.message = ECM_WORD_END_RIGHT, .run = horizontalMove},
        {.message = ECM_WORD_END_RIGHT_EXTEND, .run = horizontalMove},
        {.message = ECM_CHAR_LEFT_RECT_EXTEND, .run = horizontalMove},
        {.message = ECM_CHAR_RIGHT_RECT_EXTEND, .run = horizontalMove},
        {.message = ECM_LINE_START_RECT_EXTEND, .run = horizontalMove},
        {.message = ECM_HOME_SMART_RECT_EXTEND, .run = horizontalMove},
        {.message = ECM_LINE_END_RECT_EXTEND, .run = horizontalMove},
        {.message = ECM_DOCUMENT_START, .run = documentEnd},
        {.message = ECM_DOCUMENT_START_EXTEND, .run = documentEnd},
        {.message = ECM_DOCUMENT_END, .run = documentEnd},
        {.message = ECM_DOCUMENT_END_EXTEND, .run = documentEnd},
        // ---- Typing and deleting. ----
        {.message = ECM_NEW_LINE, .run = [](EditorCore &e, unsigned int) { e.NewLine(); }},
        {.message = ECM_FORM_FEED,
         .run =
             [](EditorCore &e, unsigned int) {
                 const char formFeed = '\f';
                 // The length of 1 goes with the pointer, so the single character needs no
                 // terminating zero.
                 e.TypeCharacter(&formFeed, 1, 0);
             }},
        {.message = ECM_DELETE_BACK, .run = deleteBack},
        {.message = ECM_DELETE_BACK_NOT_LINE, .run = deleteBack},
        {.message = ECM_TAB, .run = indent},
        {.message = ECM_INDENT_LINES, .run = indent},
        {.message = ECM_BACK_TAB, .run = indent},
        {.message = ECM_DEDENT_LINES, .run = indent},
        {.message = ECM_DELETE_WORD_LEFT, .run = deleteToBoundary},
        {.message = ECM_DELETE_WORD_RIGHT, .run = deleteToBoundary},
        {.message = ECM_DELETE_LINE_LEFT, .run = deleteToBoundary},
        {.message = ECM_DELETE_LINE_RIGHT, .run = deleteToBoundary},
        {.message = ECM_DELETE_WORD_RIGHT_END, .run = deleteToBoundary},
        // ---- Whole lines and case. ----
        {.message = ECM_LINE_DELETE, .run = [](EditorCore &e, unsigned int) { e.DeleteCaretLine(); }},
        {.message = ECM_LINE_TRANSPOSE, .run = [](EditorCore &e, unsigned int) { e.TransposeWithPreviousLine(); }},
        {.message = ECM_REVERSE_LINES, .run = [](EditorCore &e, unsigned int) { e.ReverseLines(); }},
        {.message = ECM_LINE_DUPLICATE, .run = duplicate},
        {.message = ECM_SELECTION_DUPLICATE, .run = duplicate},
        {.message = ECM_LOWER_CASE, .run = [](EditorCore &e, unsigned int) { e.ChangeCase(caseLower); }},
        {.message = ECM_UPPER_CASE, .run = [](EditorCore &e, unsigned int) { e.ChangeCase(caseUpper); }},
        // ---- Modes. ----
        {.message = ECM_TOGGLE_OVERTYPE,
         .run =
             [](EditorCore &e, unsigned int) {
                 e.overtype = !e.overtype;
                 // Switching overtype alters neither text nor selection, so the flag is raised by
                 // hand for the next update notification. It is combined with the flags already
                 // waiting, which an assignment would lose.
                 e.pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
                 e.RestartCaretBlink();
                 e.EnableIdleProcessing(true);
             }},
        {.message = ECM_CANCEL,
         .run =
             [](EditorCore &e, unsigned int) {
                 // Transient modes end on every cancel, whatever the selection looks like.
                 e.CancelTransientModes();
                 // Several separate ranges shrink to the main one: three carets become one. A
                 // rectangle also has a range for each line but is left alone, as is a single
                 // range, even when it holds text.
                 if (e.selection.RangeCount() > 1 && !e.selection.InRectangleMode()) {
                     // Must come before the ranges are dropped; afterwards the selection no longer
                     // knows which areas the others covered.
                     e.InvalidateSelectionChange();
                     e.selection.KeepMainOnly();
                 }
             }},
    };
    // Compares the messages of the table with those routed to the key-command slot while
    // compiling, so a mismatch stops the build. A new command therefore needs both its row here
    // and its place in the route.
    static_assert(MatchesRoute(
        commands, [](const KeyCommand &command) { return command.message; }, MessageRoute::keyCommand));
    // A linear search is enough for a table of this size, and the first matching row would win if
    // a message stood in it twice.
    const auto found = std::find_if(std::begin(commands), std::end(commands),
                                    [message](const KeyCommand &command) { return command.message == message; });
    if (found != std::end(commands))
        found->run(*this, message);
    // The result is 0 whether or not a row was found, so a caller cannot learn from it that a
    // message was unknown.
    return 0;
}

} // namespace Tessera::Internal
