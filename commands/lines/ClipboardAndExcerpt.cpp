#include "commands/lines/ClipboardAndExcerpt.h"

#include "commands/shell/CommandStringIds.h"
#include "commands/text/DocumentText.h"
#include "editor/messages/EditorMessages.h"

#include <algorithm>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

// How much of the selection the excerpt reads and how long it may be.
constexpr std::intptr_t ExcerptBytes = 255;
constexpr std::size_t ExcerptUnits = 127;
constexpr std::size_t ExcerptCutUnits = 124;

} // namespace

void AppendSelectionToClipboard(CommandShell &shell) {
    ComponentCaller &view = shell.view;
    const std::optional<std::u16string> old = shell.clipboard.Text();
    if (!old) {
        view.Call(ECM_COPY);
        return;
    }
    if (view.Call(ECM_IS_RECTANGULAR_SELECTION)) {
        shell.messages.Show(MessageFlags::Warning, IDS_MSG_RECTANGULAR_SELECTION);
        return;
    }
    std::intptr_t start = view.Call(ECM_GET_SELECTION_START);
    std::intptr_t end = view.Call(ECM_GET_SELECTION_END);
    if (start == end) {
        start = 0;
        end = view.Call(ECM_GET_TEXT_LENGTH);
    }
    const std::u16string added = DocumentTextToUtf16(CodePageOf(view).codePage, TextRangeBytes(view, start, end));
    if (!added.empty())
        shell.clipboard.SetText(*old + u"\r\n\r\n" + added);
}

std::u16string BuildTextExcerpt(ComponentCaller &view) {
    if (view.Call(ECM_GET_SELECTION_EMPTY) || view.Call(ECM_IS_RECTANGULAR_SELECTION))
        return {};
    const std::intptr_t start = view.Call(ECM_GET_SELECTION_START);
    const std::intptr_t end = std::min(view.Call(ECM_GET_SELECTION_END), start + ExcerptBytes);
    const std::u16string text = DocumentTextToUtf16(CodePageOf(view).codePage, TextRangeBytes(view, start, end));
    std::u16string collapsed;
    bool inWhitespace = true; // leading whitespace goes entirely
    for (const char16_t unit : text) {
        if (unit <= u' ') {
            if (!inWhitespace)
                collapsed += u' ';
            inWhitespace = true;
            continue;
        }
        collapsed += unit;
        inWhitespace = false;
    }
    if (collapsed.empty())
        return u" ... ";
    if (collapsed.size() > ExcerptUnits + 1)
        return collapsed.substr(0, ExcerptCutUnits) + u"...";
    return collapsed.substr(0, ExcerptUnits);
}

} // namespace Korvelin::Commands
