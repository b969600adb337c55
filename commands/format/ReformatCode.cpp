/*
 * Rebuilds the selection, or the whole document, as compressed or pretty-printed code and writes
 * it back. The new text is completed in memory before the first edit, so running out of memory
 * leaves the document as it was. The length decides whether the result is worth writing.
 */
#include "commands/format/ReformatCode.h"

#include "commands/ViewQueries.h"
#include "commands/format/CodeCompress.h"
#include "commands/format/CodePrettyPrint.h"
#include "commands/format/StyledRange.h"
#include "commands/text/DocumentText.h"
#include "commands/text/ReplaceRangeAndSelect.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <new>
#include <stdexcept>
#include <string>

namespace Korvelin::Commands {

using namespace Tessera;

bool ReformatCode(ComponentCaller &view, const CodeFormatLanguage &language, CodeReformat kind) {
    std::intptr_t start = Ecm::GetSelectionStart(view);
    std::intptr_t end = Ecm::GetSelectionEnd(view);
    const bool wholeDocument = start == end;
    if (wholeDocument) {
        start = 0;
        end = Ecm::GetLength(view);
    }
    if (start == end)
        return false;
    std::string text;
    std::intptr_t length = 0;
    try {
        const StyledRange range(view, start, end);
        // Kept outside the try block because the range is gone by the time the lengths are
        // compared.
        length = range.Length();
        switch (kind) {
        case CodeReformat::Compress:
            text = CompressStyledCode(language, range);
            break;
        case CodeReformat::PrettyPrint: {
            // The layout holds only a view of this string, so it must live until the
            // pretty-printer returns.
            const std::string indentUnit = Ecm::GetUseTabs(view)
                                               ? std::string("\t")
                                               : std::string(static_cast<std::size_t>(Ecm::GetTabWidth(view)), ' ');
            text = PrettyPrintStyledCode(language, range, {.lineBreak = LineEndOf(view), .indentUnit = indentUnit});
            break;
        }
        }
    } catch (const std::bad_alloc &) {
        return false;
    } catch (const std::length_error &) {
        return false;
    }
    const auto newLength = static_cast<std::intptr_t>(text.size());
    // Compressing 100 bytes to 100 is dropped, while pretty-printing may grow or shrink the text.
    if (kind == CodeReformat::Compress ? newLength >= length : newLength == length)
        return false;
    if (wholeDocument) {
        Ecm::TargetWholeDocument(view);
        Ecm::ReplaceTarget(view, text.size(), text.data());
    } else {
        ReplaceSelectionAndSelect(view, text);
    }
    return true;
}

} // namespace Korvelin::Commands
