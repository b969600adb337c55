// The document's text as the commands read it through the component's
// messages, and the one conversion between the user interface's UTF-16 and
// the bytes of the document's code page.
#pragma once

#include "commands/ComponentCaller.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tessera::Internal {
class DbcsCharacterTable;
}

namespace Korvelin::Commands {

// The document's code page (0 single-byte, 65001 UTF-8 or a double-byte page)
// and, for a double-byte page, its lead and trail bytes (null otherwise).
struct DocumentCodePage {
    int codePage = 0;
    const Tessera::Internal::DbcsCharacterTable *dbcs = nullptr;
};
DocumentCodePage CodePageOf(ComponentCaller &view);

// Bytes [start, end) of the document.
std::string TextRangeBytes(ComponentCaller &view, std::intptr_t start, std::intptr_t end);

// The main selection's bytes.
std::string SelectedBytes(ComponentCaller &view);

// The document's line end for new lines: "\r\n", "\r" or "\n".
std::string_view LineEndOf(ComponentCaller &view);

// Code-page bytes as UTF-16 and UTF-16 as code-page bytes; empty when the
// conversion fails (the page cannot hold every unit).
std::u16string DocumentTextToUtf16(int codePage, std::string_view bytes);
std::string Utf16ToDocumentText(int codePage, std::u16string_view units);

} // namespace Korvelin::Commands
