/*
 * Joins the selection to the clipboard's text, and cuts a short one-line excerpt from the start of
 * the selection. Both convert the document's bytes to UTF-16 through its code page, and neither
 * changes the document.
 */
#include "commands/lines/ClipboardAndExcerpt.h"

#include "commands/shell/CommandStringIds.h"
#include "commands/text/DocumentText.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

// How much of the selection the excerpt reads and how long it may be.
constexpr std::intptr_t ExcerptBytes = 255;
constexpr std::size_t ExcerptUnits = 127;
// Three dots after 124 units make exactly 127.
constexpr std::size_t ExcerptCutUnits = 124;

} // namespace

void AppendSelectionToClipboard(CommandShell &shell) {
    ComponentCaller &view = shell.view;
    const std::optional<std::u16string> old = shell.clipboard.Text();
    if (!old) {
        Ecm::Copy(view);
        return;
    }
    // Checked only once the clipboard is known to hold text, so the plain copy above still takes a
    // rectangular selection.
    if (Ecm::IsRectangularSelection(view)) {
        shell.messages.Show(MessageFlags::Warning, IDS_MSG_RECTANGULAR_SELECTION);
        return;
    }
    std::intptr_t start = Ecm::GetSelectionStart(view);
    std::intptr_t end = Ecm::GetSelectionEnd(view);
    if (start == end) {
        start = 0;
        end = Ecm::GetTextLength(view);
    }
    const std::u16string added = DocumentTextToUtf16(CodePageOf(view).codePage, TextRangeBytes(view, start, end));
    // With an empty document there is nothing to add, and the clipboard keeps its text without a
    // stray separator.
    if (!added.empty())
        shell.clipboard.SetText(*old + u"\r\n\r\n" + added);
}

std::u16string BuildTextExcerpt(ComponentCaller &view) {
    if (Ecm::GetSelectionEmpty(view) || Ecm::IsRectangularSelection(view))
        return {};
    const std::intptr_t start = Ecm::GetSelectionStart(view);
    const std::intptr_t end = std::min(Ecm::GetSelectionEnd(view), start + ExcerptBytes);
    const std::u16string text = DocumentTextToUtf16(CodePageOf(view).codePage, TextRangeBytes(view, start, end));
    std::u16string collapsed;
    bool inWhitespace = true; // leading whitespace goes entirely
    for (const char16_t unit : text) {
        // Control characters count as whitespace too, so line ends and tabs also shrink to one
        // space.
        if (unit <= u' ') {
            if (!inWhitespace)
                collapsed += u' ';
            inWhitespace = true;
            continue;
        }
        collapsed += unit;
        inWhitespace = false;
    }
    // The selection's start held only whitespace; the dots show that something is selected.
    if (collapsed.empty())
        return u" ... ";
    if (collapsed.size() > ExcerptUnits + 1)
        return collapsed.substr(0, ExcerptCutUnits) + u"...";
    return collapsed.substr(0, ExcerptUnits);
}

} // namespace Korvelin::Commands
