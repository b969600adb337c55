/*
 * Clipboard text goes through the line end rewrite first and only then through escaping or the
 * code page conversion, so both of those work on the document's own line ends.
 */
#include "commands/find/ClipboardForDocument.h"

#include "commands/find/SearchTextTransforms.h"
#include "commands/text/DocumentText.h"

namespace Korvelin::Commands {

std::u16string WithLineEnds(std::u16string_view text, std::string_view lineEnd) {
    const std::u16string end(lineEnd.begin(), lineEnd.end());
    std::u16string out;
    out.reserve(text.size());
    // A CR takes a directly following LF with it, so the pair gives one end: with lineEnd "\n",
    // "a\r\nb\rc" becomes "a\nb\nc". LF followed by CR counts as two ends.
    for (std::size_t i = 0; i < text.size(); i++) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                i++;
            out += end;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::optional<ClipboardText> GetClipboardTextForDocument(CommandShell &shell, ClipboardTextForm form) {
    const std::optional<std::u16string> clipboard = shell.clipboard.Text();
    if (!clipboard || clipboard->empty())
        return std::nullopt;
    ClipboardText text;
    text.units = WithLineEnds(*clipboard, LineEndOf(shell.view));
    if (form == ClipboardTextForm::Escaped)
        text.units = EscapeControlCharacters(text.units).text;
    else if (form == ClipboardTextForm::Bytes)
        text.bytes = Utf16ToDocumentText(CodePageOf(shell.view).codePage, text.units);
    return text;
}

} // namespace Korvelin::Commands
