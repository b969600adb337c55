/*
 * Inserts text around the selection or around each of its lines. Both commands refuse a
 * rectangular selection, convert their UTF-16 texts to document bytes before the first edit, and
 * then insert through InsertAt inside one undo group. ModifyLines prepares a LineAffix for each of
 * its two texts and asks it for the text of each line it changes, in order, since a running number
 * advances with each call. A failed insertion ends the work, and what went in before it is taken
 * out again.
 */
#include "commands/text/EncloseSelection.h"

#include "commands/ViewQueries.h"
#include "commands/shell/CommandStringIds.h"
#include "commands/text/DocumentText.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <cstdio>
#include <new>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

bool RefuseRectangular(CommandShell &shell) {
    if (!Ecm::IsRectangularSelection(shell.view))
        return false;
    shell.messages.Show(MessageFlags::Warning, IDS_MSG_RECTANGULAR_SELECTION);
    return true;
}

// Inserts the text at the position; false when the component could not.
bool InsertAt(ComponentCaller &view, std::intptr_t position, const std::string &text) {
    // Clears an error left by an earlier message, which would otherwise be taken for a failure of
    // this insertion.
    Ecm::SetStatus(view, STATUS_OK);
    Ecm::SetTargetRange(view, position, position);
    // Length -1 makes the component count up to the NUL, so the text must hold none of its own.
    Ecm::ReplaceTarget(view, -1, text.c_str());
    return Ecm::GetStatus(view) == STATUS_OK;
}

std::string DocumentBytes(std::u16string_view text, int codePage, int mode, int *lineBreaks = nullptr) {
    if (text.empty())
        return {};
    std::string bytes = Utf16ToDocumentText(codePage, text);
    const int count = NormalizeLineBreaks(bytes, mode);
    if (lineBreaks)
        *lineBreaks = count;
    return bytes;
}

int DigitsOf(std::intptr_t value) {
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        digits++;
    }
    return digits;
}

} // namespace

// Works in place: out never runs ahead of i, since a break writes at most the bytes it read. With
// mode 2, "a\r\nb" becomes "a\nb" and the count is 1; a lone CR or LF is counted but stays as it
// is in every mode.
int NormalizeLineBreaks(std::string &text, int lineEndingMode) {
    int count = 0;
    std::size_t out = 0;
    for (std::size_t i = 0; i < text.size(); i++) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            count++;
            if (lineEndingMode == 1) {
                text[out++] = '\r';
                i++;
                continue;
            }
            if (lineEndingMode == 2) {
                text[out++] = '\n';
                i++;
                continue;
            }
            text[out++] = '\r';
            text[out++] = '\n';
            i++;
            continue;
        }
        if (c == '\r' || c == '\n')
            count++;
        text[out++] = c;
    }
    text.resize(out);
    return count;
}

void EncloseSelection(CommandShell &shell, std::u16string_view before, std::u16string_view after) {
    ComponentCaller &view = shell.view;
    if (RefuseRectangular(shell) || (before.empty() && after.empty()))
        return;
    Ecm::SetCursor(view, ECCURSOR_WAIT);
    const std::intptr_t start = Ecm::GetSelectionStart(view);
    const std::intptr_t end = Ecm::GetSelectionEnd(view);
    const bool caretAtEnd = Ecm::GetCurrentPos(view) >= Ecm::GetAnchor(view);
    const int codePage = Ecm::GetCodePage(view);
    const int mode = Ecm::GetEolMode(view);
    std::string head;
    std::string tail;
    try {
        head = DocumentBytes(before, codePage, mode);
        tail = DocumentBytes(after, codePage, mode);
    } catch (const std::bad_alloc &) {
        Ecm::SetCursor(view, ECCURSOR_NORMAL);
        return;
    }
    const auto headLength = static_cast<std::intptr_t>(head.size());
    Ecm::BeginUndoGroup(view);
    bool done = head.empty() || InsertAt(view, start, head);
    // The first insertion has moved the old end by headLength. With [5, 8) selected, "<b>" goes in
    // at 5 and "</b>" at 11, and [8, 11) is selected afterwards.
    if (done && !tail.empty() && !InsertAt(view, end + headLength, tail)) {
        // Take the first insertion back: all or nothing.
        if (!head.empty())
            Ecm::DeleteRange(view, start, headLength);
        done = false;
    }
    Ecm::EndUndoGroup(view);
    if (!done) {
        Ecm::SetSel(view, caretAtEnd ? start : end, caretAtEnd ? end : start);
    } else if (start == end) {
        Ecm::SetSel(view, start + headLength, start + headLength);
    } else if (caretAtEnd) {
        Ecm::SetSel(view, start + headLength, end + headLength);
    } else {
        Ecm::SetSel(view, end + headLength, start + headLength);
    }
    Ecm::SetCursor(view, ECCURSOR_NORMAL);
}

// Splits the text at its first placeholder and takes the number's width from the largest number
// that can come up. In "x$(0N) " the search stops at 1, letter is 4, head is "x" and tail is " ".
// A later placeholder stays in the tail as plain text.
void LineAffix::Prepare(std::u16string_view text, std::intptr_t firstLine, std::intptr_t lastLine, int codePage,
                        int lineEndingMode) {
    *this = LineAffix{};
    if (text.empty())
        return;
    empty = false;
    const std::string bytes = DocumentBytes(text, codePage, lineEndingMode, &lineBreaks);
    std::size_t at = 0;
    while ((at = bytes.find("$(", at)) != std::string::npos) {
        std::size_t letter = at + 2;
        const bool zero = letter < bytes.size() && bytes[letter] == '0';
        if (zero)
            letter++;
        if (letter + 1 < bytes.size() && (bytes[letter] == 'L' || bytes[letter] == 'N' || bytes[letter] == 'I') &&
            bytes[letter + 1] == ')') {
            placeholder = bytes[letter];
            zeroPad = zero;
            head = bytes.substr(0, at);
            tail = bytes.substr(letter + 2);
            break;
        }
        at += 2;
    }
    if (placeholder == 0) {
        head = bytes;
        return;
    }
    const std::intptr_t largest =
        placeholder == 'L' ? lastLine + 1 : (placeholder == 'N' ? lastLine - firstLine + 1 : lastLine - firstLine);
    width = DigitsOf(largest);
    counter = placeholder == 'N' ? 1 : 0;
}

std::string LineAffix::TextFor(std::intptr_t line) {
    if (placeholder == 0)
        return head;
    // $(N) and $(I) use the counter up, so calls must come in line order, one for each line.
    const long long value = placeholder == 'L' ? line + 1 : counter++;
    char number[32];
    std::snprintf(number, sizeof number, zeroPad ? "%0*lld" : "%*lld", width, value);
    return head + number + tail;
}

void ModifyLines(CommandShell &shell, std::u16string_view prefix, std::u16string_view append, bool skipEmpty) {
    ComponentCaller &view = shell.view;
    if (RefuseRectangular(shell) || (prefix.empty() && append.empty()))
        return;
    Ecm::SetCursor(view, ECCURSOR_WAIT);
    const std::intptr_t start = Ecm::GetSelectionStart(view);
    const std::intptr_t end = Ecm::GetSelectionEnd(view);
    const bool caretAtStart = Ecm::GetCurrentPos(view) < Ecm::GetAnchor(view);
    const std::intptr_t first = LineOfPosition(view, start);
    std::intptr_t last = LineOfPosition(view, end);
    if (last > first && end == LineStart(view, last))
        last--;
    const int codePage = Ecm::GetCodePage(view);
    const int mode = Ecm::GetEolMode(view);
    LineAffix before;
    LineAffix after;
    try {
        before.Prepare(prefix, first, last, codePage, mode);
        after.Prepare(append, first, last, codePage, mode);
    } catch (const std::bad_alloc &) {
        Ecm::SetCursor(view, ECCURSOR_NORMAL);
        return;
    }
    const std::intptr_t anchor = Ecm::GetAnchor(view);
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    bool failed = false;
    // Undo may run only after a successful insertion; with nothing in the group it would reach the
    // user's previous edit.
    bool changed = false;
    Ecm::BeginUndoGroup(view);
    std::intptr_t p = first;
    try {
        for (std::intptr_t n = first; n <= last && !failed; n++) {
            const std::intptr_t lineStart = LineStart(view, p);
            // A skipped line uses up no running number, but $(L) still gives each later line its
            // own number.
            if (skipEmpty && lineStart == Ecm::GetLineEndPosition(view, p)) {
                p++;
                continue;
            }
            if (!before.empty) {
                const std::string text = before.TextFor(n);
                p += before.lineBreaks;
                failed = !InsertAt(view, lineStart, text);
                changed = changed || !failed;
            }
            if (!after.empty && !failed) {
                const std::string text = after.TextFor(n);
                // Asked only now, since the prefix has moved the line's end.
                const std::intptr_t lineEnd = Ecm::GetLineEndPosition(view, p);
                p += after.lineBreaks;
                failed = !InsertAt(view, lineEnd, text);
                changed = changed || !failed;
            }
            p++;
        }
    } catch (const std::bad_alloc &) {
        failed = true;
    }
    Ecm::EndUndoGroup(view);
    if (failed) {
        // All or nothing: what was inserted is taken back.
        if (changed)
            Ecm::Undo(view);
        Ecm::SetSel(view, anchor, caret);
        Ecm::SetCursor(view, ECCURSOR_NORMAL);
        return;
    }
    // p stands one past the last line handled, added breaks included, so the new selection covers
    // whole lines.
    if (start != end) {
        const std::intptr_t from = LineStart(view, first);
        const std::intptr_t to = LineStart(view, p);
        if (caretAtStart)
            Ecm::SetSel(view, to, from);
        else
            Ecm::SetSel(view, from, to);
    }
    Ecm::SetCursor(view, ECCURSOR_NORMAL);
}

} // namespace Korvelin::Commands
