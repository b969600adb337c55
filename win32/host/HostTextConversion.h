// Conversion between the document's encoding and the encodings Windows and the
// application use (UTF-16 for window text, the clipboard and input methods,
// UTF-8 for the component's UTF-8 messages), and case mapping of document text
// for the editor's case commands.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "document/text/TextEncoding.h"

namespace Tessera::Internal {
class TextDocument;
}

namespace Tessera::Win32 {

using Internal::Utf8CodePage;

// The document code pages the component accepts: 0 (the system ANSI code
// page), UTF-8 and the double-byte code pages 932, 936, 949, 950 and 1361.
bool IsSupportedCodePage(int codePage) noexcept;

// Bytes of a code page (0 the system ANSI code page) to UTF-16 and back,
// invalid input and unrepresentable characters replaced as the system does.
std::wstring WideFromCodePage(int codePage, std::string_view bytes);
std::string CodePageFromWide(int codePage, std::wstring_view units);

// The component's UTF-8 and UTF-16 pair (Internal::Utf8StringFromWide and
// WideStringFromUtf8) for Windows' wchar_t texts.
std::string Utf8FromWide(std::wstring_view units);
std::wstring WideFromUtf8(std::string_view bytes);

// Document text to UTF-8: a copy for a UTF-8 document.
std::string DocumentTextToUtf8(int codePage, std::string_view text);
// UTF-8 to document text: a copy for a UTF-8 document.
std::string Utf8ToDocumentText(int codePage, std::string_view text);
// UTF-16 to document text, every unit converted (NUL units too); a UTF-8
// document uses the component's own encoder. Typed characters, input-method
// strings, pasted and dropped text all come into the document this way.
std::string Utf16ToDocumentText(int codePage, std::wstring_view units);

// Document text as UTF-8 in a caller's buffer (may be null to measure): a
// UTF-8 document's bytes are copied without a terminator; converted text is
// followed by a NUL. Returns the byte count without the NUL.
std::size_t DocumentTextToUtf8Buffer(int codePage, std::string_view text, char *buffer);
// UTF-8 text in the document's encoding in a caller's buffer, by the same rule.
std::size_t Utf8ToDocumentBuffer(int codePage, std::string_view text, char *buffer);

// WM_GETTEXT: with a null buffer the UTF-16 length of the whole document;
// else at most size - 1 units of its start and a NUL, returning the units
// written.
std::size_t GetTextUtf16(Internal::TextDocument &document, std::size_t size, wchar_t *buffer);

// Case mappings of MapCase below 3; higher values are the application's
// conversion commands.
enum CaseMapping : int {
    caseMappingNone = 0,
    caseMappingUpper = 1,
    caseMappingLower = 2,
};

// The application's conversion of a text for one of its commands: returns a
// buffer of the process heap (freed with HeapFree) holding the converted text
// and its length through length, or null to leave the text unchanged.
using TextCommandConverter = char *(*)(int command, const char *text, std::size_t *length, int codePage);

// The application's conversion for every edit window of the process (null
// removes it); edit windows hand case mappings 3 and above to it.
void InstallTextCommandConverter(TextCommandConverter convertForCommand) noexcept;
TextCommandConverter InstalledTextCommandConverter() noexcept;

// Maps the text's case (mapping 1 upper, 2 lower) or hands it to the
// application's conversion (3 and above); 0 leaves it unchanged, and so does
// a conversion that gives nothing or an empty text.
std::string MapCase(int codePage, std::string_view text, int mapping, TextCommandConverter convertForCommand);

} // namespace Tessera::Win32
