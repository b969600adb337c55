// The clipboard's text as a search or replace text: line ends turned into
// the document's, then escaped for display or converted to its code page.
#pragma once

#include "commands/shell/CommandShell.h"

#include <optional>
#include <string>

namespace Korvelin::Commands {

enum class ClipboardTextForm {
    Units,   // UTF-16
    Escaped, // UTF-16 with control characters as escapes
    Bytes,   // the document's code page, in a string of bytes
};

// The text in `units` (Units, Escaped) or `bytes` (Bytes); nullopt when the
// clipboard has no text or the text is empty.
struct ClipboardText {
    std::u16string units;
    std::string bytes;
};
std::optional<ClipboardText> GetClipboardTextForDocument(CommandShell &shell, ClipboardTextForm form);

// Every line end of the text (CR LF, a lone CR, a lone LF) as lineEnd.
std::u16string WithLineEnds(std::u16string_view text, std::string_view lineEnd);

} // namespace Korvelin::Commands
