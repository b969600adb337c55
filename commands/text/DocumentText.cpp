/*
 * Fetches the document's bytes through the component's messages and converts them to UTF-16 and
 * back. A caller can take the code page from CodePageOf and the bytes from SelectedBytes, which is
 * TextRangeBytes over the main selection, and hand both to DocumentTextToUtf16; new text goes back
 * through Utf16ToDocumentText. Nothing is kept between calls, so each answer describes the
 * document at the moment of asking.
 */
#include "commands/text/DocumentText.h"

#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"
#include "platform/OsServices.h"

#include <algorithm>
#include <vector>

namespace Korvelin::Commands {

using namespace Tessera;

DocumentCodePage CodePageOf(ComponentCaller &view) {
    DocumentCodePage page;
    const void *table = nullptr;
    page.codePage = Ecm::GetCodePage(view, &table);
    page.dbcs = static_cast<const Tessera::Internal::DbcsCharacterTable *>(table);
    return page;
}

std::string TextRangeBytes(ComponentCaller &view, std::intptr_t start, std::intptr_t end) {
    // A reversed range counts as empty; it would make the size below negative.
    if (end <= start)
        return {};
    // Read straight into the result, with room for the NUL the message adds.
    std::string bytes(static_cast<std::size_t>(end - start) + 1, '\0');
    TextRangeRecord range{start, end, bytes.data()};
    const auto copied = Ecm::GetTextRange(view, &range);
    // Cuts off the spare byte; a negative answer leaves an empty string.
    bytes.resize(static_cast<std::size_t>(std::max<std::intptr_t>(copied, 0)));
    return bytes;
}

std::string SelectedBytes(ComponentCaller &view) {
    return TextRangeBytes(view, Ecm::GetSelectionStart(view), Ecm::GetSelectionEnd(view));
}

std::string_view LineEndOf(ComponentCaller &view) {
    switch (Ecm::GetEolMode(view)) {
    case 1:
        return "\r";
    case 2:
        return "\n";
    default:
        return "\r\n";
    }
}

std::u16string DocumentTextToUtf16(int codePage, std::string_view bytes) {
    if (bytes.empty())
        return {};
    // The call without an output buffer only measures; 0 means failure and skips the second call.
    const std::size_t needed = Platform::MultiByteToUtf16(codePage, bytes.data(), bytes.size(), nullptr, 0);
    std::u16string units(needed, u'\0');
    if (needed)
        Platform::MultiByteToUtf16(codePage, bytes.data(), bytes.size(), units.data(), needed);
    return units;
}

std::string Utf16ToDocumentText(int codePage, std::u16string_view units) {
    if (units.empty())
        return {};
    const std::size_t needed = Platform::Utf16ToMultiByte(codePage, units.data(), units.size(), nullptr, 0);
    std::string bytes(needed, '\0');
    if (needed)
        Platform::Utf16ToMultiByte(codePage, units.data(), units.size(), bytes.data(), needed);
    return bytes;
}

} // namespace Korvelin::Commands
