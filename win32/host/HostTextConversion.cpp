/*
 * Converts text between a document's code page, UTF-16 and UTF-8, going through UTF-16 when a code
 * page other than UTF-8 has to meet UTF-8. The Windows conversions run twice, once to measure and
 * once to fill a string of that size. The buffer functions build the converted string first and
 * then copy it, so a null buffer simply yields the length. The only shared state is the installed
 * converter pointer; MapCase does not read it but takes a converter as an argument.
 */
#include "win32/host/HostTextConversion.h"

#include "document/TextDocument.h"
#include "document/text/CaseConversionTable.h"
#include "document/text/UnicodeText.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

namespace Tessera::Win32 {

// Utf8FromWide and WideFromUtf8 reinterpret pointers between the two character types, which needs
// them to be the same size.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows texts are UTF-16");

namespace {

constexpr int SupportedCodePages[] = {0, Utf8CodePage, 932, 936, 949, 950, 1361};

UINT SystemCodePage(int codePage) noexcept {
    return codePage == 0 ? CP_ACP : static_cast<UINT>(codePage);
}

int CheckedLength(std::size_t length) {
    // Windows takes these lengths as int. Without the check a size of 4294967295 would become -1,
    // which the conversion calls read as "NUL-terminated".
    if (length > static_cast<std::size_t>(INT_MAX))
        throw std::length_error("text too long to convert");
    return static_cast<int>(length);
}

// Frees a buffer of the process heap.
struct HeapBufferFree {
    void operator()(char *buffer) const noexcept { ::HeapFree(::GetProcessHeap(), 0, buffer); }
};

// Copies converted text and a NUL, or only the text for a UTF-8 document.
std::size_t CopyToBuffer(const std::string &text, char *buffer, bool terminate) {
    // No capacity is passed in: the buffer must hold the whole text, plus one byte when a
    // terminator is wanted. The returned length leaves that byte out.
    if (buffer) {
        std::memcpy(buffer, text.data(), text.size());
        if (terminate)
            buffer[text.size()] = '\0';
    }
    return text.size();
}

std::wstring MapWideCase(std::wstring_view units, int mapping) {
    // The null locale name below means the user's default locale, and linguistic casing applies
    // that language's own rules, so results can differ between users.
    const DWORD flags = (mapping == caseMappingUpper ? LCMAP_UPPERCASE : LCMAP_LOWERCASE) | LCMAP_LINGUISTIC_CASING;
    const int length = CheckedLength(units.size());
    const int needed = ::LCMapStringEx(nullptr, flags, units.data(), length, nullptr, 0, nullptr, nullptr, 0);
    // When the mapping fails the text comes back unchanged rather than empty, so a case command
    // cannot delete what it was applied to.
    if (needed <= 0)
        return std::wstring(units);
    std::wstring mapped(static_cast<std::size_t>(needed), L'\0');
    const int written =
        ::LCMapStringEx(nullptr, flags, units.data(), length, mapped.data(), needed, nullptr, nullptr, 0);
    if (written <= 0)
        return std::wstring(units);
    mapped.resize(static_cast<std::size_t>(written));
    return mapped;
}

} // namespace

bool IsSupportedCodePage(int codePage) noexcept {
    return std::find(std::begin(SupportedCodePages), std::end(SupportedCodePages), codePage) !=
           std::end(SupportedCodePages);
}

std::wstring WideFromCodePage(int codePage, std::string_view bytes) {
    // Windows treats a zero length as an error, so empty input is answered before the call.
    if (bytes.empty())
        return {};
    const UINT cp = SystemCodePage(codePage);
    const int length = CheckedLength(bytes.size());
    // Passing an explicit length keeps NUL bytes inside the text and adds no terminator to the
    // measured size.
    const int needed = ::MultiByteToWideChar(cp, 0, bytes.data(), length, nullptr, 0);
    if (needed <= 0)
        return {};
    std::wstring units(static_cast<std::size_t>(needed), L'\0');
    ::MultiByteToWideChar(cp, 0, bytes.data(), length, units.data(), needed);
    return units;
}

std::string CodePageFromWide(int codePage, std::wstring_view units) {
    if (units.empty())
        return {};
    const UINT cp = SystemCodePage(codePage);
    const int length = CheckedLength(units.size());
    // The measured size is in bytes, not characters: one hiragana unit takes two bytes in code
    // page 932. The last two arguments must stay null, because Windows rejects them for UTF-8.
    const int needed = ::WideCharToMultiByte(cp, 0, units.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return {};
    std::string bytes(static_cast<std::size_t>(needed), '\0');
    ::WideCharToMultiByte(cp, 0, units.data(), length, bytes.data(), needed, nullptr, nullptr);
    return bytes;
}

std::string Utf8FromWide(std::wstring_view units) {
    return Internal::Utf8StringFromWide(
        std::u16string_view(reinterpret_cast<const char16_t *>(units.data()), units.size()));
}

std::wstring WideFromUtf8(std::string_view bytes) {
    std::wstring units(Internal::Utf16LengthOfUtf8(bytes), L'\0');
    // The string is sized by the measured length first and then cut to the number of units the
    // decoder reports.
    units.resize(Internal::DecodeUtf8ToUtf16(bytes, reinterpret_cast<char16_t *>(units.data()), units.size()));
    return units;
}

std::string DocumentTextToUtf8(int codePage, std::string_view text) {
    if (codePage == Utf8CodePage)
        return std::string(text);
    return Utf8FromWide(WideFromCodePage(codePage, text));
}

std::string Utf8ToDocumentText(int codePage, std::string_view text) {
    if (codePage == Utf8CodePage)
        return std::string(text);
    return CodePageFromWide(codePage, WideFromUtf8(text));
}

std::string Utf16ToDocumentText(int codePage, std::wstring_view units) {
    return codePage == Utf8CodePage ? Utf8FromWide(units) : CodePageFromWide(codePage, units);
}

std::size_t DocumentTextToUtf8Buffer(int codePage, std::string_view text, char *buffer) {
    return CopyToBuffer(DocumentTextToUtf8(codePage, text), buffer, codePage != Utf8CodePage);
}

std::size_t Utf8ToDocumentBuffer(int codePage, std::string_view text, char *buffer) {
    return CopyToBuffer(Utf8ToDocumentText(codePage, text), buffer, codePage != Utf8CodePage);
}

std::size_t GetTextUtf16(Internal::TextDocument &document, std::size_t size, wchar_t *buffer) {
    if (!buffer)
        return static_cast<std::size_t>(document.Utf16UnitsBetween(0, document.Length()));
    // With no room even for the NUL nothing is written; this also keeps size - 1 below from
    // wrapping around.
    if (size == 0)
        return 0;
    const Internal::Position length = document.Length();
    if (length == 0) {
        buffer[0] = L'\0';
        return 0;
    }
    // The size includes the NUL, so one unit less is asked for, limited to PTRDIFF_MAX before the
    // cast to a signed position.
    const auto wanted = static_cast<Internal::Position>(std::min<std::size_t>(size - 1, PTRDIFF_MAX));
    // Running past the end (reported as -1) takes the whole document.
    const Internal::Position reached = document.MoveByUtf16Units(0, wanted);
    // With size 10 and a document of 4 ASCII characters, 9 units are wanted, the move reports -1,
    // the end becomes 4, and 4 units and a NUL are written.
    const Internal::Position end = reached < 0 ? length : std::min(reached, length);
    const std::wstring units = WideFromCodePage(
        document.CodePage(), std::string_view(document.ContiguousText(), static_cast<std::size_t>(end)));
    // The conversion need not give exactly as many units as the document counted, so the copy is
    // limited once more to leave room for the NUL.
    const std::size_t written = std::min(units.size(), size - 1);
    std::copy_n(units.data(), written, buffer);
    buffer[written] = L'\0';
    return written;
}

namespace {
// Atomic, so that one thread can install a converter while another reads the pointer.
std::atomic<TextCommandConverter> installedConverter{nullptr};
} // namespace

void InstallTextCommandConverter(TextCommandConverter convertForCommand) noexcept {
    installedConverter.store(convertForCommand);
}

TextCommandConverter InstalledTextCommandConverter() noexcept {
    return installedConverter.load();
}

std::string MapCase(int codePage, std::string_view text, int mapping, TextCommandConverter convertForCommand) {
    if (text.empty())
        return {};
    if (mapping == caseMappingNone)
        return std::string(text);
    if (mapping > caseMappingLower) {
        if (!convertForCommand)
            return std::string(text);
        // The length goes in as the size of the input and comes back as the size of the result.
        std::size_t length = text.size();
        // Ownership is taken at once, so the heap buffer is freed even if building the returned
        // string throws.
        const std::unique_ptr<char, HeapBufferFree> converted(
            convertForCommand(mapping, text.data(), &length, codePage));
        return converted && length > 0 ? std::string(converted.get(), length) : std::string(text);
    }
    // Negative mappings leave the text alone; past this point only upper (1) and lower (2) remain.
    if (mapping < caseMappingNone)
        return std::string(text);
    if (codePage == Utf8CodePage)
        return Internal::ConvertUtf8Case(text, mapping == caseMappingUpper ? Internal::CaseConversion::Upper
                                                                           : Internal::CaseConversion::Lower);
    // Double-byte text is mapped as UTF-16 because a trail byte can have the value of an ASCII
    // letter, and mapping bytes would change the character.
    return CodePageFromWide(codePage, MapWideCase(WideFromCodePage(codePage, text), mapping));
}

} // namespace Tessera::Win32
